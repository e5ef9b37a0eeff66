#pragma once

class QByteArray;

// A window manager may remove a window's _NET_WM_STATE whole where it ends the window's last state, instead of
// writing it without them (fluxbox's own unmaximise). The xcb platform passes over a removed property and keeps the
// state it last read: told of the removal as of a new value, it reads the property again and finds the states gone.
// For a shown top-level window's native events, before the platform handles them.
void readRemovedStateAnew(const QByteArray& eventType, void* message);
