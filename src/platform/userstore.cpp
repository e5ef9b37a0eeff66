/*
 * Keeps named text values under case-insensitive backslash-separated key paths, with the base
 * class doing each read-modify-write and two backends supplying load and save. Each public
 * operation loads the whole tree, finds keys by the lower-cased normalised path and values by the
 * lower-cased name, and hands the whole tree to save when something changed. The memory backend
 * keeps the tree in a member. The file backend writes it as a JSON object of path to name-value
 * objects and caches the last parse against the file's stamp. A process-wide port holds the store
 * in use and starts on the file store.
 */
#include "platform/userstore.h"

#include "platform/atomicfile.h"
#include "platform/port.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

// The text a stored value reads as: text as it stands, a whole number as its decimal digits (as a
// hand-edited store might hold it), anything else as nothing.
std::optional<QString> textOf(const QJsonValue& data) {
    if (data.isString())
        return data.toString();
    if (data.isDouble()) {
        const double n = data.toDouble();
        // Only integral doubles in the signed 32-bit range become text: 42.0 gives "42", while 2.5
        // or 3000000000 give nothing, as do booleans, lists and objects.
        if (std::trunc(n) == n && n >= -2147483648.0 && n <= 2147483647.0)
            return QString::number(qint64(n));
    }
    return std::nullopt;
}

} // namespace

QString UserValueStore::normalisedPath(const QString& keyPath) {
    // Empty segments drop out, so "\Software\\App\" becomes "Software\App", and a path of
    // backslashes alone becomes empty.
    return keyPath.split(u'\\', Qt::SkipEmptyParts).join(u'\\');
}

std::optional<QJsonValue> UserValueStore::find(const QString& keyPath, const QString& name) const {
    // A failed load, a missing key and a missing name all give nothing alike.
    const auto tree = load();
    if (!tree)
        return std::nullopt;
    const auto key = tree->constFind(normalisedPath(keyPath).toLower());
    if (key == tree->cend())
        return std::nullopt;
    const auto value = key->values.constFind(name.toLower());
    if (value == key->values.cend())
        return std::nullopt;
    return *value;
}

bool UserValueStore::setString(const QString& keyPath, const QString& name, const QString& text) {
    return setStrings(keyPath, {{name, text}});
}

bool UserValueStore::setStrings(const QString& keyPath, const QList<std::pair<QString, QString>>& values) {
    const QStringList parts = normalisedPath(keyPath).split(u'\\', Qt::SkipEmptyParts);
    // A path that normalises to nothing, or any empty value name, refuses the whole batch before
    // the store is read.
    if (parts.isEmpty() || std::any_of(values.begin(), values.end(), [](const auto& v) { return v.first.isEmpty(); }))
        return false;
    auto tree = load();
    if (!tree)
        return false;
    QString path;
    bool changed = false;
    for (const QString& part : parts) {
        // Each ancestor is visited in turn: "A\B\C" gives "A", "A\B", "A\B\C". Missing ones are
        // created with the casing written here, and existing ones keep their first casing.
        path = path.isEmpty() ? part : path + u'\\' + part;
        if (!tree->contains(path.toLower())) {
            tree->insert(path.toLower(), Key{path, {}, {}});
            changed = true;
        }
    }
    // path now holds the full path, which the loop above made sure exists.
    Key& key = (*tree)[path.toLower()];
    for (const auto& [name, text] : values) {
        const QString lower = name.toLower();
        // An empty text is kept as one blank, so the value still exists and hasText sees it as
        // non-empty.
        const QJsonValue data(text.isEmpty() ? QStringLiteral(" ") : text);
        // A name already present keeps its first-written casing; only its data is replaced.
        if (!key.names.contains(lower)) {
            key.names.insert(lower, name);
            changed = true;
        }
        // A missing name gives an undefined value, which never equals a string, so a new name
        // always counts as a change.
        if (key.values.value(lower) != data) {
            key.values.insert(lower, data);
            changed = true;
        }
    }
    // Values written again as they are leave the store alone: the settings are saved at every refresh.
    return !changed || save(*tree);
}

QString UserValueStore::getValue(const QString& keyPath, const QString& name) const {
    const auto data = find(keyPath, name);
    const auto text = data ? textOf(*data) : std::nullopt;
    if (!text || text->size() >= kReadLimit)
        return QString();
    // Text after an embedded NUL is dropped: "ab", NUL, "cd" reads as "ab".
    const qsizetype nul = text->indexOf(QChar(u'\0'));
    return nul < 0 ? *text : text->left(nul);
}

bool UserValueStore::hasText(const QString& keyPath, const QString& name) const {
    const auto data = find(keyPath, name);
    const auto text = data ? textOf(*data) : std::nullopt;
    // No length limit here, so a 2000-character value is true although getValue gives "" for it.
    return text && !text->isEmpty();
}

bool UserValueStore::deleteValue(const QString& keyPath, const QString& name) {
    auto tree = load();
    if (!tree)
        return false;
    const auto key = tree->find(normalisedPath(keyPath).toLower());
    if (key == tree->end() || !key->values.contains(name.toLower()))
        return false;
    // Both maps are keyed by the same lower-case name and lose the entry together; the key itself
    // stays even when it is left empty.
    key->values.remove(name.toLower());
    key->names.remove(name.toLower());
    return save(*tree);
}

