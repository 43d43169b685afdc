#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;

namespace halvorn {

// "Special Thanks to" (form Thanksto): the acknowledgements. Unloaded by OK.
class ThanksWindow : public QDialog {
    Q_OBJECT
  public:
    explicit ThanksWindow(QWidget* parent = nullptr);

    QLabel* heading() const { return m_heading; }
    // The thanks below the heading, top to bottom; the last one thanks the user.
    QLabel* line(int i) const { return m_lines.at(i); }
    static constexpr int LineCount = 3;
    QPushButton* cmdOK() const { return m_cmdOK; }

  private:
    QLabel* m_heading = nullptr;
    std::array<QLabel*, LineCount> m_lines{};
    QPushButton* m_cmdOK = nullptr;
};

// "&Thanks to...": shows a new thanks window over `parent` modally; it is destroyed when closed.
void ShowThanks(QWidget* parent);

} // namespace halvorn
