#include "controls/TPaintPage.h"

#include <QFontDatabase>

namespace {

// The editor's forms ask for Tahoma. Where it is missing, a condensed sans
// stands in: its narrower figures keep the plot's label margin within a
// pixel of Tahoma's, which the main window's pointer mapping assumes.
QFont PageFont(const QFont& font)
{
    static const bool substitute = !QFontDatabase::hasFamily(QStringLiteral("Tahoma")) &&
                                   QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans Condensed"));
    if (!substitute || font.family() != QStringLiteral("Tahoma"))
        return font;
    QFont f = font;
    f.setFamilies({QStringLiteral("DejaVu Sans Condensed")});
    return f;
}

} // namespace

void TPaintPage::SetRect(int left, int top, int right, int bottom)
{
    const int w = right - left;
    const int h = bottom - top;
    if (w > 0 && h > 0) {
        if (Bitmap.width() != w || Bitmap.height() != h)
        {
            Bitmap = QImage(w, h, QImage::Format_RGB32);
            // Fonts given in points come out as on a 96-dpi screen.
            Bitmap.setDotsPerMeterX(DotsPerMeter);
            Bitmap.setDotsPerMeterY(DotsPerMeter);
        }
    } else {
        Bitmap = QImage();
    }
    PageRect = QRect(left, top, w, h);
    BitmapRect = QRect(0, 0, w, h);
}

void TPaintPage::Fill(const QColor& colour)
{
    if (!Bitmap.isNull())
        Bitmap.fill(colour);
}

void TPaintPage::AssignFont(const TPlotFont& font)
{
    Font = {PageFont(font.Font), font.Color};
}
