/*
 * Asks for a path to save to and makes sure that the result ends in an offered suffix where one
 * can be chosen. The proposed name selects the starting filter, the dialog's default suffix
 * follows the filter, and the accepted path gets a last check.
 */
#include "ui/save_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>

#include <algorithm>

namespace halvorn {

namespace {

int filterOfSuffix(const QString& path, const QList<SaveFilter>& filters) {
    // The dot is part of the match and case is ignored: "MAP.BMP" matches bmp, "mapbmp" does not.
    for (int k = 0; k < filters.size(); ++k)
        if (path.endsWith(QLatin1Char('.') + filters[k].suffix, Qt::CaseInsensitive))
            return k;
    return -1;
}

} // namespace

QString WithOfferedSuffix(const QString& path, const QList<SaveFilter>& filters, int chosenFilter) {
    if (path.isEmpty() || filterOfSuffix(path, filters) >= 0 || chosenFilter < 0 ||
        chosenFilter >= filters.size())
        return path;
    // A foreign suffix is kept and extended: "map.v2" with the PNG filter becomes "map.v2.png".
    return path + QLatin1Char('.') + filters[chosenFilter].suffix;
}

QString AskSavePath(QWidget* parent, const QString& caption, const QString& proposed,
                    const QList<SaveFilter>& filters) {
    QFileDialog dialog(parent, caption);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList labels;
    for (const SaveFilter& filter : filters)
        labels << filter.label;
    dialog.setNameFilters(labels);
    // A proposed name without an offered suffix gives -1, which becomes the first filter.
    int chosen = std::max(0, filterOfSuffix(proposed, filters));
    if (!filters.isEmpty()) {
        dialog.selectNameFilter(labels[chosen]);
        dialog.setDefaultSuffix(filters[chosen].suffix);
    }
    // The captured locals outlive the connection's use, since exec returns before they go out of
    // scope.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, &labels, &filters](const QString& label) {
                         qsizetype k = labels.indexOf(label);
                         if (k >= 0)
                             dialog.setDefaultSuffix(filters[k].suffix);
                     });
    dialog.setDirectory(QFileInfo(proposed).absolutePath());
    dialog.selectFile(QFileInfo(proposed).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // An unlisted filter gives index -1, which leaves the path unchanged.
    return WithOfferedSuffix(dialog.selectedFiles().front(), filters,
                             static_cast<int>(labels.indexOf(dialog.selectedNameFilter())));
}

QList<SaveFilter> PictureFilters() {
    return {{QStringLiteral("Windows bitmap (*.bmp)"), QStringLiteral("bmp")},
            {QStringLiteral("PNG picture (*.png)"), QStringLiteral("png")}};
}

QList<SaveFilter> AnnotationFilters() {
    return {{QStringLiteral("Annotation file (*.HVN *.hvn)"), QStringLiteral("HVN")}};
}

} // namespace halvorn
