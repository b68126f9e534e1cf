/*
 * Posts fn to the context's event loop without waiting, and nothing reports whether it ran.
 */
#include "platform/QueuedCall.h"

#include <QMetaObject>
#include <QObject>

void QueuedCall::Post(QObject* context, std::function<void()> fn)
{
    QMetaObject::invokeMethod(context, std::move(fn), Qt::QueuedConnection);
}
