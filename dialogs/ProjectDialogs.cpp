/*
 * Builds the program's one table of dialogs. Each entry pairs the name of a global pointer with a
 * function that creates the dialog into that pointer and one that sets the pointer back to null
 * after the dialog is deleted. The store list, the recall list and the name dialog are all built
 * on the same object returned by ProjectPresetChoice(), so a choice made in a list reaches the
 * name dialog through it. The help documents and the block diagram are given a text lookup bound
 * to the host rather than the host itself. ProjectDialogs() hands the table out unchanged, in
 * declaration order.
 */
#include "dialogs/ProjectDialogs.h"

#include "dialogs/DialogHost.h"
#include "dialogs/FAbout.h"
#include "dialogs/FBbe.h"
#include "dialogs/FBbeInformation.h"
#include "dialogs/FBlock.h"
#include "dialogs/FComp.h"
#include "dialogs/FExciter.h"
#include "dialogs/FExit.h"
#include "dialogs/FFactory.h"
#include "dialogs/FInformation.h"
#include "dialogs/FIrCodeDoc.h"
#include "dialogs/FLinkDoc.h"
#include "dialogs/FLinkDocEnglish.h"
#include "dialogs/FLockPassWord.h"
#include "dialogs/FLockSetup.h"
#include "dialogs/FMemo.h"
#include "dialogs/FNetWorkScan.h"
#include "dialogs/FPeqRst.h"
#include "dialogs/FProcess.h"
#include "dialogs/FRecallPreset.h"
#include "dialogs/FRs232CodeDoc.h"
#include "dialogs/FRs232CodeDocEnglish.h"
#include "dialogs/FStoreName.h"
#include "dialogs/FStorePreset.h"
#include "dialogs/FWorkingStatusDoc.h"
#include "dialogs/FWorkingStatusDocEnglish.h"
#include "dialogs/LangTextFunction.h"
#include "dialogs/PresetChoice.h"

