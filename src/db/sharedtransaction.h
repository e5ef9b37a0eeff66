#pragma once

// Statements on the shared connection that are stored together or not at all. It begins at once
// (BEGIN IMMEDIATE); whatever is not committed is rolled back when it goes out of scope, so a client that dies
// midway leaves nothing of it either. A failure to begin or to commit shows the statement error box.
class SharedTransaction {
public:
    SharedTransaction();
    ~SharedTransaction();
    SharedTransaction(const SharedTransaction&) = delete;
    SharedTransaction& operator=(const SharedTransaction&) = delete;

    bool begun() const { return m_open; }
    // True when everything run since the start is stored; otherwise it is all rolled back.
    bool commit();

private:
    void rollback() noexcept;

    bool m_open = false;
};
