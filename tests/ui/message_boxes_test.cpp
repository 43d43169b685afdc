/*
 * Checks that message, question and input boxes show their text literally and hand back the answer
 * the user gave. Two tests build boxes through the Make functions and read their properties; the
 * other two call what YesNoCancelBox, QuestionBox and InputBox return and compare the answers.
 * Such a call comes back once its box is closed, so the action that answers the box is handed to
 * WhenModal beforehand.
 */
#include "ui/message_boxes.h"
#include "window_fixture_helpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>

#include <gtest/gtest.h>
#include <memory>

namespace halvorn {
namespace {

// A game name and a folder that a rich-text box would show in bold and italics.
const QString Markup = QStringLiteral("Save <b>Hobbits</b> to C:\\<i>games</i>\\Game.HVN?");

TEST(MessageBoxes, EveryBoxShowsItsTextAsPlainText) {
    // Declared before the boxes so that it is destroyed after them. Each unique_ptr then deletes
    // its box first, which takes it off the parent's child list; in the other order the parent
    // would delete the boxes and the pointers would delete them again.
    QWidget parent;
    struct Case {
        const char* kind;
        std::unique_ptr<QMessageBox> box;
        QString title;
        QMessageBox::StandardButtons buttons;
        QMessageBox::Icon icon;
    };
    Case cases[] = {
        {"OK", MakeOkBox(&parent, Markup), ApplicationTitle, QMessageBox::Ok, QMessageBox::Warning},
        {"OK, information", MakeOkBox(&parent, Markup, MessageKind::Information), ApplicationTitle,
         QMessageBox::Ok, QMessageBox::Information},
        {"Yes/No", MakeQuestionBox(&parent, Markup, QStringLiteral("Stargate Network")),
         QStringLiteral("Stargate Network"), QMessageBox::Yes | QMessageBox::No,
         QMessageBox::Question},
        {"Yes/No/Cancel", MakeYesNoCancelBox(&parent, Markup), ApplicationTitle,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Question},
    };
    for (const Case& c : cases) {
        // Qt's default, AutoText, would take the tags in Markup for rich text and hide them, so
        // plain text has to be set explicitly.
        EXPECT_EQ(c.box->textFormat(), Qt::PlainText) << c.kind;
        EXPECT_EQ(c.box->text(), Markup) << c.kind;
        EXPECT_EQ(c.box->windowTitle(), c.title) << c.kind;
        EXPECT_EQ(c.box->standardButtons(), c.buttons) << c.kind;
        EXPECT_EQ(c.box->icon(), c.icon) << c.kind;
        EXPECT_FALSE(c.box->iconPixmap().isNull()) << c.kind;
        EXPECT_EQ(c.box->parentWidget(), &parent) << c.kind;
    }

    std::unique_ptr<QInputDialog> input =
        MakeInputBox(&parent, Markup, QStringLiteral("Enter New Value"), QStringLiteral("0.5"));
    EXPECT_EQ(input->labelText(), Markup);
    EXPECT_EQ(input->windowTitle(), QStringLiteral("Enter New Value"));
    EXPECT_EQ(input->textValue(), QStringLiteral("0.5"));
    // QInputDialog offers no text format of its own, so its labels are looked up. The ASSERT keeps
    // the loop from passing with nothing checked.
    QList<QLabel*> labels = input->findChildren<QLabel*>();
    ASSERT_FALSE(labels.isEmpty());
    for (const QLabel* label : labels)
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
}

// A short prompt does not leave the title too narrow a box to be read in.
TEST(MessageBoxes, AnInputBoxIsWideEnoughForItsTitle) {
    QWidget parent;
    std::unique_ptr<QInputDialog> year = MakeInputBox(
        &parent, QStringLiteral("Game year of this turn"), QStringLiteral("Record This Turn"), {});
    QFont bold = year->font();
    bold.setBold(true);
    year->show();
    QApplication::processEvents();
    // The width means something once the box is shown and laid out; the title, measured in bold,
    // must leave more than 100 pixels over.
    EXPECT_GT(year->width(),
              QFontMetrics(bold).horizontalAdvance(QStringLiteral("Record This Turn")) + 100);
    year->reject();
}

// Presses the standard button of the message box shown.
void WhenBoxShownPress(QMessageBox::StandardButton button) {
    // The button is captured by value because the action runs after this function has returned.
    WhenModal([button](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->button(button), nullptr);
        box->button(button)->click();
    });
}

TEST(MessageBoxes, TheQuestionsAnswerWithTheButtonPressed) {
    QWidget parent;
    struct Case {
        QMessageBox::StandardButton pressed;
        Answer answer;
    };
    for (Case c : {Case{QMessageBox::Yes, Answer::Yes}, Case{QMessageBox::No, Answer::No},
                   Case{QMessageBox::Cancel, Answer::Cancel}}) {
        WhenBoxShownPress(c.pressed);
        EXPECT_EQ(YesNoCancelBox(&parent)(Markup), c.answer) << c.pressed;
    }
    // The frame's close is "Cancel".
    WhenModal([](QWidget* modal) { modal->close(); });
    EXPECT_EQ(YesNoCancelBox(&parent)(Markup), Answer::Cancel);

    for (bool yes : {true, false}) {
        WhenBoxShownPress(yes ? QMessageBox::Yes : QMessageBox::No);
        EXPECT_EQ(QuestionBox(&parent)(Markup, QStringLiteral("Stargate Network")), yes);
    }
}

TEST(MessageBoxes, TheInputBoxAnswersWhatWasTypedOrNothingWhenCancelled) {
    QWidget parent;
    WhenModal([](QWidget* modal) {
        auto* box = qobject_cast<QInputDialog*>(modal);
        ASSERT_NE(box, nullptr);
        box->setTextValue(QStringLiteral("1.25"));
        box->accept();
    });
    EXPECT_EQ(InputBox(&parent)(Markup, QStringLiteral("Enter New Value"), QStringLiteral("0.5")),
              QStringLiteral("1.25"));
    WhenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    // Cancelling gives an empty string, not the "0.5" the box was opened with.
    EXPECT_EQ(InputBox(&parent)(Markup, QStringLiteral("Enter New Value"), QStringLiteral("0.5")),
              QStringLiteral(""));
}

} // namespace
} // namespace halvorn
