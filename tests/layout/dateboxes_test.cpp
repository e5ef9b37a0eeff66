/*
 * Scans every .h and .cpp file under the source tree and fails on any file except the date box's
 * own that makes a date, date-time or time edit control by new, as a template argument followed by
 * a call, or as a declared variable, or that calls setDisplayFormat.
 */
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QString kSources = QStringLiteral(BREVANTIX_SOURCE_DIR "/src");
const QString kDateBox = QStringLiteral("toolkit/widgets/datebox.cpp");

} // namespace

// Every window makes its date boxes through the one date box, so that all of them read typed dates alike.
TEST(DateBoxes, OnlyTheDateBoxMakesAndFormatsDateEdits) {
    const QRegularExpression made(
        QStringLiteral(R"(new\s+Q(Date|DateTime|Time)Edit\b|<Q(Date|DateTime|Time)Edit>\s*\(|)"
                       R"(\bQ(Date|DateTime|Time)Edit\s+\w+\s*[({;]|setDisplayFormat\s*\()"));
    int files = 0;
    QDirIterator it(kSources, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(kSources).relativeFilePath(path);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
        ++files;
        if (relative == kDateBox)
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        const auto match = made.match(text);
        EXPECT_FALSE(match.hasMatch()) << relative.toStdString() << ": " << match.captured().toStdString();
    }
    // More than 100 files read shows the scan found the tree rather than passing on an empty
    // folder.
    EXPECT_GT(files, 100);
}
