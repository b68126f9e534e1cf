#pragma once

#include "resources/Languages.h"
#include "dialogs/DocPicture.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QRectF;

// One picture of a help document laid out as a sheet: a card with a title,
// then tables, notes and drawings stacked from top to bottom. The sheet
// measures its blocks as they are added, so its height is known before it
// is drawn.
class DocSheet {
public:
    struct Column {
        QString Header;
        int Weight = 1; // share of the table's width
        bool Mono = false; // codes and bytes in a fixed-pitch font
    };
    using Painting = std::function<void(QPainter& painter, const QRectF& area)>;

    DocSheet(DocLanguage language, int width, const QString& title);

    // A table; each row holds one text per column ("\n" breaks a line).
    void AddTable(std::vector<Column> columns, std::vector<QStringList> rows);
    // A paragraph in the muted text colour.
    void AddNote(const QString& text);
    // Free drawing into an area of the sheet's inner width and this height;
    // `texts` are the words the drawing shows, listed with the sheet's texts.
    // `selectable` are texts shown as real text over the drawing, placed in
    // the area's coordinates; the drawing leaves them out.
    void AddDrawing(int height, Painting painting, QStringList texts = {},
        std::vector<DocPicture::SelectableText> selectable = {});

    int Width() const { return FWidth; }
    int Height() const;
    // Inner width that tables, notes and drawings get.
    int InnerWidth() const;
    DocLanguage Language() const { return FLanguage; }
    // Every text of the sheet: the title, then every cell, note and
    // drawing's words in order.
    QStringList Texts() const;

    DocPicture::Figure Figure() const;
    void Paint(QPainter& painter) const;

private:
    struct Block;

    // The title's band, measured once: the sheet's height and the tops of
    // its blocks are asked for often.
    int TitleHeight() const { return FTitleHeight; }
    // The top of each block in the sheet, in order.
    std::vector<int> BlockTops() const;
    void PaintTable(QPainter& painter, const Block& block, qreal top) const;

    DocLanguage FLanguage;
    int FWidth;
    QString FTitle;
    int FTitleHeight;
    std::vector<std::shared_ptr<const Block>> FBlocks;
};
