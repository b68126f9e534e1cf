/*
 * Builds one frame at a time in FFrame. Leading bytes that are not the two start markers are
 * dropped, and the frame is returned once its size equals its length byte plus FL::Overhead.
 */
#include "link/ReplyFramer.h"

#include "link/FrameLayout.h"

#include <utility>

std::optional<BSTM> ReplyFramer::Feed(uint8_t byte)
{
    namespace FL = FrameLayout;
    if (FFrame.empty() && byte != FL::Dle)
        return std::nullopt;
    if (FFrame.size() == 1 && byte != FL::Stx)
        return std::nullopt;
    FFrame.push_back(byte);
    if (FFrame.size() <= FL::LengthOffset)
        return std::nullopt;
    // The length byte holds at most 255, so a frame never outgrows 263 bytes.
    if (FFrame.size() != std::size_t{FFrame[FL::LengthOffset]} + FL::Overhead)
        return std::nullopt;
    std::optional<BSTM> done(std::move(FFrame));
    // A moved-from vector is left valid but unspecified, so clearing it makes sure the next frame
    // starts empty.
    FFrame.clear();
    return done;
}
