#include "startup/namesortfield.h"

QString gstrNameSortField;
