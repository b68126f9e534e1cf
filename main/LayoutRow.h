#pragma once
// One control of the main window's layout, as a row of a data table.
//
// The main window is built from tables of these rows. A row names its
// control, its parent, its place and the settings that the control starts
// with; `TfmMain::BuildRows` creates the widgets in table order, so a parent
// row always comes before its children.
//
// Rows of a block (a group of controls that several pages share) carry '#'
// in their names where the page's channel suffix goes ("isGain#" becomes
// "isGainOut2"), and "@" as the parent of the block's outer controls, which
// the placement replaces by the page's group and shifts by its origin.

#include "link/ParamRangesTypes.h"

#include <QString>

#include <climits>

enum class ControlKind {
    Group,       // framed group box (rzg...)
    Label,       // plain text (lb..., l...)
    Header,      // caption bar above a block (rzsEq...)
    ValueBox,    // read-only value text (cvd...)
    Edit,        // typed entry (ed...)
    Slider,      // track bar (is...)
    UpDown,      // up-down arrows (ud...)
    Button,      // push button drawn as a bitmap button (b..., rzs...)
    Toggle,      // bitmap button that stays down (rzb...)
    Combo,       // drop-down list (rzc...)
    Led,         // activity lamp (ilr...)
    ResetButton, // push button of the curve bar (vrbEqReset...)
    PowerButton, // two-state switch of the curve bar (vrbEqShowAll...)
    Picture,     // decoration drawn by our code (im..., s...)
    BandTable,   // equaliser band table (peq...)
    Plot,        // frequency response plot (fft...)
};

namespace LayoutFlag {
enum : unsigned {
    Hidden = 1u << 0,     // created invisible
    Horizontal = 1u << 1, // sliders: horizontal, else vertical
    Down = 1u << 2,       // toggles: down in the layout
    AllowAllUp = 1u << 3, // toggles: a click flips the state
    Center = 1u << 4,     // labels and value boxes: centred text
    Bold = 1u << 5,       // labels: bold title
    Small = 1u << 6,      // labels: the small font
    Big = 1u << 7,        // labels and value boxes: large digits
    Dark = 1u << 8,       // groups: the dark panel of the response plots
    BlackText = 1u << 9   // value boxes: black text, as a drag's end leaves it
};
}

// What a slider or up-down shows, made from its row: the scale between its
// position and the value its field stores, and the text of a position. The
// refresh, the edits, the files and the screen reader's texts all convert
// through it, so that no handler does its own arithmetic.
struct ControlValue {
    using TextOf = QString (*)(int position);

    ParamRanges::Scale scale{};
    TextOf text = nullptr;

    constexpr int Position(int value) const { return scale.Position(value); }
    constexpr int Value(int position) const { return scale.Value(position); }
    // The text shown at a position; a plain number where the row gives none.
    QString Text(int position) const { return text != nullptr ? text(position) : QString::number(position); }
};

struct LayoutRow {
    static constexpr int kChannelTag = INT_MIN; // the placement's tag

    ControlKind kind = ControlKind::Label;
    const char* name = "";
    const char* parent = "@";
    int left = 0, top = 0, width = 0, height = 0;
    int tag = kChannelTag;
    int min = 0, max = 0, position = 0, pageSize = 0;
    int groupIndex = 0;     // toggles: buttons of one group on one parent are exclusive
    int bands = 0;          // band tables: rows shown
    int topBottomSpace = 8; // band tables: top margin
    const char* text = "";  // layout caption or text; language captions come later
    unsigned flags = 0;
    bool shows = false;     // sliders and up-downs: `value` says what they show
    ControlValue value{};

    constexpr LayoutRow Tag(int t) const { LayoutRow r = *this; r.tag = t; return r; }
    constexpr LayoutRow Range(int lo, int hi, int pos) const
    {
        LayoutRow r = *this;
        r.min = lo;
        r.max = hi;
        r.position = pos;
        return r;
    }
    // A slider or up-down that shows a value of the scale's span (ParamRanges,
    // the one source of every range): its range is the span as the scale
    // places it, and `text` writes a position's text.
    constexpr LayoutRow Values(ParamRanges::Scale scale, int pos, ControlValue::TextOf text = nullptr) const
    {
        LayoutRow r = Range(scale.LowestPosition(), scale.HighestPosition(), pos);
        r.shows = true;
        r.value = {scale, text};
        return r;
    }
    constexpr LayoutRow Page(int p) const { LayoutRow r = *this; r.pageSize = p; return r; }
    constexpr LayoutRow GroupIndex(int g) const { LayoutRow r = *this; r.groupIndex = g; return r; }
    constexpr LayoutRow Bands(int n, int space) const
    {
        LayoutRow r = *this;
        r.bands = n;
        r.topBottomSpace = space;
        return r;
    }
    constexpr LayoutRow Text(const char* t) const { LayoutRow r = *this; r.text = t; return r; }
    constexpr LayoutRow Flags(unsigned f) const { LayoutRow r = *this; r.flags |= f; return r; }
};

constexpr LayoutRow Row(ControlKind kind, const char* name, const char* parent, int left, int top, int width,
                        int height)
{
    LayoutRow r;
    r.kind = kind;
    r.name = name;
    r.parent = parent;
    r.left = left;
    r.top = top;
    r.width = width;
    r.height = height;
    return r;
}
