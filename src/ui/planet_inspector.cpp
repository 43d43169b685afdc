/*
 * Builds four inspector tabs from fixed captions and value labels placed in twips, then fills them
 * with one planet's captions and mineral pies. The builders run in the constructor and store the
 * labels in m_labels and the pies in their own members. The clearing and showing methods use those
 * pointers without a null check, so a builder must set each one it is responsible for. Incoming
 * captions are game text and pass through FromGameText before they reach a label.
 */
#include "ui/planet_inspector.h"

#include "ui/game_text.h"
#include "ui/mineral_pie.h"
#include "ui/plain_label.h"
#include "ui/twips.h"

#include <QLabel>
#include <QTabWidget>
#include <QWidget>

namespace halvorn {

namespace {

// Height in twips of every label on these pages; 255 twips are 17 pixels at 96 dpi.
constexpr double RowHeight = 255;

// A plain-text label at its place on the page.
QLabel* placedLabel(QWidget* page, const TwipRect& at, const QString& caption = QString()) {
    QLabel* label = PlainLabel(page, caption);
    PlaceInTwips(label, at);
    return label;
}

// A value label named after its control.
QLabel* valueLabel(QWidget* page, const char* name, const TwipRect& at,
                   Qt::Alignment align = Qt::AlignLeft) {
    QLabel* label = placedLabel(page, at);
    label->setObjectName(QString::fromLatin1(name));
    // setAlignment replaces both directions at once, so the vertical part is added here and
    // callers pass only the horizontal one.
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

} // namespace

// The pages are made inside the tab control, so that they are placed in the twips of the main
// window from the start.
PlanetInspector::PlanetInspector(QTabWidget* detail) {
    // The order of these calls is the order of the tabs.
    detail->addTab(buildPlanetTab(detail), QStringLiteral("Planet"));
    detail->addTab(buildMineralsTab(detail), QStringLiteral("Minerals"));
    detail->addTab(buildPopTab(detail), QStringLiteral("Pop."));
    detail->addTab(buildHabTab(detail), QStringLiteral("Hab"));
}

QWidget* PlanetInspector::buildPlanetTab(QWidget* detail) {
    auto* page = new QWidget(detail);
    placedLabel(page, {120, 120, 1260, RowHeight}, QStringLiteral("Planet:"));
    m_labels.PlanetName = valueLabel(page, "PlanetName", {1440, 120, 3480, RowHeight});
    placedLabel(page, {120, 480, 1260, RowHeight}, QStringLiteral("Hab Value:"));
    m_labels.HabValue = valueLabel(page, "HabValue", {1440, 480, 1500, RowHeight});
    placedLabel(page, {1440, 960, 1500, RowHeight}, QStringLiteral("Current"));
    placedLabel(page, {3120, 960, 1500, RowHeight}, QStringLiteral("Original"));
    // The three arrays run in parallel: k picks the caption, both object names and the slot in
    // Current and Original. showCaptions fills the slots by the same index, so the order must stay
    // gravity, temperature, radiation.
    const char* rows[] = {"Gravity:", "Temperature:", "Radiation:"};
    const char* current[] = {"Grav1", "Temp1", "Rad1"};
    const char* original[] = {"Grav2", "Temp2", "Rad2"};
    for (int k = 0; k < 3; ++k) {
        // Rows are 360 twips apart, giving tops of 1320, 1680 and 2040.
        double top = 1320 + 360.0 * k;
        placedLabel(page, {120, top, 1260, RowHeight}, QString::fromLatin1(rows[k]));
        m_labels.Current[k] = valueLabel(page, current[k], {1440, top, 1560, RowHeight});
        m_labels.Original[k] = valueLabel(page, original[k], {3120, top, 1560, RowHeight});
    }
    return page;
}

QWidget* PlanetInspector::buildMineralsTab(QWidget* detail) {
    auto* page = new QWidget(detail);
    // These arrays share the index k with MC, MR and Stored, so a mineral's heading and its values
    // stay in one column.
    const char* minerals[] = {"Ironium:", "Boranium:", "Germanium:"};
    const char* stored[] = {"IronS", "BoraS", "GermS"};
    const char* conc[] = {"IronMCT", "BoraMCT", "GermMCT"};
    const char* mining[] = {"IronMR", "BoraMR", "GermMR"};
    placedLabel(page, {120, 480, 1000, RowHeight}, QStringLiteral("Stored:"));
    placedLabel(page, {120, 840, 1000, RowHeight}, QStringLiteral("Conc.:"));
    placedLabel(page, {120, 1200, 1000, RowHeight}, QStringLiteral("Mining:"));
    for (int k = 0; k < 3; ++k) {
        // Columns start at 1140, 2400 and 3660; a width of 1200 leaves 60 twips between them.
        double left = 1140 + 1260.0 * k;
        auto* head =
            placedLabel(page, {left, 120, 1200, RowHeight}, QString::fromLatin1(minerals[k]));
        head->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_labels.Stored[k] =
            valueLabel(page, stored[k], {left, 480, 1200, RowHeight}, Qt::AlignRight);
        m_labels.MC[k] = valueLabel(page, conc[k], {left, 840, 1200, RowHeight}, Qt::AlignRight);
        m_labels.MR[k] = valueLabel(page, mining[k], {left, 1200, 1200, RowHeight}, Qt::AlignRight);
    }
    m_pie1 = new MineralPieBox(page);
    m_pie1->setObjectName(QStringLiteral("Pie1"));
    // Only the top left corner is used. The zero width and height do not matter, because move
    // leaves the box's size alone.
    m_pie1->move(TwipsToPixels(TwipRect{120, 1800, 0, 0}, LogicalDpi(page)).topLeft());
    m_pie2 = new MineralPieBox(page);
    m_pie2->setObjectName(QStringLiteral("Pie2"));
    m_pie2->move(TwipsToPixels(TwipRect{3120, 1800, 0, 0}, LogicalDpi(page)).topLeft());
    // The two captions stand between the pies and point at the one they describe: concentrations
    // on the left, stored minerals on the right.
    auto* conc2 = placedLabel(page, {1860, 2400, 1200, RowHeight}, QStringLiteral("< Conc."));
    conc2->setAlignment(Qt::AlignCenter);
    auto* stored2 = placedLabel(page, {1860, 2760, 1200, RowHeight}, QStringLiteral("Stored >"));
    stored2->setAlignment(Qt::AlignCenter);
    return page;
}

QWidget* PlanetInspector::buildPopTab(QWidget* detail) {
    auto* page = new QWidget(detail);
    struct Row {
        const char* caption;
        const char* name;
        // A pointer to member ties each row to the field that receives its label, so caption,
        // object name and field cannot drift apart when rows are reordered.
        QLabel* InspectorLabels::*label;
    };
    const Row rows[] = {
        {"Report Age:", "ReportAge", &InspectorLabels::ReportAge},
        {"Owner:", "Owner", &InspectorLabels::Owner},
        {"Popluation:", "Population", &InspectorLabels::Population},
        {"Starbase:", "Starbase", &InspectorLabels::Starbase},
        {"Defence:", "Defence", &InspectorLabels::Defence},
        {"Mines:", "Mines", &InspectorLabels::Mines},
        {"Factories:", "Factories", &InspectorLabels::Factories},
        {"Resources:", "Resources", &InspectorLabels::Resources},
        {"SOI:", "SOI", &InspectorLabels::SOI},
        {"Stars! Score:", "StarsScore", &InspectorLabels::StarsScore},
    };
    double top = 120;
    for (const Row& row : rows) {
        placedLabel(page, {120, top, 1440, RowHeight}, QString::fromLatin1(row.caption));
        // Member access binds tighter than .*, so this assigns to the field of m_labels that
        // row.label selects.
        m_labels.*row.label = valueLabel(page, row.name, {1620, top, 3300, RowHeight});
        // The ten rows run from top 120 to 3360.
        top += 360;
    }
    return page;
}

QWidget* PlanetInspector::buildHabTab(QWidget* detail) {
    auto* page = new QWidget(detail);
    // Labels are made for all MaxRaces slots, whatever the number of races in the game, so later
    // code can index any slot below MaxRaces.
    for (int k = 0; k < MaxRaces; ++k) {
        double top = 120 + 285.0 * k;
        m_labels.RName[k] = placedLabel(page, {120, top, 2700, RowHeight});
        // The slot number is part of the object name, counted from 0: "RName(0)" is the first.
        m_labels.RName[k]->setObjectName(QStringLiteral("RName(%1)").arg(k));
        m_labels.RHab[k] = placedLabel(page, {2880, top, 1200, RowHeight});
        m_labels.RHab[k]->setObjectName(QStringLiteral("RHab(%1)").arg(k));
    }
    return page;
}

// The size must match the list. Too many entries fail to compile, but too few would leave null
// pointers at the end, which clearValues would dereference.
std::array<QLabel*, 26> PlanetInspector::valueLabels() const {
    const InspectorLabels& l = m_labels;
    return {l.ReportAge,  l.Owner,      l.Population, l.Starbase,    l.Defence,    l.Mines,
            l.Factories,  l.Resources,  l.SOI,        l.MC[0],       l.Stored[0],  l.MR[0],
            l.MC[1],      l.Stored[1],  l.MR[1],      l.MC[2],       l.Stored[2],  l.MR[2],
            l.HabValue,   l.PlanetName, l.Current[0], l.Original[0], l.Current[1], l.Original[1],
            l.Current[2], l.Original[2]};
}

void PlanetInspector::clearValues() {
    for (QLabel* label : valueLabels())
        label->clear();
}

void PlanetInspector::clearPies() {
    m_pie1->clearPie();
    m_pie2->clearPie();
}

// Leaves the race labels as they are; clearRaces empties those.
void PlanetInspector::clearPlanet() {
    clearValues();
    clearPies();
}

void PlanetInspector::clearRaces() {
    for (int k = 0; k < MaxRaces; ++k) {
        m_labels.RName[k]->clear();
        m_labels.RHab[k]->clear();
    }
}

// An empty caption blanks its label, so the labels written here need no clearing between planets.
// RName is not written.
void PlanetInspector::showCaptions(const InspectorCaptions& c, int raceCount) {
    InspectorLabels& l = m_labels;
    l.PlanetName->setText(FromGameText(c.PlanetName));
    l.StarsScore->setText(FromGameText(c.StarsScore));
    l.Owner->setText(FromGameText(c.Owner));
    l.Starbase->setText(FromGameText(c.Starbase));
    l.ReportAge->setText(FromGameText(c.ReportAge));
    l.Population->setText(FromGameText(c.Population));
    l.HabValue->setText(FromGameText(c.HabValue));
    l.Mines->setText(FromGameText(c.Mines));
    l.Factories->setText(FromGameText(c.Factories));
    l.Resources->setText(FromGameText(c.Resources));
    l.Defence->setText(FromGameText(c.Defence));
    l.SOI->setText(FromGameText(c.SOI));
    for (int k = 0; k < 3; ++k) {
        l.MC[k]->setText(FromGameText(c.MC[k]));
        l.MR[k]->setText(FromGameText(c.MR[k]));
        l.Stored[k]->setText(FromGameText(c.Stored[k]));
        l.Current[k]->setText(FromGameText(c.Current[k]));
        l.Original[k]->setText(FromGameText(c.Original[k]));
    }
    if (!c.RaceHab)
        return;
    // The second bound keeps k inside RHab when raceCount is larger; a raceCount of 0 or less
    // writes nothing.
    for (int k = 0; k < raceCount && k < MaxRaces; ++k)
        l.RHab[k]->setText(FromGameText((*c.RaceHab)[k]));
}

void PlanetInspector::showPies(const PlanetRow& planet) {
    // A planet without minerals to draw would otherwise keep the pies of the planet shown before
    // it.
    clearPies();
    m_pie1->showPie(MineralPie(planet[col::IronMC], planet[col::BoraMC], planet[col::GermMC]));
    m_pie2->showPie(
        MineralPie(planet[col::StoredIron], planet[col::StoredBora], planet[col::StoredGerm]));
}

// Can be called for one planet after another without clearPlanet in between. RHab is the
// exception: it keeps the earlier planet's values when the new captions carry no habitability.
void PlanetInspector::showPlanet(const InspectorCaptions& captions, const PlanetRow& planet,
                                 int raceCount) {
    showCaptions(captions, raceCount);
    showPies(planet);
}

} // namespace halvorn
