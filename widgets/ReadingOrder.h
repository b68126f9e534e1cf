#pragma once
// The order in which a reader takes in a window laid out by absolute
// geometry: top to bottom, left to right. Blocks that a horizontal gap
// separates are read one below the other; blocks side by side are read
// left to right, each from top to bottom; blocks side by side that share
// their rows (a grid of blocks) are read row by row. Each block is read the
// same way inside. Blocks that overlap (pages stacked in one place) are read
// in the order they were made.

#include <QList>

class QWidget;

// The controls under `root` that Tab stops at, in reading order, whether
// shown just now or not (a page behind the one in front has its turn when
// it comes to the front).
QList<QWidget*> ReadingOrder(QWidget* root);

// Makes Tab follow that order from the first control to the last.
void SetTabOrderToReadingOrder(QWidget* root);
