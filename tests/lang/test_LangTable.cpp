/*
 * Tests LangTable. A small hand-written table checks the lookup rules: the first match wins,
 * letter case is ignored, and a missing key falls back to the table's first line. Other tests
 * cover CRLF and byte-order-mark parsing, language selection, and failed loads. A fixture loads
 * the built-in tables and checks their form, their shared key order, the exact set of program
 * keys, fixed rows, exact English texts, matching two-state captions, translation and a GBK round
 * trip. Byte tables then fix how WideToAnsi, WideToAnsiField and AnsiToWide convert between
 * QString and GBK.
 */
#include "resources/LangTable.h"
#include "TestLanguages.h"

#include <gtest/gtest.h>

#include <QSet>

#include <string>
#include <vector>

namespace {

// Every key that the program's windows and dialogs ask for.
const char* const kProgramKeys[] = {
    "SID_ABOUT", "SID_BBE_AUTO", "SID_BBE_AUTO_MEG", "SID_BBE_EXPERT", "SID_BBE_HI_FREQ", "SID_BBE_HI_GAIN",
    "SID_BBE_HI_PARAM", "SID_BBE_KARAOKE", "SID_BBE_LO_FREQ", "SID_BBE_LO_GAIN", "SID_BBE_LO_PARAM",
    "SID_BBE_MODE", "SID_BBE_OFF", "SID_BBE_ON", "SID_BBE_TITLE", "SID_BD_AGC", "SID_BD_AUX", "SID_BD_BAL",
    "SID_BD_CENTER", "SID_BD_COMP", "SID_BD_DELAY", "SID_BD_ECHO", "SID_BD_EFFECT", "SID_BD_FBT", "SID_BD_HP",
    "SID_BD_LEVEL", "SID_BD_LIMIT", "SID_BD_MAIN", "SID_BD_MIC", "SID_BD_MIC_LEVEL", "SID_BD_MUSIC",
    "SID_BD_MUTE", "SID_BD_PEQ", "SID_BD_REVERB", "SID_BD_SEL", "SID_BD_SUBWOOF", "SID_BLOCK",
    "SID_BT_ALL_MUTE", "SID_BT_RECALL", "SID_BT_STORE", "SID_CANCEL", "SID_CHINESE_SIMPLIFIED",
    "SID_CHINESE_TRODITIONAL", "SID_COMP_ATTACK", "SID_COMP_LED", "SID_COMP_RATIO", "SID_COMP_RELEASE",
    "SID_COMP_THRESHOLD", "SID_COMP_TITLE", "SID_CONNECT", "SID_CONNECT_HELP", "SID_DEMO", "SID_DISCONNECT",
    "SID_DOWNLOAD", "SID_DOWNLOAD_PRESET", "SID_EFFECT_EQ", "SID_ENGLISH", "SID_EQ_BYPASS", "SID_EQ_TYPE0",
    "SID_EQ_TYPE1", "SID_EQ_TYPE2", "SID_EQ_TYPE3", "SID_EQ_TYPE4", "SID_EXCITER_EXPERT",
    "SID_EXCITER_HI_FREQ", "SID_EXCITER_HI_GAIN", "SID_EXCITER_HI_PARAM", "SID_EXCITER_KARAOKE",
    "SID_EXCITER_LO_FREQ", "SID_EXCITER_LO_GAIN", "SID_EXCITER_LO_PARAM", "SID_EXCITER_OFF", "SID_EXCITER_ON",
    "SID_EXCITER_TITLE", "SID_EXIT", "SID_EXIT_CANCEL", "SID_EXIT_OK", "SID_EXIT_QUIT", "SID_FACTORY_DEFAULT",
    "SID_FILE", "SID_FORGET", "SID_FORGET_MEG", "SID_HELP", "SID_INFO_CON_FIRST", "SID_INFO_ERROR_CMD",
    "SID_INFO_ERROR_DOWNLAOD", "SID_INFO_ERROR_FILE", "SID_INFO_ERROR_UNIT", "SID_INFO_ERROR_VERSION",
    "SID_INFO_NO_SAVE_EXIST", "SID_INFO_TITLE", "SID_INFRARED_CODE", "SID_LANGUAGE", "SID_LINK",
    "SID_LINK_BROKEN", "SID_LOAD_PRESET", "SID_LOCK", "SID_LOCK_PASSWORD", "SID_LOCK_SETUP", "SID_LOCK_TITLE",
    "SID_MEMORIZE", "SID_MEMORY_MEG", "SID_MIC_EFF_EFFECT1", "SID_MIC_EFF_EFFECT2", "SID_MIC_EFF_EFFECT3",
    "SID_MIC_EFF_EFFECT4", "SID_MIC_EFF_EFFECT5", "SID_MIC_EXCITER", "SID_MIC_EXCITER_SETUP", "SID_MIC_FBQ",
    "SID_MIC_FBT0", "SID_MIC_FBT1", "SID_MIC_FBT2", "SID_MIC_FBT3", "SID_MIC_FBT4", "SID_MIC_FBT5",
    "SID_MIC_FBT6", "SID_MIC_GATE", "SID_MIC_GATE_OFF", "SID_MIC_GATE_ON", "SID_MIC_HPBYPASS", "SID_MIC_HPF",
    "SID_MIC_HPSLOP", "SID_MIC_INV_OFF", "SID_MIC_INV_ON", "SID_MIC_LEVEL", "SID_MIC_LIMIT", "SID_MIC_MUSIC",
    "SID_MIC_PARAM", "SID_MIC_PEQ", "SID_MIC_PEQBW", "SID_MIC_PEQFREQ", "SID_MIC_PEQGAIN", "SID_MUSIC_BBE",
    "SID_MUSIC_BBE_OFF", "SID_MUSIC_BBE_ON", "SID_MUSIC_BBE_SETUP", "SID_MUSIC_GATE", "SID_MUSIC_GATE_OFF",
    "SID_MUSIC_GATE_ON", "SID_MUSIC_HPBYPASS", "SID_MUSIC_HPF", "SID_MUSIC_HPSLOP", "SID_MUSIC_LEVEL",
    "SID_MUSIC_LIMIT", "SID_MUSIC_PARAM", "SID_MUSIC_PEQ", "SID_MUSIC_PEQBW", "SID_MUSIC_PEQFREQ",
    "SID_MUSIC_PEQGAIN", "SID_MUSIC_SEL", "SID_MUSIC_SEL0", "SID_NAME", "SID_NO_DEVICE", "SID_NUMBER",
    "SID_OPEN", "SID_OUT1_BAL", "SID_OUT1_BAL_MIC", "SID_OUT1_BAL_MUSIC", "SID_OUT1_COMP", "SID_OUT1_COMP_BN",
    "SID_OUT1_INV_OFF", "SID_OUT1_INV_ON", "SID_OUT1_LEVEL", "SID_OUT1_L_DELAY", "SID_OUT1_MUTE",
    "SID_OUT1_PARAM", "SID_OUT1_PEQ", "SID_OUT1_PEQBW", "SID_OUT1_PEQFREQ", "SID_OUT1_PEQGAIN",
    "SID_OUT1_R_DELAY", "SID_OUT2_BAL", "SID_OUT2_BAL_EFF_OFF", "SID_OUT2_BAL_EFF_ON", "SID_OUT2_BAL_MIC",
    "SID_OUT2_BAL_MUSIC", "SID_OUT2_COMP", "SID_OUT2_COMP_BN", "SID_OUT2_DELAY", "SID_OUT2_INV_OFF",
    "SID_OUT2_INV_ON", "SID_OUT2_LEVEL", "SID_OUT2_MUTE", "SID_OUT2_PARAM", "SID_OUT2_PEQ", "SID_OUT2_PEQBW",
    "SID_OUT2_PEQFREQ", "SID_OUT2_PEQGAIN", "SID_OUT3_AGC", "SID_OUT3_BAL", "SID_OUT3_BAL_EFF_OFF",
    "SID_OUT3_BAL_EFF_ON", "SID_OUT3_BAL_MIC", "SID_OUT3_BAL_MUSIC", "SID_OUT3_COMP", "SID_OUT3_COMP_BN",
    "SID_OUT3_DELAY", "SID_OUT3_HPF", "SID_OUT3_HPSLOP", "SID_OUT3_INV_OFF", "SID_OUT3_INV_ON",
    "SID_OUT3_LEVEL", "SID_OUT3_LPBYPASS", "SID_OUT3_LPF", "SID_OUT3_LPSLOP", "SID_OUT3_MUTE", "SID_OUT3_PEQ",
    "SID_OUT3_PEQBW", "SID_OUT3_PEQFREQ", "SID_OUT3_PEQGAIN", "SID_OUT4_BAL", "SID_OUT4_BAL_EFF_OFF",
    "SID_OUT4_BAL_EFF_ON", "SID_OUT4_BAL_MIC", "SID_OUT4_BAL_MUSIC", "SID_OUT4_COMP", "SID_OUT4_COMP_BN",
    "SID_OUT4_INV_OFF", "SID_OUT4_INV_ON", "SID_OUT4_LEVEL", "SID_OUT4_L_DELAY", "SID_OUT4_MUTE",
    "SID_OUT4_PARAM", "SID_OUT4_PEQ", "SID_OUT4_PEQBW", "SID_OUT4_PEQFREQ", "SID_OUT4_PEQGAIN",
    "SID_OUT4_R_DELAY", "SID_OUT5_DELAY2", "SID_OUT5_DELAY_MONO", "SID_OUT5_DELAY_STEREO", "SID_OUT5_DOUBLE",
    "SID_OUT5_ECHO", "SID_OUT5_ECHO_INV", "SID_OUT5_ECHO_INV_OFF", "SID_OUT5_ECHO_INV_ON",
    "SID_OUT5_ECHO_MONO", "SID_OUT5_ECHO_STEREO", "SID_OUT5_EXCITER", "SID_OUT5_GAIN", "SID_OUT5_HPF",
    "SID_OUT5_LIMIT", "SID_OUT5_LPF", "SID_OUT5_PEQ", "SID_OUT5_PEQBW", "SID_OUT5_PEQFREQ",
    "SID_OUT5_PEQGAIN", "SID_OUT5_PREDLY", "SID_OUT5_REPEAT2", "SID_OUT5_REPEAT_MONO",
    "SID_OUT5_REPEAT_STEREO", "SID_OUT5_RVB", "SID_OUT5_RVB_INV", "SID_OUT5_RVB_INV_OFF",
    "SID_OUT5_RVB_INV_ON", "SID_OUT5_TIME", "SID_PANEL_AUX", "SID_PANEL_CENTER", "SID_PANEL_EFFECT",
    "SID_PANEL_GAIN", "SID_PANEL_MAIN", "SID_PANEL_MIC", "SID_PANEL_MUSIC", "SID_PANEL_SUBWOOF", "SID_PARAM",
    "SID_PEQRST", "SID_PEQRST_CANCEL", "SID_PEQRST_OK", "SID_PEQRST_RESET", "SID_PROCESS", "SID_PST_NAME",
    "SID_PST_NUM", "SID_RECALL_PRESET", "SID_RESET_EQ", "SID_RETRUN_FACTORY", "SID_RS232_CODE", "SID_SAVE",
    "SID_SAVE_PRESET", "SID_SCAN", "SID_SHOW_ALL_EQ", "SID_START_SCAN", "SID_STORE_PRESET", "SID_TEMPLATE",
    "SID_U01", "SID_U01_MEG", "SID_UNLINK", "SID_UNLOCK_PASSWORD", "SID_UNLOCK_TITLE", "SID_UPLOAD",
    "SID_UPLOAD_PARAMETER", "SID_UPLOAD_PRESET", "SID_VOL_AUX", "SID_VOL_CENTER", "SID_VOL_EFFECT",
    "SID_VOL_MAIN", "SID_VOL_MIC", "SID_VOL_MUSIC", "SID_VOL_SUBWOOF", "SID_WORK_STATUS",
    "SID_WORK_STATUS_HELP",
};

// Source literals hold Chinese text as UTF-8, so each is converted from UTF-8 rather than Latin-1.
QString Q(const char* s)
{
    return QString::fromUtf8(s);
}

// ---------------------------------------------------------------- lookup rules

// A small table in the same form as the built-in ones.
const char kMemo[] = "SID_FIRST\n"
                     "First text\n"
                     "// group\n"
                     "SID_EXIT\n"
                     "Exit\n"
                     "SID_NUMBER\n"
                     "  Number\n"
                     "SID_EXIT\n"
                     "Quit\n"
                     "SID_LAST";

// A key paired with the text its lookup must return.
struct LookupCase
{
    const char* key;
    const char* text;
};

// Traced through kMemo: an unknown key, the empty key and the trailing SID_LAST all return the
// table's first line, SID_FIRST, while the comment line "// group" is never taken as a key.
const LookupCase kLookupCases[] = {
    {"SID_EXIT", "Exit"},       // a repeated key keeps its first text
    {"sid_exit", "Exit"},       // letter case is ignored
    {"Sid_Number", "  Number"}, // a text keeps its leading blanks
    {"SID_FIRST", "First text"},
    {"SID_MISSING", "SID_FIRST"}, // a missing key yields the first line
    {"SID_LAST", "SID_FIRST"},    // a key with no text after it counts as missing
    {"SID_EXI", "SID_FIRST"},     // a prefix of a key is not the key
    {"", "SID_FIRST"},
};

TEST(LangTableLookup, FollowsFirstMatchCaseBlindRule)
{
    LangTable table;
    // English is one of the accepted names, so the text is stored and lookups use it.
    ASSERT_TRUE(table.SetTableText(Q("English"), Q(kMemo)));
    for (const LookupCase& c : kLookupCases)
        EXPECT_EQ(table.GetLangText(Q("English"), Q(c.key)), Q(c.text)) << c.key;
}

TEST(LangTableLookup, EmptyOrUnknownTableYieldsEmptyText)
{
    LangTable table;
    // A table with nothing loaded returns an empty QString, unlike a loaded table, where a missing
    // key returns the first line.
    EXPECT_EQ(table.GetLangText(Q("SID_CONNECT")), QString());
    // French is not an accepted name, so the text is refused and a later lookup in French is
    // empty.
    EXPECT_FALSE(table.SetTableText(Q("French"), Q(kMemo)));
    EXPECT_EQ(table.GetLangText(Q("French"), Q("SID_EXIT")), QString());
}

TEST(LangTableLookup, ReadsCrLfLinesAndByteOrderMark)
{
    LangTable table;
    // The BOM before SID_A and the CR of each CRLF are removed, the trailing blank in "Alpha " is
    // kept, and the final line break adds no empty line.
    ASSERT_TRUE(table.SetTableText(Q("ChineseGB"), Q("\xEF\xBB\xBFSID_A\r\nAlpha \r\n// x\r\nSID_B\r\nBeta\r\n")));
    EXPECT_EQ(table.Lines(Q("ChineseGB")),
              (QStringList{Q("SID_A"), Q("Alpha "), Q("// x"), Q("SID_B"), Q("Beta")}));
    // Keys lists only key lines; the comment line appears in Lines but not here.
    EXPECT_EQ(table.Keys(Q("ChineseGB")), (QStringList{Q("SID_A"), Q("SID_B")}));
    // The one-argument lookup uses the current language, ChineseGB by default, and ignores letter
    // case.
    EXPECT_EQ(table.GetLangText(Q("sid_a")), Q("Alpha "));
}

TEST(LangTableLookup, LanguageStartsSimplifiedAndTakesOnlyTheThreeNames)
{
    LangTable table;
    ASSERT_TRUE(table.SetTableText(Q("English"), Q("SID_OK\nOK\n")));
    ASSERT_TRUE(table.SetTableText(Q("ChineseGB"), Q("SID_OK\n确定\n")));
    ASSERT_TRUE(table.SetTableText(Q("ChineseBIG5"), Q("SID_OK\n確定\n")));
    // The current language is ChineseGB even though English was stored first.
    EXPECT_EQ(table.Language(), Q("ChineseGB"));
    EXPECT_EQ(table.GetLangText(Q("SID_OK")), Q("确定"));

    // Names must match exactly in case and blanks; each refused name leaves the language
    // unchanged.
    for (const char* bad : {"english", "French", "", "ChineseGB "}) {
        EXPECT_FALSE(table.SetLanguage(Q(bad))) << bad;
        EXPECT_EQ(table.Language(), Q("ChineseGB"));
    }
    ASSERT_TRUE(table.SetLanguage(Q("English")));
    EXPECT_EQ(table.GetLangText(Q("SID_OK")), Q("OK"));
    ASSERT_TRUE(table.SetLanguage(Q("ChineseBIG5")));
    EXPECT_EQ(table.GetLangText(Q("SID_OK")), Q("確定"));
}

TEST(LangTableLookup, UnreadableFileLeavesTableAsItWas)
{
    LangTable table;
    ASSERT_TRUE(table.SetTableText(Q("English"), Q("SID_OK\nOK\n")));
    // A missing file and an unaccepted language name both fail, and the English text stored
    // earlier survives both failures.
    EXPECT_FALSE(table.LoadFile(Q("English"), Q("/nonexistent/English.txt")));
    EXPECT_FALSE(table.LoadFile(Q("French"), Q(":/lang/English.txt")));
    EXPECT_EQ(table.GetLangText(Q("English"), Q("SID_OK")), Q("OK"));
}

// ------------------------------------------------------------ built-in tables

class BuiltInTables : public ::testing::Test
{
protected:
    // A failed resource load stops the test in SetUp before any built-in check runs.
    void SetUp() override { ASSERT_TRUE(table.LoadResources()); }
    LangTable table;
};

TEST_F(BuiltInTables, AreWellFormedPairsOfKeyAndText)
{
    for (const char* language : TestLanguageNames()) {
        const QStringList& lines = table.Lines(Q(language));
        ASSERT_FALSE(lines.isEmpty()) << language;
        // The first line must be a key, since a missing key returns the first line as its text.
        EXPECT_TRUE(lines.front().startsWith(Q("SID_"))) << language << ": the first line is a key";
        QSet<QString> seen;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString& line = lines[i];
            // Comment lines are skipped; every other line reached here must be an upper-case SID_
            // key with no surrounding blanks.
            if (line.startsWith(Q("//")))
                continue;
            ASSERT_TRUE(line.startsWith(Q("SID_")) && line == line.toUpper() && line.trimmed() == line)
                << language << " line " << i + 1 << " is not a key: " << line.toStdString();
            // A key on the last line has no text after it, and such a key would count as missing.
            ASSERT_LT(i + 1, lines.size()) << language << ": " << line.toStdString() << " has no text";
            const QString& text = lines[i + 1];
            EXPECT_FALSE(text.trimmed().isEmpty()) << language << ": " << line.toStdString();
            // A key followed by a comment or another key lacks its text, because the lookup would
            // return that following line as the text.
            EXPECT_FALSE(text.startsWith(Q("//")) || text.startsWith(Q("SID_")))
                << language << ": " << line.toStdString() << " lacks its text";
            // What the lookup finds is the text that stands under the key's first line.
            if (!seen.contains(line)) {
                EXPECT_EQ(table.GetLangText(Q(language), line), text) << language << ": " << line.toStdString();
                seen.insert(line);
            }
            // Together with the loop's own increment this steps past the text, so i lands on the
            // next key or comment line.
            ++i;
        }
    }
}

