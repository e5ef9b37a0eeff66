/*
 * Switches gstrNameSortField between E9's and E6's codes and maps it back.
 */
#include "dictionary/namesortfield.h"

#include "dictionary/employeefields.h"
#include "session/runstate.h"

void setNameSortField(bool bolLastFirst) {
    gstrNameSortField = bolLastFirst ? fieldE9.strName : fieldE6.strName;
}

const classTableFields& nameSortColumn() {
    return gstrNameSortField == fieldE6.strName ? fieldE6 : fieldE9;
}
