/*
 * Builds the payload of each processor command: every constructor passes the address and its fixed
 * code to LCmd, then appends its fields one at a time with Append, Append16 or AppendBytes, so the
 * order of those calls is the byte order on the wire. The two password commands share
 * PasswordBytes, which always yields a 4-byte field. Constructors that copy from a caller's
 * pointer read only as many bytes as their count or fixed size says.
 */
#include "link/CM_QVT.h"

#include <array>

namespace {

// The password field is always this many bytes on the wire, whatever the string's length.
constexpr std::size_t kPasswordSize = 4;
// Copied as a block from the caller's buffer, so `name` must point to at least 14 readable bytes.
constexpr std::size_t kPresetNameBytes = 14;

// The password's characters up to its first zero, then zeros: a password
// string shorter than 4 characters is never read past its end.
std::array<uint8_t, kPasswordSize> PasswordBytes(const char* password)
{
    // Zero-filled first, so positions past the string stay zero: "ab" gives 'a', 'b', 0, 0, and a
    // null password gives four zeros.
    std::array<uint8_t, kPasswordSize> bytes{};
    for (std::size_t i = 0; password != nullptr && i < kPasswordSize && password[i] != '\0'; ++i)
        bytes[i] = static_cast<uint8_t>(password[i]);
    return bytes;
}

} // namespace

CM_QVT_CMD::CM_QVT_CMD(uint8_t address, uint8_t code) : LCmd(address, code) {}

CM_QVT_CMD::CM_QVT_CMD(uint8_t address, uint8_t code, uint8_t data) : LCmd(address, code)
{
    Append(data);
}

CM_QVT_MCU_RESET::CM_QVT_MCU_RESET(uint8_t address) : LCmd(address, QVT_MCU_RESET) {}

CM_QVT_READ_EEPROM::CM_QVT_READ_EEPROM(uint8_t address, int16_t eepromAddress, uint8_t count)
    : LCmd(address, QVT_READ_EEPROM)
{
    // The cast keeps the bit pattern: an address of -1 goes out as 0xFFFF.
    Append16(static_cast<uint16_t>(eepromAddress));
    Append(count);
}

CM_QVT_WRITE_EEPROM::CM_QVT_WRITE_EEPROM(uint8_t address, int16_t eepromAddress, uint8_t count,
                                         const uint8_t* data)
    : LCmd(address, QVT_WRITE_EEPROM)
{
    Append16(static_cast<uint16_t>(eepromAddress));
    Append(count);
    // The count byte is sent as given, but data follows only when it is positive as a signed byte:
    // a count of 5 copies five bytes from `data`, while 200 reads as -56 and copies none.
    const int signedCount = static_cast<int8_t>(count);
    if (signedCount > 0)
        AppendBytes(data, static_cast<std::size_t>(signedCount));
}

CM_QVT_DOWNLOAD::CM_QVT_DOWNLOAD(uint8_t address, uint8_t presetIndex, uint8_t block, int length,
                                 const uint8_t* data)
    : LCmd(address, QVT_DOWNLOAD)
{
    // The block goes before the preset index, the reverse of the constructor's argument order.
    Append(block);
    Append(presetIndex);
    // With no positive length `data` is not read, so it may then be null.
    if (length > 0)
        AppendBytes(data, static_cast<std::size_t>(length));
}

CM_QVT_PRESETNAME::CM_QVT_PRESETNAME(uint8_t address, const uint8_t* name) : LCmd(address, QVT_PRESETNAME)
{
    // Always exactly 14 bytes; a zero inside the name does not end the copy.
    AppendBytes(name, kPresetNameBytes);
}

CM_QVT_PASS_SUBMIT::CM_QVT_PASS_SUBMIT(uint8_t address, uint8_t selector, const char* password)
    : LCmd(address, QVT_PASS_SUBMIT)
{
    Append(selector);
    const auto bytes = PasswordBytes(password);
    AppendBytes(bytes.data(), bytes.size());
}

CM_QVT_SET_LOCK::CM_QVT_SET_LOCK(uint8_t address, const char* password) : LCmd(address, QVT_SET_LOCK)
{
    const auto bytes = PasswordBytes(password);
    AppendBytes(bytes.data(), bytes.size());
}

CM_QVT_COMP::CM_QVT_COMP(uint8_t address, uint8_t side, uint8_t channel, TCompBlock comp)
    : LCmd(address, QVT_COMP)
{
    Append(side);
    Append(channel);
    Append(comp.ratio);
    Append(comp.attack);
    Append16(comp.release);
    Append(comp.threshold);
}

CM_QVT_LOW_PASS::CM_QVT_LOW_PASS(uint8_t address, uint8_t side, uint8_t channel, int freqIndex,
                                 uint8_t slopeType)
    : LCmd(address, QVT_LOW_PASS)
{
    Append(side);
    Append(channel);
    Append16(static_cast<uint16_t>(freqIndex));
    Append(slopeType);
}

CM_QVT_HIGH_PASS::CM_QVT_HIGH_PASS(uint8_t address, uint8_t side, uint8_t channel, int freqIndex,
                                   uint8_t slopeType)
    : LCmd(address, QVT_HIGH_PASS)
{
    Append(side);
    Append(channel);
    Append16(static_cast<uint16_t>(freqIndex));
    Append(slopeType);
}

CM_QVT_PEQ::CM_QVT_PEQ(uint8_t address, uint8_t side, uint8_t channel, uint8_t band, TPeqBand peq,
                       uint8_t bypass)
    : LCmd(address, QVT_PEQ)
{
    Append(side);
    Append(channel);
    Append(band);
    Append(peq.gainIndex);
    Append16(peq.freqIndex);
    Append(peq.qIndex);
    Append(peq.type);
    Append(bypass);
}

CM_QVT_POLARITY::CM_QVT_POLARITY(uint8_t address, uint8_t index, uint8_t inverted)
    : LCmd(address, QVT_POLARITY)
{
    Append(index);
    // Any nonzero flag, for example 0x80, goes out as 1.
    Append(inverted != 0 ? 1 : 0);
}

CM_QVT_DELAY::CM_QVT_DELAY(uint8_t address, uint8_t side, uint8_t channel, uint8_t low, uint8_t high)
    : LCmd(address, QVT_DELAY)
{
    Append(side);
    Append(channel);
    Append(low);
    Append(high);
}

CM_QVT_ECHO::CM_QVT_ECHO(uint8_t address, TEchoBlock echo) : LCmd(address, QVT_ECHO)
{
    Append16(static_cast<uint16_t>(echo.delay));
    Append(echo.repeat);
    Append(echo.level);
    Append(echo.doubling);
}

CM_QVT_ECHO2::CM_QVT_ECHO2(uint8_t address, TEchoBlock echo) : LCmd(address, QVT_ECHO2)
{
    // Only the second-stage fields and the mode; CM_QVT_ECHO sends the first stage from the same
    // block.
    Append16(static_cast<uint16_t>(echo.delay2));
    Append(echo.repeat2);
    Append(echo.mode);
}

CM_QVT_BBE_XOVER::CM_QVT_BBE_XOVER(uint8_t address, uint8_t first, int freqIndex, uint8_t second,
                                   uint8_t selector)
    : LCmd(address, QVT_BBE_XOVER)
{
    // The selector comes last, after first (1 byte), frequency (2) and second (1), so it sits at
    // payload offset 4, where CommandTarget reads it.
    Append(first);
    Append16(static_cast<uint16_t>(freqIndex));
    Append(second);
    Append(selector);
}
