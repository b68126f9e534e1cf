// The events of the window's controls and the handlers that serve them, as
// the layout binds them: one handler per family of controls.

#include "main/FMain.h"
#include "main/WindowControls.h"

void TfmMain::BindHandlers()
{
    for (const char* name : {"rzbMenuGain", "rzbMenuInA", "rzbMenuInB", "rzbMenuOut1", "rzbMenuOut2", "rzbMenuOut3",
                             "rzbMenuOut4", "rzbMenuOut5"}) {
        if (auto* b = FindComponent<BitmapButton>(QString::fromLatin1(name))) {
            b->OnClick = [this](QObject* s) { rzbMenuInAClick(s); };
        }
    }
    if (auto* b = FindComponent<BitmapButton>(QStringLiteral("bStore"))) {
        b->OnClick = [this](QObject* s) { bStoreClick(s); };
    }
    if (auto* b = FindComponent<BitmapButton>(QStringLiteral("bRecall"))) {
        b->OnClick = [this](QObject* s) { bRecallClick(s); };
    }
    BindChannelPageHandlers();
}
