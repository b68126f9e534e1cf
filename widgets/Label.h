#pragma once

#include "widgets/Component.h"

#include <QLabel>

// A text label. As in the window layouts, "&&" in a caption shows as one
// ampersand and a single '&' (an accelerator mark) is not shown.
class Label : public QLabel {
public:
    explicit Label(QWidget* parent = nullptr);
    Label(const QString& caption, QWidget* parent);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);
    void SetFontColor(const QColor& color);
    void SetColor(const QColor& background);

    NotifyEvent OnClick;

    // The text shown for a caption.
    static QString ShownText(const QString& caption);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_caption;
};
