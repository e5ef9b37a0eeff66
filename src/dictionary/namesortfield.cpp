#include "dictionary/namesortfield.h"

#include "dictionary/employeefields.h"
#include "session/runstate.h"

void setNameSortField(bool bolLastFirst) {
    gstrNameSortField = bolLastFirst ? fieldE9.strName : fieldE6.strName;
}
