/*
 * Defines the one shared instance of the database-wide settings.
 */
#include "session/classDBAdmin.h"

classDBAdmin gobjDBAdmin;