TEST_F(BuiltInTables, HoldTheSameKeysInTheSameOrder)
{
    const QStringList english = table.Keys(Q("English"));
    // The lists are compared whole, so every table must hold the same keys in the same order,
    // repeats included.
    for (const char* language : TestLanguageNames())
        EXPECT_EQ(table.Keys(Q(language)), english) << language;
}

TEST_F(BuiltInTables, HoldExactlyTheKeysTheProgramUses)
{
    QSet<QString> program;
    for (const char* key : kProgramKeys)
        program.insert(Q(key));
    // The QSet drops repeated entries, so this count catches a duplicated or dropped name in
    // kProgramKeys itself.
    ASSERT_EQ(program.size(), 301);
    for (const char* language : TestLanguageNames()) {
        const QStringList keys = table.Keys(Q(language));
        // As a set, the table's repeated SID_EXIT counts once.
        const QSet<QString> held(keys.begin(), keys.end());
        for (const QString& key : program)
            EXPECT_TRUE(held.contains(key)) << language << " lacks " << key.toStdString();
        for (const QString& key : held)
            EXPECT_TRUE(program.contains(key)) << language << " holds the unused key " << key.toStdString();
    }
}

TEST_F(BuiltInTables, RepeatedExitKeyKeepsItsFirstText)
{
    for (const char* language : TestLanguageNames())
        EXPECT_EQ(table.Keys(Q(language)).count(Q("SID_EXIT")), 2) << language;
    EXPECT_EQ(table.GetLangText(Q("English"), Q("SID_EXIT")), Q("Exit"));
    EXPECT_EQ(table.GetLangText(Q("English"), Q("sid_exit")), Q("Exit"));
    EXPECT_EQ(table.GetLangText(Q("ChineseGB"), Q("SID_EXIT")), Q("退出"));
}

