#pragma once
// Request frames for the send-queue tests, with and without a port: edits
// of the same and of other channels, bands and selectors.

#include "link/CM_QVT.h"

namespace QueueFrames {

inline BSTM F(const LCmd& cmd)
{
    return LCmd::BuildFrame(cmd, true);
}

inline TPeqBand Band(uint8_t gain)
{
    TPeqBand b;
    b.gainIndex = gain;
    b.freqIndex = 170;
    b.qIndex = 20;
    return b;
}

inline const BSTM gain00a = F(CM_QVT_GAIN(1, 0, 0, 10));
inline const BSTM gain00b = F(CM_QVT_GAIN(1, 0, 0, 11));
inline const BSTM gain00c = F(CM_QVT_GAIN(1, 0, 0, 12));
inline const BSTM gain01 = F(CM_QVT_GAIN(1, 0, 1, 20));
inline const BSTM mute00 = F(CM_QVT_MUTE(1, 0, 0, 1));
inline const BSTM xover0a = F(CM_QVT_BBE_XOVER(1, 24, 100, 5, 0));
inline const BSTM xover0b = F(CM_QVT_BBE_XOVER(1, 26, 100, 5, 0));
inline const BSTM xover1 = F(CM_QVT_BBE_XOVER(1, 24, 200, 2, 1));
inline const BSTM peq3a = F(CM_QVT_PEQ(1, 0, 0, 3, Band(20), 0));
inline const BSTM peq3b = F(CM_QVT_PEQ(1, 0, 0, 3, Band(30), 0));
inline const BSTM peq4 = F(CM_QVT_PEQ(1, 0, 0, 4, Band(30), 0));
inline const BSTM polarity0 = F(CM_QVT_POLARITY(1, 0, 1));
inline const BSTM polarity3 = F(CM_QVT_POLARITY(1, 3, 1));
inline const BSTM reverbA = F(CM_QVT_RVB(1, 10));
inline const BSTM reverbB = F(CM_QVT_RVB(1, 20));

} // namespace QueueFrames
