/*
 * Picks the name sort field code from the LastFirst preference.
 */
#include "startup/namesortfield.h"

#include "dictionary/employeefields.h"

QString gstrNameSortField;

void setNameSortField(bool bolLastFirst) {
    gstrNameSortField = bolLastFirst ? fieldE9.strName : fieldE6.strName;
}