struct FixedRow
{
    const char* key;
    const char* english;
    const char* simplified;
    const char* traditional;
};

// The language menu reads in the other script, each language item keeps one
// name everywhere, and the link button reads linked or unlinked in each language.
const FixedRow kFixedRows[] = {
    {"SID_LANGUAGE", "语言", "Language", "Language"},
    {"SID_CHINESE_SIMPLIFIED", "中文", "中文", "中文"},
    {"SID_CHINESE_TRODITIONAL", "Troditional Chinese", "Troditional Chinese", "Troditional Chinese"},
    {"SID_ENGLISH", "English", "English", "English"},
    {"SID_LINK", "Link", "已连机", "已連機"},
    {"SID_UNLINK", "UnLink", "未连机", "未連機"},
};

TEST_F(BuiltInTables, FixedRowsReadTheSameInEveryBuild)
{
    for (const FixedRow& row : kFixedRows) {
        // The English table's language-menu title is the Chinese word and the Chinese tables'
        // title is the English word, as kFixedRows gives them.
        EXPECT_EQ(table.GetLangText(Q("English"), Q(row.key)), Q(row.english)) << row.key;
        EXPECT_EQ(table.GetLangText(Q("ChineseGB"), Q(row.key)), Q(row.simplified)) << row.key;
        EXPECT_EQ(table.GetLangText(Q("ChineseBIG5"), Q(row.key)), Q(row.traditional)) << row.key;
    }
}

