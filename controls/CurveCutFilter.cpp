/*
 * Writes a cut filter's design into a plot. The slope type picks a design row, and the row picks
 * up to five first- or second-order sections from the coefficient tables. Each section is written
 * to its slot at the cut frequency, and their responses are summed into the filter's total slot.
 * Rows 0 and 1 write only the total slot and sum nothing.
 */
#include "controls/CurveCutFilter.h"

#include "controls/Plot.h"

namespace {

constexpr double SectionQ = 0.05;
constexpr double FlatFrequency = 1000.0;

struct SectionTypes {
    int first;     // first order, c1
    int second;    // second order, c1
    int secondC2;  // second order, c1 and c2
};

constexpr SectionTypes HighPassTypes{DesignHighPass1, DesignHighPass2, DesignHighPass2C2};
constexpr SectionTypes LowPassTypes{DesignLowPass1, DesignLowPass2, DesignLowPass2C2};

// One section as the design chain lays it down.
struct Section {
    int type = DesignFlat;
    float c1 = 0;
    float c2 = 0;
    bool working() const { return type != DesignFlat; }
};

}  // namespace

int CutDesignRow(int slopeType) {
    // Only the low byte selects the row; for example, 0x0103 gives type 3, which is design row 2.
    const int low = slopeType & 0xFF;
    if (low >= CutSlopeTypeCount) return 0;
    return SlopeDesignRows[static_cast<std::size_t>(low)];
}

bool CalcHpLpCurve(Plot& plot, bool highPass, int slopeType, double frequencyHz, int firstSlot) {
    const int totalSlot = highPass ? firstSlot : firstSlot + 1;
    const int firstSection = firstSlot + 3;
    // The five section slots that follow firstSlot + 3 must lie inside the plot, otherwise nothing
    // is written.
    if (firstSlot < 0 || firstSection + CutSectionCount > Plot::Count) return false;

    const SectionTypes types = highPass ? HighPassTypes : LowPassTypes;
    const int row = CutDesignRow(slopeType);

    auto setTotal = [&](const Section& s) {
        plot.SetSectionParameter(totalSlot, 0, frequencyHz, SectionQ, s.type, s.c1, s.c2);
    };
    auto setSection = [&](int k, const Section& s) {
        if (s.working()) {
            plot.SetSectionParameter(firstSection + k, 0, frequencyHz, SectionQ, s.type, s.c1, s.c2);
        } else {
            // An unused slot is written as a flat section at FlatFrequency with zero coefficients.
            plot.SetSectionParameter(firstSection + k, 0, FlatFrequency, SectionQ, DesignFlat, 0, 0);
        }
    };

    if (row == 0) {
        setTotal(Section{});
    } else if (row == 1) {
        setTotal(Section{types.first, 1, 0});
    } else {
        // Sections in slot order; the number written decides which slots a
        // design leaves alone (Linkwitz-Riley keeps the last one).
        std::array<Section, CutSectionCount> sections{};
        int written = CutSectionCount;
        if (row >= 2 && row <= 4) {
            // For example, row 4 (fourth-order Butterworth) fills slots 1 and 2 with second-order
            // sections of c1 0.7654 and 1.8478, and leaves the other slots flat.
            const auto& e = ButterworthCoefs[static_cast<std::size_t>(row)];
            if (e[0] == 1) sections[0] = {types.first, 1, 0};
            for (std::size_t k = 1; k < CutSectionCount; ++k) {
                if (e[k] != 0) sections[k] = {types.second, e[k], 0};
            }
        } else if (row >= 9 && row <= 12) {
            const auto& p = BesselCoefs[static_cast<std::size_t>(row - 8)];
            if (p[0].c1 != 0) sections[0] = {types.first, p[0].c1, 0};
            for (std::size_t k = 1; k < CutSectionCount; ++k) {
                if (p[k].c1 != 0) sections[k] = {types.secondC2, p[k].c1, p[k].c2};
            }
        } else {
            // Any other row is Linkwitz-Riley: row 17 uses two first-order sections, and every
            // other row uses two second-order ones with c1 1.4142.
            const Section lr = row == 17 ? Section{types.first, 1, 0}
                                         : Section{types.second, ButterworthCoefs[2][1], 0};
            sections[0] = sections[1] = lr;
            written = CutSectionCount - 1;
        }
        Section highest{};
        for (int k = 0; k < written; ++k) {
            const Section& s = sections[static_cast<std::size_t>(k)];
            setSection(k, s);
            if (s.working()) highest = s;
        }
        // The total slot takes the type and coefficients of the last working section in slot
        // order, while the sum spans all five section slots.
        setTotal(highest);
        plot.SumResponses(totalSlot, firstSection, CutSectionCount);
    }

    plot.DrawFilterBlock(totalSlot, 0, highPass ? BlockHighPass : BlockLowPass);
    return true;
}
