/*
 * Binds a transaction on the shared connection to the object's lifetime: the constructor begins
 * it, commit stores it, and the destructor rolls back whatever is still open.
 */
#include "db/sharedtransaction.h"

#include "db/globalrecordsets.h"
#include "db/runners.h"

#include <sqlite3.h>

SharedTransaction::SharedTransaction() {
    try {
        gcnDatabase.beginTrans();
        m_open = true;
    } catch (const std::exception& error) {
        showStatementError(error);
    }
}

SharedTransaction::~SharedTransaction() {
    rollback();
}

bool SharedTransaction::commit() {
    if (!m_open)
        return false;
    try {
        gcnDatabase.commitTrans();
        m_open = false;
        return true;
    } catch (const std::exception& error) {
        showStatementError(error);
    }
    rollback();
    return false;
}

void SharedTransaction::rollback() noexcept {
    if (!m_open)
        return;
    // Cleared first, so any later call, including the destructor's after a commit or a failed
    // commit, returns at once.
    m_open = false;
    // Some failures end the transaction in the engine already.
    sqlite3* handle = gcnDatabase.handle();
    // A nonzero autocommit state means the engine holds no open transaction to roll back.
    if (!handle || sqlite3_get_autocommit(handle))
        return;
    try {
        gcnDatabase.rollbackTrans();
    } catch (const std::exception&) {
    }
}
