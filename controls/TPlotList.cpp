#include "controls/TPlotList.h"

bool TPlotList::AddOrReplace(const double* x, const double* y, int count, int id, TColor colour,
                             TMyPlotStyle style)
{
    if (TPlotListMember* m = Find(id)) {
        m->X.assign(x, x + count);
        m->Y.assign(y, y + count);
        m->NumPoints = count;
        return true;
    }
    auto m = std::make_unique<TPlotListMember>();
    m->X.assign(x, x + count);
    m->Y.assign(y, y + count);
    m->Color = colour;
    m->Style = style;
    m->NumPoints = count;
    m->Id = id;
    m->Next = std::move(Head);
    Head = std::move(m);
    return false;
}

TPlotListMember* TPlotList::Find(int id) const
{
    for (TPlotListMember* m = Head.get(); m; m = m->Next.get())
        if (m->Id == id)
            return m;
    return nullptr;
}

void TPlotList::Clear()
{
    // Unlinks one member at a time so that a long list is not freed by a
    // chain of nested destructors.
    while (Head)
        Head = std::move(Head->Next);
}
