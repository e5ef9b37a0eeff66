#include "dictionary/constants.h"

#include "platform/cp1252.h"

// Static values as well, so that code running before the dictionary build sees the same constants.
QString gstrQuote = QStringLiteral("\"");
QString gstrCR = QStringLiteral("\r");
QString gstrCrLf = QStringLiteral("\r\n");
QString gstrFieldSeparator = QString(QChar(0x00FD));
qint32 glngIDLengthDB = 10;
qint32 glngIDLengthField = 10;

void setDictionaryConstants() {
    gstrQuote = QString(cp1252::chr(34));
    gstrCR = QString(cp1252::chr(13));
    gstrCrLf = QString(cp1252::chr(13)) + cp1252::chr(10);
    gstrFieldSeparator = QString(cp1252::chr(253));
    glngIDLengthDB = 10;
    glngIDLengthField = 10;
}
