#pragma once

#include "dialogs/DocPicture.h"

#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <span>

// The infrared code table of the processor's remote control: the key code
// bytes, the 32-bit code each key sends, and the picture that shows the
// remote's keys as they sit on it beside the list of codes. The picture is
// the same in every language.
class IrCodePicture {
public:
    struct Key {
        const char* Name;
        uint8_t Code;
    };

    static constexpr QSize PictureSize{607, 586};
    static constexpr QSize ControlSize{623, 593};

    // Every key, in the order of the list.
    static std::span<const Key> Keys();
    // The bytes a key sends: 00, FF, the code, then FF minus the code.
    static std::array<uint8_t, 4> CodeBytes(uint8_t code);
    // The same as text: "00 FF 16 E9".
    static QString CodeText(uint8_t code);

    static DocPicture::Figure Figure();
};
