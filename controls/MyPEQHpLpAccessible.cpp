/*
 * Exposes the TMyPEQHpLp band grid to assistive technology as a table. A factory, installed once
 * with QAccessible, builds a BandTableAccessible for any such widget. That object answers every
 * table query by asking the widget for its band count, grid cells, row names and column title
 * labels. Rows stop at the current band count, the cell in column 0 serves as each row's header,
 * and selection is always reported as empty.
 */
#include "controls/MyPEQHpLpAccessible.h"

#include <QAccessibleWidget>

#include "controls/MyPEQHpLp.h"
#include "widgets/Accessibility.h"
#include "widgets/Label.h"

namespace {

class BandTableAccessible : public QAccessibleWidget, public QAccessibleTableInterface, public GridHeaders {
public:
    explicit BandTableAccessible(TMyPEQHpLp* table)
        : QAccessibleWidget(table, QAccessible::Table)
    {
    }

    TMyPEQHpLp* table() const { return static_cast<TMyPEQHpLp*>(widget()); }

    // Handing out the table interface is what lets a screen reader ask for rows, columns and
    // cells; every other interface type goes to the widget's default handling.
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface) {
            return static_cast<QAccessibleTableInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }

    // The shown rows only: a row beyond the band count has no controls.
    int rowCount() const override { return table()->GetChannelNumber(); }
    int columnCount() const override { return TMyPEQHpLp::GridColumns; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        // Rows at or past the band count give null, so cells of hidden rows are never reported.
        if (row < 0 || row >= rowCount()) {
            return nullptr;
        }
        // A position where the widget returns no cell gives null rather than an interface.
        QWidget* cell = table()->GridCell(row, column);
        return cell ? QAccessible::queryAccessibleInterface(cell) : nullptr;
    }
    QString columnDescription(int column) const override
    {
        const Label* title = table()->ColumnTitle(column);
        return title ? title->Caption() : QString();
    }
    QString rowDescription(int row) const override
    {
        // Out-of-range rows get an empty description instead of reaching RowName.
        return row >= 0 && row < rowCount() ? table()->RowName(row) : QString();
    }

    QAccessibleInterface* ColumnHeader(int column) const override
    {
        Label* title = table()->ColumnTitle(column);
        return title ? QAccessible::queryAccessibleInterface(title) : nullptr;
    }
    // The row header is the row's first cell, so the same range check on rows applies.
    QAccessibleInterface* RowHeader(int row) const override { return cellAt(row, 0); }

    // Nothing is selected in the grid: the current band shows on its
    // button, which says so itself.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}
};

// The table has no meta-object of its own; it comes under its Qt base's name.
QAccessibleInterface* BandTableFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("QWidget")) {
        // The dynamic_cast lets every other plain QWidget fall through with null, leaving its
        // interface to Qt's other factories.
        if (auto* table = dynamic_cast<TMyPEQHpLp*>(object)) {
            return new BandTableAccessible(table);
        }
    }
    return nullptr;
}

} // namespace

void InstallBandTableAccessibility()
{
    // The function-local static runs the lambda only on the first call, so calling this again does
    // not register the factory a second time.
    static const bool installed = [] {
        QAccessible::installFactory(BandTableFactory);
        return true;
    }();
    (void)installed;
}
