/*
 * Lays out a help sheet as a title followed by stacked tables, notes and drawings. Each block's
 * height is fixed when it is added, from the inner width and the fonts. BlockTops and Height walk
 * the same sequence of padding, title and gaps, so Paint and Figure put blocks and their
 * selectable texts at the same tops. Figure gives DocPicture a copy of the sheet, so blocks added
 * later leave an existing figure unchanged.
 */
#include "dialogs/DocSheet.h"

#include "dialogs/DocStyle.h"

#include <QPainter>
#include <QPainterPath>

#include <numeric>

namespace {
// All layout values are in pixels: padding round the sheet, the gap between blocks, padding inside
// a table cell, and the title, body and header font sizes.
constexpr int SidePad = 16;
constexpr int TopPad = 12;
constexpr int BottomPad = 16;
constexpr int BlockGap = 12;
constexpr int CellPadX = 7;
constexpr int CellPadY = 5;
constexpr int TitlePixels = 15;
constexpr int BodyPixels = 12;
constexpr int HeaderPixels = 12;
} // namespace

// Kind says which group of fields holds the block's content. Height is its full height, worked out
// when it is added.
struct DocSheet::Block {
    enum Type { Table, Note, Drawing };
    Type Kind = Note;
    int Height = 0;
    // Tables
    std::vector<Column> Columns;
    std::vector<QStringList> Rows;
    std::vector<int> ColumnWidths;
    int HeaderHeight = 0;
    // One height per row, each including its cell padding and the rule under it.
    std::vector<int> RowHeights;
    // Notes
    QString Text;
    // Drawings
    Painting Paint;
    // Texts painted by the drawing itself, kept only so that Texts() can list them.
    QStringList DrawnTexts;
    std::vector<DocPicture::SelectableText> Selectable;
};

DocSheet::DocSheet(DocLanguage language, int width, const QString& title)
    : FLanguage(language)
    , FWidth(width)
    , FTitle(title)
    , FTitleHeight(DocStyle::TextHeight(FTitle, DocStyle::TextFont(FLanguage, TitlePixels, true), InnerWidth() - 12) + 18)
{
}

int DocSheet::InnerWidth() const
{
    return FWidth - 2 * SidePad;
}

void DocSheet::AddTable(std::vector<Column> columns, std::vector<QStringList> rows)
{
    auto block = std::make_shared<Block>();
    block->Kind = Block::Table;
    // Weights below 1 count as 1, so every column gets a share of the total.
    const int total = std::accumulate(columns.begin(), columns.end(), 0,
        [](int sum, const Column& c) { return sum + std::max(c.Weight, 1); });
    int used = 0;
    for (size_t i = 0; i < columns.size(); ++i) {
        const bool last = i + 1 == columns.size();
        // Shares round down, and the last column takes the rest, so the widths add up to the inner
        // width. An inner width of 568 with weights 1, 2, 2 gives 113, 227 and 228.
        const int w = last ? InnerWidth() - used : InnerWidth() * std::max(columns[i].Weight, 1) / total;
        block->ColumnWidths.push_back(w);
        used += w;
    }
    const QFont header = DocStyle::TextFont(FLanguage, HeaderPixels, true);
    const QFont body = DocStyle::TextFont(FLanguage, BodyPixels);
    const QFont mono = DocStyle::MonoFont(BodyPixels, true);
    int headerHeight = 0;
    for (size_t i = 0; i < columns.size(); ++i) {
        headerHeight = std::max(headerHeight,
            DocStyle::TextHeight(columns[i].Header, header, block->ColumnWidths[i] - 2 * CellPadX));
    }
    // The tallest header text, plus cell padding above and below, plus 2.
    block->HeaderHeight = headerHeight + 2 * CellPadY + 2;
    block->Height = block->HeaderHeight;
    for (const QStringList& row : rows) {
        int h = 0;
        for (size_t i = 0; i < columns.size(); ++i) {
            // Missing cells of a short row count as empty. Cells beyond the column count are
            // neither measured nor painted.
            const QString cell = qsizetype(i) < row.size() ? row[qsizetype(i)] : QString();
            h = std::max(h,
                DocStyle::TextHeight(cell, columns[i].Mono ? mono : body, block->ColumnWidths[i] - 2 * CellPadX));
        }
        // The extra pixel holds the rule PaintTable draws under each row.
        block->RowHeights.push_back(h + 2 * CellPadY + 1);
        block->Height += block->RowHeights.back();
    }
    // Moved only after the measuring above, which reads both parameters.
    block->Columns = std::move(columns);
    block->Rows = std::move(rows);
    FBlocks.push_back(std::move(block));
}

