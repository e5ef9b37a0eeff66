#pragma once

#include <QString>

// The database-wide settings: one property per column of the single settings row. A plain property bag:
// the settings load fills and bounds it.
struct classDBAdmin {
    QString strKeys;
};

extern classDBAdmin gobjDBAdmin;
