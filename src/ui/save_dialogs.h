#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace halvorn {

// One kind of file a save dialog offers: its filter text and the suffix its files end in.
struct SaveFilter {
    QString label;  // "PNG picture (*.png)"
    QString suffix; // "png"
};

// The file a save dialog's answer names: a name ending in the suffix of any filter offered
// (in any letter case) is taken as it is; any other name gets the suffix of the filter chosen.
// "" stays "" (cancelled).
QString WithOfferedSuffix(const QString& path, const QList<SaveFilter>& filters, int chosenFilter);

// The platform's save dialog over `parent`, proposing `proposed` with the filters offered
// (the one of the proposed name's suffix chosen first); it asks before replacing a file.
// Returns the file to write, or "" when cancelled.
QString AskSavePath(QWidget* parent, const QString& caption, const QString& proposed,
                    const QList<SaveFilter>& filters);

// The pictures "Save Map As..." offers: Windows bitmap and PNG.
QList<SaveFilter> PictureFilters();

// What "Save HVN As..." offers: the annotation file.
QList<SaveFilter> AnnotationFilters();

} // namespace halvorn
