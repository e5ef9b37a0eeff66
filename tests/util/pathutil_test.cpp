/*
 * Checks parsePath against a table of paths, each listing the results expected for selectors 1 to
 * 9, and checks that selectors 0 and 10 give an empty string. The table sets the rules.
 * Drive-letter, server and rooted paths are recognized, and in them the folder part ends with a
 * separator. A last component without a dot counts as a folder, and only the last component is
 * searched for a dot. Any other form gives empty results for every selector.
 */
#include "util/pathutil.h"

#include <gtest/gtest.h>

namespace {

// The nine parts of one path, selectors 1 to 9.
struct PathCase {
    const char* path;
    // In order: drive or server, folder, base name, extension, file name, drive plus folder, whole
    // path, drive letter alone, server alone.
    const char* parts[9];
};

// Makes a failing parameter show up by its path rather than as a byte dump.
void PrintTo(const PathCase& c, std::ostream* os) {
    *os << "[" << c.path << "]";
}

class ParsePath : public testing::TestWithParam<PathCase> {};

TEST_P(ParsePath, GivesEachPart) {
    const PathCase& c = GetParam();
    for (qint32 s = 1; s <= 9; ++s)
        EXPECT_EQ(parsePath(QString::fromUtf8(c.path), s), QString::fromUtf8(c.parts[s - 1]))
            << c.path << " selector " << s;
    // Selectors outside 1 to 9 give an empty string.
    EXPECT_EQ(parsePath(QString::fromUtf8(c.path), 0), QString());
    EXPECT_EQ(parsePath(QString::fromUtf8(c.path), 10), QString());
}

// The extension follows the last dot, so "b.tar.gz" splits into "b.tar" and "gz". In ".profile"
// the base name and file name are empty, and the whole-path part drops the file as well. A
// trailing dot, as in "log.", gives an empty extension, while the whole path keeps the dot.
INSTANTIATE_TEST_SUITE_P(
    Table, ParsePath,
    testing::Values(
        PathCase{"C:\\data\\log.txt",
                 {"C:", "\\data\\", "log", "txt", "log.txt", "C:\\data\\", "C:\\data\\log.txt", "C:", ""}},
        PathCase{"\\\\server\\share\\dir\\log.txt",
                 {"\\\\server", "\\share\\dir\\", "log", "txt", "log.txt", "\\\\server\\share\\dir\\",
                  "\\\\server\\share\\dir\\log.txt", "", "\\\\server"}},
        PathCase{"/home/ann/x.dat", {"", "/home/ann/", "x", "dat", "x.dat", "/home/ann/", "/home/ann/x.dat", "", ""}},
        PathCase{"C:\\log.txt", {"C:", "\\", "log", "txt", "log.txt", "C:\\", "C:\\log.txt", "C:", ""}},
        PathCase{"/x.dat", {"", "/", "x", "dat", "x.dat", "/", "/x.dat", "", ""}},
        // a last component without a dot is a directory
        PathCase{"C:\\data\\log", {"C:", "\\data\\log\\", "", "", "", "C:\\data\\log\\", "C:\\data\\log\\", "C:", ""}},
        PathCase{"/home/ann", {"", "/home/ann/", "", "", "", "/home/ann/", "/home/ann/", "", ""}},
        PathCase{"/home/ann/", {"", "/home/ann/", "", "", "", "/home/ann/", "/home/ann/", "", ""}},
        PathCase{"/", {"", "/", "", "", "", "/", "/", "", ""}},
        // only the last component is looked at for a dot
        PathCase{"C:\\data\\archive.old\\log",
                 {"C:", "\\data\\archive.old\\log\\", "", "", "", "C:\\data\\archive.old\\log\\",
                  "C:\\data\\archive.old\\log\\", "C:", ""}},
        PathCase{"/srv/v1.2/data", {"", "/srv/v1.2/data/", "", "", "", "/srv/v1.2/data/", "/srv/v1.2/data/", "", ""}},
        PathCase{"C:\\data\\log.", {"C:", "\\data\\", "log", "", "log", "C:\\data\\", "C:\\data\\log.", "C:", ""}},
        PathCase{"/a/b.tar.gz", {"", "/a/", "b.tar", "gz", "b.tar.gz", "/a/", "/a/b.tar.gz", "", ""}},
        // no base name before the dot
        PathCase{"/home/ann/.profile", {"", "/home/ann/", "", "profile", "", "/home/ann/", "/home/ann/", "", ""}},
        PathCase{"\\\\server", {"\\\\server", "\\", "", "", "", "\\\\server\\", "\\\\server\\", "", "\\\\server"}},
        // no known form: nothing
        PathCase{"data\\log.txt", {"", "", "", "", "", "", "", "", ""}},
        PathCase{"data/log.txt", {"", "", "", "", "", "", "", "", ""}},
        PathCase{"C:log.txt", {"", "", "", "", "", "", "", "", ""}},
        PathCase{"", {"", "", "", "", "", "", "", "", ""}}));

} // namespace
