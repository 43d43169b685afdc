/*
 * Runs a grid's CSV export three times with its file dialog and message box replaced by hooks. The
 * hooks share local variables with the checks: one returns the current answer, the others collect
 * what was offered and said, so changing the answer between triggers selects the next case.
 */
#include "grid_test_helpers.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <vector>

namespace halvorn {

void CheckGridExport(GridWindow& grid, const QString& proposed, const QString& savedWhat,
                     const std::string& bytes) {
    QTemporaryDir out;
    std::vector<QString> proposals;
    std::vector<QString> told;
    QString answer;
    // The lambdas capture locals by reference, so the grid must not export again after this
    // function has returned.
    grid.setExportHooks({[&](const QString& offered) {
                             proposals.push_back(offered);
                             return answer;
                         },
                         [&](const QString& text) { told.push_back(text); }});
    // Cancelled: nothing is written or said.
    grid.mnuExportCsv()->trigger();
    ASSERT_EQ(proposals.size(), 1u);
    EXPECT_EQ(QDir::fromNativeSeparators(proposals[0]), proposed);
    EXPECT_TRUE(told.empty());

    answer = out.filePath(QStringLiteral("table.csv"));
    grid.mnuExportCsv()->trigger();
    // One message in total: the cancelled run before it added none.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], savedWhat + QStringLiteral(" saved to ") + QDir::toNativeSeparators(answer));
    QFile written(answer);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().toStdString(), bytes);

    // A folder in the file's place is refused and kept.
    answer = out.filePath(QStringLiteral("taken.csv"));
    // A folder bearing the chosen name makes the write fail on any platform.
    ASSERT_TRUE(QDir(out.path()).mkdir(QStringLiteral("taken.csv")));
    grid.mnuExportCsv()->trigger();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_TRUE(told[1].startsWith(QStringLiteral("Could not save to ") +
                                   QDir::toNativeSeparators(answer) + QStringLiteral(": ")))
        << told[1].toStdString();
    EXPECT_TRUE(QFileInfo(answer).isDir());
}

} // namespace halvorn
