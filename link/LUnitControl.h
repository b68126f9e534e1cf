#pragma once
// The program's copy of everything the processor holds: the 500-byte
// parameter record, the stored-preset flags, the device-information bytes
// and the buffers that a unit upload fills. Setters store a value and send
// it to the processor through the owner window (LUnitHost).

#include "link/BSTM.h"
#include "link/FileAccess.h"
#include "link/ParamLayout.h"
#include "link/RecordPieces.h"
#include "link/Replies.h"
#include "link/TransferSizes.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

class LCmd;
class LUnitHost;
namespace ParamRanges {
struct Block;
}

class LUnitControl {
public:
    static constexpr int UserPresets = TransferSizes::UserPresets;
    static constexpr int PresetSlots = TransferSizes::PresetSlots;
    static constexpr std::size_t DeviceInfoSize = TransferSizes::DeviceInfoSize;
    static constexpr std::size_t DeviceImageSize = TransferSizes::DeviceImageSize;
    static constexpr std::size_t PresetRecordSize = TransferSizes::PresetRecordSize;
    static constexpr std::size_t BlockSize = TransferSizes::BlockSize;
    static constexpr int LastBlock = TransferSizes::LastBlock;
    // The unit file starts with this text, then the device information.
    static constexpr char UnitFileMagic[] = "**SorvantaV030**";
    static constexpr std::size_t UnitFileSize = 16 + DeviceInfoSize + PresetSlots * (PresetRecordSize + 2);

    // Without a host the model stores only and sends nothing.
    explicit LUnitControl(LUnitHost* host = nullptr);
    void SetHost(LUnitHost* host) { FHost = host; }

    void LoadDefaults();
    std::span<const uint8_t, ParamLayout::RecordSize> GetParams() const { return FParams; }

    // Getters by (side, channel); 0 or a block of zeros outside their lists.
    uint8_t GetGain(unsigned side, unsigned channel) const;
    uint8_t GetBalance(unsigned side, unsigned channel) const;
    int GetDelay(unsigned side, unsigned channel) const;
    uint8_t GetLimit(unsigned side, unsigned channel) const;
    TCompBlock GetComp(unsigned side, unsigned channel) const;
    TCutFilter GetHighPass(unsigned side, unsigned channel) const;  // low-cut filter
    TCutFilter GetLowPass(unsigned side, unsigned channel) const;   // high-cut filter
    uint8_t GetMicEffect(unsigned side, unsigned channel) const;
    uint8_t GetMute(unsigned side, unsigned channel) const;
    TPeqBand GetPeqBand(unsigned side, unsigned channel, unsigned band) const;
    TPeqBand GetDefaultPeqBand(unsigned side, unsigned channel, unsigned band) const;

    // Getters by number.
    uint8_t GetPreGain(unsigned input) const;    // 0 DVD, 1 BGM
    uint8_t GetAutoMute(unsigned input) const;   // 0 InA, 1 InB
    uint8_t GetPolarity(unsigned index) const;   // 0 InA, 1 echo, 2 reverb, 3-6 Out1-Out4

    // Getters of one field.
    int GetFbtLevel() const;
    int GetEchoMode() const;
    int GetEchoDelay() const;
    int GetEchoRepeat() const;
    int GetEchoDelay2() const;
    int GetEchoRepeat2() const;
    int GetEchoGain() const;
    int GetEchoDouble() const;
    int GetRvbPreDelay() const;
    int GetRvbTime() const;
    int GetRvb() const;
    int GetRvbExciter() const;
    int GetRvbHighCut() const;
    int GetRvbLowCut() const;
    int GetEffectGain() const;
    int GetOut3Agc() const;
    int GetMusicInput() const;
    int GetWorkStatus() const;

    void GetMicExciter(TMicExciterBlock& block) const;
    void GetBbe(TBbeBlock& block) const;

    // Preset bookkeeping. Flag 16 (slot 17) is the first device-information byte.
    uint8_t GetPresetFlag(int k) const;
    // The 7 name characters (not terminated) followed by the 7 record bytes
    // after them: 14 readable bytes, the payload of the preset-name command.
    const uint8_t* GetPresetName() const { return FParams.data() + ParamLayout::PresetName; }
    void SetFoundAddress(int n, uint8_t address);

    // Sending setters: store, then send unless the host suppresses sending.
    void SetGain(unsigned side, unsigned channel, uint8_t level);
    void SetLimit(unsigned side, unsigned channel, uint8_t value);
    void SetBalance(unsigned side, unsigned channel, uint8_t balance);
    void SetDelay(unsigned side, unsigned channel, int delay);
    void SetMicEffect(unsigned side, unsigned channel, uint8_t on);
    void SetComp(unsigned side, unsigned channel, TCompBlock comp);
    void SetHighPass(unsigned side, unsigned channel, int slopeType, int freqIndex);
    void SetLowPass(unsigned side, unsigned channel, int slopeType, int freqIndex);
    // A band number beyond the channel's band count is refused: nothing is
    // stored or sent.
    void SetPeqBand(unsigned side, unsigned channel, unsigned band, TPeqBand peq, uint8_t bypass);
    void SetMute(unsigned side, unsigned channel, uint8_t on);
    void SetPolarity(uint8_t index, uint8_t inverted);
    void SetPreGain(unsigned input, uint8_t value);
    void SetAutoMute(unsigned input, uint8_t on);
    void SetRvbHighCut(int freqIndex);
    void SetRvbLowCut(int freqIndex);
    void SetRvb(uint8_t value);
    void SetRvbPreDelay(uint8_t value);
    void SetRvbTime(uint8_t value);
    void SetRvbExciter(uint8_t value);
    void SetEffectGain(uint8_t value);
    void SetOut3Agc(uint8_t value);
    void SetMusicInput(uint8_t selection);
    void SetFbt(uint8_t level);
    void SetMicExciterOn(uint8_t on);
    void SetBbeMode(uint8_t mode);   // appended, so that no mode change is lost

