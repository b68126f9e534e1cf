#pragma once

// Ideas every control of the editor shares: an integer Tag that family
// handlers read to learn the channel or band, lookup of a control by its
// object name, colours written as 0x00BBGGRR values, and the shapes of the
// event callbacks. Events are std::function members named after the event
// (OnChange, OnClick, ...); the first argument is always the control that
// raised it, so one handler can serve a whole family of controls.

#include <QColor>
#include <QObject>
#include <QString>
#include <Qt>
#include <cstdint>
#include <functional>

using NotifyEvent = std::function<void(QObject* Sender)>;
// Key may be set to 0 by the handler to swallow the key.
using KeyEvent = std::function<void(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)>;
using MouseEvent =
    std::function<void(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>;
using MouseMoveEvent = std::function<void(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y)>;
// Setting Handled to true keeps the control from acting on the wheel turn.
using MouseWheelEvent = std::function<void(QObject* Sender, int WheelDelta, bool& Handled)>;

// The Tag lives in a dynamic property, so every QObject (our controls, plain
// Qt widgets, timers) can carry one. An object without a Tag reads 0.
void SetTag(QObject* object, int tag);
int GetTag(const QObject* object);

// Finds the descendant of root named name that is of class T; nullptr when no
// such object exists or the object of that name is of another class.
template <class T>
T* FindComponent(const QObject* root, const QString& name)
{
    if (root == nullptr || name.isEmpty()) {
        return nullptr;
    }
    return root->findChild<T*>(name, Qt::FindChildrenRecursively);
}

// A colour given as 0x00BBGGRR.
QColor ColorFromTColor(uint32_t bgr);
uint32_t TColorFromColor(const QColor& color);
