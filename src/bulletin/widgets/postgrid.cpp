#include "bulletin/widgets/postgrid.h"

#include "bulletin/bulletinpost.h"
#include "db/conversions.h"
#include "toolkit/widgets/colours.h"
#include "toolkit/widgets/listgrid.h"

namespace postgrid {

namespace {

// The shown length of a subject or message.
constexpr qint32 kCellText = 30;

} // namespace

QColor headerBack() {
    return bgrColour(0xFF8080);
}

QColor headerFore() {
    return bgrColour(0xFFFFFF);
}

void setup(ListGrid* grid) {
    grid->setHeaders({QString(), QStringLiteral("ID"), QStringLiteral("Creator"), QStringLiteral("Display From"),
                      QStringLiteral("Display Until"), QStringLiteral("Display For"), QStringLiteral("Message"),
                      QStringLiteral("Subject"), QStringLiteral("Created On")});
    for (int column : {colDisplayFrom, colDisplayUntil, colDisplayFor})
        grid->setColumnAlignment(column, Qt::AlignCenter);
    grid->setHeaderColours(headerBack(), headerFore());
    grid->setHeaderBold(true);
    grid->setShowGrid(false);
    grid->setNativeHighlight(false);
}

void fill(ListGrid* grid, const std::vector<PostListRow>& rows) {
    QStringList texts;
    texts.reserve(qsizetype(rows.size()) * grid->columnCount());
    for (const PostListRow& row : rows)
        texts << QString() << QString::number(row.post.lngID) << row.strCreator.trimmed()
              << row.strDisplayFrom.trimmed() << row.strDisplayUntil.trimmed() << row.strDisplayFor.trimmed()
              << QString() // the message: read from the row when asked, below
              << truncateText(row.post.strSubject.trimmed(), kCellText) << row.post.strCreatedOn.trimmed();
    grid->setCellTexts(std::move(texts));
    // The hidden messages are decoded only when read: most never are.
    grid->setColumnSource(colMessage, [&rows](int row) {
        return std::size_t(row) < rows.size()
                   ? truncateText(decodedPostMessage(rows[std::size_t(row)].post).trimmed(), kCellText)
                   : QString();
    });
    const int widths[] = {0, 0, 1800, 1300, 1300, 1800, 0, 3000, 2250};
    for (int column = 0; column < int(std::size(widths)); ++column)
        grid->setColumnWidthTwips(column, widths[column]);
    grid->fitColumnWidths();
}

void fitHeight(ListGrid* grid, int rows, int most) {
    const bool scrolls = rows > most;
    grid->setVerticalScrollBarShown(scrolls);
    grid->setFixedSize(grid->widthForColumns(), grid->heightForRows(scrolls ? most : rows));
}

} // namespace postgrid
