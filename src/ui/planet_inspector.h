#pragma once

#include "analysis/inspector.h"
#include "model/tables.h"

#include <array>

class QLabel;
class QTabWidget;
class QWidget;

namespace halvorn {

class MineralPieBox;

// The value labels of the inspector, named as the window's controls (each label's object
// name is the control's name, e.g. "Grav1").
struct InspectorLabels {
    // "Planet" tab.
    QLabel* PlanetName = nullptr;
    QLabel* HabValue = nullptr;
    std::array<QLabel*, 3> Current{};  // Grav1, Temp1, Rad1
    std::array<QLabel*, 3> Original{}; // Grav2, Temp2, Rad2
    // "Minerals" tab, Ironium, Boranium, Germanium.
    std::array<QLabel*, 3> MC{};     // IronMCT, BoraMCT, GermMCT
    std::array<QLabel*, 3> MR{};     // IronMR, BoraMR, GermMR
    std::array<QLabel*, 3> Stored{}; // IronS, BoraS, GermS
    // "Pop." tab.
    QLabel* ReportAge = nullptr;
    QLabel* Owner = nullptr;
    QLabel* Population = nullptr;
    QLabel* Starbase = nullptr;
    QLabel* Defence = nullptr;
    QLabel* Mines = nullptr;
    QLabel* Factories = nullptr;
    QLabel* Resources = nullptr;
    QLabel* SOI = nullptr;
    QLabel* StarsScore = nullptr;
    // "Hab" tab.
    std::array<QLabel*, MaxRaces> RName{};
    std::array<QLabel*, MaxRaces> RHab{};
};

// The planet inspector: the tabs "Planet", "Minerals", "Pop." and "Hab" of `Detail`, with
// their fixed captions, value labels and the two mineral pies. Every caption is plain text.
class PlanetInspector {
  public:
    // Adds the four tabs to `detail`, which owns them.
    explicit PlanetInspector(QTabWidget* detail);

    const InspectorLabels& labels() const { return m_labels; }
    MineralPieBox* Pie1() const { return m_pie1; }
    MineralPieBox* Pie2() const { return m_pie2; }

    // Start-up: every value label of the first three tabs gets the caption "".
    void clearValues();
    // RName and RHab all get the caption "".
    void clearRaces();
    // A new game: the value labels empty and both pies blank, so that no planet of the game
    // before stays on display.
    void clearPlanet();
    // Fills the labels from the captions (game text, Windows-1252). RHab(0..raceCount-1)
    // change only when the captions carry habitability; the others keep their captions.
    void showCaptions(const InspectorCaptions& captions, int raceCount);
    // Clears both pies, then draws the concentrations (Pie1) and the stored minerals (Pie2)
    // of the planet; a pie whose values do not sum to more than 0 stays blank.
    void showPies(const PlanetRow& planet);
    // The whole inspection of one planet: captions, then pies.
    void showPlanet(const InspectorCaptions& captions, const PlanetRow& planet, int raceCount);

  private:
    void clearPies();
    QWidget* buildPlanetTab(QWidget* detail);
    QWidget* buildMineralsTab(QWidget* detail);
    QWidget* buildPopTab(QWidget* detail);
    QWidget* buildHabTab(QWidget* detail);
    std::array<QLabel*, 26> valueLabels() const;

    InspectorLabels m_labels;
    MineralPieBox* m_pie1 = nullptr;
    MineralPieBox* m_pie2 = nullptr;
};

} // namespace halvorn
