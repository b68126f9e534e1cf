#pragma once
// Shared by the tests that check what the window shows of a parameter
// record: which control shows which record field, and how.

#include <cstdint>
#include <optional>

#include <QString>

#include "dialogs/FBbe.h"
#include "dialogs/FComp.h"
#include "dialogs/FExciter.h"
#include "main/FMain.h"

// A control that shows a number: its position is scale * value + shift,
// the value being the record's byte or 16-bit field at `offset`.
struct PositionRow {
    const char* control;
    uint16_t offset;
    uint8_t width;
    int scale;
    int shift;
};

inline constexpr PositionRow kPositions[] = {
    {"isGainInA", 20, 1, 1, -90}, {"isGainBackupInA", 20, 1, 1, -90},
    {"isGainInB", 188, 1, 1, -90}, {"isGainBackupInB", 188, 1, 1, -90},
    {"isGainOut1", 310, 1, 1, -90}, {"isGainBackupOut1", 310, 1, 1, -90},
    {"isGainOut2", 360, 1, 1, -90}, {"isGainBackupOut2", 360, 1, 1, -90},
    {"isGainOut3", 425, 1, 1, -90}, {"isGainBackupOut3", 425, 1, 1, -90},
    {"isGainOut4", 472, 1, 1, -90}, {"isGainBackupOut4", 472, 1, 1, -90},
    {"isGainOut5", 118, 1, 1, 0}, {"isGainBackupOut5", 118, 1, 1, 0},
    {"udLimitInA", 156, 1, 1, -90}, {"udLimitBackupInA", 156, 1, 1, -90},
    {"udLimitInB", 232, 1, 1, -90}, {"udLimitBackupInB", 232, 1, 1, -90},
    {"udLimitOut5", 119, 1, 1, 0}, {"udLimitBackupOut5", 119, 1, 1, 0},
    {"isDvdGain", 494, 1, 1, -90}, {"isBgmGain", 495, 1, 1, -90},
    {"isLowCutFreqInA", 16, 2, 1, 0}, {"isLowCutFreqInB", 184, 2, 1, 0},
    {"isLowCutFreqOut3", 412, 2, 1, 0}, {"isHighCutFreqOut3", 420, 2, 1, 0},
    {"isEchoDelay", 124, 2, 1, 0}, {"isEchoDelay2", 132, 2, 1, 0}, {"isEchoGain", 137, 1, 1, 0},
    {"isEchoRepeat", 128, 1, 1, 0}, {"isEchoRepeat2", 136, 1, 1, 0}, {"isEchoDouble", 138, 1, 1, 0},
    {"isRvbPreDelay", 140, 1, 1, 0}, {"isRvbTime", 141, 1, 1, 0}, {"isRvbGain", 142, 1, 1, 0},
    {"isRvbExciter", 143, 1, 1, 0}, {"isRvbHighCut", 148, 2, 1, 0}, {"isRvbLowCut", 152, 2, 1, 0},
    {"isBalOut1", 260, 1, -1, 0}, {"isBalOut2", 328, 1, -1, 0}, {"isBalOut3", 426, 1, -1, 0},
    {"isBalOut4", 440, 1, -1, 0}, {"udOut3Agc", 424, 1, -1, 0},
    {"isLDelayOut1", 312, 2, 1, 0}, {"isRDelayOut1", 316, 2, 1, 0}, {"isDelayOut2", 364, 2, 1, 0},
    {"isDelayOut3", 428, 2, 1, 0}, {"isLDelayOut4", 476, 2, 1, 0}, {"isRDelayOut4", 480, 2, 1, 0},
    {"isCompThresholdOut1", 326, 1, 1, -180}, {"isCompThresholdOut2", 374, 1, 1, -180},
    {"isCompThresholdOut3", 438, 1, 1, -180}, {"isCompThresholdOut4", 490, 1, 1, -180},
    // The exciter and BBE dialogs, loaded by the refresh.
    {"isExciterLowFreq", 160, 2, 1, 0}, {"isExciterLowGain", 164, 1, 1, 0},
    {"isExciterHighFreq", 168, 2, 1, 0}, {"isExciterHighGain", 172, 1, 1, 0},
    {"isBbeLowFreq", 240, 2, 1, 0}, {"isBbeHighFreq", 248, 2, 1, 0}, {"isBbeHighGain", 245, 1, 1, -24},
    // The compressor dialog, loaded for Out1 when it opens.
    {"isRatio", 322, 1, 1, 0}, {"isAttack", 323, 1, 1, 0}, {"isRelease", 324, 2, 1, 0},
};

// A two-state button: down when the value is 1. A byte 0xFF shows down,
// except on the exciter's switch, which is on for 1 alone.
struct SwitchRow {
    const char* control;
    uint16_t offset;
    uint8_t fromFull = 1;   // what 0xFF becomes
};

inline constexpr SwitchRow kSwitches[] = {
    {"rzbInvInA", 8}, {"rzbInvEcho", 139}, {"rzbInvRvb", 144}, {"rzbEchoMode", 120},
    {"rzbGateInA", 176}, {"rzbGateInB", 256}, {"rzbPhaseOut1", 320}, {"rzbPhaseOut2", 368},
    {"rzbPhaseOut3", 432}, {"rzbPhaseOut4", 484}, {"rzbBalEffOut2", 329}, {"rzbBalEffOut3", 427},
    {"rzbBalEffOut4", 441}, {"bnBypass", 173, 0},
};

// Buttons of which the one named with the value is down, and the highest
// value.
struct ChoiceRow {
    const char* prefix;
    uint16_t offset;
    int highest;
};

inline constexpr ChoiceRow kChoices[] = {{"rzbFbtLevel", 9, 6}, {"rzbIn", 492, 4}, {"rzbMode", 253, 2}};

// A cut filter's slope box (item = slope - 1) and bypass button (down for
// slope 0; the Out3 high cut has none and shows no item).
struct SlopeRow {
    const char* box;
    const char* bypass;
    uint16_t offset;
};

inline constexpr SlopeRow kSlopes[] = {
    {"rzcLowCutSlopInA", "rzbLowCutBypassInA", 12}, {"rzcLowCutSlopInB", "rzbLowCutBypassInB", 180},
    {"rzcLowCutSlopOut3", "rzbLowCutBypassOut3", 408}, {"rzcHighCutSlopOut3", nullptr, 416},
};

// The control of that name in the main window, or else in the exciter, BBE
// or compressor dialog.
template <class T>
T* Control(const char* name)
{
    const QString n = QString::fromLatin1(name);
    if (T* c = fmMain->FindComponent<T>(n))
        return c;
    for (QWidget* dialog : {static_cast<QWidget*>(fmExciter), static_cast<QWidget*>(fmBbe),
                            static_cast<QWidget*>(fmComp)}) {
        if (T* c = dialog->findChild<T*>(n))
            return c;
    }
    return nullptr;
}

// A slider's or up-down's position and range.
struct Shown {
    int position = 0;
    int min = 0;
    int max = 0;
};

// The slider or up-down of that name, in the main window or a dialog.
std::optional<Shown> ShownBy(const char* name);
