/*
 * A small modal message dialog: a framed group holds a painted information picture and a centred,
 * word-wrapping label, with an OK button below the group. Callers write lbMessage before showing
 * the dialog. FormShow sets only the title and the button text from the host's language table and
 * leaves the message alone. OK sets the modal result to mrOk.
 */
#include "dialogs/FBbeInformation.h"

#include <QPainter>

#include "dialogs/DialogColours.h"
#include "dialogs/DialogHost.h"
#include "dialogs/EffectDialogParts.h"
#include "widgets/BitmapButton.h"
#include "widgets/GroupBox.h"
#include "widgets/Label.h"

TfmBbeInformation* fmBbeInformation = nullptr;

namespace {

// The information picture: a blue disc with a white "i".
class InfoPicture : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The disc is inset 2 pixels so its 2-pixel outline is not clipped at the widget edge, and the
    // letter is 70 % of the disc's height. For the 48-pixel picture the disc is 44 pixels across,
    // so the letter gets int(44 * 0.7) = 30 pixels.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
        p.setPen(QPen(QColor(0xC8, 0xDC, 0xFF), 2));
        p.setBrush(QColor(0x1E, 0x64, 0xC8));
        p.drawEllipse(r);
        QFont f = font();
        f.setBold(true);
        f.setPixelSize(int(r.height() * 0.7));
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(r, Qt::AlignCenter, QStringLiteral("i"));
    }
};

} // namespace

TfmBbeInformation::TfmBbeInformation(DialogHost& host, QWidget* parent)
    : ModalForm(parent)
    , FHost(host)
{
    setObjectName(QStringLiteral("fmBbeInformation"));
    EffectDialogParts::StyleForm(this, 446, 174);

    GroupBox1 = EffectDialogParts::MakeGroup(this, "GroupBox1", QRect(10, 10, 426, 108));
    // A child of the group box, so its geometry is relative to the group, not the form.
    auto* picture = new InfoPicture(GroupBox1);
    picture->setObjectName(QStringLiteral("imInformation"));
    picture->setGeometry(24, 30, 48, 48);
    lbMessage = new Label(GroupBox1);
    lbMessage->setObjectName(QStringLiteral("lbMessage"));
    // Room for the message beside the picture; a longer one wraps.
    lbMessage->setGeometry(90, 24, 315, 60);
    // The text is centred in the box in both directions, so a short message sits in the middle
    // beside the picture.
    lbMessage->setAlignment(Qt::AlignCenter);
    lbMessage->setWordWrap(true);
    lbMessage->SetFontColor(kDialogTextColour);

    btnOK = new BitmapButton(this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // Centred in the 446-pixel client width: (446 - 100) / 2 = 173.
    btnOK->setGeometry(173, 128, 100, 34);
    btnOK->OnClick = [this](QObject* s) { btnOKClick(s); };
    SetDefaultButton(btnOK);
    CenterOnScreen();
}

void TfmBbeInformation::FormShow()
{
    // Language lookups happen on every show, not in the constructor, so the texts follow the
    // host's current language.
    SetCaption(FHost.GetLangText(QStringLiteral("SID_INFO_TITLE")));
    btnOK->SetCaption(FHost.GetLangText(QStringLiteral("SID_EXIT_OK")));
}

void TfmBbeInformation::btnOKClick(QObject*)
{
    SetModalResult(mrOk);
}
