/*
 * Defines the one shared instance of this workstation's preferences.
 */
#include "session/classMyPreferences.h"

classMyPreferences gobjMyPreferences;
