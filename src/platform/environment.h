#pragma once

#include <QString>

// The folder of the program's own files (the INI file, redir.dat, debug.txt, LogFile.txt): the executable's
// folder when it can be written, otherwise the per-user data folder. Tests point it elsewhere.
QString programFolder();
void setProgramFolder(const QString& folder); // "" restores the default
// A path inside the program folder.
QString programFile(const QString& name);

// This workstation's IPv4 address: BREVANTIX_LOCAL_IP when set, otherwise the first non-loopback address,
// otherwise 127.0.0.1. A looked-up address is kept for a few seconds.
QString localIPAddress();
// The computer's name as the network knows it.
QString localHostName();
