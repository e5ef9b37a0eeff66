/*
 * Gives the start-up hooks their defaults: the setup wizard hook alone stays empty, while the
 * others close the shared database, exit with status 0, or return "" or false.
 */
#include "startup/startuphooks.h"

#include "mainwindow/dbconnection.h"

#include <cstdlib>

std::function<QString()> gfnRunSetupWizard;
std::function<void()> gfnTerminateDBConnection = [] { disconnectSharedDatabase(); };
std::function<void()> gfnEndProgram = [] { std::exit(0); };
std::function<void()> gfnRequiredWizard = [] {};
std::function<QString(bool)> gfnSetDefaultUser = [](bool) { return QString(); };
std::function<bool(qint32)> gfnModifyPassword = [](qint32) { return false; };
