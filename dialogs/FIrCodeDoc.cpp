/*
 * Builds the infrared code viewer. It shows one picture at the picture's own control size,
 * whatever the language.
 */
#include "dialogs/FIrCodeDoc.h"

#include "dialogs/IrCodePicture.h"

// Stays null until the program creates the window.
TfmIrCode* fmIrCode = nullptr;

TfmIrCode::TfmIrCode(LangTextFunction langText, QWidget* parent)
    : DocViewer(IrCodeViewer, std::move(langText), parent)
{
    setObjectName(QStringLiteral("fmIrCode"));
    AddPicture(QStringLiteral("AdvOfficeImage"), IrCodePicture::Figure(), IrCodePicture::ControlSize);
}
