#include "net/senderkey.h"

#include <QCryptographicHash>
#include <QHashFunctions>
#include <QtEndian>
#include <array>
#include <optional>

namespace {

quint64 digest(const NotificationDatagram& f) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& part : {f.strDatabaseID, f.strSenderAddress, f.strSender}) {
        hash.addData(part.toUtf8());
        hash.addData(QByteArrayView("\0", 1));
    }
    return qFromBigEndian<quint64>(hash.resultView().data());
}

struct KnownSender {
    QString database, address, user;
    std::optional<quint64> key;

    bool names(const NotificationDatagram& f) const {
        return key && user == f.strSender && address == f.strSenderAddress && database == f.strDatabaseID;
    }
};

// A client hears a few workstations over and over: the keys of the last ones heard are kept, one for each slot
// their names hash to, so that a datagram from them costs no digest. A bounded table, whatever the traffic.
constexpr size_t kSlots = 64;

} // namespace

quint64 senderKey(const NotificationDatagram& f) {
    static std::array<KnownSender, kSlots> known;
    // The database is the same for nearly every datagram heard: it tells no slot from another.
    KnownSender& slot = known[qHashMulti(QHashSeed::globalSeed(), f.strSenderAddress, f.strSender) % kSlots];
    if (!slot.names(f))
        slot = {f.strDatabaseID, f.strSenderAddress, f.strSender, digest(f)};
    return *slot.key;
}
