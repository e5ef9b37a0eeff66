#pragma once

#include "bulletin/postlist.h"

#include <QColor>
#include <vector>

class ListGrid;

// The manager's grid of posts: column 0 empty, the post's id hidden in column 1, then Creator, Display From,
// Display Until, Display For, the message (hidden), Subject and Created On. The header row and a selected row
// show the same colours.
namespace postgrid {

enum Column {
    colID = 1,
    colCreator,
    colDisplayFrom,
    colDisplayUntil,
    colDisplayFor,
    colMessage,
    colSubject,
    colCreatedOn
};

QColor headerBack();
QColor headerFore();

// The headers, alignments and colours; the grid paints no selection of its own.
void setup(ListGrid* grid);
// One row per post, in the list's order, the posts' messages as stored; a subject or message of 30 characters or
// more shows its first 27 and "...". Then the columns take their usual widths, widened where a text needs more.
// The grid reads every text from `rows` when asked, until its rows are replaced: `rows` must live that long.
void fill(ListGrid* grid, const std::vector<PostListRow>& rows);
// Room for the header and `rows` rows, or for `most` of them and a vertical scroll bar when there are more.
void fitHeight(ListGrid* grid, int rows, int most);

} // namespace postgrid
