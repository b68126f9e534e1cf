#pragma once
// The name dialog: the chosen preset's number and its 7-character name,
// with OK and Cancel. In store mode the name is editable and OK stores the
// current parameters under it; in recall mode it is shown read-only and OK
// recalls the preset. It is modeless, above the list it was opened from,
// and Cancel closes only the dialog.

#include <string>

#include "widgets/ModalForm.h"

class BitmapButton;
class DialogHost;
class Label;
class PresetChoice;
class PaintBox;
class ValueBox;

class TfmStoreName : public ModalForm {
public:
    TfmStoreName(DialogHost& host, PresetChoice& choice, QWidget* parent = nullptr);

    // The name in the system code page, shown without its trailing blanks
    // and carriage returns.
    void SetName(const std::string& name);
    void SetPresetIndex(int row) { FPresetIndex = row; }
    void SetStoreMode(bool store);
    // Names the dialog for a screen reader after the chosen preset and its
    // name ("Preset name U03 : USER03"): in recall mode the name box is
    // disabled and the focus on OK, so the dialog's own name is where the
    // user hears which preset OK recalls. The lists call it when they have
    // filled the dialog.
    void DescribeChoice();
    int PresetIndex() const { return FPresetIndex; }
    bool StoreMode() const { return FStoreMode; }

    void FormShow() override;
    void FormActivate(QObject* Sender);
    void btnOKClick(QObject* Sender);
    void bnCancelClick(QObject* Sender);
    void edNameKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);

    Label* lblPresetName = nullptr;
    Label* lTitle = nullptr;
    ValueBox* edName = nullptr;
    BitmapButton* btnOK = nullptr;
    BitmapButton* bnCancel = nullptr;
    PaintBox* imBase = nullptr;

protected:
    void changeEvent(QEvent* event) override;

private:
    int FPresetIndex = 0;
    bool FStoreMode = false;
    DialogHost& FHost;
    PresetChoice& FChoice;
};

extern TfmStoreName* fmStoreName;
