#pragma once

#include "resources/Languages.h"

#include <QColor>
#include <QFont>
#include <QPolygonF>
#include <QRectF>

class QPainter;

// A text of a picture in each document language.
struct DocText {
    const char* Zh;
    const char* En;
};
// The text in the document's language.
QString Tr(DocLanguage language, const DocText& text);

// The look shared by the pictures of the help documents: fonts, a small
// palette and the few shapes every picture is made of.
class DocStyle {
public:
    static QFont TextFont(DocLanguage language, int pixelSize, bool bold = false);
    static QFont MonoFont(int pixelSize, bool bold = false);

    static QColor Ink() { return QColor(0x1f, 0x29, 0x33); }
    static QColor Muted() { return QColor(0x52, 0x60, 0x6d); }
    static QColor Accent() { return QColor(0x1c, 0x64, 0xc8); }
    static QColor AccentSoft() { return QColor(0xe6, 0xef, 0xfb); }
    static QColor Rule() { return QColor(0xd3, 0xdc, 0xe6); }
    static QColor Frame() { return QColor(0xc2, 0xce, 0xdb); }
    static QColor HeaderFill() { return QColor(0x27, 0x49, 0x6d); }
    static QColor Zebra() { return QColor(0xf4, 0xf7, 0xfa); }
    static QColor Paper() { return QColor(0xff, 0xff, 0xff); }
    static QColor Good() { return QColor(0x2e, 0x8b, 0x57); }
    static QColor Warn() { return QColor(0xc0, 0x39, 0x2b); }
    static QColor Amber() { return QColor(0xd9, 0x91, 0x2b); }

    // A rounded box, filled and outlined; a transparent border draws none.
    static void DrawBox(QPainter& painter, const QRectF& rect, const QColor& fill, const QColor& border,
        qreal radius = 4.0);
    // A line through the points with a filled arrow head at the last point.
    static void DrawArrow(QPainter& painter, const QPolygonF& points, const QColor& color, qreal width = 1.6,
        qreal head = 7.0);
    // Text centred in a box, wrapped when it does not fit on one line.
    static void DrawCentredText(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
        const QColor& color);
    // The height that text needs at the given width, wrapped at word (and,
    // in Chinese, character) boundaries.
    static int TextHeight(const QString& text, const QFont& font, int width);
};
