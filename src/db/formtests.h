#pragma once

#include <QString>

// Tests that windows of many subsystems share. None fails towards its caller: any failure gives false.

// Whether a loaded window of that type (its class name, letter case included) is visible.
bool isFormVisible(const QString& strFormName);
// Whether the date lies within the first and last day of a stored holiday (grsHolidays), ends included.
bool isHoliday(const QString& strDate);
// Whether the user is a member of the named group (grsUsersByGroup).
bool isUserInGroup(const QString& strGroupName, const QString& strUserName);