void DocSheet::AddNote(const QString& text)
{
    auto block = std::make_shared<Block>();
    block->Kind = Block::Note;
    block->Text = text;
    // A note takes its wrapped text height plus 2.
    block->Height = DocStyle::TextHeight(text, DocStyle::TextFont(FLanguage, BodyPixels), InnerWidth()) + 2;
    FBlocks.push_back(std::move(block));
}

void DocSheet::AddDrawing(int height, Painting painting, QStringList texts,
    std::vector<DocPicture::SelectableText> selectable)
{
    auto block = std::make_shared<Block>();
    block->Kind = Block::Drawing;
    // A drawing's height is the caller's; nothing here measures it.
    block->Height = height;
    block->Paint = std::move(painting);
    block->DrawnTexts = std::move(texts);
    block->Selectable = std::move(selectable);
    FBlocks.push_back(std::move(block));
}

std::vector<int> DocSheet::BlockTops() const
{
    std::vector<int> tops;
    // The first block starts below the top padding, the title and one gap; each later block starts
    // a gap below the one before.
    int top = TopPad + TitleHeight() + BlockGap;
    for (const auto& block : FBlocks) {
        tops.push_back(top);
        top += block->Height + BlockGap;
    }
    return tops;
}

int DocSheet::Height() const
{
    int h = TopPad + TitleHeight() + BlockGap;
    for (const auto& block : FBlocks) {
        h += block->Height + BlockGap;
    }
    // The gap after the last block is replaced by the bottom padding. TitleHeight 40 with blocks
    // of 100 and 50 gives 12 + 40 + 12 + 112 + 62 − 12 + 16 = 242; with no blocks it gives 68.
    return h - BlockGap + BottomPad;
}

QStringList DocSheet::Texts() const
{
    // The title comes first, then per block: headers, every row cell, the note when not empty,
    // drawn texts and selectable texts.
    QStringList texts{FTitle};
    for (const auto& block : FBlocks) {
        for (const Column& c : block->Columns) {
            texts << c.Header;
        }
        for (const QStringList& row : block->Rows) {
            texts << row;
        }
        if (!block->Text.isEmpty()) {
            texts << block->Text;
        }
        texts << block->DrawnTexts;
        for (const DocPicture::SelectableText& text : block->Selectable) {
            texts << text.Text;
        }
    }
    return texts;
}

DocPicture::Figure DocSheet::Figure() const
{
    // The closure owns its own copy of the sheet, so the figure can outlive this sheet. The block
    // pointers are shared between the copies, not duplicated.
    auto sheet = std::make_shared<DocSheet>(*this);
    DocPicture::Figure figure{QSize(FWidth, Height()), [sheet](QPainter& painter) { sheet->Paint(painter); }, {}};
    const std::vector<int> tops = BlockTops();
    for (size_t i = 0; i < FBlocks.size(); ++i) {
        for (DocPicture::SelectableText text : FBlocks[i]->Selectable) {
            // Selectable places are relative to their block's area. Moving them by the side
            // padding and the block's top puts them in sheet coordinates.
            text.Place.translate(SidePad, tops[i]);
            figure.Texts.push_back(std::move(text));
        }
    }
    return figure;
}

