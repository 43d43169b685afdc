#include "ui/message_boxes.h"

#include "ui/modal_window.h"

#include <QFont>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

namespace halvorn {

namespace {

// What a title bar takes beside its title at 96 dpi: the window icon and three buttons.
constexpr int TitleBarAllowancePixels = 150;

std::unique_ptr<QMessageBox> plainBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                      const QString& text, QMessageBox::StandardButtons buttons) {
    auto box = std::make_unique<QMessageBox>(icon, title, text, buttons, parent);
    // By default the box guesses from the text whether it is rich text, and angle brackets in a
    // name could then vanish as tags.
    box->setTextFormat(Qt::PlainText);
    return box;
}

} // namespace

std::unique_ptr<QMessageBox> MakeOkBox(QWidget* parent, const QString& text, MessageKind kind) {
    QMessageBox::Icon icon =
        kind == MessageKind::Information ? QMessageBox::Information : QMessageBox::Warning;
    return plainBox(parent, icon, ApplicationTitle, text, QMessageBox::Ok);
}

std::unique_ptr<QMessageBox> MakeQuestionBox(QWidget* parent, const QString& text,
                                             const QString& title) {
    return plainBox(parent, QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No);
}

std::unique_ptr<QMessageBox> MakeYesNoCancelBox(QWidget* parent, const QString& text) {
    auto box = plainBox(parent, QMessageBox::Question, ApplicationTitle, text,
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box->setEscapeButton(QMessageBox::Cancel);
    return box;
}

std::unique_ptr<QInputDialog> MakeInputBox(QWidget* parent, const QString& prompt,
                                           const QString& title, const QString& initial) {
    auto box = std::make_unique<QInputDialog>(parent);
    box->setInputMode(QInputDialog::TextInput);
    box->setWindowTitle(title);
    box->setLabelText(prompt);
    box->setTextValue(initial);
    for (QLabel* label : box->findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    // The box is no wider than its prompt and field make it, and window managers cut a title
    // that does not fit ("Recor... s Turn"). The box's layout sets its size from its contents,
    // so the field is made wide enough for the title in bold beside the title bar's icon and
    // buttons.
    QFont bold = box->font();
    bold.setBold(true);
    const double scale = box->logicalDpiX() / 96.0;
    if (auto* field = box->findChild<QLineEdit*>())
        field->setMinimumWidth(QFontMetrics(bold).horizontalAdvance(title) +
                               static_cast<int>(TitleBarAllowancePixels * scale));
    return box;
}

MessageFn OkMessageBox(QWidget* parent, MessageKind kind) {
    return [parent, kind](const QString& text) {
        std::unique_ptr<QMessageBox> box = MakeOkBox(parent, text, kind);
        ExecGuarded(box);
    };
}

QuestionFn QuestionBox(QWidget* parent) {
    return [parent](const QString& text, const QString& title) {
        std::unique_ptr<QMessageBox> box = MakeQuestionBox(parent, text, title);
        return ExecGuarded(box) == QMessageBox::Yes;
    };
}

YesNoCancelFn YesNoCancelBox(QWidget* parent) {
    return [parent](const QString& text) {
        std::unique_ptr<QMessageBox> box = MakeYesNoCancelBox(parent, text);
        int answer = ExecGuarded(box);
        if (answer == QMessageBox::Yes)
            return Answer::Yes;
        return answer == QMessageBox::No ? Answer::No : Answer::Cancel;
    };
}

InputFn InputBox(QWidget* parent) {
    return [parent](const QString& prompt, const QString& title, const QString& initial) {
        std::unique_ptr<QInputDialog> box = MakeInputBox(parent, prompt, title, initial);
        bool accepted = ExecGuarded(box) == QDialog::Accepted;
        return accepted && box ? box->textValue() : QString();
    };
}

} // namespace halvorn
