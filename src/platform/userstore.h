#pragma once

#include "platform/filestamp.h"

#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>
#include <utility>

// The per-user value store: keys named by backslash-separated paths ("Software\Varnel\Brevantix"), each
// holding named text values. Key paths and value names match without regard to letter case. Every operation
// reads the store afresh (the file store: unless the file is the one it read last) and writes it back whole.
class UserValueStore {
public:
    // A value of this many characters or more does not fit the reader's buffer and reads as missing.
    static constexpr int kReadLimit = 1024;

    virtual ~UserValueStore() = default;

    // Creates the key and the keys along its path, then writes the value; an empty text is stored as one
    // blank. False when the store cannot be read or written.
    bool setString(const QString& keyPath, const QString& name, const QString& text);
    // setString for several values (name, text) of one key: the store is read once and written only when a value
    // changed.
    bool setStrings(const QString& keyPath, const QList<std::pair<QString, QString>>& values);
    // The value's text up to its first NUL; "" when the key or value is missing, the store cannot be read,
    // the value is not text or a whole number, or it is kReadLimit characters or longer.
    QString getValue(const QString& keyPath, const QString& name) const;
    // Whether the value is stored with a text that is not empty, whatever its length.
    bool hasText(const QString& keyPath, const QString& name) const;
    // True when the key existed and held the value.
    bool deleteValue(const QString& keyPath, const QString& name);
    // Deletes keyPath\subkey. True when the key existed and had no keys below it.
    bool deleteKey(const QString& keyPath, const QString& subkey);
    // The file that holds the values; "" when they are held elsewhere.
    virtual QString path() const { return {}; }

protected:
    struct Key {
        QString path;                     // as first written
        QMap<QString, QString> names;     // lower-case name -> name as written
        QMap<QString, QJsonValue> values; // lower-case name -> data
    };
    using Tree = QMap<QString, Key>; // lower-case normalised path -> key

    // The whole store, or nothing when it cannot be read.
    virtual std::optional<Tree> load() const = 0;
    virtual bool save(const Tree& tree) = 0;

    static QString normalisedPath(const QString& keyPath);

private:
    std::optional<QJsonValue> find(const QString& keyPath, const QString& name) const;
};

// Values held in memory only; for tests.
class MemoryUserValueStore : public UserValueStore {
public:
    // When set, every write fails, as a store without write access would.
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // Stores raw data as a hand-edited store could hold it (a number, a list), bypassing setString.
    void putRaw(const QString& keyPath, const QString& name, const QJsonValue& data);

protected:
    std::optional<Tree> load() const override { return m_tree; }
    bool save(const Tree& tree) override;

private:
    Tree m_tree;
    bool m_readOnly = false;
};

// Values in a JSON file under the user's configuration folder, readable by the user only (mode 0600).
class FileUserValueStore : public UserValueStore {
public:
    // The default file: <configuration folder>/Varnel/Brevantix/uservalues.json.
    FileUserValueStore();
    explicit FileUserValueStore(const QString& path) : m_path(path) {}
    QString path() const override { return m_path; }

protected:
    std::optional<Tree> load() const override;
    bool save(const Tree& tree) override;

private:
    std::optional<Tree> parse() const;

    QString m_path;
    // The last file read and what it held, so that an unchanged file is not read and parsed again.
    mutable std::optional<std::pair<FileStamp, Tree>> m_read;
};

// The store the program uses: the default file store unless another one is installed.
UserValueStore& userValueStore();
// Installs a store (not owned) and gives back the one it replaces; nullptr restores the default.
UserValueStore* setUserValueStore(UserValueStore* store);
