/*
 * Defines the single shared preferences instance, starting from the members' default initializers.
 */
#include "startup/classMyPreferences.h"

classMyPreferences gobjMyPreferences;
