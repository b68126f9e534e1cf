#pragma once
// Where one block of layout rows goes: which page group holds it, at which
// origin, with which channel suffix and Tag.

#include <span>

#include "main/LayoutRow.h"

struct LayoutPlacement {
    std::span<const LayoutRow> rows;
    const char* suffix = "";  // replaces '#' in the rows' names
    int tag = 0;              // the Tag of rows that take the channel's
    const char* parent = "";  // replaces "@" as the parent
    int left = 0, top = 0;    // origin of the rows whose parent is "@"
};