// English texts whose exact characters matter: blanks, escapes and symbols.
const LookupCase kEnglishTexts[] = {
    {"SID_CONNECT", "Connect"},
    {"SID_START_SCAN", "Scaning"},
    {"SID_PARAM", "Frequency  ( ← / → )      Q(＋/－)     Gain (  ↑ / ↓  )"},
    {"SID_MIC_MUSIC", "Mic&&Music"},
    {"SID_NUMBER", "  Number"},
    {"SID_NAME", "    Name"},
    {"SID_MIC_PEQ", "PEQ         Frequency               Q                     Gain                  Type                  Bypass"},
    {"SID_OUT3_PEQ", "PEQ          Frequency                   Q                         Gain                      Type                      Bypass"},
    {"SID_MUSIC_PEQ", "PEQ      Frequency            Q               Gain              Type              Bypass"},
    {"SID_INFO_ERROR_UNIT", "Unit's Type Error !!"},
    {"SID_BBE_AUTO_MEG", "In Auto mode, BBE will trun off when MIC has signal."},
    {"SID_U01_MEG", "All the parameters will be reload from the preset U01"},
    {"SID_UPLOAD_PARAMETER", "Upload parameters now , please wait..."},
    {"SID_EXCITER_ON", "BBE ON"},
    {"SID_EQ_TYPE1", "Low Shelf"},
};

