/*
 * Tests the RS-232 code document. The request-code list must name each known request code exactly
 * once, and the reply list must match the known replies once both are sorted. The frame drawing's
 * hex and checksum text are checked, along with both viewers' stack of one label over eleven
 * images within set width and height bounds. The command tables must state the value ranges in
 * fixed wording in both languages, and screenshots are saved for each language.
 */
#include "support_Docs.h"
#include "support_QtApp.h"

#include "dialogs/FRs232CodeDoc.h"
#include "dialogs/FRs232CodeDocEnglish.h"
#include "dialogs/FrameDrawing.h"
#include "dialogs/Rs232CodeFigures.h"
#include "link/QvtCodes.h"

#include <QScrollArea>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {
// Every request and reply code the link knows.
const uint8_t AllRequests[] = {
    QVT_MCU_RESET, QVT_READ_EEPROM, QVT_WRITE_EEPROM, QVT_DOWNLOAD, QVT_PRESETNAME, QVT_IN_SEL, QVT_PASS_SUBMIT,
    QVT_SET_LOCK, QVT_COMP, QVT_LOW_PASS, QVT_HIGH_PASS, QVT_PEQ, QVT_GAIN, QVT_MUTE, QVT_POLARITY, QVT_LIMIT,
    QVT_DELAY, QVT_ECHO, QVT_RVB, QVT_AGC, QVT_BAL, QVT_AUTO_MUTE, QVT_ECHO2, QVT_RVB_PREDLY, QVT_RVB_TIME,
    QVT_EFFECT, QVT_FBT, QVT_MIC_EFFECT, QVT_RVB_EXCITER, QVT_PRE_GAIN, QVT_BBE, QVT_MIC_EXCITER, QVT_BBE_XOVER,
    QVT_PROBE, QVT_RELEASE, QVT_POLL, QVT_IDENTIFY, QVT_CURRENT_PRESET, QVT_RECALL_PRESET, QVT_STORE_PRESET,
    QVT_PRESET_FLAGS, QVT_RESET, QVT_READ_PRESET, QVT_READ_PARAM_BLOCK, QVT_READ_PRESET_BLOCK, QVT_PRESET_NAME,
    QVT_LOCK_STATUS, QVT_COMP_ACTIVITY, QVT_INPUT_SIGNAL, QVT_WORK_STATUS,
};
// The reply codes, compared below against the document's list after both are sorted.
const uint8_t AllReplies[] = {
    QVT_REPLY_ACK, QVT_REPLY_ERROR, QVT_REPLY_PROBE, QVT_REPLY_IDENTIFY, QVT_REPLY_CURRENT_PRESET,
    QVT_REPLY_DEVICE_INFO, QVT_REPLY_PRESET_FLAGS, QVT_REPLY_PARAM_BLOCK, QVT_REPLY_DOWNLOAD_BLOCK,
    QVT_REPLY_PRESET_BLOCK, QVT_REPLY_PRESET_NAME, QVT_REPLY_LOCK_STATUS, QVT_REPLY_PASSWORD,
    QVT_REPLY_COMP_ACTIVITY, QVT_REPLY_INPUT_SIGNAL,
};
} // namespace

TEST(Rs232CodeDoc, ListsEveryCommandAndReplyCodeOnce)
{
    std::map<uint8_t, int> requests;
    for (const uint8_t c : Rs232CodeFigures::RequestCodes()) {
        // std::map::operator[] creates a zero count on first use, so each listed code ends up with
        // the number of times it appears.
        ++requests[c];
    }
    for (const uint8_t c : AllRequests) {
        // Looking up a code the document lacks inserts it with a count of zero, which fails here.
        EXPECT_EQ(requests[c], 1) << "request code " << int(c);
    }
    // After the loop the map holds every code named in AllRequests plus any extra code from the
    // document, so a larger size means the document lists a code not named here.
    EXPECT_EQ(requests.size(), std::size(AllRequests));
    std::vector<uint8_t> replies = Rs232CodeFigures::ReplyCodes();
    // Both sides are sorted, so order is ignored but a repeated or missing reply still makes the
    // vectors differ.
    std::sort(replies.begin(), replies.end());
    std::vector<uint8_t> expected(std::begin(AllReplies), std::end(AllReplies));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(replies, expected);
}

TEST(Rs232CodeDoc, ChecksumIsWrittenOutOverTheBytesBeforeIt)
{
    // The last byte, 0x19, is the XOR of the eleven bytes before it:
    // 10⊕02⊕00⊕01⊕04⊕34⊕01⊕00⊕28⊕10⊕03 = 19.
    const std::vector<uint8_t> level = {0x10, 0x02, 0x00, 0x01, 0x04, 0x34, 0x01, 0x00, 0x28, 0x10, 0x03, 0x19};
    EXPECT_EQ(FrameDrawing::Hex(level), QStringLiteral("10 02 00 01 04 34 01 00 28 10 03 19"));
    EXPECT_TRUE(FrameDrawing::ChecksumSum(level).endsWith(QStringLiteral(" = 19")));
    // Eight bytes precede the checksum 0x11, and seven ⊕ signs join eight operands; their XOR is
    // 0x11.
    EXPECT_EQ(FrameDrawing::ChecksumSum({0x10, 0x02, 0x00, 0x01, 0x01, 0x10, 0x10, 0x03, 0x11}).count(QChar(0x2295)), 7);
    // An empty frame has nothing to write out and yields an empty string.
    EXPECT_TRUE(FrameDrawing::ChecksumSum({}).isEmpty());
}

