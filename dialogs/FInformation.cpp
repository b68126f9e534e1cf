#include "dialogs/FInformation.h"
#include "dialogs/ConfirmLayout.h"

#include "dialogs/DialogHost.h"
#include "widgets/BitmapButton.h"
#include "widgets/GroupBox.h"
#include "widgets/Label.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace {
// The message's place in the box as laid out, and the room round it.
constexpr QSize kMessageSize(292, 44);
constexpr QSize kBoxMargin(320 - 292, 150 - 44);
} // namespace

TfmInformation* fmInformation = nullptr;

TfmInformation::TfmInformation(DialogHost& host, QWidget* parent)
    : ModalForm(parent)
    , FHost(host)
{
    const ConfirmControls c = BuildConfirmLayout(this, "fmInformation", "lbMessage", nullptr);
    GroupBox1 = c.group;
    lbMessage = c.question;
    btnOK = c.ok;
    btnOK->OnClick = [this](QObject* sender) { btnOKClick(sender); };
}

void TfmInformation::FormShow()
{
    FitMessage();
    CenterOnScreen();
    SetCaption(FHost.GetLangText(QStringLiteral("SID_INFO_TITLE")));
    btnOK->SetCaption(FHost.GetLangText(QStringLiteral("SID_EXIT_OK")));
}

void TfmInformation::btnOKClick(QObject*)
{
    done(mrOk);
}

// A message that the box as laid out cannot hold, such as a file's path and
// the system's reason, widens the box up to the screen's width and then
// lengthens it until every line shows; one that fits keeps the box's size.
void TfmInformation::FitMessage()
{
    const QScreen* shown = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    const int widest = shown != nullptr ? shown->availableGeometry().width() - kBoxMargin.width() : kMessageSize.width();
    const QString text = lbMessage->text();
    const auto neededWidth = [&](int width) {
        return lbMessage->fontMetrics()
            .boundingRect(QRect(0, 0, width, QWIDGETSIZE_MAX), Qt::AlignCenter | Qt::TextWordWrap, text)
            .width();
    };
    const int width = std::max(kMessageSize.width(), std::min(neededWidth(kMessageSize.width()), widest));
    const int height = std::max(kMessageSize.height(), lbMessage->heightForWidth(width));
    const int dw = width - kMessageSize.width();
    const int dh = height - kMessageSize.height();

    lbMessage->resize(width, height);
    GroupBox1->resize(300 + dw, 84 + dh);
    btnOK->move(112 + dw / 2, 104 + dh);
    SetClientSize(kMessageSize.width() + kBoxMargin.width() + dw, kMessageSize.height() + kBoxMargin.height() + dh);
}