TEST_F(BuiltInTables, EnglishTextsKeepTheirExactCharacters)
{
    // These compare whole strings, so a changed blank, the doubled ampersand or a changed symbol
    // fails.
    for (const LookupCase& c : kEnglishTexts)
        EXPECT_EQ(table.GetLangText(Q("English"), Q(c.key)), Q(c.text)) << c.key;
}

// Two-state buttons are captioned by one key when clicked or refreshed and by
// another when the language changes; both must read alike.
const std::vector<std::vector<const char*>> kSameTextGroups = {
    {"SID_MIC_INV_ON", "SID_OUT5_ECHO_INV_ON", "SID_OUT5_RVB_INV_ON"},
    {"SID_MIC_INV_OFF", "SID_OUT5_ECHO_INV_OFF", "SID_OUT5_RVB_INV_OFF"},
    {"SID_OUT1_INV_ON", "SID_OUT2_INV_ON", "SID_OUT3_INV_ON", "SID_OUT4_INV_ON"},
    {"SID_OUT1_INV_OFF", "SID_OUT2_INV_OFF", "SID_OUT3_INV_OFF", "SID_OUT4_INV_OFF"},
    {"SID_MUSIC_BBE_ON", "SID_MIC_GATE_ON", "SID_MUSIC_GATE_ON"},
    {"SID_MUSIC_BBE_OFF", "SID_MIC_GATE_OFF", "SID_MUSIC_GATE_OFF"},
    {"SID_OUT2_BAL_EFF_ON", "SID_OUT3_BAL_EFF_ON", "SID_OUT4_BAL_EFF_ON"},
    {"SID_OUT2_BAL_EFF_OFF", "SID_OUT3_BAL_EFF_OFF", "SID_OUT4_BAL_EFF_OFF"},
};

