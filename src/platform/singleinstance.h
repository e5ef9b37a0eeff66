#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLockFile;

// One copy of the program per user session: a lock file marks the running copy, and a local socket lets a
// second copy ask it to restore and activate its window.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // folder: where the lock and the socket live; "" for the user's runtime folder.
    explicit SingleInstance(const QString& folder = QString(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this is the only copy; it then listens for later copies.
    bool acquire();
    // Asks the running copy to restore its window; false when no copy answered.
    bool notifyRunningCopy();

signals:
    void restoreRequested();

private:
    void acceptConnection();

    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
};
