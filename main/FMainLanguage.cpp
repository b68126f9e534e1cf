// Texts by key, the relabelling of the whole window and the language menu.

#include <QAction>

#include "main/FMain.h"
#include "main/WindowControls.h"
#include "resources/Languages.h"
#include "widgets/AccessibleProperties.h"

namespace {

// One caption set by the relabelling: the control and its key. A control
// with an "up" key is a two-state button: it takes `key` while down and
// `upKey` while up.
struct Caption {
    // The object name that FindComponent looks up when the window is relabelled.
    const char* control;
    // The key passed to GetLangText. Null in the menu and frame lists means the caption follows
    // the link state; null in a page list marks the echo mode switch.
    const char* key;
    // When set, ApplyCaption chooses between `key` and this key from the control's IsDown state.
    const char* upKey = nullptr;
};

// These keys become the status tip and tool tip of menu actions, not their captions; the same
// three items take their captions from kMenuCaptions.
constexpr Caption kMenuHints[] = {
    {"Memorize", "SID_MEMORY_MEG"},
    {"Forget", "SID_FORGET_MEG"},
    {"U01", "SID_U01_MEG"},
};

// Menu captions; `Connect` is set apart since it follows the link state.
// The language items follow `LanguageSel`, one per language of the list.
constexpr Caption kMenuCaptions[] = {
    {"File", "SID_FILE"},
    {"Open", "SID_OPEN"},
    {"Save", "SID_SAVE"},
    {"Upload", "SID_UPLOAD"},
    {"Download", "SID_DOWNLOAD"},
    {"Exit", "SID_EXIT"},
    {"Connect", nullptr},
    {"Link", "SID_CONNECT"},
    {"ConnectHelp", "SID_CONNECT_HELP"},
    {"Action", "SID_LOCK"},
    {"LockSetup", "SID_LOCK_SETUP"},
    {"WorkingStatus", "SID_WORK_STATUS"},
    {"Memorize", "SID_MEMORIZE"},
    {"Forget", "SID_FORGET"},
    {"U01", "SID_U01"},
    {"WorkingStatusHelp", "SID_WORK_STATUS_HELP"},
    {"Template", "SID_TEMPLATE"},
    {"Effect1", "SID_MIC_EFF_EFFECT1"},
    {"Effect2", "SID_MIC_EFF_EFFECT2"},
    {"Effect3", "SID_MIC_EFF_EFFECT3"},
    {"Effect4", "SID_MIC_EFF_EFFECT4"},
    {"Effect5", "SID_MIC_EFF_EFFECT5"},
    {"LanguageSel", "SID_LANGUAGE"},
    {"Help", "SID_HELP"},
    {"InfraredCode", "SID_INFRARED_CODE"},
    {"Rs232Code", "SID_RS232_CODE"},
    {"FactoryDefault", "SID_RETRUN_FACTORY"},
    {"Block", "SID_BLOCK"},
    {"About", "SID_ABOUT"},
};

// Top bar, preset bar and gain page; `rzbMenuLink` follows the link state.
constexpr Caption kFrameCaptions[] = {
    {"rzbMenuLink", nullptr},
    {"rzbMenuGain", "SID_PANEL_GAIN"},
    {"rzbMenuInA", "SID_PANEL_MIC"},
    {"rzbMenuInB", "SID_PANEL_MUSIC"},
    {"rzbMenuOut1", "SID_PANEL_MAIN"},
    {"rzbMenuOut2", "SID_PANEL_CENTER"},
    {"rzbMenuOut3", "SID_PANEL_SUBWOOF"},
    {"rzbMenuOut4", "SID_PANEL_AUX"},
    {"rzbMenuOut5", "SID_PANEL_EFFECT"},
    {"lPstNum", "SID_PST_NUM"},
    {"lPstName", "SID_PST_NAME"},
    {"bStore", "SID_BT_STORE"},
    {"bRecall", "SID_BT_RECALL"},
    {"rzbAllMute", "SID_BT_ALL_MUTE"},
    {"lbAllMute", "SID_MIC_MUSIC"},
    {"lbFftGainInA", "SID_PANEL_MIC"},
    {"lbFftGainInB", "SID_PANEL_MUSIC"},
    {"lbFftGainOut5", "SID_EFFECT_EQ"},
    {"lbBackupInSelect", "SID_MUSIC_SEL"},
    {"rzbBackupIn0", "SID_MUSIC_SEL0"},
    {"lbGainBackupInA", "SID_VOL_MIC"},
    {"lbGainBackupInB", "SID_VOL_MUSIC"},
    {"lbGainBackupOut1", "SID_VOL_MAIN"},
    {"lbGainBackupOut2", "SID_VOL_CENTER"},
    {"lbGainBackupOut3", "SID_VOL_SUBWOOF"},
    {"lbGainBackupOut4", "SID_VOL_AUX"},
    {"lbGainBackupOut5", "SID_VOL_EFFECT"},
    {"lbLimitBackupInA", "SID_MIC_LIMIT"},
    {"lbLimitBackupInB", "SID_MUSIC_LIMIT"},
    {"lbLimitBackupOut5", "SID_OUT5_LIMIT"},
    {"rzbGainMuteBackupOut1", "SID_OUT1_MUTE"},
    {"rzbGainMuteBackupOut2", "SID_OUT2_MUTE"},
    {"rzbGainMuteBackupOut3", "SID_OUT3_MUTE"},
    {"rzbGainMuteBackupOut4", "SID_OUT4_MUTE"},
};

// Each channel page: its three common captions first, then its own.
struct PageCaptions {
    // Builds the names of the three common controls: "Out2", for example, gives lbFftChannelOut2,
    // lbFftParamOut2 and vrbEqResetOut2.
    const char* suffix;
    // The caption of the lbFftChannel control of this page.
    const char* channelKey;
    // Each entry is applied in order by ChangeLanguage. Two-state entries are recognised by upKey,
    // and a null key starts the echo relabelling.
    std::initializer_list<Caption> captions;
};

// One entry per channel page, InA through Out5; ChangeLanguage walks them in this order.
const PageCaptions kPageCaptions[] = {
    {"InA",
     "SID_PANEL_MIC",
     {
         {"lbGainInA", "SID_MIC_LEVEL"},
         {"lbLimitInA", "SID_MIC_LIMIT"},
         {"rzbInvInA", "SID_MIC_INV_ON", "SID_MIC_INV_OFF"},
         {"lbFbt", "SID_MIC_FBQ"},
         {"lbLowCutFreqInA", "SID_MIC_HPF"},
         {"lbEqParamInA", "SID_MIC_PARAM"},
         {"rzsEqInA", "SID_MIC_PEQ"},
         {"lbLowCutSlopInA", "SID_MIC_HPSLOP"},
         {"rzbLowCutBypassInA", "SID_MIC_HPBYPASS"},
         {"lbEqFreqInA", "SID_MIC_PEQFREQ"},
         {"lbEqBwInA", "SID_MIC_PEQBW"},
         {"lbEqGainInA", "SID_MIC_PEQGAIN"},
         {"rzbFbtLevel0", "SID_MIC_FBT0"},
         {"rzbFbtLevel1", "SID_MIC_FBT1"},
         {"rzbFbtLevel2", "SID_MIC_FBT2"},
         {"rzbFbtLevel3", "SID_MIC_FBT3"},
         {"rzbFbtLevel4", "SID_MIC_FBT4"},
         {"rzbFbtLevel5", "SID_MIC_FBT5"},
         {"rzbFbtLevel6", "SID_MIC_FBT6"},
         {"lbGateInA", "SID_MIC_GATE"},
         {"rzbGateInA", "SID_MIC_GATE_ON", "SID_MIC_GATE_OFF"},
         {"vrbEqShowAllInA", "SID_SHOW_ALL_EQ"},
         {"lbExciter", "SID_MIC_EXCITER"},
         {"rzsExciterSetup", "SID_MIC_EXCITER_SETUP"},
     }},
    {"InB",
     "SID_PANEL_MUSIC",
     {
         {"lbGateInB", "SID_MUSIC_GATE"},
         {"rzbGateInB", "SID_MUSIC_GATE_ON", "SID_MUSIC_GATE_OFF"},
         {"lbBBE", "SID_MUSIC_BBE"},
         {"rzsBBESetup", "SID_MUSIC_BBE_SETUP"},
         {"lbGainInB", "SID_MUSIC_LEVEL"},
         {"lbLimitInB", "SID_MUSIC_LIMIT"},
         {"lbLowCutInB", "SID_MUSIC_HPF"},
         {"lbLowCutSlopInB", "SID_MUSIC_HPSLOP"},
         {"rzbLowCutBypassInB", "SID_MUSIC_HPBYPASS"},
         {"rzsEqInB", "SID_MUSIC_PEQ"},
         {"lbEqParamInB", "SID_MUSIC_PARAM"},
         {"lbEqFreqInB", "SID_MUSIC_PEQFREQ"},
         {"lbEqBwInB", "SID_MUSIC_PEQBW"},
         {"lbEqGainInB", "SID_MUSIC_PEQGAIN"},
         {"lbInSelect", "SID_MUSIC_SEL"},
         {"rzbIn0", "SID_MUSIC_SEL0"},
         {"vrbEqShowAllInB", "SID_SHOW_ALL_EQ"},
     }},
    {"Out1",
     "SID_PANEL_MAIN",
     {
         {"rzsEqOut1", "SID_OUT1_PEQ"},
         {"lbEqFreqOut1", "SID_OUT1_PEQFREQ"},
         {"lbEqBwOut1", "SID_OUT1_PEQBW"},
         {"lbEqParamOut1", "SID_OUT1_PARAM"},
         {"lbEqGainOut1", "SID_OUT1_PEQGAIN"},
         {"lbGainOut1", "SID_OUT1_LEVEL"},
         {"rzbPhaseOut1", "SID_OUT1_INV_ON", "SID_OUT1_INV_OFF"},
         {"rzbGainMuteOut1", "SID_OUT1_MUTE"},
         {"rzgBalOut1", "SID_OUT1_BAL"},
         {"lbBalMusicOut1", "SID_OUT1_BAL_MUSIC"},
         {"lbBalMicOut1", "SID_OUT1_BAL_MIC"},
         {"lbLDelayOut1", "SID_OUT1_L_DELAY"},
         {"lbRDelayOut1", "SID_OUT1_R_DELAY"},
         {"lbCompOut1", "SID_OUT1_COMP"},
         {"rzbCompOut1", "SID_OUT1_COMP_BN"},
         {"vrbEqShowAllOut1", "SID_SHOW_ALL_EQ"},
     }},
    {"Out2",
     "SID_PANEL_CENTER",
     {
         {"rzsEqOut2", "SID_OUT2_PEQ"},
         {"lbEqFreqOut2", "SID_OUT2_PEQFREQ"},
         {"lbEqBwOut2", "SID_OUT2_PEQBW"},
         {"lbEqParamOut2", "SID_OUT2_PARAM"},
         {"lbEqGainOut2", "SID_OUT2_PEQGAIN"},
         {"lbGainOut2", "SID_OUT2_LEVEL"},
         {"rzbPhaseOut2", "SID_OUT2_INV_ON", "SID_OUT2_INV_OFF"},
         {"rzbGainMuteOut2", "SID_OUT2_MUTE"},
         {"lbBalOut2", "SID_OUT2_BAL"},
         {"lbBalMusicOut2", "SID_OUT2_BAL_MUSIC"},
         {"lbBalMicOut2", "SID_OUT2_BAL_MIC"},
         {"rzbBalEffOut2", "SID_OUT2_BAL_EFF_ON", "SID_OUT2_BAL_EFF_OFF"},
         {"lbDelayOut2", "SID_OUT2_DELAY"},
         {"lbCompOut2", "SID_OUT2_COMP"},
         {"rzbCompOut2", "SID_OUT2_COMP_BN"},
         {"vrbEqShowAllOut2", "SID_SHOW_ALL_EQ"},
     }},
    {"Out3",
     "SID_PANEL_SUBWOOF",
     {
         {"rzsEqOut3", "SID_OUT3_PEQ"},
         {"rzsEqFreqOut3", "SID_OUT3_PEQFREQ"},
         {"rzsEqBwOut3", "SID_OUT3_PEQBW"},
         {"rzsEqGainOut3", "SID_OUT3_PEQGAIN"},
         {"lbGainOut3", "SID_OUT3_LEVEL"},
         {"rzbPhaseOut3", "SID_OUT3_INV_ON", "SID_OUT3_INV_OFF"},
         {"rzbGainMuteOut3", "SID_OUT3_MUTE"},
         {"lbBalOut3", "SID_OUT3_BAL"},
         {"lbBalMusicOut3", "SID_OUT3_BAL_MUSIC"},
         {"lbBalMicOut3", "SID_OUT3_BAL_MIC"},
         {"rzbBalEffOut3", "SID_OUT3_BAL_EFF_ON", "SID_OUT3_BAL_EFF_OFF"},
         {"lbDelayOut3", "SID_OUT3_DELAY"},
         {"lbCompOut3", "SID_OUT3_COMP"},
         {"rzbCompOut3", "SID_OUT3_COMP_BN"},
         {"lbAgcOut3", "SID_OUT3_AGC"},
         {"lbLowCutOut3", "SID_OUT3_HPF"},
         {"lbLowCutSlopOut3", "SID_OUT3_HPSLOP"},
         {"rzbLowCutBypassOut3", "SID_OUT3_LPBYPASS"},
         {"lbHighCutOut3", "SID_OUT3_LPF"},
         {"lbHighCutSlopOut3", "SID_OUT3_LPSLOP"},
         {"vrbEqShowAllOut3", "SID_SHOW_ALL_EQ"},
     }},
    {"Out4",
     "SID_PANEL_AUX",
     {
         {"rzsEqOut4", "SID_OUT4_PEQ"},
         {"lbEqFreqOut4", "SID_OUT4_PEQFREQ"},
         {"lbEqBwOut4", "SID_OUT4_PEQBW"},
         {"lbEqGainOut4", "SID_OUT4_PEQGAIN"},
         {"lbEqParamOut4", "SID_OUT4_PARAM"},
         {"lbGainOut4", "SID_OUT4_LEVEL"},
         {"rzbPhaseOut4", "SID_OUT4_INV_ON", "SID_OUT4_INV_OFF"},
         {"rzbGainMuteOut4", "SID_OUT4_MUTE"},
         {"lbBalOut4", "SID_OUT4_BAL"},
         {"lbBalMusicOut4", "SID_OUT4_BAL_MUSIC"},
         {"lbBalMicOut4", "SID_OUT4_BAL_MIC"},
         {"rzbBalEffOut4", "SID_OUT4_BAL_EFF_ON", "SID_OUT4_BAL_EFF_OFF"},
         {"lbLDelayOut4", "SID_OUT4_L_DELAY"},
         {"lbRDelayOut4", "SID_OUT4_R_DELAY"},
         {"lbCompOut4", "SID_OUT4_COMP"},
         {"rzbCompOut4", "SID_OUT4_COMP_BN"},
         {"vrbEqShowAllOut4", "SID_SHOW_ALL_EQ"},
     }},
    // The three echo captions that follow the echo mode switch are set
    // apart, between the echo polarity and the second echo captions.
    {"Out5",
     "SID_EFFECT_EQ",
     {
         {"rzsEqOut5", "SID_OUT5_PEQ"},
         {"rzsEqFreqOut5", "SID_OUT5_PEQFREQ"},
         {"rzsEqBwOut5", "SID_OUT5_PEQBW"},
         {"rzsEqGainOut5", "SID_OUT5_PEQGAIN"},
         {"lbGainOut5", "SID_OUT5_GAIN"},
         {"lbLimitOut5", "SID_OUT5_LIMIT"},
         {"lbEchoGain", "SID_OUT5_ECHO"},
         {"lbInvEcho", "SID_OUT5_ECHO_INV"},
         {"rzbInvEcho", "SID_OUT5_ECHO_INV_ON", "SID_OUT5_ECHO_INV_OFF"},
         {"rzbEchoMode", nullptr},
         {"lbEchoRepeat2", "SID_OUT5_REPEAT2"},
         {"lbEchoDelay2", "SID_OUT5_DELAY2"},
         {"lbEchoDouble", "SID_OUT5_DOUBLE"},
         {"lbRvbGain", "SID_OUT5_RVB"},
         {"lbInvRvb", "SID_OUT5_RVB_INV"},
         {"rzbInvRvb", "SID_OUT5_RVB_INV_ON", "SID_OUT5_RVB_INV_OFF"},
         {"lbRvbTime", "SID_OUT5_TIME"},
         {"lbRvbPreDelay", "SID_OUT5_PREDLY"},
         {"lbRvbExciter", "SID_OUT5_EXCITER"},
         {"lbRvbHighCut", "SID_OUT5_LPF"},
         {"lbRvbLowCut", "SID_OUT5_HPF"},
         {"vrbEqShowAllOut5", "SID_SHOW_ALL_EQ"},
     }},
};

// Index i is the equaliser type number given to SetEqTypeString. The loop in ChangeLanguage counts
// 0 to 4, so this array must keep five entries.
constexpr const char* kEqTypeKeys[] = {"SID_EQ_TYPE0", "SID_EQ_TYPE1", "SID_EQ_TYPE2", "SID_EQ_TYPE3",
                                       "SID_EQ_TYPE4"};

} // namespace