TEST_F(BuiltInTables, TwoStateCaptionsReadAlikeUnderEitherKey)
{
    for (const char* language : TestLanguageNames())
        for (const auto& group : kSameTextGroups) {
            // Each key in a group must read exactly as the group's first key, in every language.
            const QString first = table.GetLangText(Q(language), Q(group.front()));
            for (const char* key : group)
                EXPECT_EQ(table.GetLangText(Q(language), Q(key)), first) << language << ": " << key;
        }
}

TEST_F(BuiltInTables, ChineseTablesTranslateEveryOtherText)
{
    // Names that read the same in every language.
    const QSet<QString> untranslated = {Q("SID_U01"), Q("SID_MUSIC_BBE"), Q("SID_CHINESE_SIMPLIFIED"),
                                        Q("SID_CHINESE_TRODITIONAL"), Q("SID_ENGLISH")};
    // English keys serve for all languages because the tables share their keys and order.
    const QStringList keys = table.Keys(Q("English"));
    for (const char* language : TestLanguageNames()) {
        if (language == std::string_view("English"))
            continue;
        for (const QString& key : keys) {
            const QString english = table.GetLangText(Q("English"), key);
            const QString chinese = table.GetLangText(Q(language), key);
            if (!untranslated.contains(key)) {
                // Only translated keys are required to differ from English; the untranslated ones
                // are not checked either way.
                EXPECT_NE(chinese, english) << language << ": " << key.toStdString();
            }
        }
    }
    // Simplified and traditional tables must differ at least in the SID_CONNECT text.
    EXPECT_NE(table.GetLangText(Q("ChineseGB"), Q("SID_CONNECT")),
              table.GetLangText(Q("ChineseBIG5"), Q("SID_CONNECT")));
}

