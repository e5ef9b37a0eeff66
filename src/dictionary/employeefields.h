#pragma once

#include "dictionary/classTableFields.h"

// Employee and group fields (tables E, G and M).

extern classTableFields fieldE1, fieldE2, fieldE3, fieldE4, fieldE5, fieldE6, fieldE7, fieldE8, fieldE9, fieldE10,
    fieldE11, fieldE12, fieldE13, fieldE14, fieldE15, fieldE16, fieldE17, fieldE18, fieldE19, fieldE20, fieldE21,
    fieldE22, fieldE23, fieldE24, fieldE25;
extern classTableFields fieldG1, fieldG2, fieldG3, fieldG4;
extern classTableFields fieldM1, fieldM2;

// Each builder lets and registers its table's descriptors in table order; false when one failed.
bool defineEmployeeFields();
bool defineGroupNameFields();
bool defineGroupMemberFields();
