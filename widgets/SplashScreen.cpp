/*
 * Draws a borderless start-up window with a title, a version and a status line, each setter
 * repainting at once, and a ProgressBar child above the status line. ShowSplash centres and shows
 * the window and CloseSplash hides it, with m_showing letting OnClose fire only for a close that
 * follows a show.
 */
#include "widgets/SplashScreen.h"

#include "widgets/ProgressBar.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

SplashScreen::SplashScreen(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_progress(new ProgressBar(this))
{
    resize(420, 220);
}

void SplashScreen::SetTitle(const QString& title)
{
    m_title = title;
    update();
}

void SplashScreen::SetVersion(const QString& version)
{
    m_version = version;
    update();
}

void SplashScreen::SetStatusText(const QString& text)
{
    m_status = text;
    update();
}

void SplashScreen::ShowSplash()
{
    // The available area leaves out panels and task bars; with no screen the window stays where it
    // is.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = geometry();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
    m_showing = true;
    show();
    raise();
}

void SplashScreen::CloseSplash()
{
    // A repeated close, or one before any show, neither hides again nor raises OnClose.
    if (!m_showing) {
        return;
    }
    m_showing = false;
    hide();
    if (OnClose) {
        OnClose(this);
    }
}

void SplashScreen::resizeEvent(QResizeEvent*)
{
    // The bar keeps 24 pixels clear on each side and ends 46 above the bottom, above the status
    // text at height() - 40: at 420 by 220 it is (24, 162, 372, 12).
    m_progress->setGeometry(24, height() - 58, width() - 48, 12);
}

void SplashScreen::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0.0, QColor(0x1C, 0x3A, 0x6E));
    g.setColorAt(1.0, QColor(0x0A, 0x14, 0x28));
    p.fillRect(rect(), g);
    p.setPen(QColor(0x6A, 0x8C, 0xC8));
    p.drawRect(rect().adjusted(0, 0, -1, -1));

    QFont titleFont = font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(font().pointSizeF() * 1.6);
    p.setFont(titleFont);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 40, width(), 40), Qt::AlignCenter, m_title);
    p.setFont(font());
    p.setPen(QColor(0xC8, 0xD4, 0xE8));
    p.drawText(QRect(0, 84, width(), 24), Qt::AlignCenter, m_version);
    p.drawText(QRect(24, height() - 40, width() - 48, 24), Qt::AlignLeft | Qt::AlignVCenter, m_status);
}