TEST_F(BuiltInTables, EveryTextSurvivesTheAnsiCodePage)
{
    for (const char* language : TestLanguageNames())
        for (const QString& key : table.Keys(Q(language))) {
            const QString text = table.GetLangText(Q(language), key);
            const QByteArray ansi = LangTable::WideToAnsi(text);
            // Equal counts of '?' mean no character was replaced by '?' for being missing from the
            // code page.
            EXPECT_EQ(ansi.count('?'), text.count(u'?')) << language << ": " << key.toStdString();
            // Converting back must give the original text, so each text must survive the round
            // trip unchanged.
            EXPECT_EQ(LangTable::AnsiToWide(ansi), text) << language << ": " << key.toStdString();
        }
}

// ------------------------------------------------------------ ANSI code page

struct AnsiCase
{
    // The input text, written as UTF-8.
    const char* text;  // UTF-8
    // The expected GBK bytes.
    std::string bytes; // GBK
};

const AnsiCase kWideToAnsi[] = {
    {"", std::string()},
    {"Default", "Default"},
    {"中文", "\xD6\xD0\xCE\xC4"},
    {"歌曲01", "\xB8\xE8\xC7\xFA" "01"},
    {"é", "\xA8\xA6"},                 // pinyin letters are in GBK
    {"€", "\x80"},                      // the one single-byte character above ASCII
    {"한", "?"},                        // Hangul is not
    {"A😀B", "A?B"},                   // a surrogate pair is one character, one '?'
    {"ä中ß", "?\xD6\xD0?"},
    {"連機", "\xDF\x42\x99\x43"},  // traditional characters are in GBK too
};