TEST(Rs232CodeDoc, BothLanguagesStackTheSameControlsFromTheTop)
{
    TfmRs232Code chinese(TextsIn(QStringLiteral("ChineseGB")));
    TfmRs232CodeEnglish english(TextsIn(QStringLiteral("English")));
    for (DocViewer* viewer : {static_cast<DocViewer*>(&chinese), static_cast<DocViewer*>(&english)}) {
        viewer->show(); // the controls are laid out with the window
        const auto& controls = viewer->ContentControls();
        // Twelve controls: the label followed by AdvOfficeImage1 to AdvOfficeImage11.
        ASSERT_EQ(controls.size(), 12u);
        EXPECT_EQ(controls[0]->objectName(), QStringLiteral("RTFLabel"));
        for (size_t i = 1; i < controls.size(); ++i) {
            EXPECT_EQ(controls[i]->objectName(), QStringLiteral("AdvOfficeImage%1").arg(i));
            EXPECT_GT(controls[i]->y(), controls[i - 1]->y() + controls[i - 1]->height()) << i;
        }
        for (const QWidget* c : controls) {
            // Every control, the label included, must be between 593 and 630 pixels wide and more
            // than 40 pixels tall.
            EXPECT_GE(c->width(), 593);
            EXPECT_LE(c->width(), 630);
            EXPECT_GT(c->height(), 40);
        }
    }
}

TEST(Rs232CodeDoc, Screenshots)
{
    TfmRs232Code chinese(TextsIn(QStringLiteral("ChineseGB")));
    chinese.show();
    SaveDocumentScreenshots(chinese, QStringLiteral("doc_rs232_zh"));
    TfmRs232CodeEnglish english(TextsIn(QStringLiteral("English")));
    english.show();
    SaveDocumentScreenshots(english, QStringLiteral("doc_rs232_en"));
}

// The command tables write each value range from the controls' spans; they
// read as the tables always have, in both languages.
TEST(Rs232CodeDoc, CommandTablesWriteTheValueRangesAsBefore)
{
    // Each row pairs a Chinese text with its English counterpart, and both must appear exactly as
    // written.
    const struct {
        const char* zh;
        const char* en;
    } rows[] = {
    {"输入0–114，输出0–102；v ≥ 30时为(v−90)×0.5 dB，以下为v−60 dB",
     "inputs 0–114, outputs 0–102; v stands for (v−90)×0.5 dB from 30 up, v−60 dB below"},
    {"(0, 0) 话筒，(0, 1) 音乐，(1, 4) 效果输出 0–100",
     "(0, 0) mic, (0, 1) music, (1, 4) effect output 0–100"},
    {"48 kHz采样点数 0–4800（0–100毫秒）；通道见图7",
     "samples at 48 kHz, 0–4800 (0–100 ms); channels in figure 7"},
    {"输出(1, 0)–(1, 3)；0–200，100为居中",
     "outputs (1, 0)–(1, 3); 0–200, 100 is the centre"},
    {"输入0 DVD，1 BGM；0–90",
     "input 0 DVD, 1 BGM; 0–90"},
    {"段：话筒0–10，音乐0–6，主输出0–7，其余0–4；增益0–48，频率0–300，Q 0–100，类型0–4；旁通1",
     "bands: mic 0–10, music 0–6, main 0–7, others 0–4; gain 0–48, frequency 0–300, Q 0–100, type 0–4; bypass 1"},
    {"话筒(0, 0)、音乐(0, 1)、超低音(1, 2)；斜率0旁通，1–10；(1, 4) 为混响低切",
     "mic (0, 0), music (0, 1), subwoofer (1, 2); slope 0 bypass, 1–10; (1, 4) the reverb's low cut"},
    {"超低音(1, 2)；斜率0旁通，1–10；(1, 4) 为混响高切",
     "subwoofer (1, 2); slope 0 bypass, 1–10; (1, 4) the reverb's high cut"},
    {"输出(1, 0)–(1, 3)；压缩比0–15，启动0–199，释放0–998",
     "outputs (1, 0)–(1, 3); ratio 0–15, attack 0–199, release 0–998"},
    {"0–120，每步0.5 dB（0 dB以下）",
     "0–120 in 0.5 dB steps below 0 dB"},
    {"延时0–400，重复0–100，电平0–100，双回声0–100",
     "delay 0–400, repeat 0–100, level 0–100, double 0–100"},
    {"延时0–400，重复0–100；模式0 单声道，1 立体声",
     "delay 0–400, repeat 0–100; mode 0 mono, 1 stereo"},
    {"0–100",
     "0–100"},
    {"0–250",
     "0–250"},
    {"0–199",
     "0–199"},
    {"0–70",
     "0–70"},
    {"0–100",
     "0–100"},
    {"0–6",
     "0–6"},
    };
    QStringList chinese;
    QStringList english;
    for (const DocSheet& sheet : Rs232CodeFigures::Sheets(DocLanguage::Chinese)) {
        chinese << sheet.Texts();
    }
    for (const DocSheet& sheet : Rs232CodeFigures::Sheets(DocLanguage::English)) {
        english << sheet.Texts();
    }
    // QStringList::contains matches whole elements, so each row must equal one complete sheet
    // text, not merely appear inside one.
    for (const auto& row : rows) {
        EXPECT_TRUE(chinese.contains(QString::fromUtf8(row.zh))) << row.zh;
        EXPECT_TRUE(english.contains(QString::fromUtf8(row.en))) << row.en;
    }
}
