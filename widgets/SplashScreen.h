#pragma once

#include "widgets/Component.h"

#include <QWidget>

class ProgressBar;

// The start-up window: borderless, on top of the others, centred on the
// screen, with the program's name, its version, a progress bar and a status
// line. It closes when told to; closing it raises OnClose.
class SplashScreen : public QWidget {
public:
    explicit SplashScreen(QWidget* parent = nullptr);

    void SetTitle(const QString& title);
    void SetVersion(const QString& version);
    void SetStatusText(const QString& text);
    ProgressBar* Progress() const { return m_progress; }

    void ShowSplash();
    void CloseSplash();
    bool Showing() const { return m_showing; }

    NotifyEvent OnClose;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_title;
    QString m_version;
    QString m_status;
    ProgressBar* m_progress;
    bool m_showing = false;
};
