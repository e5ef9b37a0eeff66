#include "startup/startuphooks.h"

#include "mainwindow/dbconnection.h"

#include <cstdlib>

std::function<QString()> gfnRunSetupWizard;
std::function<void()> gfnTerminateDBConnection = [] { disconnectSharedDatabase(); };
std::function<void()> gfnEndProgram = [] { std::exit(0); };
