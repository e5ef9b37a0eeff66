#pragma once

#include <QByteArray>

class Connection;

// The secret that keys the notifications of a database whose key list gives no keys: every value of such a
// database stays on the default key, so nothing a datagram carries is secret. The secret lives in the database
// file, in a table of its own that nothing else reads, and is drawn once by the first client that needs it; every
// client of the file reads the same one. It never goes to the debug trace.
namespace notifysecret {

// The table that holds it, one row.
inline constexpr char kTable[] = "NotifySecret";

// Reads the secret of the database on the connection when gobjDBAdmin.strKeys gives no keys, creating it first
// when the file has none; forgets the one in memory otherwise. False when it was needed and could be neither read
// nor created: this client then neither sends nor accepts that database's notifications.
bool load(Connection& connection);
// The secret in memory; empty when none is needed or none could be had.
QByteArray current();

} // namespace notifysecret
