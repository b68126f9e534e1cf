#include "widgets/Accessibility.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "widgets/BitmapButton.h"
#include "widgets/ComboBox.h"
#include "widgets/Label.h"
#include "widgets/Led.h"
#include "widgets/ModalForm.h"
#include "widgets/Slider.h"
#include "widgets/ValueBox.h"

namespace {

// A control inside a grid: its parent's interface offers a table, and the
// control is one of that table's cells. Row and column are found through
// the table, which alone knows its layout.
class GridCell : public QAccessibleTableCellInterface {
public:
    explicit GridCell(const QAccessibleInterface* self)
        : FSelf(self)
    {
    }

    // This, when the control is a cell of its parent's table; else null.
    void* IfCell()
    {
        return Place().row >= 0 ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return Headers(true); }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return Headers(false); }
    int columnIndex() const override { return Place().column; }
    int rowIndex() const override { return Place().row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override
    {
        QAccessibleInterface* parent = FSelf->parent();
        return parent && parent->tableInterface() ? parent : nullptr;
    }

private:
    struct Spot {
        int row = -1;
        int column = -1;
    };

    Spot Place() const
    {
        QAccessibleInterface* t = table();
        if (t == nullptr) {
            return {};
        }
        QAccessibleTableInterface* grid = t->tableInterface();
        for (int r = 0; r < grid->rowCount(); ++r) {
            for (int c = 0; c < grid->columnCount(); ++c) {
                const QAccessibleInterface* cell = grid->cellAt(r, c);
                if (cell != nullptr && cell->object() == FSelf->object()) {
                    return {r, c};
                }
            }
        }
        return {};
    }

    // The table names its header cells, which need not be cells of it.
    QList<QAccessibleInterface*> Headers(bool column) const
    {
        const Spot spot = Place();
        const auto* headers = dynamic_cast<const GridHeaders*>(table());
        if (spot.row < 0 || headers == nullptr) {
            return {};
        }
        QAccessibleInterface* header = column ? headers->ColumnHeader(spot.column) : headers->RowHeader(spot.row);
        if (header == nullptr || header->object() == FSelf->object()) {
            return {};
        }
        return {header};
    }

    const QAccessibleInterface* FSelf;
};

// A value as a display shows it, split into its number and its unit:
// "-10.0dB" is -10.0 with one decimal and the unit "dB", "Q 2.5" is 2.5
// with "Q". Not valid when the text holds no number.
struct ShownNumber {
    bool valid = false;
    double value = 0.0;
    int decimals = 0;
    QString unit;
};

ShownNumber ParseShown(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("[-+]?\\d+(?:\\.(\\d*))?"));
    const QRegularExpressionMatch m = number.match(text);
    ShownNumber shown;
    if (!m.hasMatch()) {
        return shown;
    }
    shown.value = QLocale::c().toDouble(m.captured(0), &shown.valid);
    shown.decimals = int(m.captured(1).size());
    shown.unit = (text.left(m.capturedStart(0)) + u' ' + text.mid(m.capturedEnd(0))).simplified();
    return shown;
}

