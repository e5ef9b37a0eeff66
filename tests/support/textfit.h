#pragma once

#include <gtest/gtest.h>

class QWidget;

// Passes when every visible label, push button, check box, radio button, group-box title and spin box's field (a
// date box's date) of a shown window shows its whole text: the room the style gives the text inside its widget, cut by
// the widgets around it, is at least what the text needs in the widget's font; and every cell of a visible table shows
// its whole text in its column. Otherwise fails naming each widget that cuts its text.
//   EXPECT_TRUE(textsFit(&window));
testing::AssertionResult textsFit(const QWidget* window);
