#pragma once

#include "widgets/Component.h"

#include <QWidget>

// A framed panel with an optional caption in its top edge. Children are
// placed by absolute geometry, as in the window layouts; the caption band is
// CaptionHeight() pixels high. Subclasses that draw more call
// GroupBox::paintEvent first.
class GroupBox : public QWidget {
public:
    explicit GroupBox(QWidget* parent = nullptr);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);
    QColor Color() const { return m_color; }
    void SetColor(const QColor& background);
    void SetFontColor(const QColor& color);
    QColor FontColor() const { return m_fontColor; }
    void SetFrameVisible(bool visible);
    int CaptionHeight() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_caption;
    QColor m_color;
    QColor m_fontColor;
    QColor m_frameColor;
    bool m_frameVisible = true;
};
