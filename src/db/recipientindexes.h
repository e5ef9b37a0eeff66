#pragma once

#include "dictionary/tables.h"

#include <QString>

class Connection;

// Every client's refresh reads its own notes, phone messages and vacation requests by recipient; an index on
// each recipient column spares it a pass over the whole table.

// "CREATE INDEX IF NOT EXISTS ..." on the recipient column for tables N, P and V; "" for any other table.
QString recipientIndexStatement(const TableDescriptor& table);

// Creates the indexes that an open file lacks (files made before they existed), as its schema lists them. Each
// waits only briefly for another workstation's lock: on a busy file the rest are left for a later connect.
// Failures are ignored: the look-ups work without them, only slower.
void createMissingRecipientIndexes(Connection& connection);
