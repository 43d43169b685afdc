#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>

namespace halvorn {

// Ends the program the way closing the window does when something outside destroys the main
// window's X window (a tool such as "xdotool windowclose", a crashed window manager): Qt does
// not notice, and the program would linger without a window until the X server went away.
class ExternalCloseFilter : public QAbstractNativeEventFilter {
  public:
    explicit ExternalCloseFilter(QWidget* mainWindow) : m_mainWindow(mainWindow) {}
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    void closeDestroyedWindow();

    QPointer<QWidget> m_mainWindow;
};

} // namespace halvorn