    // Storing setters: the caller sends the command itself.
    void SetEchoMode(uint8_t mode);
    void SetEchoDelay(int delay);
    void SetEchoRepeat(uint8_t value);
    void SetEchoDelay2(int delay);
    void SetEchoRepeat2(uint8_t value);
    void SetEchoGain(uint8_t level);
    void SetEchoDouble(uint8_t value);
    void SetBbeBand(uint8_t first, int freqIndex, uint8_t second, int band);  // band 0 low, else high
    void SetExciterBand(int freqIndex, uint8_t gain, int band);               // band 0 low, else high
    void SetWorkStatus(uint8_t mode);
    void SetPresetFlag(int k);

    // Preset flags and names from the processor's replies. SetPresetName
    // refuses a name shorter than 7 bytes, ShowPresetName a preset index
    // beyond the user presets; either then changes nothing.
    void SetPresetFlags(const PresetFlags& flags);
    bool SetPresetName(std::span<const uint8_t> name);       // 7 bytes
    void ResetPresetNames();
    bool ShowPresetName(const PresetName& name);             // index 0-15 for U01-U16

    // The 346-byte parameter image. Packing clears the all-outputs mute bit
    // of the model for good.
    BSTM PackImage();
    // A preset file's image: stores it, every value brought within the range
    // its control shows (ParamRanges::Clamp), and sends the 111 commands of
    // the parameter set with the values stored, appended, even while sending
    // is suppressed. An image shorter than 346 bytes is refused whole:
    // nothing is stored or sent.
    bool LoadImage(std::span<const uint8_t> image);

    // The model as the window shows it (ParamRanges::Show), a copy without
    // a host: what each control can show of a value outside its range.
    LUnitControl AsShown() const;
    // The blocks that hold values the window cannot show as they are.
    std::vector<ParamRanges::Block> Unshown() const;
    // What an edit stores for a field whose control now shows `shown`: the
    // value held, while the control still shows it, else `shown`
    // (ParamRanges::Kept). The first takes a ranged field's record offset,
    // the second every field of an equaliser band, the third the BBE low
    // band's pair for its gain slider's position.
    int Kept(std::size_t offset, int shown) const;
    TPeqBand Kept(unsigned side, unsigned channel, unsigned band, TPeqBand shown) const;
    std::pair<uint8_t, uint8_t> KeptBbeLowPair(int gain) const;

    // Copies template 0-4 over the effect output's stretch of the record and
    // sends its 17 commands, appended. Another number is refused.
    bool ApplyEffectTemplate(int n);

    // Device transfer blocks, as the reply parse gives them. Block 8
    // completes the processor's image, which the model takes as it comes,
    // values outside the controls' ranges included, and without sending: the
    // model is the processor's copy. A preset slot outside 1-17 is refused.
    void ReceiveUploadBlock(const ImageBlock& block);
    bool ReceivePresetBlock(int slot, const ImageBlock& block);
    void SetDeviceInfo(const DeviceInfo& info);

    std::span<const uint8_t, DeviceInfoSize> GetDeviceInfo() const { return FDeviceInfo; }
    std::span<const uint8_t, PresetRecordSize> GetUploadBuffer() const { return FUploadBuf; }
    std::span<const uint8_t, PresetRecordSize> GetPresetRecord(int k) const;  // k 0-16

    // The unit file's bytes.
    BSTM BuildUnitFile() const;
    // What became of a save of the unit file, for the window to show.
    struct SaveResult {
        enum Status { Saved, Cancelled, Failed };
        Status status = Cancelled;
        std::string path;     // the file written or attempted
        FileRefusal refusal;  // why it failed
    };
    // Asks the host for a file name and writes the unit file there: the name
    // cut at its first '.' with ".unt" appended. Nothing is written when the
    // user cancels.
    SaveResult SaveUnitFile();

private:
    bool Sending() const;
    uint8_t Address() const;
    void Send(const LCmd& cmd, bool append) const;
    void SendParameterSet(const std::array<uint8_t, 14>& nameBytes) const;
    void SendEffectSection() const;
    void SendPeqBand(uint8_t side, uint8_t channel, int band) const;
    void SendDelay(uint8_t side, uint8_t channel, int offset) const;
    int Field32(int offset) const;
    void StoreBlock(const ImageBlock& block);

    std::array<uint8_t, ParamLayout::RecordSize> FParams{};
    std::array<uint8_t, UserPresets> FPresetFlags{};
    std::array<uint8_t, DeviceInfoSize> FDeviceInfo{};
    std::array<uint8_t, PresetRecordSize> FUploadBuf{};
    std::array<std::array<uint8_t, PresetRecordSize>, PresetSlots> FPresetRecords{};
    std::array<uint8_t, 256> FFoundUnits{};
    LUnitHost* FHost = nullptr;
};
