#pragma once

#include "controls/IndexScales.h"
#include "widgets/GroupBox.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>

class BitmapButton;
class ComboBox;
class Label;
class ValueBox;

// The equaliser band table of a channel page: up to 15 rows, one per band,
// each with the band number, editable frequency, Q and gain texts, a filter
// type box and a bypass button. The table holds the band values itself; every
// change, by a setter or by the user, ends in Change(), which raises OnChange
// so that the owner reads the row back, stores and sends it.
//
// Rows are 0..14. A row outside that range is refused by every operation
// (setters do nothing, getters give a flat band), so a caller's "no row" value
// never reaches the row arrays.
//
// Each row holds its values itself (positions, band type, bypass, the
// gain text as shown); the layout alone makes the controls, for the rows it
// shows, and fills them from the row. A table of five rows has the controls
// of five, and a row that is not shown has none.
//
// For assistive technology the table is a grid: one row per band, whose
// header is the band's button, and six columns (band, frequency, Q, gain,
// type, bypass) whose headers are the table's title labels; each control
// is named by its band and column.
class TMyPEQHpLp : public GroupBox {
public:
    static constexpr int MaxRows = 15;
    // The owner uses this as NowIndex for "no row selected".
    static constexpr int NoRow = 15;

    // A table showing `rows` rows (1 to 15).
    explicit TMyPEQHpLp(QWidget* owner = nullptr, int rows = MaxRows);
    ~TMyPEQHpLp() override;

    // Values of a row.
    double GetFreqValue(int r) const;
    double GetGainValue(int r) const;
    double GetQValue(int r) const;
    int GetTypeValue(int r) const;
    bool GetBypassValue(int r) const;
    void SetFreqValue(int r, float hz);
    void SetGainValue(int r, float dB);
    void SetQValue(int r, float qIndex);
    void SetTypeValue(int r, int type);
    void SetBypassValue(int r, bool bypass);
    // Frequency, gain, type, bypass and Q together, with one Change at the end.
    void SetEqParamValue(int r, float freqHz, float qIndex, float gainDb, int type, bool bypass);

    // The stored positions of a row: frequency index − 170, gain index − 24,
    // Q index.
    int FreqPosition(int r) const;
    int GainPosition(int r) const;
    int QPosition(int r) const;

    // Current row and its highlight.
    int GetNowIndex() const { return FNowIndex; }
    void SetNowIndex(int row);
    using GroupBox::SetColor;
    void SetColor(int row, const QColor& fontColor);

    // Texts and layout.
    void SetEqTypeString(const QString& text, int i);
    void SetBypassString(const QString& text);
    void ChangeLanguage();
    int GetChannelNumber() const { return FChannelNumber; }
    void SetChannelNumber(int count);
    bool UpdownVisable() const { return FUpdownVisable; }
    void SetUpdownVisable(bool visible);
    bool TitleVisable() const { return FTitleVisable; }
    void SetTitleVisable(bool visible);
    int TopBottomSpace() const { return FTopBottomSpace; }
    void SetTopBottomSpace(int space);
    void SetLabelColor(const QColor& color);
    void SetEditBackColor(const QColor& color);
    void SetBypassBackColor(const QColor& color);
    QColor BypassBackColor() const { return FBypassBackColor; }
    // Lays the rows out again when the size changed since the last layout.
    void RePaint();

    // The controls of a row, for the owner's focus and for tests; nullptr for
    // a row outside 0..14 and for a row that has not been shown yet.
    ValueBox* FrequencyEdit(int r) const;
    ValueBox* QEdit(int r) const;
    ValueBox* GainEdit(int r) const;
    ComboBox* TypeBox(int r) const;
    BitmapButton* BypassButton(int r) const;
    Label* NumberLabel(int r) const;

    // The grid as assistive technology reads it. The owner gives the
    // table's name ("Music"), the word for a band ("band") and the six
    // column titles; every control of a row is then named "Music band 3
    // Frequency", and the table "Music PEQ" after its first column. The row
    // headers are the owner's to name (RowName gives the row's name).
    static constexpr int GridColumns = 6;
    void SetAccessibleTexts(const QString& owner, const QString& band, const QStringList& columns);
    // The control that heads a row (the owner's band button).
    void SetRowHeader(int r, QWidget* header);
    QWidget* RowHeader(int r) const;
    // The control in column c of row r: the row header, then the row's
    // five controls; nullptr where there is none.
    QWidget* GridCell(int r, int c) const;
    // The title label over column c, and the row's name ("Music band 3").
    Label* ColumnTitle(int c) const;
    QString RowName(int r) const;