namespace {

// The help documents and the diagram take their texts from the host's
// language table.
LangTextFunction HostTexts(DialogHost& host)
{
    // The lambda holds a reference to the host, not a copy, so the returned function may only be
    // called while that host exists. Each lookup calls GetLangText when it runs; no text is copied
    // when the function is made.
    return [&host](const QString& key) { return host.GetLangText(key); };
}

// Every create and clear lambda captures nothing, which lets it convert to the plain function
// pointers in DialogForm; adding a capture would stop this from compiling. Each create both stores
// the new dialog in its global and returns it, so the caller and the global hold the same object.
// Only fmLinkEnglish and fmLink use the main-window argument, as their parent; the other entries
// ignore it.
const DialogForm kDialogs[] = {
    {"fmStorePreset", [](DialogHost& h, QWidget*) -> QWidget* { return fmStorePreset = new TfmStorePreset(h, ProjectPresetChoice()); },
     [] { fmStorePreset = nullptr; }},
    {"fmRecallPreset", [](DialogHost& h, QWidget*) -> QWidget* { return fmRecallPreset = new TfmRecallPreset(h, ProjectPresetChoice()); },
     [] { fmRecallPreset = nullptr; }},
    {"fmStoreName", [](DialogHost& h, QWidget*) -> QWidget* { return fmStoreName = new TfmStoreName(h, ProjectPresetChoice()); },
     [] { fmStoreName = nullptr; }},
    {"fmNetwork", [](DialogHost& h, QWidget*) -> QWidget* { return fmNetwork = new TfmNetwork(h); },
     [] { fmNetwork = nullptr; }},
    {"fmLockPassWord", [](DialogHost& h, QWidget*) -> QWidget* { return fmLockPassWord = new TfmLockPassWord(h); },
     [] { fmLockPassWord = nullptr; }},
    {"fmLockSetup", [](DialogHost& h, QWidget*) -> QWidget* { return fmLockSetup = new TfmLockSetup(h); },
     [] { fmLockSetup = nullptr; }},
    {"fmBlock", [](DialogHost& h, QWidget*) -> QWidget* { return fmBlock = new TfmBlock(HostTexts(h)); },
     [] { fmBlock = nullptr; }},
    {"fmPeqRst", [](DialogHost& h, QWidget*) -> QWidget* { return fmPeqRst = new TfmPeqRst(h); },
     [] { fmPeqRst = nullptr; }},
    {"fmComp", [](DialogHost& h, QWidget*) -> QWidget* { return fmComp = new TfmComp(h); }, [] { fmComp = nullptr; }},
    {"fmProcess", [](DialogHost& h, QWidget*) -> QWidget* { return fmProcess = new TfmProcess(h); },
     [] { fmProcess = nullptr; }},
    {"fmAbout", [](DialogHost&, QWidget*) -> QWidget* { return fmAbout = new TfmAbout; }, [] { fmAbout = nullptr; }},
    {"fmFactory", [](DialogHost& h, QWidget*) -> QWidget* { return fmFactory = new TfmFactory(h); },
     [] { fmFactory = nullptr; }},
    {"fmBbe", [](DialogHost& h, QWidget*) -> QWidget* { return fmBbe = new TfmBbe(h); }, [] { fmBbe = nullptr; }},
    {"fmExciter", [](DialogHost& h, QWidget*) -> QWidget* { return fmExciter = new TfmExciter(h); },
     [] { fmExciter = nullptr; }},
    {"fmMemo", [](DialogHost&, QWidget*) -> QWidget* { return fmMemo = new TfmMemo; }, [] { fmMemo = nullptr; }},
    {"fmExit", [](DialogHost& h, QWidget*) -> QWidget* { return fmExit = new TfmExit(h); }, [] { fmExit = nullptr; }},
    {"fmBbeInformation",
     [](DialogHost& h, QWidget*) -> QWidget* { return fmBbeInformation = new TfmBbeInformation(h); },
     [] { fmBbeInformation = nullptr; }},
    {"fmInformation", [](DialogHost& h, QWidget*) -> QWidget* { return fmInformation = new TfmInformation(h); },
     [] { fmInformation = nullptr; }},
    {"fmIrCode", [](DialogHost& h, QWidget*) -> QWidget* { return fmIrCode = new TfmIrCode(HostTexts(h)); },
     [] { fmIrCode = nullptr; }},
    {"fmRs232CodeEnglish",
     [](DialogHost& h, QWidget*) -> QWidget* { return fmRs232CodeEnglish = new TfmRs232CodeEnglish(HostTexts(h)); },
     [] { fmRs232CodeEnglish = nullptr; }},
    // The connection help is owned by the main window, so that it opens
    // centred over it.
    {"fmLinkEnglish",
     [](DialogHost& h, QWidget* main) -> QWidget* { return fmLinkEnglish = new TfmLinkEnglish(HostTexts(h), main); },
     [] { fmLinkEnglish = nullptr; }},
    {"fmLink", [](DialogHost& h, QWidget* main) -> QWidget* { return fmLink = new TfmLink(HostTexts(h), main); },
     [] { fmLink = nullptr; }},
    {"fmRs232Code", [](DialogHost& h, QWidget*) -> QWidget* { return fmRs232Code = new TfmRs232Code(HostTexts(h)); },
     [] { fmRs232Code = nullptr; }},
    {"fmWorkingStatusEnglish",
     [](DialogHost& h, QWidget*) -> QWidget* {
         // The same create-and-return pattern as the other entries, split over lines only for
         // length.
         return fmWorkingStatusEnglish = new TfmWorkingStatusEnglish(HostTexts(h));
     },
     [] { fmWorkingStatusEnglish = nullptr; }},
    {"fmWorkingStatus",
     [](DialogHost& h, QWidget*) -> QWidget* { return fmWorkingStatus = new TfmWorkingStatus(HostTexts(h)); },
     [] { fmWorkingStatus = nullptr; }},
};

} // namespace

// The span views the static array directly. The array lives for the whole run, so the span stays
// valid, and its length is fixed by the number of initialisers above.
std::span<const DialogForm> ProjectDialogs()
{
    // The array converts implicitly to a span of its full length; nothing is copied.
    return kDialogs;
}
