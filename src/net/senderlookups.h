#pragma once

// Judges the senders of notifications by the users of the open database.
void installDatabaseSenderLookups();
