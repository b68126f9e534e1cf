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
    // Sets the caption of a live status line without having it spoken yet:
    // the caller announces it (Announce) once the user can hear it, when
    // the window that holds it is in front again.
    void SetCaptionQuietly(const QString& caption);
    void SetFontColor(const QColor& color);
    void SetColor(const QColor& background);
    // A status line that a screen reader speaks when it is shown and each
    // time its text changes (a notification to assistive technology), as a
    // sighted user sees it change.
    void SetLiveStatus(bool live) { m_liveStatus = live; }
    bool LiveStatus() const { return m_liveStatus; }
    // Has a screen reader speak the live status line now, as when the
    // window it is in has come to the front. An empty line says nothing.
    void Announce();

    NotifyEvent OnClick;

    // The text shown for a caption.
    static QString ShownText(const QString& caption);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_caption;
    bool m_liveStatus = false;
};
