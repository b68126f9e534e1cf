#pragma once

#include "widgets/Component.h"

#include <QAbstractButton>

// A push button drawn by our own code that can also stay down.
// - GroupIndex 0: a plain push button; it never stays down.
// - GroupIndex > 0 with AllowAllUp: each click flips the down state; the
//   button is independent of its neighbours.
// - GroupIndex > 0 without AllowAllUp: a radio button; a click presses it and
//   releases the buttons of the same GroupIndex that share its parent; a
//   click on the button that is down leaves it down.
// SetDown from code follows the same group rule but raises no OnClick.
// A user click, or Click() from code, changes the state first and then raises
// OnClick. A mouse press raises OnMouseDown, its release OnMouseUp and then,
// when released over the button, OnClick. With the focus, Space and Enter
// press it as a click does.
// A button that can stay down (GroupIndex > 0), or whose face shows a state
// its owner keeps (SetShownOn), is checkable for assistive technology and
// reports itself checked while down or on; a page tab reports itself
// selected while its page is in front. Each change is announced.
// The buttons of a radio group (page tabs aside) are one Tab stop, the one
// that is down (the first while none is): the arrow keys move within the
// group, each pressing the button it comes to, as in any group of radio
// buttons.
// The face gives way to the caption's colour: where the caption would not
// read on it, the face turns darker or lighter until it does.
class BitmapButton : public QAbstractButton {
public:
    explicit BitmapButton(QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    bool Down() const { return m_down; }
    void SetDown(bool down);
    int GroupIndex() const { return m_groupIndex; }
    void SetGroupIndex(int index)
    {
        m_groupIndex = index;
        UpdateGroupTabStop();
    }
    bool AllowAllUp() const { return m_allowAllUp; }
    void SetAllowAllUp(bool allow)
    {
        m_allowAllUp = allow;
        UpdateGroupTabStop();
    }
    // A button of a radio group: GroupIndex > 0 without AllowAllUp.
    bool IsRadio() const { return m_groupIndex > 0 && !m_allowAllUp; }
    // A radio button that shares one Tab stop with its group and moves by
    // the arrow keys; page tabs are each a stop of their own, and the keys
    // that switch pages are the window's (Ctrl+Page Down, ...).
    bool SharesTabStop() const { return IsRadio() && !m_pageTab; }
    // The radio group's buttons in reading order, this one among them.
    std::vector<BitmapButton*> RadioGroup() const;
    // A button that may stay down, as GroupIndex gives.
    bool StaysDown() const { return m_groupIndex > 0; }
    // A push button whose face shows an on/off state that its owner keeps
    // (a band's bypass): from the first call on, assistive technology hears
    // it as a switch, on as given here.
    void SetShownOn(bool on);
    // A switch to assistive technology: it stays down, or shows a state.
    bool IsSwitch() const { return StaysDown() || m_showsOnOff; }
    // Whether that switch is on: down, or the state shown.
    bool SwitchedOn() const { return StaysDown() ? m_down : m_shownOn; }
    // The button brings a page to the front (the top bar's page buttons).
    bool PageTab() const { return m_pageTab; }
    void SetPageTab(bool tab)
    {
        m_pageTab = tab;
        UpdateGroupTabStop();
    }
    void SetColor(const QColor& face);
    void SetDownColor(const QColor& face);
    void SetFontColor(const QColor& color);
    QColor FontColor() const { return m_fontColor; }

    // Does what a user click does: the state change, then OnClick.
    void Click();

    NotifyEvent OnClick;
    MouseEvent OnMouseDown;
    MouseEvent OnMouseUp;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Called after every change of the down state.
    virtual void DownChanged() {}

private:
    // Gives the group's Tab stop to the button that is down, or the first.
    void UpdateGroupTabStop();
    // Presses the group's button `step` places on from this one and gives
    // it the focus.
    void MoveInGroup(int step);
    struct Look {
        QColor text;
        QColor face;   // the state's face, which the frame is drawn from
        QColor top;    // the face's shade at the top edge
        QColor bottom; // and at the bottom edge
    };
    Look LookOf(bool down, bool pressed, bool hover, bool enabled) const;
    void ApplyDown(bool down);

    bool m_down = false;
    int m_groupIndex = 0;
    bool m_allowAllUp = false;
    bool m_pageTab = false;
    bool m_showsOnOff = false;
    bool m_shownOn = false;
    QColor m_face;
    QColor m_downFace;
    QColor m_fontColor;
};
