#pragma once

#include <QString>

#include <functional>
#include <memory>

class QInputDialog;
class QMessageBox;
class QWidget;

namespace halvorn {

// The application's title, shown on every message box.
inline const QString ApplicationTitle = QStringLiteral("Halvorn for Stars!");

// Shows a message with an OK button under the application's title.
using MessageFn = std::function<void(const QString& text)>;
// What a message tells, for its icon: news of a finished command, or a warning.
enum class MessageKind { Information, Warning };
// Asks a question with Yes and No buttons and a question icon; true for Yes.
using QuestionFn = std::function<bool(const QString& text, const QString& title)>;

enum class Answer { Yes, No, Cancel };
// Asks a question with Yes, No and Cancel under the application's title.
using YesNoCancelFn = std::function<Answer(const QString& text)>;
// An input box with prompt, title and default answer; a cancelled box answers "".
using InputFn =
    std::function<QString(const QString& prompt, const QString& title, const QString& initial)>;
// The platform's save dialog proposing `proposedPath`; "" when cancelled.
using SaveFileFn = std::function<QString(const QString& proposedPath)>;

// The boxes themselves, made but not shown, each with the standard icon of its kind. Their
// texts are plain text: a game name or a path that looks like markup is shown as it is written.
std::unique_ptr<QMessageBox> MakeOkBox(QWidget* parent, const QString& text,
                                       MessageKind kind = MessageKind::Warning);
std::unique_ptr<QMessageBox> MakeQuestionBox(QWidget* parent, const QString& text,
                                             const QString& title);
std::unique_ptr<QMessageBox> MakeYesNoCancelBox(QWidget* parent, const QString& text);
std::unique_ptr<QInputDialog> MakeInputBox(QWidget* parent, const QString& prompt,
                                           const QString& title, const QString& initial);

// The same boxes shown modally over `parent`, waiting for the answer.
MessageFn OkMessageBox(QWidget* parent, MessageKind kind = MessageKind::Warning);
QuestionFn QuestionBox(QWidget* parent);
YesNoCancelFn YesNoCancelBox(QWidget* parent);
InputFn InputBox(QWidget* parent);

} // namespace halvorn
