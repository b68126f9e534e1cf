/*
 * Keeps the Tag in a dynamic property and converts colours to and from 0x00BBGGRR. For example,
 * 0x000080FF gives red 255, green 128, blue 0.
 */
#include "widgets/Component.h"

#include <QVariant>

namespace {
constexpr const char* TagProperty = "Tag";
}

void SetTag(QObject* object, int tag)
{
    if (object != nullptr) {
        object->setProperty(TagProperty, tag);
    }
}

int GetTag(const QObject* object)
{
    if (object == nullptr) {
        return 0;
    }
    const QVariant v = object->property(TagProperty);
    return v.isValid() ? v.toInt() : 0;
}

QColor ColorFromTColor(uint32_t bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

uint32_t TColorFromColor(const QColor& color)
{
    // The alpha channel is dropped, and the top byte is always zero.
    return uint32_t(color.red()) | (uint32_t(color.green()) << 8) | (uint32_t(color.blue()) << 16);
}
