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
        ++requests[c];
    }
    for (const uint8_t c : AllRequests) {
        EXPECT_EQ(requests[c], 1) << "request code " << int(c);
    }
    EXPECT_EQ(requests.size(), std::size(AllRequests));
    std::vector<uint8_t> replies = Rs232CodeFigures::ReplyCodes();
    std::sort(replies.begin(), replies.end());
    std::vector<uint8_t> expected(std::begin(AllReplies), std::end(AllReplies));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(replies, expected);
}

TEST(Rs232CodeDoc, ChecksumIsWrittenOutOverTheBytesBeforeIt)
{
    const std::vector<uint8_t> level = {0x10, 0x02, 0x00, 0x01, 0x04, 0x34, 0x01, 0x00, 0x28, 0x10, 0x03, 0x19};
    EXPECT_EQ(FrameDrawing::Hex(level), QStringLiteral("10 02 00 01 04 34 01 00 28 10 03 19"));
    EXPECT_TRUE(FrameDrawing::ChecksumSum(level).endsWith(QStringLiteral(" = 19")));
    EXPECT_EQ(FrameDrawing::ChecksumSum({0x10, 0x02, 0x00, 0x01, 0x01, 0x10, 0x10, 0x03, 0x11}).count(QChar(0x2295)), 7);
    EXPECT_TRUE(FrameDrawing::ChecksumSum({}).isEmpty());
}

TEST(Rs232CodeDoc, BothLanguagesStackTheSameControlsFromTheTop)
{
    TfmRs232Code chinese(TextsIn(QStringLiteral("ChineseGB")));
    TfmRs232CodeEnglish english(TextsIn(QStringLiteral("English")));
    for (DocViewer* viewer : {static_cast<DocViewer*>(&chinese), static_cast<DocViewer*>(&english)}) {
        viewer->show(); // the controls are laid out with the window
        const auto& controls = viewer->ContentControls();
        ASSERT_EQ(controls.size(), 12u);
        EXPECT_EQ(controls[0]->objectName(), QStringLiteral("RTFLabel"));
        for (size_t i = 1; i < controls.size(); ++i) {
            EXPECT_EQ(controls[i]->objectName(), QStringLiteral("AdvOfficeImage%1").arg(i));
            EXPECT_GT(controls[i]->y(), controls[i - 1]->y() + controls[i - 1]->height()) << i;
        }
        for (const QWidget* c : controls) {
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
