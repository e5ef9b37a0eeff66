#pragma once

// Every field descriptor of the dictionary, each a global named by its field code (fieldA15, fieldE3,
// fieldDBLocation, field09). By number: gobjFieldsByID.
#include "dictionary/adminfields.h"
#include "dictionary/employeefields.h"
#include "dictionary/messagefields.h"
#include "dictionary/profilefields.h"
#include "dictionary/reservedfields.h"
#include "dictionary/schedulefields.h"
