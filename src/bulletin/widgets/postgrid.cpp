/*
 * Sets up and fills the manager's post grid without copying any text into it: each column gets a
 * function that builds a cell's text from the caller's row vector when the grid asks for it. setup
 * runs once for the headers, alignments and colours. fill binds the rows, sets starting widths and
 * widens the columns to fit. fitHeight then sizes the grid to its columns and to a limited number
 * of visible rows.
 */
#include "bulletin/widgets/postgrid.h"

#include "bulletin/bulletinpost.h"
#include "db/conversions.h"
#include "toolkit/widgets/colours.h"
#include "toolkit/widgets/listgrid.h"

#include <utility>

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
    // Every text is made from its row when the grid reads it: painting reads the rows in view, measuring a
    // shown column reads its texts, and the hidden message is deciphered only when read.
    using Text = QString (*)(const PostListRow&);
    // Plain function pointers are enough here because none of these lambdas captures anything; the
    // row comes in as the argument.
    const std::pair<Column, Text> sources[] = {
        {colID, [](const PostListRow& row) { return QString::number(row.post.lngID); }},
        {colCreator, [](const PostListRow& row) { return row.strCreator.trimmed(); }},
        {colDisplayFrom, [](const PostListRow& row) { return row.strDisplayFrom.trimmed(); }},
        {colDisplayUntil, [](const PostListRow& row) { return row.strDisplayUntil.trimmed(); }},
        {colDisplayFor, [](const PostListRow& row) { return row.strDisplayFor.trimmed(); }},
        {colMessage,
         [](const PostListRow& row) { return truncateText(decodedPostMessage(row.post).trimmed(), kCellText); }},
        {colSubject, [](const PostListRow& row) { return truncateText(row.post.strSubject.trimmed(), kCellText); }},
        {colCreatedOn, [](const PostListRow& row) { return row.post.strCreatedOn.trimmed(); }},
    };
    grid->setDataRows(int(rows.size()));
    for (const auto& [column, text] : sources)
        grid->setColumnSource(column, [&rows, text](int row) {
            // A row past the end of the vector, for example one asked for after the vector shrank,
            // reads as an empty text rather than indexing out of range.
            return std::size_t(row) < rows.size() ? text(rows[std::size_t(row)]) : QString();
        });
    // Starting widths in twips, one per column; the zeros are column 0, the hidden ID (column 1)
    // and the hidden Message (column 6).
    const int widths[] = {0, 0, 1800, 1300, 1300, 1800, 0, 3000, 2250};
    for (int column = 0; column < int(std::size(widths)); ++column)
        grid->setColumnWidthTwips(column, widths[column]);
    grid->fitColumnWidths();
}

void fitHeight(ListGrid* grid, int rows, int most) {
    // Example: with 25 rows and most 10, the scroll bar shows and there is room for 10 rows; with
    // 4 rows and most 10, there is no scroll bar and room for exactly 4.
    const bool scrolls = rows > most;
    grid->setVerticalScrollBarShown(scrolls);
    grid->setFixedSize(grid->widthForColumns(), grid->heightForRows(scrolls ? most : rows));
}

} // namespace postgrid
