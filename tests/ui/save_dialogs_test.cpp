/*
 * Pins down how a typed save path gets its suffix: a path that already ends in a suffix from the
 * filter list is kept whatever filter is chosen, and otherwise the suffix of the chosen filter is
 * appended.
 */
#include "ui/save_dialogs.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

TEST(WithOfferedSuffix, KeepsAnOfferedSuffixAndOtherwiseAddsTheChosenOne) {
    struct Case {
        const char* typed;
        int chosen; // 0 bitmap, 1 PNG
        const char* saved;
    };
    // An offered suffix matches in any letter case, so TURN.PNG stays even with 0 chosen. A suffix
    // that is not offered is extended, not replaced, as in turn.jpg.png. An empty path and a
    // chosen index of -1 leave the text as typed.
    const Case cases[] = {
        {"/g/turn.png", 0, "/g/turn.png"},
        {"/g/turn.bmp", 1, "/g/turn.bmp"},
        {"/g/TURN.PNG", 0, "/g/TURN.PNG"},
        {"/g/turn", 1, "/g/turn.png"},
        {"/g/turn", 0, "/g/turn.bmp"},
        {"/g/turn.jpg", 1, "/g/turn.jpg.png"},
        {"/g/Universe Map 2450", 0, "/g/Universe Map 2450.bmp"},
        {"", 1, ""},
        {"/g/turn", -1, "/g/turn"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithOfferedSuffix(QString::fromUtf8(c.typed), PictureFilters(), c.chosen),
                  QString::fromUtf8(c.saved))
            << c.typed;
}

TEST(PictureFilters, OfferBitmapFirstThenPng) {
    QList<SaveFilter> filters = PictureFilters();
    ASSERT_EQ(filters.size(), 2);
    EXPECT_EQ(filters[0].suffix, QStringLiteral("bmp"));
    EXPECT_EQ(filters[1].suffix, QStringLiteral("png"));
    EXPECT_TRUE(filters[0].label.contains(QStringLiteral("*.bmp")));
    EXPECT_TRUE(filters[1].label.contains(QStringLiteral("*.png")));
}

TEST(AnnotationFilters, GiveANameWithoutSuffixTheHvnOne) {
    struct Case {
        const char* typed;
        const char* saved;
    };
    // The suffix is added in capitals, yet a typed lower-case .hvn already counts and stays as it
    // is.
    const Case cases[] = {
        {"/g/notes", "/g/notes.HVN"},
        {"/g/notes.hvn", "/g/notes.hvn"},
        {"/g/Game.HVN", "/g/Game.HVN"},
        {"/g/notes.txt", "/g/notes.txt.HVN"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithOfferedSuffix(QString::fromUtf8(c.typed), AnnotationFilters(), 0),
                  QString::fromUtf8(c.saved))
            << c.typed;
}

} // namespace
} // namespace halvorn