bool UserValueStore::deleteKey(const QString& keyPath, const QString& subkey) {
    auto tree = load();
    const QString parent = normalisedPath(keyPath).toLower();
    const QString child = normalisedPath(subkey).toLower();
    if (!tree || parent.isEmpty() || child.isEmpty() || !tree->contains(parent))
        return false;
    // Tree keys are lower-case normalised paths, so joining the two gives the stored key:
    // "Software" and "App\Old" give "software\app\old".
    const QString target = parent + u'\\' + child;
    if (!tree->contains(target))
        return false;
    // The trailing backslash keeps a sibling such as "old2" from counting as below "old".
    for (auto it = tree->cbegin(); it != tree->cend(); ++it)
        if (it.key().startsWith(target + u'\\'))
            return false; // a key with keys below it stays, as the registry kept it
    tree->remove(target);
    return save(*tree);
}

// Memory store

void MemoryUserValueStore::putRaw(const QString& keyPath, const QString& name, const QJsonValue& data) {
    // Unlike setStrings, no ancestor keys are made, the path casing is overwritten and the data is
    // stored untouched, so numbers or lists can reach the readers.
    const QString path = normalisedPath(keyPath);
    Key& key = m_tree[path.toLower()];
    key.path = path;
    key.names.insert(name.toLower(), name);
    key.values.insert(name.toLower(), data);
}

bool MemoryUserValueStore::save(const Tree& tree) {
    if (m_readOnly)
        return false;
    m_tree = tree;
    return true;
}

// File store

FileUserValueStore::FileUserValueStore() {
    // With no writable configuration location the path stays empty, and load and save then both
    // fail.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (!config.isEmpty())
        m_path = config + QStringLiteral("/Varnel/Brevantix/uservalues.json");
}

std::optional<UserValueStore::Tree> FileUserValueStore::load() const {
    if (m_path.isEmpty())
        return std::nullopt;
    // Taken before the read: a file replaced meanwhile only makes the next load read again.
    const std::optional<FileStamp> stamp = fileStamp(m_path);
    // A cached tree is used only when a stamp could be taken and equals the one kept with it.
    if (stamp && m_read && m_read->first == *stamp)
        return m_read->second;
    // The cache is dropped before parsing, so a failed parse leaves nothing stale behind.
    m_read.reset();
    std::optional<Tree> tree = parse();
    // Without a stamp nothing is cached, and every load parses again.
    if (tree && stamp)
        m_read.emplace(*stamp, *tree);
    return tree;
}

std::optional<UserValueStore::Tree> FileUserValueStore::parse() const {
    const auto bytes = atomicfile::read(m_path, 16 * 1024 * 1024);
    // A read that yields nothing makes load fail, so every operation on this store then fails,
    // writes included.
    if (!bytes)
        return std::nullopt;
    // A damaged file holds nothing that can be trusted; it reads as empty and the next write replaces it.
    const QJsonObject root = QJsonDocument::fromJson(*bytes).object();
    Tree tree;
    for (auto k = root.begin(); k != root.end(); ++k) {
        const QString path = normalisedPath(k.key());
        // Paths differing only by case or extra backslashes collapse to one key; the first in the
        // object's key order wins.
        if (path.isEmpty() || tree.contains(path.toLower()))
            continue;
        Key key{path, {}, {}};
        const QJsonObject values = k.value().toObject();
        for (auto v = values.begin(); v != values.end(); ++v) {
            if (key.names.contains(v.key().toLower()))
                continue;
            key.names.insert(v.key().toLower(), v.key());
            key.values.insert(v.key().toLower(), v.value());
        }
        tree.insert(path.toLower(), key);
    }
    return tree;
}

bool FileUserValueStore::save(const Tree& tree) {
    if (m_path.isEmpty())
        return false;
    // The cache is dropped before writing, so even a failed write makes the next load read the
    // file.
    m_read.reset();
    QJsonObject root;
    for (const Key& key : tree) {
        QJsonObject values;
        for (auto v = key.values.cbegin(); v != key.values.cend(); ++v)
            values.insert(key.names.value(v.key()), v.value());
        root.insert(key.path, values);
    }
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QFileInfo::exists(folder)) {
        if (!QDir().mkpath(folder))
            return false;
        // Only a folder made here is restricted to the owner; an existing folder keeps its
        // permissions.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return atomicfile::write(m_path, QJsonDocument(root).toJson(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

namespace {

// Made on first use: the default store's file lies in the per-user data folder.
Port<UserValueStore>& storePort() {
    // Both are function-local statics: the file store is built on first call, and the port starts
    // on it.
    static FileUserValueStore defaultStore;
    static Port<UserValueStore> port{defaultStore};
    return port;
}

} // namespace

UserValueStore& userValueStore() {
    return storePort().get();
}

UserValueStore* setUserValueStore(UserValueStore* store) {
    return storePort().install(store);
}
