#pragma once
// What the store list and the recall list share: a value list of preset
// rows under a heading, a Cancel button and a drawn background. A row is
// 18 bytes of the system code page: five blanks, the preset number ("U01",
// "F01"), '=', two blanks and the 7-byte name. Choosing a row fills the
// name dialog and shows it, without making it modal, above the list (by
// way of PresetChoice, which also brings the name dialog's OK back here).

#include <QByteArray>
#include <QStringList>
#include <string>

#include "widgets/ModalForm.h"

class BitmapButton;
class DialogHost;
class Label;
class PaintBox;
class PresetChoice;
class QMouseEvent;
class ValueListEditor;

class PresetList : public ModalForm {
public:
    // Bytes of a row before its name, and the name's size.
    static constexpr int kNameAt = 11;
    static constexpr int kNameSize = 7;

    // Rewrites the name of row `row` (0 is the first line); a row outside
    // the list is left alone. The name is taken as 7 bytes of the code
    // page: a shorter one is padded with blanks, a longer one cut after the
    // last whole character that fits.
    void SetPresetName(int row, const std::string& name);
    // The 7 name bytes of a row in the code page; empty outside the list.
    QByteArray PresetName(int row) const;
    int RowCount() const;

    // The name as the lists and the store operation take it: exactly 7
    // bytes of the code page that split no two-byte character (a zero byte
    // counts as a blank, a byte that starts no character as '?').
    static QByteArray NameField(QByteArrayView name);

    void FormShow() override;
    void vledPresetNameSelectCell(QObject* Sender, int ACol, int ARow, bool& CanSelect);
    void bnCancelClick(QObject* Sender);

    ValueListEditor* vledPresetName = nullptr;
    Label* lPresetSelect = nullptr;
    BitmapButton* bnCancel = nullptr;
    PaintBox* imWorkStatusBase = nullptr;

protected:
    // `numbers` gives the preset number of every row, in order.
    PresetList(DialogHost& host, PresetChoice& choice, const char* objectName, const char* captionKey, int clientWidth,
               int clientHeight, const QStringList& numbers, int keyWidth, int valueWidth, QWidget* parent);

    // What a chosen grid row (1 for the first line) opens: the name dialog's
    // title and whether it stores.
    virtual QString PresetTitle(int gridRow) const = 0;
    virtual bool StoresPreset() const = 0;

private:
    DialogHost& FHost;
    PresetChoice& FChoice;
    const char* FCaptionKey;
};
