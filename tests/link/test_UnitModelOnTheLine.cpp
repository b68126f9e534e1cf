// The model's commands on the line to the emulated processor: after every
// setter, image load and effect template, the processor, which files what
// it is sent with its own tables, holds the parameter set that the model
// packs. A value that a setter files under another field than its command
// names shows here as two images that differ.

#include "link/LCmd.h"
#include "link/LUnitControl.h"
#include "link/LUnitHost.h"
#include "support_LinkHarness.h"
#include "support_ParamImages.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

namespace {

using namespace std::chrono_literals;

// The main window's part: every command goes to the link, framed.
class LinkHost : public LUnitHost {
public:
    // Holds a reference to the fixture's link, which must outlive this host.
    explicit LinkHost(LCommProc& link)
        : FLink(link)
    {
    }
    // Never suppressed and always address 1, so every command a setter issues reaches the line.
    bool IsSendSuppressed() const override { return false; }
    uint8_t GetDeviceAddress() const override { return 1; }
    // Each command is framed and queued on the link. The count tells the test how many frames the
    // emulator must log before the images can be compared.
    void SendCommand(const LCmd& cmd, bool append, bool framed) override
    {
        FLink.Submit(LCmd::BuildFrame(cmd, framed), append);
        ++sent;
    }
    // Preset-name updates are ignored; only what reaches the processor is checked here.
    void SetRecallPresetName(int, const std::string&) override {}
    void SetStorePresetName(int, const std::string&) override {}

