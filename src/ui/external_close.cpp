#include "ui/external_close.h"

#include <QMetaObject>
#include <QWindow>

#include <cstdint>

namespace halvorn {

namespace {

// The X protocol's DestroyNotify event, as the xcb platform hands it over.
struct DestroyNotifyEvent {
    uint8_t responseType;
    uint8_t pad;
    uint16_t sequence;
    uint32_t event;
    uint32_t window;
};
constexpr uint8_t DestroyNotify = 17;

} // namespace

bool ExternalCloseFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || m_mainWindow == nullptr)
        return false;
    const auto* event = static_cast<const DestroyNotifyEvent*>(message);
    // The top bit marks events sent by another client; they mean the same here.
    if ((event->responseType & 0x7f) != DestroyNotify ||
        !m_mainWindow->testAttribute(Qt::WA_WState_Created) ||
        event->window != static_cast<uint32_t>(m_mainWindow->winId()))
        return false;
    QMetaObject::invokeMethod(
        m_mainWindow, [this] { closeDestroyedWindow(); }, Qt::QueuedConnection);
    return false;
}

void ExternalCloseFilter::closeDestroyedWindow() {
    if (m_mainWindow == nullptr || m_mainWindow->close())
        return;
    // The user kept the program (unsaved annotations): give the window back.
    if (QWindow* handle = m_mainWindow->windowHandle())
        handle->destroy();
    m_mainWindow->show();
}

} // namespace halvorn
