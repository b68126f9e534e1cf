#pragma once
// Byte strings for the framing tests.

#include "link/BSTM.h"

#include <initializer_list>

// The parts one after the other.
inline BSTM Join(std::initializer_list<BSTM> parts)
{
    BSTM all;
    for (const BSTM& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}
