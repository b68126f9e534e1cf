/*
 * Tests the infrared code document. The key table must match a fixed list of key names and code
 * bytes, with no code used twice. Each key's transmitted bytes must be 00, FF, the code and then
 * the code's complement. The code viewer must show one picture, pixel-identical in every test
 * language, while only the window caption follows the language. The English pass also saves a
 * window screenshot and a double-scale render of the picture.
 */
#include "support_Docs.h"
#include "support_QtApp.h"

#include "dialogs/FIrCodeDoc.h"
#include "dialogs/IrCodePicture.h"

#include <QImage>
#include <gtest/gtest.h>

#include <set>

TEST(IrCode, EveryKeySendsZeroFfItsCodeAndTheComplement)
{
    struct Case {
        const char* Key;
        uint8_t Code;
    };
    // The remote's keys and their code bytes.
    const Case expected[] = {
        {"F01", 0x16}, {"MUSIC+", 0x03}, {"MUSIC-", 0x06}, {"EFFECT+", 0x04}, {"EFFECT-", 0x07},
        {"MIC+", 0x05}, {"MIC-", 0x08}, {"INPUT", 0x09}, {"MUTE", 0x0B}, {"U01", 0x0C},
        {"U02", 0x0D}, {"U03", 0x0E}, {"U04", 0x0F}, {"U05", 0x10}, {"U06", 0x11},
    };
    const auto keys = IrCodePicture::Keys();
    // Asserting the count first stops the test before the loop could index expected[i] past its
    // end.
    ASSERT_EQ(keys.size(), std::size(expected));
    std::set<uint8_t> codes;
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_STREQ(keys[i].Name, expected[i].Key);
        EXPECT_EQ(keys[i].Code, expected[i].Code) << expected[i].Key;
        const auto bytes = IrCodePicture::CodeBytes(keys[i].Code);
        EXPECT_EQ(bytes[0], 0x00);
        EXPECT_EQ(bytes[1], 0xFF);
        EXPECT_EQ(bytes[2], keys[i].Code);
        // The sum is cast to uint8_t so it wraps to one byte; for F01, 0x16 + 0xE9 = 0xFF, which
        // makes the fourth byte 0xFF minus the code.
        EXPECT_EQ(uint8_t(bytes[2] + bytes[3]), 0xFF) << expected[i].Key;
        codes.insert(keys[i].Code);
    }
    // The set drops repeated codes, so a set smaller than the key list means two keys share one
    // code.
    EXPECT_EQ(codes.size(), keys.size()) << "two keys share a code";
    // Worked complements: 0xFF - 0x16 = 0xE9, 0xFF - 0x11 = 0xEE and 0xFF - 0x03 = 0xFC, each
    // written as two upper-case hex digits with single spaces.
    EXPECT_EQ(IrCodePicture::CodeText(0x16), QStringLiteral("00 FF 16 E9"));
    EXPECT_EQ(IrCodePicture::CodeText(0x11), QStringLiteral("00 FF 11 EE"));
    EXPECT_EQ(IrCodePicture::CodeText(0x03), QStringLiteral("00 FF 03 FC"));
}

TEST(IrCode, OnePictureForEveryLanguageOnlyTheCaptionFollows)
{
    QImage first;
    for (const char* language : TestLanguageNames()) {
        TfmIrCode viewer(TextsIn(QString::fromLatin1(language)));
        viewer.show();
        EXPECT_EQ(viewer.windowTitle(), TextOf(language, "SID_INFRARED_CODE"));
        ASSERT_EQ(viewer.ContentControls().size(), 1u);
        auto* picture = dynamic_cast<DocPicture*>(viewer.ContentControls().front());
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->objectName(), QStringLiteral("AdvOfficeImage"));
        EXPECT_EQ(picture->PictureSize(), QSize(607, 586));
        EXPECT_EQ(picture->size(), QSize(623, 593));
        const QImage image = picture->Render();
        // The first language's render becomes the reference, and every later language must produce
        // an equal QImage, compared pixel for pixel.
        if (first.isNull()) {
            first = image;
        } else {
            EXPECT_EQ(image, first) << language;
        }
        if (QLatin1String(language) == QLatin1String("English")) {
            EXPECT_FALSE(SaveScreenshot(&viewer, QStringLiteral("doc_ircode_window")).isEmpty());
            // The directory comes from SORVANTA_SCREENSHOT_DIR when it is set, otherwise from the
            // compiled-in default.
            const QString dir = qEnvironmentVariable("SORVANTA_SCREENSHOT_DIR", SORVANTA_DEFAULT_SCREENSHOT_DIR);
            EXPECT_TRUE(picture->Render(2.0).save(dir + QStringLiteral("/doc_ircode_picture@2x.png")));
        }
        viewer.close();
    }
}

TEST(IrCode, Screenshots)
{
    for (const TestLanguage& language : kTestLanguages) {
        const char* suffix = language.suffix;
        TfmIrCode viewer(TextsIn(QString::fromLatin1(language.name)));
        viewer.show();
        SaveDocumentScreenshots(viewer, QStringLiteral("doc_ircode_%1").arg(QLatin1String(suffix)));
        viewer.close();
    }
}
