/*
 * Implements the name dialog shared by the store and recall lists. SetPresetIndex, SetStoreMode
 * and SetName prepare it. FormShow fills in the translated captions, and each activation enables
 * the name box only in store mode. OK normalises the name to a code-page field, ends the list
 * through PresetChoice, then either recalls the preset or stores the current parameters. It
 * updates the list row only when the host reports the store succeeded.
 */
#include "dialogs/FStoreName.h"

#include <QEvent>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>

#include "dialogs/DialogHost.h"
#include "dialogs/PresetChoice.h"
#include "dialogs/PresetList.h"
#include "resources/LangTable.h"
#include "widgets/AccessibleProperties.h"
#include "widgets/BitmapButton.h"
#include "widgets/Label.h"
#include "widgets/PaintBox.h"
#include "widgets/ValueBox.h"

TfmStoreName* fmStoreName = nullptr;

namespace {

// One size drives the client area, the background box and the paint lambda, so changing it resizes
// all three.
constexpr int kWidth = 215;
constexpr int kHeight = 148;

// The edit box's text as a 7-byte name of the code page.
QByteArray NameOf(const ValueBox* box)
{
    // WideToAnsi runs first, so NameField works on code-page bytes rather than on the UTF-16 text.
    return PresetList::NameField(LangTable::WideToAnsi(box->Text()));
}

} // namespace

TfmStoreName::TfmStoreName(DialogHost& host, PresetChoice& choice, QWidget* parent)
    : ModalForm(parent)
    , FHost(host)
    , FChoice(choice)
{
    setObjectName(QStringLiteral("fmStoreName"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    SetClientSize(kWidth, kHeight);

    imBase = new PaintBox(this);
    imBase->setObjectName(QStringLiteral("imBase"));
    imBase->setGeometry(0, 0, kWidth, kHeight);
    imBase->OnPaint = [](QObject*, QPainter& canvas) {
        QLinearGradient shade(0, 0, 0, kHeight);
        shade.setColorAt(0, QColor(0x2C, 0x34, 0x42));
        shade.setColorAt(1, QColor(0x12, 0x16, 0x1E));
        canvas.fillRect(QRect(0, 0, kWidth, kHeight), shade);
        canvas.setPen(QColor(0x4A, 0x58, 0x6E));
        // The outlined band from y 38 to 84 frames the number label and the name box, which sit at
        // y 50 to 74.
        canvas.drawRect(QRect(8, 38, kWidth - 17, 46));
    };

    QFont bold = font();
    bold.setBold(true);
    bold.setPixelSize(13);

    lblPresetName = new Label(this);
    lblPresetName->setObjectName(QStringLiteral("lblPresetName"));
    lblPresetName->setGeometry(8, 8, kWidth - 16, 24);
    lblPresetName->setAlignment(Qt::AlignCenter);
    lblPresetName->SetFontColor(Qt::white);
    QFont heading = bold;
    heading.setPixelSize(14);
    lblPresetName->setFont(heading);

    lTitle = new Label(this);
    lTitle->setObjectName(QStringLiteral("lTitle"));
    lTitle->setGeometry(14, 50, 62, 24);
    lTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lTitle->SetFontColor(Qt::white);
    lTitle->setFont(bold);
    lTitle->SetCaption(QStringLiteral("F00 : "));

    edName = new ValueBox(this);
    edName->setObjectName(QStringLiteral("edName"));
    edName->setGeometry(80, 50, 116, 24);
    edName->setFont(bold);
    edName->SetMaxLength(7);
    // The input method starts closed (Latin letters); the user may still
    // switch it on for a Chinese name.
    edName->setInputMethodHints(Qt::ImhPreferLatin);
    // A placeholder that stays until SetName replaces it with the chosen preset's name.
    edName->SetText(QStringLiteral("Default"));
    edName->OnKeyDown = [this](QObject* s, int& key, Qt::KeyboardModifiers shift) { edNameKeyDown(s, key, shift); };
    // The number label ("U03 :") names the field for assistive technology.
    lTitle->setBuddy(edName);

    btnOK = new BitmapButton(this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(14, 100, 86, 30);
    btnOK->OnClick = [this](QObject* s) { btnOKClick(s); };
    bnCancel = new BitmapButton(this);
    bnCancel->setObjectName(QStringLiteral("bnCancel"));
    bnCancel->setGeometry(115, 100, 86, 30);
    bnCancel->OnClick = [this](QObject* s) { bnCancelClick(s); };

    CenterOnScreen();
}

void TfmStoreName::FormShow()
{
    const QString caption = FHost.GetLangText(QStringLiteral("SID_PST_NAME"));
    SetCaption(caption);
    lblPresetName->SetCaption(caption);
    btnOK->SetCaption(FHost.GetLangText(QStringLiteral("SID_EXIT_OK")));
    bnCancel->SetCaption(FHost.GetLangText(QStringLiteral("SID_EXIT_CANCEL")));
    // Runs after SetCaption because DescribeChoice reads windowTitle().
    DescribeChoice();
}

void TfmStoreName::DescribeChoice()
{
    // simplified() folds the blank inside "U03 : " and the join blanks into single spaces, so an
    // empty name leaves no trailing blank.
    SetAccessibleName(this, QStringList{windowTitle(), lTitle->text().trimmed(), edName->Text()}.join(u' ').simplified());
}

void TfmStoreName::changeEvent(QEvent* event)
{
    ModalForm::changeEvent(event);
    // Only a change into the active state calls FormActivate. Losing activation does nothing here.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate(this);
}

void TfmStoreName::FormActivate(QObject*)
{
    edName->setEnabled(FStoreMode);
    if (FStoreMode) {
        edName->setFocus();
        edName->selectAll();
    }
}

void TfmStoreName::SetStoreMode(bool store)
{
    FStoreMode = store;
    // The box is read-only in recall mode also before the dialog is active.
    edName->setEnabled(store);
}

void TfmStoreName::SetName(const std::string& name)
{
    std::string shown = name;
    // Trims from the end only: "USER03 \r" shows as "USER03", while leading blanks stay.
    while (!shown.empty() && (shown.back() == ' ' || shown.back() == '\r'))
        shown.pop_back();
    edName->SetText(LangTable::AnsiToWide(QByteArrayView(shown.data(), static_cast<qsizetype>(shown.size()))));
}

void TfmStoreName::edNameKeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    // Qt's Return and Enter keys and the raw code 13 all count as Enter. Key is set to 0 before OK
    // runs, so the caller sees the key as handled.
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter || Key == 13) {
        Key = 0;
        btnOKClick(btnOK);
    }
}

void TfmStoreName::btnOKClick(QObject*)
{
    const QByteArray name = NameOf(edName);
    // Writing the normalised name back makes the box show exactly what will be stored.
    edName->SetText(LangTable::AnsiToWide(name));
    const int index = FPresetIndex;

    // HideList is called only while connected. EndList below runs in both cases.
    if (FHost.IsConnected())
        FChoice.HideList(FStoreMode);
    hide();
    FChoice.EndList(FStoreMode);
    if (!FStoreMode) {
        FHost.RecallPreset(index);
        return;
    }
    // Connected, the rows show a name only once the processor has stored it.
    if (!FHost.StorePreset(index, name.constData()))
        return;
    // Read again from the box, which already holds the normalised name written above.
    const QByteArray stored = NameOf(edName);
    FChoice.ShowStoredName(index, std::string(stored.constData(), static_cast<std::size_t>(stored.size())));
}

void TfmStoreName::bnCancelClick(QObject*)
{
    // Cancel leaves the mode, index and name as they were.
    hide();
}
