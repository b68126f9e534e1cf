#pragma once
// The plots of one response plot control, newest first. Each plot is a copy
// of its caller's points under the caller's id.

#include "controls/FFTDrawTypes.h"

#include <memory>
#include <vector>

struct TPlotListMember {
    std::vector<double> X;
    std::vector<double> Y;
    TColor Color = 0;
    TMyPlotStyle Style = mpsLine;
    int NumPoints = 0;
    int Id = 0;
    std::unique_ptr<TPlotListMember> Next;
};

class TPlotList {
public:
    TPlotList() = default;
    TPlotList(const TPlotList&) = delete;
    TPlotList& operator=(const TPlotList&) = delete;
    ~TPlotList() { Clear(); }

    // Replaces the points of plot `id` and returns true; a new id is added at
    // the head with its colour and style and gives false. A replaced plot
    // keeps its colour and style.
    bool AddOrReplace(const double* x, const double* y, int count, int id, TColor colour,
                      TMyPlotStyle style);
    TPlotListMember* Find(int id) const;
    void Clear();

    std::unique_ptr<TPlotListMember> Head;
};