// Every caption in this file goes through this lookup by FLanguage, so FLanguage must be set
// before ChangeLanguage runs for the new texts to appear.
QString TfmMain::GetLangText(const QString& key) const
{
    return FLangTable.GetLangText(FLanguage, key);
}

// Returns a new[] buffer that the caller owns and must release with delete[]. It is one byte
// longer than the converted text and ends in '\0': 3 converted bytes give a 4-char buffer with
// '\0' at index 3.
char* TfmMain::WideToAnsi(const QString& text)
{
    const QByteArray bytes = LangTable::WideToAnsi(text);
    auto* buffer = new char[static_cast<std::size_t>(bytes.size()) + 1];
    std::copy(bytes.cbegin(), bytes.cend(), buffer);
    buffer[bytes.size()] = '\0';
    return buffer;
}

// A control that is not found is skipped silently, so table entries for controls absent from the
// window cost nothing.
void TfmMain::ApplyCaption(const char* control, const char* key)
{
    if (QObject* c = FindComponent(QString::fromLatin1(control))) {
        SetCaption(c, GetLangText(QString::fromLatin1(key)));
    }
}

void TfmMain::ApplyCaption(const char* control, const char* downKey, const char* upKey)
{
    // The key follows the control's state at the time of the call: rzbGateInA while down takes
    // SID_MIC_GATE_ON, and while up SID_MIC_GATE_OFF.
    if (QObject* c = FindComponent(QString::fromLatin1(control))) {
        SetCaption(c, GetLangText(QString::fromLatin1(IsDown(c) ? downKey : upKey)));
    }
}

