/*
 * Defines the single settings instance that the loads fill and every reader shares.
 */
#include "startup/classDBAdmin.h"

classDBAdmin gobjDBAdmin;
