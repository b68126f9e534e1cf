#pragma once

#include "widgets/Component.h"

#include <QStringList>
#include <QTableWidget>

// A two-column list of "key=value" lines: the key column and the value
// column, under a title row. The grid counts the title row as row 0, so the
// line k of Strings() is grid row k + 1. It is read-only. The keys that
// move (arrows, Page Up and Down, Home, End) only make another cell the
// current one; choosing one, by a click, a double click, Enter or Space,
// raises OnSelectCell with the cell's column and grid row, and the handler
// may refuse the selection.
class ValueListEditor : public QTableWidget {
public:
    using SelectCellEvent = std::function<void(QObject* Sender, int ACol, int ARow, bool& CanSelect)>;

    explicit ValueListEditor(QWidget* parent = nullptr);

    // The lines; each shows the text before its first '=' as the key and
    // the text after it as the value.
    const QStringList& Strings() const { return FStrings; }
    void SetStrings(const QStringList& lines);
    // The lines joined by CR LF, and the same text split into lines again.
    QString Text() const { return FStrings.join(QStringLiteral("\r\n")); }
    void SetText(const QString& text);
    void SetTitles(const QString& keyTitle, const QString& valueTitle);
    QString Title(int column) const;
    void SetColWidths(int keyWidth, int valueWidth);
    // Does what a click on that cell does (grid row counted with the title row).
    void ClickCell(int column, int gridRow);

    SelectCellEvent OnSelectCell;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool Select(int column, int gridRow);

    QStringList FStrings;
};
