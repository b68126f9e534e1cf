/*
 * Builds the five effect templates at compile time. MakeTemplate writes the Out5 bands, the values
 * all templates share and one row of Diffs into a zero-filled buffer shaped like the whole record,
 * then copies out the TemplateSize bytes starting at TemplateFirst.
 */
#include "link/EffectTemplates.h"

#include "link/RecordBytes.h"

namespace {

using namespace ParamLayout;
using Template = std::array<uint8_t, TemplateSize>;

// What sets the templates apart; the rest is shared by all five.
struct TemplateDiff {
    uint8_t echoMode;
    uint16_t echoDelay;
    uint8_t echoRepeat;
    uint8_t echoLevel;
    uint8_t echoDouble;
    uint8_t echoPolarity;
    uint8_t rvbLevel;
};

// Row 0 holds the factory record's echo and reverb values (delay 182, repeat 60, level 80, double
// 20, reverb level 20).
constexpr TemplateDiff Diffs[EffectTemplateCount] = {
    {0, 182, 60, 80, 20, 0, 20},
    {1, 198, 52, 55, 10, 0, 20},
    {0, 210, 55, 55, 10, 0, 15},
    {0, 190, 50, 55, 10, 1, 20},
    {0, 180, 43, 38, 10, 1, 38},
};

struct Band {
    uint8_t gain;
    uint16_t freq;
    uint8_t q;
    uint8_t type;
};
// The factory Out5 bands from DefaultParams, band 1 at gain 27.
constexpr Band Out5Bands[5] = {
    {24, 44, 10, 3}, {27, 101, 6, 0}, {24, 170, 0, 0}, {24, 213, 10, 0}, {24, 269, 10, 4},
};

// Writes the template into a buffer laid out as the whole record, so that
// the record's own offsets apply.
constexpr Template MakeTemplate(const TemplateDiff& d)
{
    // Bytes of the slice that no line below writes stay zero in every template.
    std::array<uint8_t, RecordSize> r{};
    for (int b = 0; b < 5; ++b) {
        const Band& band = Out5Bands[b];
        RecordBytes::PutBand(r, Out5Eq + PeqBandSize * b, band.gain, band.freq, band.q, band.type);
    }
    r[EffectLevel] = 50;
    r[Out5Limit] = 100;
    r[EchoMode] = d.echoMode;
    RecordBytes::Put32(r, EchoDelay, d.echoDelay);
    r[EchoRepeat] = d.echoRepeat;
    RecordBytes::Put32(r, EchoDelay2, 189);
    r[EchoRepeat2] = 56;
    r[EchoLevel] = d.echoLevel;
    r[EchoDouble] = d.echoDouble;
    r[EchoPolarity] = d.echoPolarity;
    r[RvbPreDelay] = 140;
    r[RvbTime] = 93;
    r[RvbLevel] = d.rvbLevel;
    r[RvbExciter] = 30;
    r[RvbPolarity] = 0;
    RecordBytes::Put32(r, RvbHighCut, 278);
    RecordBytes::Put32(r, RvbLowCut, 110);

    Template t{};
    // Only this slice is kept, so a write outside it has no effect on the template.
    for (std::size_t i = 0; i < TemplateSize; ++i)
        t[i] = r[TemplateFirst + i];
    return t;
}

} // namespace

constinit const std::array<Template, EffectTemplateCount> EffectTemplates = {
    MakeTemplate(Diffs[0]), MakeTemplate(Diffs[1]), MakeTemplate(Diffs[2]),
    MakeTemplate(Diffs[3]), MakeTemplate(Diffs[4]),
};