// Relabels in a fixed order: menu hints, menu captions with the language items, the working
// status, the frame, the channel pages, the band tables, and NameControls last, once every caption
// has its new text.
void TfmMain::ChangeLanguage()
{
    for (const Caption& c : kMenuHints) {
        if (auto* item = FindComponent<QAction>(QString::fromLatin1(c.control))) {
            const QString hint = GetLangText(QString::fromLatin1(c.key));
            item->setStatusTip(hint);
            item->setToolTip(hint);
        }
    }
    for (const Caption& c : kMenuCaptions) {
        // The ternaries group from the right: a null key gives SID_DISCONNECT while linked and
        // SID_CONNECT otherwise.
        ApplyCaption(c.control, c.key ? c.key : FLinked ? "SID_DISCONNECT" : "SID_CONNECT");
        // The language items are captioned right after LanguageSel, each from its own captionKey
        // in the language list.
        if (qstrcmp(c.control, "LanguageSel") == 0) {
            for (const Language& language : Languages) {
                ApplyCaption(language.menuItem, language.captionKey);
            }
        }
    }
    // The working-status label comes from the unit's state, not from a table entry.
    ShowWorkingStatus();
    for (const Caption& c : kFrameCaptions) {
        // The null-key entry, rzbMenuLink, reads SID_LINK while linked and SID_UNLINK otherwise.
        ApplyCaption(c.control, c.key ? c.key : FLinked ? "SID_LINK" : "SID_UNLINK");
    }
    for (const PageCaptions& page : kPageCaptions) {
        const std::string channel = "lbFftChannel" + std::string(page.suffix);
        const std::string param = "lbFftParam" + std::string(page.suffix);
        const std::string reset = "vrbEqReset" + std::string(page.suffix);
        // The channel caption, parameter label and reset button are common to every page, so they
        // are set here rather than listed in each page's captions.
        ApplyCaption(channel.c_str(), page.channelKey);
        ApplyCaption(param.c_str(), "SID_PARAM");
        ApplyCaption(reset.c_str(), "SID_RESET_EQ");
        for (const Caption& c : page.captions) {
            // Two-state entries are tested first, since they carry a key as well.
            if (c.upKey) {
                ApplyCaption(c.control, c.key, c.upKey);
                continue;
            }
            if (c.key) {
                ApplyCaption(c.control, c.key);
                continue;
            }
            // The echo mode switch names the mode and relabels the first
            // echo's repeat and delay with it.
            const bool stereo = IsDown(FindComponent(QStringLiteral("rzbEchoMode")));
            ApplyCaption("rzbEchoMode", stereo ? "SID_OUT5_ECHO_STEREO" : "SID_OUT5_ECHO_MONO");
            ApplyCaption("lbEchoRepeat", stereo ? "SID_OUT5_REPEAT_STEREO" : "SID_OUT5_REPEAT_MONO");
            ApplyCaption("lbEchoDelay", stereo ? "SID_OUT5_DELAY_STEREO" : "SID_OUT5_DELAY_MONO");
        }
    }
    // A channel without a band table is skipped.
    for (int c = 0; c < TfmMain::kChannelCount; ++c) {
        auto* table = FindComponent<TMyPEQHpLp>(QStringLiteral("peqPeq") + ChannelSuffix(c));
        if (!table) {
            continue;
        }
        // The five type names and the bypass name are given to the table before its own
        // ChangeLanguage is called.
        for (int i = 0; i < 5; ++i) {
            table->SetEqTypeString(GetLangText(QString::fromLatin1(kEqTypeKeys[i])), i);
        }
        table->SetBypassString(GetLangText(QStringLiteral("SID_EQ_BYPASS")));
        table->ChangeLanguage();
    }
    NameControls();
}

