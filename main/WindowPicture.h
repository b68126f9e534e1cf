#pragma once
// A decoration of the main window, drawn by our own code: the header strip
// behind the top bar, and the four pieces of the dark panel behind the
// response plots.

#include <QWidget>

class WindowPicture : public QWidget {
public:
    enum Kind { HeadStrip, PanelBase };

    WindowPicture(Kind kind, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind FKind;
};
