/*
 * Builds the About dialog: three fixed, untranslated text labels stacked 30 pixels apart at tops
 * 22, 52 and 82, and a centred OK button below them whose click sets the modal result to mrOk.
 */
#include "dialogs/FAbout.h"
#include "dialogs/DialogColours.h"

#include "widgets/BitmapButton.h"
#include "widgets/Label.h"

TfmAbout* fmAbout = nullptr;

namespace {

// Every row shares the same x of 24, width 312 and height 22; only the top differs, so rows are
// spaced by the caller's `top` argument.
Label* AboutLabel(QWidget* parent, const char* name, const QString& text, int top)
{
    auto* label = new Label(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(24, top, 312, 22);
    label->SetFontColor(kDialogTextColour);
    return label;
}

} // namespace

TfmAbout::TfmAbout(QWidget* parent)
    : ModalForm(parent)
{
    setObjectName(QStringLiteral("fmAbout"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetClientSize(360, 170);
    SetCaption(QStringLiteral("About"));

    ProductName = AboutLabel(this, "ProductName", QStringLiteral("Product Name : Sorvanta Karaoke Editor"), 22);
    Version = AboutLabel(this, "Version", QStringLiteral("Version : V3.0M"), 52);
    Processor = AboutLabel(this, "Processor", QStringLiteral("Processor : Sorvanta V030 karaoke processor"), 82);

    btnOK = new BitmapButton(this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // The button is centred in the 360-pixel client width: (360 - 96) / 2 = 132.
    btnOK->setGeometry(132, 124, 96, 32);
    btnOK->SetCaption(QStringLiteral("OK"));
    btnOK->OnClick = [this](QObject* s) { btnOKClick(s); };
    SetDefaultButton(btnOK);

    SetColor(kDialogColour);
    // Centred after SetClientSize, so the size being centred is the final one.
    CenterOnScreen();
}

void TfmAbout::btnOKClick(QObject*)
{
    SetModalResult(mrOk);
}