void TfmMain::ShowWorkingStatus()
{
    // With no unit the status counts as 0.
    const int status = FUnit ? FUnit->GetWorkStatus() : 0;
    // Only statuses 0 to 2 have a text; any other value leaves the label as it was.
    if (status < 0 || status > 2) {
        return;
    }
    if (auto* label = FindComponent(QStringLiteral("lbWorkingStatus"))) {
        SetCaption(label, WorkStatusText(status));
    }
}

// Works for any language menu action sent as Sender: the language comes from the item's tag, not
// from the handler's name.
void TfmMain::ChineseSimplifiedClick(QObject* Sender)
{
    auto* item = qobject_cast<QAction*>(Sender);
    // A sender that is not a QAction is ignored.
    if (!item) {
        return;
    }
    // The item's Tag is its language's place in the language list.
    const int tag = GetTag(item);
    // A tag outside 0 to LanguageCount - 1 is ignored, which keeps the Languages index below in
    // range.
    if (tag < 0 || tag >= static_cast<int>(LanguageCount)) {
        return;
    }
    // FLanguage is set before the checked test. Clicking an item that is already checked still
    // sets FLanguage, but nothing is relabelled.
    FLanguage = QString::fromLatin1(Languages[static_cast<std::size_t>(tag)].name);
    if (item->isChecked()) {
        return;
    }
    for (const Language& language : Languages) {
        if (auto* other = FindComponent<QAction>(QString::fromLatin1(language.menuItem))) {
            // Exactly one language item ends checked: the one clicked.
            other->setChecked(other == item);
        }
    }
    {
        // Every text of the window changes at once: a screen reader would
        // queue an event for each of a thousand names and drop what comes
        // after them. It hears the new names as it reads the controls.
        const AccessibilityHold relabelling;
        // The hold lives until the closing brace, so both the switch of the Qt texts and the whole
        // relabelling happen inside it.
        FQtTexts.Use(FLanguage);
        ChangeLanguage();
    }
    // Runs after the hold has ended and forces each band table to repaint at once with its new
    // strings.
    for (int c = 0; c < TfmMain::kChannelCount; ++c) {
        if (auto* table = FindComponent<QWidget>(QStringLiteral("peqPeq") + ChannelSuffix(c))) {
            table->repaint();
        }
    }
}
