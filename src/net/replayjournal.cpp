#include "net/replayjournal.h"

#include "util/debuglog.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

namespace {

const QByteArray kMagic = QByteArrayLiteral("brevantix-replay-1\n");
constexpr qsizetype kFixedBytes = 1 + 8 + 8 + 1; // kind, sender, moment, tag length
constexpr qsizetype kChecksumBytes = 2;
// Far more than a snapshot and its appended records ever take; a larger file is not one of ours.
constexpr qint64 kMaxFileBytes = 8 * 1024 * 1024;
constexpr mode_t kOwnerOnly = 0600;

// Adds the record's bytes, checksum last, at the end of the buffer.
void encodeTo(QByteArray& out, const ReplayRecord& r) {
    const QByteArrayView tag = QByteArrayView(r.tag).first(std::min(r.tag.size(), ReplayJournal::kMaxTagBytes));
    char fixed[kFixedBytes];
    fixed[0] = r.kind;
    qToBigEndian<quint64>(r.sender, fixed + 1);
    qToBigEndian<qint64>(r.moment, fixed + 9);
    fixed[17] = char(tag.size());
    const qsizetype start = out.size();
    out.append(fixed, kFixedBytes).append(tag);
    char sum[kChecksumBytes];
    qToBigEndian<quint16>(qChecksum(QByteArrayView(out).sliced(start)), sum);
    out.append(sum, kChecksumBytes);
}

QByteArray encoded(QByteArray head, const QList<ReplayRecord>& records) {
    for (const ReplayRecord& r : records)
        encodeTo(head, r);
    return head;
}

bool knownKind(char kind) {
    return kind == ReplayRecord::Accepted || kind == ReplayRecord::SenderFloor || kind == ReplayRecord::StrangerFloor;
}

// The record at that place and its length; nothing when none can be read there.
std::optional<std::pair<ReplayRecord, qsizetype>> decode(QByteArrayView bytes) {
    if (bytes.size() < kFixedBytes + kChecksumBytes || !knownKind(bytes[0]))
        return std::nullopt;
    const qsizetype tagBytes = quint8(bytes[17]);
    const qsizetype length = kFixedBytes + tagBytes + kChecksumBytes;
    if (tagBytes > ReplayJournal::kMaxTagBytes || bytes.size() < length ||
        qChecksum(bytes.first(length - kChecksumBytes)) != qFromBigEndian<quint16>(bytes.data() + length - 2))
        return std::nullopt;
    ReplayRecord r;
    r.kind = ReplayRecord::Kind(bytes[0]);
    r.sender = qFromBigEndian<quint64>(bytes.data() + 1);
    r.moment = qFromBigEndian<qint64>(bytes.data() + 9);
    r.tag = bytes.sliced(kFixedBytes, tagBytes).toByteArray();
    return std::pair{r, length};
}

} // namespace

QList<ReplayRecord> ReplayJournal::load() const {
    // Anything but a file of the user's own (a link, a pipe, a folder, someone else's file) is not read: the rewrite
    // that follows a load puts a file in its place.
    const auto bytes = posixfile::readOwnRegularFile(m_path, kMaxFileBytes);
    QList<ReplayRecord> records;
    if (!bytes || !bytes->startsWith(kMagic))
        return records;
    QByteArrayView rest = QByteArrayView(*bytes).sliced(kMagic.size());
    while (const auto record = decode(rest)) {
        records.append(record->first);
        rest = rest.sliced(record->second);
    }
    return records;
}

// The nearest folder above the file that is there now: the file's folder is made below it, never where it has gone
// (a run's temporary home removed before the process writes at its exit).
ReplayJournal::ReplayJournal(const QString& path) : m_path(path), m_existingFolder(QStringLiteral("/")) {
    for (QFileInfo folder(QFileInfo(path).absolutePath()); !folder.isRoot(); folder.setFile(folder.absolutePath())) {
        if (folder.isDir()) {
            m_existingFolder = folder.absoluteFilePath();
            break;
        }
    }
}

bool ReplayJournal::rewrite(const QList<ReplayRecord>& records) {
    m_tail.close();
    m_appended = 0;
    m_started = true;
    const QByteArray bytes = encoded(kMagic, records);
    if (QFileInfo(m_existingFolder).isDir())
        QDir().mkpath(QFileInfo(m_path).absolutePath());
    // Appending goes on in the very file that took the name, never in whatever has the name later.
    m_tail = posixfile::replaceWithNewFile(m_path, bytes, kOwnerOnly);
    if (!m_tail.isValid())
        tellUnwritable(errno);
    return m_tail.isValid();
}

bool ReplayJournal::append(const QList<ReplayRecord>& records) {
    // Counted also when they fail, so that the next rewrite, which tries the file again, comes in its time.
    m_appended += records.size();
    if (!m_tail.isValid())
        return false;
    if (posixfile::writeAll(m_tail.fd(), encoded({}, records)))
        return true;
    tellUnwritable(errno);
    return false;
}

bool ReplayJournal::lostItsName() {
    if (!m_tail.isValid() || posixfile::namesOwnFile(m_path, m_tail.fd()))
        return false;
    tellOnce(m_toldLost, QStringLiteral("are written afresh in ") + m_path +
                             QStringLiteral(": the file there was removed or replaced"));
    return true;
}

// A memory that cannot be kept lets the copies of this run's datagrams in after a restart.
void ReplayJournal::tellUnwritable(int cause) {
    tellOnce(m_toldUnwritable, QStringLiteral("cannot be kept in ") + m_path + QStringLiteral(": ") +
                                   QString::fromLocal8Bit(std::strerror(cause)));
}

// Said once: the trace tells that it happened, not how often.
void ReplayJournal::tellOnce(bool& told, const QString& what) {
    if (told || !isDebugLogOn())
        return;
    told = true;
    writeDebugLog(QStringLiteral("Accepted notifications ") + what);
}
