#include "model/state.h"
#include "ui/data_windows.h"
#include "ui/modal_window.h"
#include "window_fixture_helpers.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <gtest/gtest.h>

namespace halvorn {
namespace {

// Every window of the "Data" and "Help" menus, shown through its entry point.
struct DataWindowCase {
    const char* caption;
    Opening opening;
    std::function<void(QWidget*)> show;
};

std::vector<DataWindowCase> dataWindows(ProgramState& program, MainWindowState& window) {
    return {
        {"Planet Grid", Opening::Kept,
         [&](QWidget* parent) { ShowPlanetGrid(parent, window, program); }},
        {"Fleet Grid", Opening::Kept,
         [&](QWidget* parent) { ShowFleetGrid(parent, window, program); }},
        {"Empire Statistics", Opening::MadeAnew,
         [&](QWidget* parent) { ShowEmpireStatistics(parent, program, window); }},
        {"Key", Opening::Kept, ShowKey},
        {"About", Opening::MadeAnew, ShowAbout},
        {"Thanks", Opening::MadeAnew, ShowThanks},
    };
}

TEST(ModalWindow, EachDataWindowIsMadeAnewOrKeptAsItsOpeningSays) {
    ProgramState program;
    MainWindowState window;
    for (const DataWindowCase& c : dataWindows(program, window)) {
        SCOPED_TRACE(c.caption);
        QWidget parent;
        QWidget* firstShown = nullptr;
        for (int opening = 0; opening < 2; ++opening) {
            QWidget* shown = nullptr;
            WhenModal([&shown, &parent](QWidget* modal) {
                shown = modal;
                EXPECT_EQ(modal->parentWidget(), &parent);
            });
            c.show(&parent);
            ASSERT_NE(shown, nullptr);
            if (opening == 0)
                firstShown = shown;
        }
        QList<QDialog*> left = parent.findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly);
        if (c.opening == Opening::Kept) {
            // The second opening showed the window of the first.
            ASSERT_EQ(left.size(), 1);
            EXPECT_EQ(left[0], firstShown);
        } else {
            EXPECT_TRUE(left.isEmpty());
        }
    }
}

// The parent going away while the window is shown takes the window with it; the entry point
// returns without touching it again (a window of its own would be destroyed twice).
TEST(ModalWindow, AParentGoneWhileTheWindowIsShownTakesItAlong) {
    ProgramState program;
    MainWindowState window;
    for (const DataWindowCase& c : dataWindows(program, window)) {
        SCOPED_TRACE(c.caption);
        auto* parent = new QWidget;
        bool shown = false;
        QTimer::singleShot(0, [&shown, parent] {
            shown = QApplication::activeModalWidget() != nullptr;
            delete parent;
        });
        c.show(parent);
        EXPECT_TRUE(shown);
    }
}

TEST(ModalWindow, ExecGuardedLetsGoOfAWindowItsParentTookAlong) {
    auto* parent = new QWidget;
    auto dialog = std::make_unique<QDialog>(parent);
    QTimer::singleShot(0, [parent] { delete parent; });
    EXPECT_EQ(ExecGuarded(dialog), QDialog::Rejected);
    EXPECT_EQ(dialog, nullptr);
}

} // namespace
} // namespace halvorn
