#pragma once

#include "util/posixfile.h"

#include <QByteArray>
#include <QList>
#include <QString>

// What a replay memory keeps, one fact a record.
struct ReplayRecord {
    enum Kind : char {
        Accepted = 'A',      // a datagram: moment of sealing, tag and the sender it named
        SenderFloor = 'F',   // nothing from that sender sealed at or before the moment is accepted
        StrangerFloor = 'S', // the same for every sender without a floor of its own
    };
    Kind kind = Accepted;
    quint64 sender = 0;
    qint64 moment = 0;
    QByteArray tag;
    bool operator==(const ReplayRecord&) const = default;
};

// A replay memory's records in a file of the user's own (mode 0600): a snapshot written whole and atomically, then
// records appended a batch at a time, so that keeping it costs no rewrite. Each record carries a checksum; reading
// stops at the first record that does not check out (a write cut short, a damaged file). Only a regular file of the
// user's is read; a rewrite replaces whatever has the name, a link never followed. A file that cannot be written, and
// one that lost its name to another process, are each said once in the debug trace.
class ReplayJournal {
public:
    static constexpr qsizetype kMaxTagBytes = 64;

    explicit ReplayJournal(const QString& path);

    // The records the file holds, up to the first that cannot be read; none when it is missing or is not a journal.
    QList<ReplayRecord> load() const;
    // Replaces the file with these records, then appends to it; false when it could not be written.
    bool rewrite(const QList<ReplayRecord>& records);
    // Adds these records at the end of the file written last, in one write; false when they cannot be written.
    bool append(const QList<ReplayRecord>& records);
    // Records appended, or tried, since the last rewrite.
    qsizetype appended() const { return m_appended; }
    // Whether anything has the path's name, a link to nothing included.
    bool exists() const { return posixfile::entryExists(m_path); }
    // False until the first rewrite is tried.
    bool isStarted() const { return m_started; }
    // True when the path no longer names the file that appending writes to: another process removed it or put
    // something else there, and what is appended would be lost. Only the next rewrite puts the records back.
    bool lostItsName();

private:
    void tellUnwritable(int cause);
    void tellOnce(bool& told, const QString& what);

    QString m_path;
    QString m_existingFolder;
    posixfile::Handle m_tail;
    qsizetype m_appended = 0;
    bool m_started = false;
    bool m_toldUnwritable = false;
    bool m_toldLost = false;
};
