/*
 * Shows key=value lines in a read-only two-column grid, keeping the lines in FStrings and
 * rebuilding the cells from them. Every way of choosing a cell, a press, a double click, Enter or
 * Space, goes through Select, which asks OnSelectCell with the grid row counted from the title
 * row; a refusal leaves the current cell where it was. Other keys go to QTableWidget and only move
 * the current cell.
 */
#include "widgets/ValueListEditor.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

ValueListEditor::ValueListEditor(QWidget* parent)
    : QTableWidget(0, 2, parent)
{
    // No edit trigger, and cells made without ItemIsEditable, keep the grid read-only.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalHeader()->setVisible(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(false);
    setWordWrap(false);
}

void ValueListEditor::SetStrings(const QStringList& lines)
{
    FStrings = lines;
    // Rows beyond the new count are dropped, and the cells of kept rows are reused with new text.
    setRowCount(static_cast<int>(lines.size()));
    for (int row = 0; row < rowCount(); ++row) {
        const QString& line = FStrings.at(row);
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Split at the first '=': "a=b=c" gives key "a" and value "b=c"; a line without one is all
        // key with an empty value.
        const QString key = eq < 0 ? line : line.left(eq);
        const QString value = eq < 0 ? QString() : line.mid(eq + 1);
        for (int column = 0; column < 2; ++column) {
            QTableWidgetItem* cell = item(row, column);
            if (cell == nullptr) {
                cell = new QTableWidgetItem;
                cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                setItem(row, column, cell);
            }
            cell->setText(column == 0 ? key : value);
        }
    }
}

void ValueListEditor::SetText(const QString& text)
{
    // An empty text gives one empty line, and a trailing CR LF adds an empty last line.
    SetStrings(text.split(QStringLiteral("\r\n")));
}

void ValueListEditor::SetTitles(const QString& keyTitle, const QString& valueTitle)
{
    setHorizontalHeaderLabels({keyTitle, valueTitle});
}

QString ValueListEditor::Title(int column) const
{
    const QTableWidgetItem* header = horizontalHeaderItem(column);
    return header != nullptr ? header->text() : QString();
}

void ValueListEditor::SetColWidths(int keyWidth, int valueWidth)
{
    setColumnWidth(0, keyWidth);
    setColumnWidth(1, valueWidth);
}

bool ValueListEditor::Select(int column, int gridRow)
{
    bool canSelect = true;
    if (OnSelectCell)
        OnSelectCell(this, column, gridRow, canSelect);
    return canSelect;
}

void ValueListEditor::ClickCell(int column, int gridRow)
{
    // Only grid rows 1 to rowCount() and columns 0 and 1 name a cell; grid row r is table row r -
    // 1.
    if (gridRow < 1 || gridRow > rowCount() || column < 0 || column > 1)
        return;
    if (Select(column, gridRow))
        setCurrentCell(gridRow - 1, column);
}

// Every click asks, also on the current cell: a row chosen again after its
// dialog was cancelled opens it again.
void ValueListEditor::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    if (!at.isValid() || event->button() != Qt::LeftButton) {
        QTableWidget::mousePressEvent(event);
        return;
    }
    // A refused selection swallows the press, so the current cell does not move.
    if (Select(at.column(), at.row() + 1))
        QTableWidget::mousePressEvent(event);
}

// The second press of a double click chooses the cell as the first did.
void ValueListEditor::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

// Moving through the list with the keys, as a screen reader's user does to
// hear the rows, chooses nothing; Enter and Space choose the current row.
void ValueListEditor::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            event->accept();
            // With no current cell the first row and column are chosen; an empty list chooses
            // nothing but still takes the key.
            const int row = currentRow() >= 0 ? currentRow() : 0;
            const int column = currentColumn() >= 0 ? currentColumn() : 0;
            if (row < rowCount())
                ClickCell(column, row + 1);
            return;
        }
        break;
    default:
        break;
    }
    QTableWidget::keyPressEvent(event);
}