// A slider reads as the number its display shows, in the display's unit:
// the Value interface is all a screen reader gets of it through Qt's AT-SPI
// bridge, which carries no value text. Orca speaks the current value with
// as many decimals as the minimum increment has, so the increment is the
// display's last decimal place; the unit goes into the description.
class SliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SliderAccessible(Slider* slider)
        : QAccessibleWidget(slider, QAccessible::Slider)
    {
    }

    Slider* slider() const { return static_cast<Slider*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value) {
            return slider()->ValueText();
        }
        const QString own = QAccessibleWidget::text(t);
        if (t == QAccessible::Description && own.isEmpty()) {
            return ParseShown(slider()->ValueText()).unit;
        }
        return own;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }

    QVariant currentValue() const override { return NumberAt(slider()->Position()); }
    // As a key step: the slider moves to the position whose shown number is
    // nearest, and its change event stores and sends that at once.
    void setCurrentValue(const QVariant& value) override
    {
        if (!slider()->isEnabled()) {
            return;
        }
        const double wanted = value.toDouble();
        int best = slider()->Position();
        double bestDistance = std::abs(NumberAt(best) - wanted);
        for (int p = slider()->Min(); p <= slider()->Max(); ++p) {
            const double distance = std::abs(NumberAt(p) - wanted);
            if (distance < bestDistance) {
                best = p;
                bestDistance = distance;
            }
        }
        slider()->SetPosition(best);
    }
    // A fader whose number falls as it moves up (the balance) has its ends
    // the other way round.
    QVariant maximumValue() const override { return std::max(NumberAt(slider()->Min()), NumberAt(slider()->Max())); }
    QVariant minimumValue() const override { return std::min(NumberAt(slider()->Min()), NumberAt(slider()->Max())); }
    QVariant minimumStepSize() const override
    {
        const ShownNumber shown = ParseShown(slider()->ValueText());
        return shown.valid ? std::pow(10.0, -shown.decimals) : double(slider()->singleStep());
    }

    QStringList actionNames() const override
    {
        return QStringList{increaseAction(), decreaseAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (action == increaseAction() || action == decreaseAction()) {
            if (slider()->isEnabled()) {
                slider()->triggerAction(action == increaseAction() ? QAbstractSlider::SliderSingleStepAdd
                                                                   : QAbstractSlider::SliderSingleStepSub);
            }
            return;
        }
        QAccessibleWidget::doAction(action);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // The number shown at a position, in the unit the display shows now (a
    // frequency display switches between Hz and kHz); the position itself
    // where the slider cannot tell what its display would show there.
    double NumberAt(int position) const
    {
        const ShownNumber shown = ParseShown(slider()->ValueTextAt(position));
        if (!shown.valid) {
            return double(position);
        }
        const ShownNumber now = ParseShown(slider()->ValueText());
        return shown.value * UnitScale(shown.unit) / UnitScale(now.unit);
    }

    // How many of the smallest unit of its kind a unit is: the displays
    // switch between Hz and kHz ("K" alone in the reverb's cuts) and
    // between ms and s.
    static double UnitScale(const QString& unit)
    {
        for (const char* thousand : {"kHz", "K", "s"}) {
            if (unit.compare(QLatin1String(thousand), Qt::CaseInsensitive) == 0) {
                return 1000.0;
            }
        }
        return 1.0;
    }
};

class ButtonAccessible : public QAccessibleWidget, public GridCell {
public:
    explicit ButtonAccessible(BitmapButton* button)
        : QAccessibleWidget(button, QAccessible::Button)
        , GridCell(this)
    {
    }

    BitmapButton* button() const { return static_cast<BitmapButton*>(widget()); }

    // A button that stays down on its own, or shows an on/off state, is a
    // check box to a screen reader, one of a group a radio button: roles
    // that say they stay down on every platform (AT-SPI has no such state
    // for a push button).
    QAccessible::Role role() const override
    {
        if (button()->PageTab()) {
            return QAccessible::PageTab;
        }
        if (!button()->IsSwitch()) {
            return QAccessible::Button;
        }
        return button()->StaysDown() && !button()->AllowAllUp() ? QAccessible::RadioButton : QAccessible::CheckBox;
    }

    QString text(QAccessible::Text t) const override
    {
        QString s = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && s.isEmpty()) {
            s = Label::ShownText(button()->Caption());
        }
        return s;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (button()->IsSwitch()) {
            s.checkable = true;
            s.checked = button()->SwitchedOn();
        }
        if (button()->PageTab()) {
            s.selectable = true;
            s.selected = button()->Down();
        }
        s.pressed = button()->isDown();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableCellInterface) {
            return IfCell();
        }
        return QAccessibleWidget::interface_cast(t);
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (button()->isEnabled()) {
            names << (button()->IsSwitch() ? toggleAction() : pressAction());
        }
        return names + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if ((action == pressAction() || action == toggleAction()) && button()->isEnabled()) {
            button()->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

class ValueBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface, public GridCell {
public:
    explicit ValueBoxAccessible(ValueBox* box)
        : QAccessibleWidget(box, QAccessible::EditableText)
        , GridCell(this)
    {
    }

    ValueBox* box() const { return static_cast<ValueBox*>(widget()); }

    QAccessible::Role role() const override
    {
        return box()->Stepping() ? QAccessible::SpinBox : QAccessible::EditableText;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value) {
            return box()->Text();
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (box()->ReadOnly()) {
            s.readOnly = true;
        } else {
            s.editable = true;
        }
        s.selectableText = !box()->ReadOnly();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (t == QAccessible::TableCellInterface) {
            return IfCell();
        }
        return QAccessibleWidget::interface_cast(t);
    }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && box()->hasSelectedText()) {
            *startOffset = int(box()->selectionStart());
            *endOffset = *startOffset + int(box()->selectedText().size());
        }
    }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int) override { box()->deselect(); }
    void setSelection(int, int startOffset, int endOffset) override
    {
        if (!box()->ReadOnly()) {
            box()->setSelection(startOffset, endOffset - startOffset);
        }
    }
    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        return box()->Text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(box()->Text().size()); }
    // The box holds one line: a line, a paragraph or the whole text is all
    // of it (Qt's own answer for a line leaves off the last character).
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override
    {
        if (boundary == QAccessible::LineBoundary || boundary == QAccessible::ParagraphBoundary
            || boundary == QAccessible::NoBoundary) {
            *startOffset = 0;
            *endOffset = characterCount();
            return box()->Text();
        }
        return QAccessibleTextInterface::textAtOffset(offset, boundary, startOffset, endOffset);
    }
    QRect characterRect(int offset) const override
    {
        const QRect r = box()->CharacterRect(offset);
        return QRect(box()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return box()->cursorPositionAt(box()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {}
    // The whole text is one run without attributes: a screen reader that
    // reads a line run by run reads all of it (an empty run at each
    // character made Orca leave off the last one).
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

class ComboBoxAccessible : public QAccessibleWidget, public GridCell {
public:
    explicit ComboBoxAccessible(ComboBox* combo)
        : QAccessibleWidget(combo, QAccessible::ComboBox)
        , GridCell(this)
    {
    }

    ComboBox* combo() const { return static_cast<ComboBox*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value) {
            return combo()->Text();
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = combo()->view()->isVisible();
        return s;
    }

    // The list of items, as Qt's own drop-down lists show it.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(combo()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child != nullptr && child->object() == combo()->view() ? 0 : -1;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableCellInterface) {
            return IfCell();
        }
        return QAccessibleWidget::interface_cast(t);
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (action == showMenuAction() || action == pressAction()) {
            if (combo()->isEnabled()) {
                combo()->showPopup();
            }
            return;
        }
        QAccessibleWidget::doAction(action);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// A lamp is read, not operated: a check box that the user cannot change,
// checked while the lamp is lit. (Qt gives AT-SPI no role for an indicator.)
class LedAccessible : public QAccessibleWidget {
public:
    explicit LedAccessible(Led* led)
        : QAccessibleWidget(led, QAccessible::CheckBox)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = static_cast<Led*>(widget())->Active();
        s.readOnly = true;
        return s;
    }
};

// A message window: an alert, whose text a screen reader speaks as it opens.
class AlertAccessible : public QAccessibleWidget {
public:
    explicit AlertAccessible(ModalForm* form)
        : QAccessibleWidget(form, QAccessible::AlertMessage)
    {
    }
};

// A status line that is spoken as it changes: a notification, named by its
// text.
class LiveStatusAccessible : public QAccessibleWidget {
public:
    explicit LiveStatusAccessible(Label* label)
        : QAccessibleWidget(label, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            return static_cast<Label*>(widget())->text();
        }
        return QAccessibleWidget::text(t);
    }
};

// Our classes have no meta-object of their own, so they come to the
// factory under the name of their Qt base class.
QAccessibleInterface* WidgetFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("QSlider")) {
        if (auto* slider = dynamic_cast<Slider*>(object)) {
            return new SliderAccessible(slider);
        }
    } else if (className == QLatin1String("QAbstractButton")) {
        if (auto* button = dynamic_cast<BitmapButton*>(object)) {
            return new ButtonAccessible(button);
        }
    } else if (className == QLatin1String("QLineEdit")) {
        if (auto* box = dynamic_cast<ValueBox*>(object)) {
            return new ValueBoxAccessible(box);
        }
    } else if (className == QLatin1String("QComboBox")) {
        if (auto* combo = dynamic_cast<ComboBox*>(object)) {
            return new ComboBoxAccessible(combo);
        }
    } else if (className == QLatin1String("QDialog")) {
        if (auto* form = dynamic_cast<ModalForm*>(object); form != nullptr && form->Alert()) {
            return new AlertAccessible(form);
        }
    } else if (className == QLatin1String("QLabel")) {
        if (auto* label = dynamic_cast<Label*>(object); label != nullptr && label->LiveStatus()) {
            return new LiveStatusAccessible(label);
        }
    } else if (className == QLatin1String("QWidget")) {
        if (auto* led = dynamic_cast<Led*>(object)) {
            return new LedAccessible(led);
        }
    }
    return nullptr;
}

} // namespace

void InstallWidgetAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(WidgetFactory);
        return true;
    }();
    (void)installed;
}