    // Texts of the three value formats.
    static QString FrequencyText(double hz);
    static QString QText(double q);
    static QString GainText(double dB);
    // Frequency position (index − 170) of a frequency, rounded as the table
    // does: to 3 significant digits, then up from a first decimal of 6.
    static int FreqPositionOf(double hz);

    // Parsed typed entries: the new position, or no value for an invalid text.
    struct Entry {
        bool valid = false;
        int position = 0;
    };
    static Entry ParseFrequencyText(const QString& text);
    static Entry ParseQText(const QString& text);
    static Entry ParseGainText(const QString& text);

    // The value that the user confirmed in a value edit (typed it, or
    // pressed Enter in it) while the change it raises runs; None for every
    // other change. The owner sends an entered value as the table holds it,
    // even where the box shows what it showed before.
    enum class Entered { None, Frequency, Q, Gain };
    Entered EnteredValue() const { return FEntered; }

    NotifyEvent OnChange;
    MouseEvent OnEditMouseDown;
    MouseWheelEvent OnPeqTypeMouseWheel;

    static constexpr uint32_t HighlightColor = 0x00B000;
    static constexpr uint32_t BypassedColor = 0x8080FF;

protected:
    virtual void Change();
    void resizeEvent(QResizeEvent* event) override;

private:
    // The controls are null until the layout makes the row.
    struct Row {
        Label* number = nullptr;
        ValueBox* freq = nullptr;
        ValueBox* q = nullptr;
        ValueBox* gain = nullptr;
        ComboBox* type = nullptr;
        BitmapButton* bypass = nullptr;
        QPointer<QWidget> header;   // a button of the window, which may go first
        int freqPos = 0;
        int gainPos = 0;
        int qPos = 0;
        int bandType = EqLowShelf; // as a new row starts
        bool FBypass = false;      // the row's bypass flag
        QString gainText = QStringLiteral("0dB");
        QColor font; // the value edits' font colour; invalid: the edits' own
    };

    static bool ValidRow(int r) { return r >= 0 && r < MaxRows; }
    // Half-decibel steps of a gain, not yet held to the table's range; the
    // stored positions of a gain in dB and of a Q index; the frequency of a
    // frequency position.
    static int GainSteps(float dB);
    static int GainPositionOf(float dB);
    static int QPositionOf(float qIndex);
    static double FreqAtPosition(int position);
    // The row, its controls made first if it has none yet: filled with the
    // row's values and the current texts and colours, and hidden. Only the
    // layout makes rows.
    Row& MadeRow(int r);
    void NameRow(int r);
    void MoveNowIndexTo(int r);
    void PaintRowFont(int r, const QColor& color);
    void FillTypeBox(int r);
    void Layout();

    // Handlers of the row's value edits: leaving an edit takes what the
    // user typed into it, and Enter in it takes the entry as it stands.
    void FrequencyExit(int r);
    void FrequencyKeyDown(int r, int& key);
    void QfactorExit(int r);
    void QfactorKeyDown(int r, int& key);
    void GainExit(int r);
    void GainKeyDown(int r, int& key);
    // The text entries; `confirmed` when the user confirmed the value (typed
    // it, or pressed Enter), which then goes out as the box shows it.
    void FrequencyEntry(int r, bool confirmed);
    static void ShowTaken(ValueBox* box, bool taken);
    void QfactorEntry(int r, bool confirmed);
    void GainEntry(int r, bool confirmed);
    // Raises Change with the value the user confirmed marked as entered.
    void EntryChange(Entered entered);
    void EditMouseDown(int r, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void PeqTypeChange(int r);
    void PeqTypeMouseWheel(QObject* sender, int delta, bool& handled);
    void ByPassClick(int r);
    void ShowBypass(int r);

    void StoreFreq(int r, float hz);
    void StoreGain(int r, float dB);
    void StoreQ(int r, float qIndex);
    void StoreType(int r, int type);

    std::array<Row, MaxRows> FRows;
    std::array<Label*, 6> FTitles{};
    std::array<QString, 6> FTypeNames;
    QString FOwnerName;
    QString FBandWord;
    int FNowIndex = 0;
    int FPrevIndex = 0;
    Entered FEntered = Entered::None;
    int FChannelNumber = MaxRows;
    bool FUpdownVisable = false;
    bool FTitleVisable = false;
    int FTopBottomSpace = 15;
    QColor FLabelColor;
    QColor FEditBackColor;
    QColor FBypassBackColor;
    QColor FEditFontColor;
    int FLastWidth = 490;
    int FLastHeight = 420;
};
