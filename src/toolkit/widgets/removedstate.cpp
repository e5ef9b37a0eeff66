/*
 * Rewrites an xcb property notification in place when it reports the removal of _NET_WM_STATE, so
 * that it reports a new value. The platform then handles the same event and reads the property
 * again. The atom is interned once per process.
 */
#include "toolkit/widgets/removedstate.h"

#include <QByteArray>
#include <QGuiApplication>

#include <cstdlib>
#include <xcb/xcb.h>

namespace {

// Asked of the server the first time a property is removed: one display per process.
xcb_atom_t netWmState(xcb_connection_t* connection) {
    // Interned on the first call only and cached in a static; with no reply the atom stays
    // XCB_ATOM_NONE.
    static const xcb_atom_t atom = [connection] {
        static constexpr char kName[] = "_NET_WM_STATE";
        const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, sizeof kName - 1, kName);
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
        const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return found;
    }();
    return atom;
}

} // namespace

void readRemovedStateAnew(const QByteArray& eventType, void* message) {
    if (eventType != "xcb_generic_event_t")
        return;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    // The high bit marks an event sent by another client; masking it off lets such events count
    // too.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return;
    auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event);
    if (notify->state != XCB_PROPERTY_DELETE)
        return;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // Without the X11 native interface, nothing is changed.
    if (x11 && notify->atom == netWmState(x11->connection()))
        notify->state = XCB_PROPERTY_NEW_VALUE;
}
