/*
 * Checks that web and mail links reach the shell only when well formed. A recording shell,
 * installed by ScopedOverride for each test, collects every URL it is asked to open, so a refused
 * link shows up as no new entry.
 */
#include "platform/port.h"
#include "platform/shell.h"
#include "platform/weblinks.h"

#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

class RecordingShell : public Shell {
public:
    QList<QUrl> opened;
    bool openUrl(const QUrl& url) override {
        opened << url;
        return true;
    }
};

class WebLinks : public testing::Test {
protected:
    RecordingShell recorder;
    ScopedOverride<Shell> installed{setShell, &recorder};
};

} // namespace

// Only http and https addresses with a proper host reach the shell. Other schemes, a bare host, a
// missing host, a blank in the host and an unclosed bracket are all refused.
TEST_F(WebLinks, OnlyHttpAndHttpsAddressesOpen) {
    EXPECT_TRUE(openWebAddress("https://support.example.com/docs?page=1"));
    EXPECT_TRUE(openWebAddress("http://support.example.com"));
    ASSERT_EQ(recorder.opened.size(), 2);
    EXPECT_EQ(recorder.opened[0].toString(), "https://support.example.com/docs?page=1");
    for (const char* hostile :
         {"javascript:alert(1)", "file:///etc/passwd", "FILE:///C:/Windows/system32/calc.exe", "ftp://example.com",
          "http://", "https://exa mple.com", "example.com", "mailto:a@example.com", "", "http://[::1"})
        EXPECT_FALSE(openWebAddress(hostile)) << hostile;
    EXPECT_EQ(recorder.opened.size(), 2);
}

// openMailTo builds a mailto URL with the address as its path and the subject as a query item.
// Addresses with query or fragment signs, extra or missing at signs, blanks, line breaks, percent
// escapes, brackets or quotes are refused, as is a direction-override character.
TEST_F(WebLinks, MailLinksAreBuiltFromOneCleanAddress) {
    EXPECT_TRUE(openMailTo("help@example.com", "Brevantix technical support request"));
    ASSERT_EQ(recorder.opened.size(), 1);
    EXPECT_EQ(recorder.opened[0].scheme(), "mailto");
    EXPECT_EQ(recorder.opened[0].path(), "help@example.com");
    EXPECT_EQ(QUrlQuery(recorder.opened[0]).queryItemValue("subject", QUrl::FullyDecoded),
              "Brevantix technical support request");
    for (const char* hostile :
         {"a@example.com?bcc=all@example.com", "a@example.com&subject=x", "a@@example.com", "a@b@example.com",
          "noat.example.com", "@example.com", "a@", "a b@example.com", "a@example.com\r\nBcc: x@y", "a%40b@example.com",
          "<a@example.com>", "\"a\"@example.com", "a@example.com#frag", "a\t@example.com", ""})
        EXPECT_FALSE(openMailTo(hostile)) << hostile;
    EXPECT_FALSE(isValidEmailAddress(QString("a@example.com") + QChar(0x202E))) << "a direction override";
    EXPECT_EQ(recorder.opened.size(), 1);
}
