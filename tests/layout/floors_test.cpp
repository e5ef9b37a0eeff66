/*
 * Checks the source tree's layering as listed in floors.txt, where each line that is neither blank
 * nor starting with # is one floor, numbered from 0 in file order, naming folders separated by
 * spaces. Every top-level folder except resources must appear, and a quoted include of another
 * top-level folder must name one on a strictly lower floor.
 */
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

const QString kSource = QStringLiteral(BREVANTIX_SOURCE_DIR "/src");

// Folder name to floor number, from src/floors.txt.
QHash<QString, int> readFloors() {
    QHash<QString, int> floors;
    QFile file(kSource + "/floors.txt");
    // A missing file yields an empty map, which the first test's assertion turns into a failure.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return floors;
    int floor = 0;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        for (const QString& folder : line.split(' ', Qt::SkipEmptyParts))
            floors.insert(folder, floor);
        // Only lines with folders advance the count, so comment and blank lines leave no gaps
        // between floor numbers.
        ++floor;
    }
    return floors;
}

} // namespace

TEST(Floors, EveryFolderIsOnAFloor) {
    const QHash<QString, int> floors = readFloors();
    ASSERT_FALSE(floors.isEmpty());
    for (const QString& folder : QDir(kSource).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (folder == "resources")
            continue;
        EXPECT_TRUE(floors.contains(folder)) << folder.toStdString() << " is missing from src/floors.txt";
    }
}

TEST(Floors, NoIncludeReachesUpOrSideways) {
    const QHash<QString, int> floors = readFloors();
    // Captures the first path segment of a quoted include; angle-bracket includes and quoted
    // includes with no slash do not match.
    const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*"([^/"]+)/)"),
                                     QRegularExpression::MultilineOption);
    int files = 0;
    QDirIterator it(kSource, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString own = QDir(kSource).relativeFilePath(path).section('/', 0, 0);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        ++files;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = include.globalMatch(text); match.hasNext();) {
            const QString target = match.next().captured(1);
            if (target == own)
                continue;
            ASSERT_TRUE(floors.contains(target))
                << path.toStdString() << " includes unknown folder " << target.toStdString();
            // Strictly less: two folders on the same floor may not include each other.
            EXPECT_LT(floors.value(target), floors.value(own))
                << QDir(kSource).relativeFilePath(path).toStdString() << " includes " << target.toStdString();
        }
    }
    EXPECT_GT(files, 100);
}
