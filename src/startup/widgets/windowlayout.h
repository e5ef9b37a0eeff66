#pragma once

#include <QString>
#include <functional>
#include <optional>

// The WindowLayoutString: one entry per visible loaded window, in load order, joined by "%"; each entry is
// fields joined by "|": the window's class name (its objectName), its state (0 normal, 1 minimised,
// 2 maximised), then top and left in twips and the fields of its class:
//   frmTable             lngFormTop|lngFormLeft|group id of cboGroupList|cboSortBy|cboOrder
//   frmVacationCalendar  lngFormTop|lngFormLeft|group id of cboGroupList
//   frmMyMessages        lngFormTop|lngFormLeft|lstDisplay rows 1 to 3 ticked, True or False|cboSortBy
//   frmControlPanel, frmBulletinBoard   lngFormTop|lngFormLeft
//   any other window     its current top|left
// Those five windows carry lngFormTop and lngFormLeft as properties and the named controls as children.
//
// Nothing when the main window is not on the screen (minimised, in the tray, or before its load shows it: its
// owner of the screen state tells), or when a window lacks a property or control its entry needs.
std::optional<QString> windowLayoutString(const std::function<qint32(const QString&)>& groupID,
                                          bool mainWindowOnScreen);

// Records the layout of the open windows in the per-user value I3; nothing is written while the main window is
// not on the screen or when a window cannot be read. The value is only written: no window is placed from it.
void saveWindowLayout(bool mainWindowOnScreen);
