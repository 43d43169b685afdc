/*
 * Builds a fixed-size modal dialog from a table of texts: a bold heading, one wrapped label a
 * text, and an OK button that accepts it.
 */
#include "ui/thanks_window.h"

#include "ui/modal_window.h"
#include "ui/plain_label.h"
#include "ui/twips.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace halvorn {

namespace {

// LineCount sizes this array, the labels and the constructor's loop; a text too many does not
// compile, one too few leaves a null entry.
constexpr std::array<const char*, ThanksWindow::LineCount> thanks{
    "The testers of Halvorn, for testing the program and for their ideas and feedback.",
    "The contributors to Halvorn, for their help in improving the code.",
    "And to you, for using my program, and giving me feedback.",
};

// 1440 twips make an inch, so this is 3.75 inches, or 360 pixels at 96 dpi.
constexpr double TextWidthTwips = 5400;

} // namespace

ThanksWindow::ThanksWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Thanksto"));
    setWindowTitle(QStringLiteral("Special Thanks to"));
    auto* layout = new QVBoxLayout(this);
    // The dialog follows its layout's size and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_heading = PlainLabel(this, QStringLiteral("My Thanks to..."));
    QFont headingFont = m_heading->font();
    headingFont.setBold(true);
    m_heading->setFont(headingFont);
    layout->addWidget(m_heading);
    for (int i = 0; i < LineCount; ++i) {
        m_lines[i] = PlainLabel(this, QString::fromLatin1(thanks[i]));
        m_lines[i]->setWordWrap(true);
        // A wrapping label has no natural width, so this minimum decides where the lines break.
        m_lines[i]->setMinimumWidth(TwipsToPixels(TextWidthTwips, LogicalDpi(this)));
        layout->addWidget(m_lines[i]);
    }
    m_cmdOK = new QPushButton(QStringLiteral("OK"), this);
    m_cmdOK->setDefault(true);
    layout->addWidget(m_cmdOK, 0, Qt::AlignRight);
    connect(m_cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

void ShowThanks(QWidget* parent) {
    ShowModalWindow<ThanksWindow>(parent, Opening::MadeAnew);
}

} // namespace halvorn