    size_t sent = 0;

private:
    LCommProc& FLink;
};

// The name also becomes the test's name through the naming lambda, so it must be unique and made
// only of letters, digits and underscores.
struct OnTheLineCase {
    std::string name;
    std::function<void(LUnitControl&)> change;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const OnTheLineCase& c, std::ostream* os) { *os << c.name; }

// LinkTest supplies the link, the emulator, WaitLogged and PumpUntil used below.
class UnitModelOnTheLine : public LinkTest, public testing::WithParamInterface<OnTheLineCase> {
protected:
    // The image bytes where the processor and the model differ.
    static std::string Differences(const BSTM& processor, const BSTM& model)
    {
        // Only indexes both images have are compared, so images that differ only in length give an
        // empty list while the equality check still fails.
        std::ostringstream out;
        for (size_t i = 0; i < processor.size() && i < model.size(); ++i) {
            if (processor[i] != model[i])
                out << "\n  image byte " << i << ": the processor holds " << int(processor[i])
                    << ", the model packs " << int(model[i]);
        }
        return out.str();
    }
};

TEST_P(UnitModelOnTheLine, TheProcessorHoldsWhatTheModelPacks)
{
    LinkHost host(*link);
    LUnitControl model(&host);
    GetParam().change(model);
    // A case whose change sends nothing would compare two unchanged images; it fails here instead.
    ASSERT_GT(host.sent, 0u);
    // Every frame on the line and answered: the processor has filed them all.
    ASSERT_TRUE(WaitLogged(host.sent, 30s)) << emulator.Log().size() << " of " << host.sent << " frames arrived";
    // Logged frames alone are not enough; the link must also be idle with nothing queued before
    // the state is read.
    ASSERT_TRUE(PumpUntil([&] { return !link->IsBusy() && link->QueuedFrames().empty(); }, 30s));

    const ProcessorState::DeviceImage device = emulator.State().image;
    // The processor's image has one byte before and one after the packed parameter set; both are
    // dropped before comparing.
    const BSTM processor(device.begin() + 1, device.end() - 1);
    const BSTM packed = model.PackImage();
    EXPECT_TRUE(processor == packed) << Differences(processor, packed);
}

// Each setter for every target it has, each target with a value of its own
// that is not its default, so that two targets swapped show.
INSTANTIATE_TEST_SUITE_P(
    Setters, UnitModelOnTheLine,
    testing::Values(
        OnTheLineCase{"Levels",
                      [](LUnitControl& m) {
                          m.SetGain(0, 0, 11);
                          m.SetGain(0, 1, 12);
                          // Outputs 0 to 3 get 13 to 16, so no two levels share a value.
                          for (uint8_t ch = 0; ch < 4; ++ch)
                              m.SetGain(1, ch, uint8_t(13 + ch));
                      }},
        OnTheLineCase{"Limiters",
                      [](LUnitControl& m) {
                          m.SetLimit(0, 0, 101);
                          m.SetLimit(0, 1, 102);
                          m.SetLimit(1, 4, 55);
                      }},
        OnTheLineCase{"Balances",
                      [](LUnitControl& m) {
                          for (uint8_t ch = 0; ch < 4; ++ch)
                              m.SetBalance(1, ch, uint8_t(21 + ch));
                      }},
        OnTheLineCase{"Delays",
                      [](LUnitControl& m) {
                          m.SetDelay(0, 7, 301);
                          m.SetDelay(0, 8, 302);
                          // 4801 - 500 = 4301, a value distinct from the other delays.
                          m.SetDelay(1, 1, 4801 - 500);
                          m.SetDelay(1, 2, 1200);
                          m.SetDelay(0, 9, 303);
                          // The same value the model keeps for a 0xFF delay in the image tests.
                          m.SetDelay(0, 10, 4800);
                      }},
        OnTheLineCase{"EffectMixedIntoTheOutputs",
                      [](LUnitControl& m) {
                          m.SetMicEffect(1, 1, 0);
                          m.SetMicEffect(1, 2, 1);
                          m.SetMicEffect(1, 3, 0);
                      }},
        OnTheLineCase{"Compressors",
                      [](LUnitControl& m) {
                          // Each field differs by channel, so a compressor filed under another
                          // output shows.
                          for (uint8_t ch = 0; ch < 4; ++ch)
                              m.SetComp(1, ch, TCompBlock{uint8_t(1 + ch), uint8_t(10 + ch), uint16_t(300 + ch),
                                                          uint8_t(150 + ch), 0});
                      }},
        OnTheLineCase{"CutFilters",
                      [](LUnitControl& m) {
                          m.SetHighPass(0, 0, 5, 40);
                          m.SetHighPass(0, 1, 6, 41);
                          m.SetHighPass(1, 2, 7, 42);
                          m.SetLowPass(1, 2, 8, 100);
                      }},
        OnTheLineCase{"OneBandOfEveryEqualiser",
                      [](LUnitControl& m) {
                          // Each row is side, channel and band: one band on each of the seven
                          // equalisers, at different band positions.
                          const unsigned channels[7][3] = {{0, 0, 10}, {0, 1, 6}, {1, 0, 7}, {1, 1, 4},
                                                           {1, 2, 2}, {1, 3, 1}, {1, 4, 3}};
                          for (int i = 0; i < 7; ++i) {
                              const auto [side, ch, band] = channels[i];
                              // The values grow with i, so a band filed under another equaliser or
                              // another band shows.
                              m.SetPeqBand(side, ch, band,
                                           TPeqBand{uint8_t(30 + i), 0, uint16_t(100 + i), uint8_t(50 + i),
                                                    uint8_t(1 + i % 4)},
                                           0);
                          }
                      }},
        OnTheLineCase{"EveryBandOfTheMicEqualiser",
                      [](LUnitControl& m) {
                          // All 11 InA bands, each with its own gain, frequency, Q and type.
                          for (unsigned band = 0; band < 11; ++band)
                              m.SetPeqBand(0, 0, band, TPeqBand{uint8_t(band), 0, uint16_t(200 + band),
                                                                uint8_t(60 + band), uint8_t(band % 5)},
                                           0);
                      }},
        OnTheLineCase{"Mutes",
                      [](LUnitControl& m) {
                          // The mutes are split over two cases, so that each case sets some mutes
                          // and leaves their neighbours clear.
                          m.SetMute(0, 0, 1);
                          m.SetMute(1, 1, 1);
                          m.SetMute(1, 3, 1);
                      }},
        OnTheLineCase{"OtherMutes",
                      [](LUnitControl& m) {
                          m.SetMute(0, 1, 1);
                          m.SetMute(1, 0, 1);
                          m.SetMute(1, 2, 1);
                      }},
        OnTheLineCase{"PolaritiesOfTheOddIndexes",
                      [](LUnitControl& m) {
                          // The odd and even indexes are set in separate cases, so a swap between
                          // neighbouring polarities shows.
                          for (uint8_t i : {1, 3, 5})
                              m.SetPolarity(i, 1);
                      }},
        OnTheLineCase{"PolaritiesOfTheEvenIndexes",
                      [](LUnitControl& m) {
                          for (uint8_t i : {0, 2, 4, 6})
                              m.SetPolarity(i, 1);
                      }},
        OnTheLineCase{"PreGainsAndNoiseGates",
                      [](LUnitControl& m) {
                          m.SetPreGain(0, 31);
                          m.SetPreGain(1, 32);
                          m.SetAutoMute(0, 1);
                          m.SetAutoMute(1, 0);
                      }},
        OnTheLineCase{"Reverb",
                      [](LUnitControl& m) {
                          m.SetRvbHighCut(290);
                          m.SetRvbLowCut(100);
                          m.SetRvb(33);
                          m.SetRvbPreDelay(250);
                          m.SetRvbTime(199);
                          m.SetRvbExciter(70);
                      }},
        OnTheLineCase{"SingleValues",
                      [](LUnitControl& m) {
                          m.SetEffectGain(75);
                          m.SetOut3Agc(120);
                          m.SetMusicInput(4);
                          m.SetFbt(6);
                          m.SetMicExciterOn(0);
                          m.SetBbeMode(2);
                      }},
        // The 111 commands of a parameter set (the image loader sends no
        // mute for the inputs, so their bits are left clear here), and the
        // 17 of a template.
        OnTheLineCase{"AnImageLoaded",
                      [](LUnitControl& m) {
                          std::array<uint8_t, 346> image = BusyImage;
                          // 0xF9 clears bits 1 and 2 of the mute byte and keeps the rest.
                          image[343] &= 0xF9;
                          EXPECT_TRUE(m.LoadImage(image));
                      }},
        OnTheLineCase{"AnEffectTemplate", [](LUnitControl& m) { EXPECT_TRUE(m.ApplyEffectTemplate(3)); }}),
    [](const testing::TestParamInfo<OnTheLineCase>& info) { return info.param.name; });

} // namespace
