#pragma once

#include "resources/Languages.h"

#include <QColor>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <vector>

class QPainter;

// Drawings of serial frames for the command-code document: the layout of a
// frame as a row of labelled fields, and real frames byte by byte, each byte
// coloured after the field it belongs to.
class FrameDrawing {
public:
    enum class Part { Marker, Fixed, Address, Reserved, Length, Code, Data, Check };

    struct Field {
        QString Text;   // what the box shows
        QString Offset; // the byte offset shown above it
        Part Kind;
        int Width;
    };
    // A caption under a run of fields.
    struct Group {
        int First;
        int Last;
        QString Caption;
    };

    static QColor Fill(Part part);
    static QColor Border(Part part);

    // Height of a layout drawing whose group captions need this many lines.
    static int LayoutHeight(int captionLines);
    static void DrawLayout(QPainter& painter, const QRectF& area, DocLanguage language,
        const std::vector<Field>& fields, const std::vector<Group>& groups);

    // The parts of a request or a reply frame, byte by byte.
    static std::vector<Part> RequestParts(size_t frameSize);
    static std::vector<Part> ReplyParts(size_t frameSize);
    static constexpr int BytesHeight = 26;
    static void DrawBytes(QPainter& painter, QPointF topLeft, const std::vector<uint8_t>& bytes,
        const std::vector<Part>& parts);
    // A legend of the parts' colours, one line high.
    static void DrawLegend(QPainter& painter, const QRectF& area, DocLanguage language);

    // Hexadecimal bytes separated by blanks: "10 02 00".
    static QString Hex(const std::vector<uint8_t>& bytes);
    // The XOR of every byte before the last, written out: "10⊕02⊕…⊕03 = 13".
    static QString ChecksumSum(const std::vector<uint8_t>& bytes);
};
