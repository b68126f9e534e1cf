#include "widgets/ReadingOrder.h"

#include "widgets/BitmapButton.h"

#include <QWidget>
#include <algorithm>
#include <vector>

namespace {

using Items = std::vector<QWidget*>;

// A button of a radio group keeps its place in the order also while another
// of the group is the group's Tab stop: the stop moves with the button that
// is down.
bool IsTabStop(const QWidget* w)
{
    if (w->isWindow()) {
        return false;
    }
    const auto* button = dynamic_cast<const BitmapButton*>(w);
    return (w->focusPolicy() & Qt::TabFocus) != 0 || (button != nullptr && button->SharesTabStop());
}

bool HoldsTabStop(const QWidget* w)
{
    if (IsTabStop(w)) {
        return true;
    }
    const auto children = w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    return std::any_of(children.begin(), children.end(),
                       [](const QWidget* c) { return !c->isWindow() && HoldsTabStop(c); });
}

// Groups of items that a gap separates along one axis: vertical gaps
// (rows) or horizontal ones (columns), in order along that axis.
std::vector<Items> Split(Items items, bool rows)
{
    const auto start = [rows](const QWidget* w) { return rows ? w->geometry().top() : w->geometry().left(); };
    const auto end = [rows](const QWidget* w) { return rows ? w->geometry().bottom() : w->geometry().right(); };
    std::stable_sort(items.begin(), items.end(), [&](const QWidget* a, const QWidget* b) { return start(a) < start(b); });
    std::vector<Items> groups;
    int reach = 0;
    for (QWidget* w : items) {
        if (groups.empty() || start(w) > reach) {
            groups.emplace_back();
            reach = end(w);
        }
        groups.back().push_back(w);
        reach = std::max(reach, end(w));
    }
    return groups;
}

// The tops of a column's rows: columns with the same tops form a grid.
std::vector<int> RowTops(const Items& column)
{
    std::vector<int> tops;
    for (const Items& row : Split(column, true)) {
        tops.push_back(std::min_element(row.begin(), row.end(), [](const QWidget* a, const QWidget* b) {
                           return a->geometry().top() < b->geometry().top();
                       })[0]->geometry().top());
    }
    return tops;
}

void Read(const Items& items, QList<QWidget*>& order);

// One block: the control itself when Tab stops at it, then what it holds.
void ReadBlock(QWidget* w, QList<QWidget*>& order)
{
    if (IsTabStop(w)) {
        order << w;
    }
    Items inside;
    for (QWidget* c : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!c->isWindow() && HoldsTabStop(c)) {
            inside.push_back(c);
        }
    }
    if (!inside.empty()) {
        Read(inside, order);
    }
}

void Read(const Items& items, QList<QWidget*>& order)
{
    if (items.size() == 1) {
        ReadBlock(items.front(), order);
        return;
    }
    const std::vector<Items> rows = Split(items, true);
    if (rows.size() > 1) {
        for (const Items& row : rows) {
            Read(row, order);
        }
        return;
    }
    const std::vector<Items> columns = Split(items, false);
    if (columns.size() == 1) {
        // Stacked in one place: in the order they were made.
        for (QWidget* w : items) {
            ReadBlock(w, order);
        }
        return;
    }
    for (std::size_t i = 0; i < columns.size();) {
        const std::vector<int> tops = RowTops(columns[i]);
        std::size_t j = i + 1;
        while (tops.size() > 1 && j < columns.size() && RowTops(columns[j]) == tops) {
            ++j;
        }
        Items block;
        for (std::size_t k = i; k < j; ++k) {
            block.insert(block.end(), columns[k].begin(), columns[k].end());
        }
        // A grid of blocks splits into its rows; a single column reads down.
        if (j - i > 1) {
            for (const Items& row : Split(block, true)) {
                Read(row, order);
            }
        } else {
            Read(block, order);
        }
        i = j;
    }
}

} // namespace

QList<QWidget*> ReadingOrder(QWidget* root)
{
    QList<QWidget*> order;
    if (root != nullptr) {
        ReadBlock(root, order);
        order.removeAll(root);
    }
    return order;
}

void SetTabOrderToReadingOrder(QWidget* root)
{
    const QList<QWidget*> order = ReadingOrder(root);
    for (qsizetype i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
}
