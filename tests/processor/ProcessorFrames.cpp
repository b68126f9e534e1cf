/*
 * Builds request and reply frames from the layout, checks a delivered request against it, and
 * reads out the request's code and payload. RequestFramer cuts a byte stream into frames, one Feed
 * call per byte, and keeps the bytes outside any frame until TakeStray hands them over. CodeOf and
 * PayloadOf index the frame without checks, so each frame should pass RequestFault first.
 */
#include "ProcessorFrames.h"

#include <algorithm>
#include <cstdio>

namespace ProcessorFrames {

namespace {

uint8_t Checksum(std::span<const uint8_t> bytes)
{
    uint8_t sum = 0;
    for (uint8_t b : bytes)
        sum ^= b;
    return sum;
}

Bytes Frame(uint8_t at2, uint8_t at3, uint8_t code, std::span<const uint8_t> payload)
{
    // A 2-byte payload gives 11 bytes: length byte 3, the end marker at 8 and 9, and the checksum
    // at 10.
    Bytes f(payload.size() + kUncounted + 1);
    f[0] = kMarker;
    f[1] = kStart;
    f[2] = at2;
    f[3] = at3;
    f[kLengthAt] = static_cast<uint8_t>(payload.size() + 1);
    f[kCodeAt] = code;
    std::copy(payload.begin(), payload.end(), f.begin() + kPayloadAt);
    f[f.size() - 3] = kMarker;
    f[f.size() - 2] = kEnd;
    f.back() = Checksum(std::span<const uint8_t>(f).first(f.size() - 1));
    return f;
}

} // namespace

Bytes Request(uint8_t address, uint8_t code, std::span<const uint8_t> payload)
{
    return Frame(0x00, address, code, payload);
}

Bytes Reply(uint8_t address, uint8_t code, std::span<const uint8_t> payload)
{
    return Frame(address, 0x00, code, payload);
}

std::string RequestFault(std::span<const uint8_t> frame)
{
    const std::size_t n = frame.size();
    // Returns at the first fault; checking the size first keeps bytes 0 to 4 in range for the
    // tests after it.
    if (n < kUncounted || frame[0] != kMarker || frame[1] != kStart)
        return "no start marker 10 02";
    if (n != std::size_t{frame[kLengthAt]} + kUncounted)
        return "length byte " + std::to_string(frame[kLengthAt]) + " for a frame of " + std::to_string(n) + " bytes";
    if (frame[kLengthAt] == 0)
        return "length byte 0 leaves no room for the code";
    if (frame[n - 3] != kMarker || frame[n - 2] != kEnd)
        return "no end marker 10 03 where the length byte puts it";
    if (frame[2] != 0x00)
        return "byte 2 of a request is not 00";
    const uint8_t sum = Checksum(frame.first(n - 1));
    if (frame[n - 1] != sum) {
        char text[64];
        std::snprintf(text, sizeof text, "checksum %02X where the bytes give %02X", frame[n - 1], sum);
        return text;
    }
    return {};
}

uint8_t CodeOf(std::span<const uint8_t> frame)
{
    return frame[kCodeAt];
}

std::span<const uint8_t> PayloadOf(std::span<const uint8_t> frame)
{
    return frame.subspan(kPayloadAt, frame.size() - kPayloadAt - 3);
}

std::optional<Bytes> RequestFramer::Feed(uint8_t byte)
{
    // An empty FFrame is waiting for a 10; one byte means 10 was seen and 02 is expected; after
    // that it collects until its size is the length plus 8.
    if (FFrame.empty()) {
        if (byte == kMarker)
            FFrame.push_back(byte);
        else
            FStray.push_back(byte);
        return std::nullopt;
    }
    if (FFrame.size() == 1 && byte != kStart) {
        // The 10 before was no start marker; this byte may begin one.
        FStray.push_back(kMarker);
        // A second 10 stays as the one byte of FFrame, the new candidate start.
        if (byte != kMarker) {
            FStray.push_back(byte);
            FFrame.clear();
        }
        return std::nullopt;
    }
    FFrame.push_back(byte);
    // Nothing is escaped, so a 10 03 inside the payload does not end the frame; a length byte of 0
    // completes at 8 bytes and is left to RequestFault.
    if (FFrame.size() <= kLengthAt || FFrame.size() != std::size_t{FFrame[kLengthAt]} + kUncounted)
        return std::nullopt;
    std::optional<Bytes> done(std::move(FFrame));
    // A moved-from vector's contents are unspecified, so it is cleared for the empty test at the
    // next Feed.
    FFrame.clear();
    return done;
}

Bytes RequestFramer::TakeStray()
{
    Bytes stray;
    stray.swap(FStray);
    return stray;
}

std::string Hex(std::span<const uint8_t> bytes)
{
    std::string text;
    for (uint8_t b : bytes) {
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02X", b);
        if (!text.empty())
            text += ' ';
        text += pair;
    }
    return text;
}

} // namespace ProcessorFrames