void DocSheet::Paint(QPainter& painter) const
{
    // The card is inset by half a pixel, so its 1-pixel frame falls on pixel centres.
    const QRectF card(0.5, 0.5, FWidth - 1.0, Height() - 1.0);
    DocStyle::DrawBox(painter, card, DocStyle::Paper(), DocStyle::Frame(), 6.0);

    // Title: an accent bar, the text, and a rule under it.
    const int titleHeight = TitleHeight();
    const QRectF titleRect(SidePad + 12, TopPad, InnerWidth() - 12, titleHeight - 10);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(DocStyle::Accent());
    // The accent bar is 4 pixels wide and sits in the 12-pixel margin left of the title text.
    painter.drawRoundedRect(QRectF(SidePad, TopPad + 2, 4, titleHeight - 14), 2, 2);
    painter.setFont(DocStyle::TextFont(FLanguage, TitlePixels, true));
    painter.setPen(DocStyle::HeaderFill());
    painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, FTitle);
    painter.setPen(QPen(DocStyle::Rule(), 1.0));
    // The rule is drawn on a half pixel so that a 1-pixel pen stays crisp.
    const qreal ruleY = TopPad + titleHeight - 2.5;
    painter.drawLine(QPointF(SidePad, ruleY), QPointF(FWidth - SidePad, ruleY));
    painter.restore();

    const std::vector<int> tops = BlockTops();
    for (size_t i = 0; i < FBlocks.size(); ++i) {
        const Block* block = FBlocks[i].get();
        const qreal top = tops[i];
        // This is the same area, at SidePad and the block's top, that Figure used to place
        // selectable texts.
        const QRectF area(SidePad, top, InnerWidth(), block->Height);
        switch (block->Kind) {
        case Block::Table:
            PaintTable(painter, *block, top);
            break;
        case Block::Note:
            painter.save();
            painter.setFont(DocStyle::TextFont(FLanguage, BodyPixels));
            painter.setPen(DocStyle::Muted());
            painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, block->Text);
            painter.restore();
            break;
        case Block::Drawing:
            painter.save();
            // save and restore keep the drawing's pen, brush or clip changes from reaching the
            // next block.
            block->Paint(painter, area);
            painter.restore();
            break;
        }
    }
}

void DocSheet::PaintTable(QPainter& painter, const Block& block, qreal top) const
{
    const QFont header = DocStyle::TextFont(FLanguage, HeaderPixels, true);
    const QFont body = DocStyle::TextFont(FLanguage, BodyPixels);
    const QFont mono = DocStyle::MonoFont(BodyPixels, true);
    const qreal left = SidePad;
    const qreal width = InnerWidth();

    painter.save();
    // Header band with rounded top corners.
    QPainterPath band;
    // The band is drawn 4 pixels taller than the header and clipped back to it, so only its top
    // corners show rounded.
    band.addRoundedRect(QRectF(left, top, width, block.HeaderHeight + 4), 4, 4);
    painter.setClipRect(QRectF(left, top, width, block.HeaderHeight));
    painter.fillPath(band, DocStyle::HeaderFill());
    painter.setClipping(false);
    qreal x = left;
    painter.setFont(header);
    painter.setPen(Qt::white);
    for (size_t i = 0; i < block.Columns.size(); ++i) {
        const QRectF cell(x + CellPadX, top, block.ColumnWidths[i] - 2 * CellPadX, block.HeaderHeight);
        painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, block.Columns[i].Header);
        x += block.ColumnWidths[i];
    }

    qreal y = top + block.HeaderHeight;
    for (size_t r = 0; r < block.Rows.size(); ++r) {
        const qreal h = block.RowHeights[r];
        // Every second row, counting from 0, gets the zebra fill.
        if (r % 2 == 1) {
            painter.fillRect(QRectF(left, y, width, h), DocStyle::Zebra());
        }
        x = left;
        for (size_t i = 0; i < block.Columns.size(); ++i) {
            const QStringList& row = block.Rows[r];
            const QString text = qsizetype(i) < row.size() ? row[qsizetype(i)] : QString();
            const bool isMono = block.Columns[i].Mono;
            painter.setFont(isMono ? mono : body);
            painter.setPen(isMono ? DocStyle::Accent() : DocStyle::Ink());
            const QRectF cell(x + CellPadX, y + CellPadY, block.ColumnWidths[i] - 2 * CellPadX, h - 2 * CellPadY);
            painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
            x += block.ColumnWidths[i];
        }
        y += h;
        painter.setPen(QPen(DocStyle::Rule(), 1.0));
        // The rule lies in the pixel each row height reserved for it.
        painter.drawLine(QPointF(left, y - 0.5), QPointF(left + width, y - 0.5));
    }
    // Column rules and the outline.
    painter.setPen(QPen(DocStyle::Rule(), 1.0));
    x = left;
    // Rules are drawn only between columns, from the header's bottom to the last row's bottom.
    for (size_t i = 0; i + 1 < block.Columns.size(); ++i) {
        x += block.ColumnWidths[i];
        painter.drawLine(QPointF(x - 0.5, top + block.HeaderHeight), QPointF(x - 0.5, y));
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(DocStyle::Frame(), 1.0));
    // After the loop, y is the last row's bottom, or the header's bottom when there are no rows,
    // so the outline encloses the whole table.
    painter.drawRoundedRect(QRectF(left + 0.5, top + 0.5, width - 1.0, y - top - 1.0), 4, 4);
    painter.restore();
}