TEST(LangTableAnsi, WideToAnsiUsesGbkAndMarksWhatItLacks)
{
    for (const AnsiCase& c : kWideToAnsi) {
        const QByteArray ansi = LangTable::WideToAnsi(Q(c.text));
        EXPECT_EQ(ansi.toStdString(), c.bytes) << c.text;
        // Reading index size() relies on QByteArray keeping a zero byte just past its data.
        EXPECT_EQ(ansi.constData()[ansi.size()], '\0') << c.text;
    }
}

// A text, a field width in bytes, a pad byte and the exact bytes the field must hold.
struct FieldCase
{
    const char* text;
    qsizetype size;
    char pad;
    std::string bytes;
};

// Traced for width 7: "中文歌曲" takes two bytes per character, so three characters fill six bytes,
// the fourth would need bytes seven and eight and is dropped, and one pad blank fills the field;
// "ABCDE中" fits exactly at 5 + 2 = 7.
const FieldCase kFields[] = {
    {"Default", 7, ' ', "Default"},
    {"Vocal", 7, ' ', "Vocal  "},
    {"LongerName", 7, ' ', "LongerN"},
    {"中文歌曲", 7, ' ', "\xD6\xD0\xCE\xC4\xB8\xE8 "}, // the fourth character would be split
    {"ABCDEF中", 7, ' ', "ABCDEF "},
    {"ABCDE中", 7, ' ', "ABCDE\xD6\xD0"},
    {"한국", 7, ' ', "??     "},
    {"", 7, ' ', "       "},
    {"1234", 4, '\0', "1234"},
    {"12", 4, '\0', std::string("12\0\0", 4)},
    {"12345", 4, '\0', "1234"},
    {"A中", 2, '\0', std::string("A\0", 2)},
    {"", 4, '\0', std::string(4, '\0')},
    {"AB", 0, ' ', ""},
};

TEST(LangTableAnsi, FieldIsCutOnACharacterBoundaryAndPadded)
{
    for (const FieldCase& c : kFields) {
        const QByteArray field = LangTable::WideToAnsiField(Q(c.text), c.size, c.pad);
        EXPECT_EQ(field.toStdString(), c.bytes) << c.text << " in " << c.size;
        // Every field comes out at exactly the requested width, and a width of zero gives an empty
        // field.
        EXPECT_EQ(field.size(), c.size) << c.text;
    }
}

// Here text is the expected output and bytes is the GBK input.
const AnsiCase kAnsiToWide[] = {
    {"Default", "Default"},
    {"中文", "\xD6\xD0\xCE\xC4"},
    {"AB", std::string("AB\0CD", 5)},  // a name ends at its first zero byte
    {"", std::string("\0AB", 3)},
    {"AB?", "AB\xD6"},                 // a two-byte character cut off at the end
    {"?", "\xFF"},
    {"€d", "\x80" "d"},
    {"? A", "\xD6 A"},                 // a lead byte with no valid second byte
};

TEST(LangTableAnsi, AnsiToWideReadsGbkUpToTheFirstZero)
{
    // The explicit length lets embedded zero bytes reach the conversion, which must itself stop at
    // the first zero.
    for (const AnsiCase& c : kAnsiToWide)
        EXPECT_EQ(LangTable::AnsiToWide(QByteArrayView(c.bytes.data(), qsizetype(c.bytes.size()))), Q(c.text))
            << c.text;
}

} // namespace
