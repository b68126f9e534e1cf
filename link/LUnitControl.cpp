/*
 * Keeps the unit's whole parameter record in FParams, a byte array addressed by ParamLayout
 * offsets and filled from DefaultParams at construction. Channel maps turn a (side, channel) pair
 * into a record offset, so getters read fields and setters write them without knowing the layout.
 * Sending setters write the record first and then, unless the host suppresses sending, hand one
 * command to the host; storing setters only write the record. Loading an image parses it into the
 * record, clamps it and replays the whole set as appended commands. Device uploads arrive as
 * blocks in FUploadBuf and become the record or a preset record, and those records and flags make
 * up the saved unit file.
 */
#include "link/LUnitControl.h"

#include "link/BbeLowBand.h"
#include "link/CM_QVT.h"
#include "link/DefaultParams.h"
#include "link/EffectTemplates.h"
#include "link/FileAccess.h"
#include "link/LUnitHost.h"
#include "link/ParamImage.h"
#include "link/ParamRangesRecord.h"
#include "link/RecordBytes.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <initializer_list>
#include <utility>

using namespace ParamLayout;

// Piece and PutPiece copy whole structs to and from the record bytes, so their multi-byte fields
// come out right only on a little-endian host; other builds stop here.
static_assert(std::endian::native == std::endian::little,
              "record pieces are copied as they lie in the little-endian record");
// Each struct must be exactly as large as its layout block, or a memcpy would read into or
// overwrite the next field.
static_assert(sizeof(TPeqBand) == PeqBandSize);
static_assert(sizeof(TCompBlock) == CompBlockSize);
static_assert(sizeof(TEchoBlock) == EchoBlockSize);
static_assert(sizeof(TMicExciterBlock) == MicExciterBlockSize);
static_assert(sizeof(TBbeBlock) == BbeBlockSize);
static_assert(sizeof(TCutFilter) == CutFilterSize);

namespace {

// Record offset of a field for each channel index; -1 where the channel has none.
using ChannelMap = std::array<int16_t, ChannelCount>;

// Every slot starts at -1 and only the listed channel indices get an offset; for example, Balance
// lists only ChOut1 to ChOut4, so a balance lookup for an input yields -1 and GetBalance returns
// 0. Offsets are stored as int16_t, so every one must fit in that type.
constexpr ChannelMap Map(std::initializer_list<std::pair<int, int>> entries)
{
    ChannelMap m{};
    m.fill(-1);
    for (const auto& [index, offset] : entries)
        m[index] = int16_t(offset);
    return m;
}

// ChOut5 reads the effect level here, so GetGain on that channel returns the EffectLevel byte,
// while SetGain on it leaves the record as it is and still sends the gain command.
constexpr ChannelMap GainGet = Map({{ChInA, InALevel}, {ChInB, InBLevel}, {ChOut1, Out1Level},
                                    {ChOut2, Out2Level}, {ChOut3, Out3Level}, {ChOut4, Out4Level},
                                    {ChOut5, EffectLevel}});
// The effect level has a setter of its own.
constexpr ChannelMap GainSet = Map({{ChInA, InALevel}, {ChInB, InBLevel}, {ChOut1, Out1Level},
                                    {ChOut2, Out2Level}, {ChOut3, Out3Level}, {ChOut4, Out4Level}});
constexpr ChannelMap Balance = Map({{ChOut1, Out1Balance}, {ChOut2, Out2Balance},
                                    {ChOut3, Out3Balance}, {ChOut4, Out4Balance}});
// ChInA maps to the echo delay here; every delay is a 32-bit record field and is read through
// Field32. Out1 and Out4 have separate left and right channel indices.
constexpr ChannelMap Delay = Map({{ChInA, EchoDelay}, {ChOut2, Out2Delay}, {ChOut3, Out3Delay},
                                  {ChOut1DelayL, Out1DelayL}, {ChOut1DelayR, Out1DelayR},
                                  {ChOut4DelayL, Out4DelayL}, {ChOut4DelayR, Out4DelayR}});
// Only the two inputs and Out5 have limiters; other channels read 0 and are not stored on set.
constexpr ChannelMap Limit = Map({{ChInA, InALimit}, {ChInB, InBLimit}, {ChOut5, Out5Limit}});
constexpr ChannelMap Comp = Map({{ChOut1, Out1Comp}, {ChOut2, Out2Comp}, {ChOut3, Out3Comp},
                                 {ChOut4, Out4Comp}});
// Slope type offset; the frequency index follows 4 bytes on.
constexpr ChannelMap LowCut = Map({{ChInA, InALowCutSlope}, {ChInB, InBLowCutSlope},
                                   {ChOut3, Out3LowCutSlope}});
// Only Out3 has a high-cut filter, so GetLowPass on any other channel returns a zero-filled
// TCutFilter.
constexpr ChannelMap HighCut = Map({{ChOut3, Out3HighCutSlope}});
constexpr ChannelMap MicEffect = Map({{ChOut2, Out2Effect}, {ChOut3, Out3Effect},
                                      {ChOut4, Out4Effect}});
// Bit of the mute byte.
constexpr ChannelMap MuteBit = Map({{ChInA, 1}, {ChInB, 2}, {ChOut1, 3}, {ChOut2, 4},
                                    {ChOut3, 5}, {ChOut4, 6}, {ChAllOutputs, 0}});

// The position in this table is the polarity index used by the polarity command: 0 InA, 1 echo, 2
// reverb, 3 to 6 Out1 to Out4, matching the order in which SendParameterSet and SendEffectSection
// send them.
constexpr uint16_t PolarityOffsets[7] = {InAPolarity, EchoPolarity, RvbPolarity, Out1Polarity,
                                         Out2Polarity, Out3Polarity, Out4Polarity};
// Index 0 is the DVD input and index 1 the BGM input, for both the getters and the setters.
constexpr uint16_t PreGainOffsets[2] = {DvdPreGain, BgmPreGain};
constexpr uint16_t AutoMuteOffsets[2] = {InAGate, InBGate};

// The magic literal has 16 characters plus its terminator; BuildUnitFile copies exactly 16, so the
// terminator never reaches the file.
static_assert(sizeof(LUnitControl::UnitFileMagic) - 1 == 16);
// Filler byte for each preset slot whose flag is clear, so every slot in the unit file keeps the
// same size.
constexpr uint8_t MissingRecordFill = 0x64;

// The channel index side * 2 + channel, or -1 outside the model's channels.
int ChannelIndex(unsigned side, unsigned channel)
{
    // Checking side and channel before the arithmetic stops large unsigned values from producing
    // an index. For example, side 1 and channel 2 give index 4; a channel that passes the first
    // check can still give an index at or beyond ChannelCount, which the final test rejects.
    if (side > 1 || channel >= unsigned(ChannelCount))
        return -1;
    const int index = int(side * 2 + channel);
    return index < ChannelCount ? index : -1;
}

// Returns the map's offset, or -1 both for an invalid pair and for a channel the map leaves out.
int Lookup(const ChannelMap& map, unsigned side, unsigned channel)
{
    const int index = ChannelIndex(side, channel);
    return index < 0 ? -1 : map[index];
}

// Record offset of band `band` of a channel's equaliser, or -1.
int PeqOffset(unsigned side, unsigned channel, unsigned band)
{
    // Only channel indices inside EqArrays have equalisers, and the band must be below that
    // channel's band count. The result is the array start plus PeqBandSize per band; band 2 is the
    // start plus 2 * PeqBandSize.
    const int index = ChannelIndex(side, channel);
    if (index < 0 || index >= int(std::size(EqArrays)) || band >= EqArrays[index].bands)
        return -1;
    return EqArrays[index].offset + int(PeqBandSize * band);
}

// An offset of -1 gives a value-initialised, all-zero T. Any other offset is copied without a
// bounds check, so the caller must make sure that offset plus sizeof(T) lies inside the record.
template <class T>
T Piece(std::span<const uint8_t> record, int offset)
{
    T piece{};
    if (offset >= 0)
        std::memcpy(&piece, record.data() + offset, sizeof piece);
    return piece;
}

// Unlike Piece, this has no -1 guard; every caller checks the offset first.
template <class T>
void PutPiece(std::span<uint8_t> record, int offset, const T& piece)
{
    std::memcpy(record.data() + offset, &piece, sizeof piece);
}

} // namespace

// Loading the defaults here means every getter reads a complete record before any device data or
// file arrives.
LUnitControl::LUnitControl(LUnitHost* host)
    : FHost(host)
{
    LoadDefaults();
}

// Replaces the whole record, including the name and mute bits; preset flags, preset records and
// device info are left as they were.
void LUnitControl::LoadDefaults()
{
    FParams = DefaultParams;
}

// ---- getters --------------------------------------------------------------

int LUnitControl::Field32(int offset) const
{
    // RecordBytes reads the four bytes at the offset as one 32-bit value, which is then cast to
    // int.
    return int(RecordBytes::Get32(FParams, std::size_t(offset)));
}

uint8_t LUnitControl::GetGain(unsigned side, unsigned channel) const
{
    // A channel missing from the map reads as 0, which cannot be told apart from a stored level of
    // 0.
    const int off = Lookup(GainGet, side, channel);
    return off < 0 ? 0 : FParams[off];
}

uint8_t LUnitControl::GetBalance(unsigned side, unsigned channel) const
{
    const int off = Lookup(Balance, side, channel);
    return off < 0 ? 0 : FParams[off];
}

int LUnitControl::GetDelay(unsigned side, unsigned channel) const
{
    const int off = Lookup(Delay, side, channel);
    return off < 0 ? 0 : Field32(off);
}

uint8_t LUnitControl::GetLimit(unsigned side, unsigned channel) const
{
    const int off = Lookup(Limit, side, channel);
    return off < 0 ? 0 : FParams[off];
}

TCompBlock LUnitControl::GetComp(unsigned side, unsigned channel) const
{
    // A channel without a compressor gets an all-zero block.
    return Piece<TCompBlock>(FParams, Lookup(Comp, side, channel));
}

TCutFilter LUnitControl::GetHighPass(unsigned side, unsigned channel) const
{
    // The high pass is the record's low-cut filter, so it uses the LowCut map; the block holds the
    // slope and, four bytes later, the frequency index.
    return Piece<TCutFilter>(FParams, Lookup(LowCut, side, channel));
}

TCutFilter LUnitControl::GetLowPass(unsigned side, unsigned channel) const
{
    return Piece<TCutFilter>(FParams, Lookup(HighCut, side, channel));
}

uint8_t LUnitControl::GetMicEffect(unsigned side, unsigned channel) const
{
    const int off = Lookup(MicEffect, side, channel);
    // Any non-zero stored byte reads as 1.
    return off >= 0 && FParams[off] != 0 ? 1 : 0;
}

uint8_t LUnitControl::GetMute(unsigned side, unsigned channel) const
{
    const int bit = Lookup(MuteBit, side, channel);
    // Shifts the MuteBits byte down by the channel's bit; ChAllOutputs uses bit 0.
    return bit < 0 ? 0 : (FParams[MuteBits] >> bit) & 1;
}

TPeqBand LUnitControl::GetPeqBand(unsigned side, unsigned channel, unsigned band) const
{
    return Piece<TPeqBand>(FParams, PeqOffset(side, channel, band));
}

TPeqBand LUnitControl::GetDefaultPeqBand(unsigned side, unsigned channel, unsigned band) const
{
    // Reads the same band offset from DefaultParams instead of the live record, for putting a band
    // back to its default.
    return Piece<TPeqBand>(DefaultParams, PeqOffset(side, channel, band));
}

uint8_t LUnitControl::GetPreGain(unsigned input) const
{
    return input < 2 ? FParams[PreGainOffsets[input]] : 0;
}

uint8_t LUnitControl::GetAutoMute(unsigned input) const
{
    return input < 2 ? FParams[AutoMuteOffsets[input]] : 0;
}

uint8_t LUnitControl::GetPolarity(unsigned index) const
{
    // An index of 7 or more reads 0, and any non-zero stored byte reads as 1.
    return index < 7 && FParams[PolarityOffsets[index]] != 0 ? 1 : 0;
}

int LUnitControl::GetFbtLevel() const { return FParams[FbtLevel]; }
int LUnitControl::GetEchoMode() const { return FParams[EchoMode]; }
int LUnitControl::GetEchoDelay() const { return Field32(EchoDelay); }
int LUnitControl::GetEchoRepeat() const { return FParams[EchoRepeat]; }
int LUnitControl::GetEchoDelay2() const { return Field32(EchoDelay2); }
int LUnitControl::GetEchoRepeat2() const { return FParams[EchoRepeat2]; }
int LUnitControl::GetEchoGain() const { return FParams[EchoLevel]; }
int LUnitControl::GetEchoDouble() const { return FParams[EchoDouble]; }
int LUnitControl::GetRvbPreDelay() const { return FParams[RvbPreDelay]; }
int LUnitControl::GetRvbTime() const { return FParams[RvbTime]; }
int LUnitControl::GetRvb() const { return FParams[RvbLevel]; }
int LUnitControl::GetRvbExciter() const { return FParams[RvbExciter]; }
int LUnitControl::GetRvbHighCut() const { return Field32(RvbHighCut); }
int LUnitControl::GetRvbLowCut() const { return Field32(RvbLowCut); }
int LUnitControl::GetEffectGain() const { return FParams[EffectLevel]; }
int LUnitControl::GetOut3Agc() const { return FParams[Out3Agc]; }
int LUnitControl::GetMusicInput() const { return FParams[MusicInput]; }
int LUnitControl::GetWorkStatus() const { return FParams[WorkStatus]; }

void LUnitControl::GetMicExciter(TMicExciterBlock& block) const
{
    block = Piece<TMicExciterBlock>(FParams, ExciterLowFreq);
}

void LUnitControl::GetBbe(TBbeBlock& block) const
{
    block = Piece<TBbeBlock>(FParams, BbeLowFirst);
}

// Flags 0 to UserPresets-1 come from FPresetFlags; the index just past them reads the first
// device-info byte; every other index reads 0.
uint8_t LUnitControl::GetPresetFlag(int k) const
{
    if (k >= 0 && k < UserPresets)
        return FPresetFlags[k];
    return k == UserPresets ? FDeviceInfo[0] : 0;
}

void LUnitControl::SetFoundAddress(int n, uint8_t address)
{
    // Indexes outside FFoundUnits are ignored.
    if (n >= 0 && n < int(FFoundUnits.size()))
        FFoundUnits[n] = address;
}

// ---- sending ----------------------------------------------------------------

bool LUnitControl::Sending() const
{
    // False with no host or while the host suppresses sending; setters still update the record in
    // that case.
    return FHost && !FHost->IsSendSuppressed();
}

uint8_t LUnitControl::Address() const
{
    return FHost ? FHost->GetDeviceAddress() : 0;
}

// Checks only for a host, not the suppress flag, so the bulk senders that call this send even when
// Sending() is false.
void LUnitControl::Send(const LCmd& cmd, bool append) const
{
    if (FHost)
        FHost->SendCommand(cmd, append, true);
}

// ---- sending setters -------------------------------------------------------

void LUnitControl::SetGain(unsigned side, unsigned channel, uint8_t level)
{
    // The record is written before the send check, so the window's state and the record stay in
    // step even while sending is suppressed. The command is not appended, so it may replace a
    // waiting frame for the same command and target.
    if (const int off = Lookup(GainSet, side, channel); off >= 0)
        FParams[off] = level;
    if (Sending())
        Send(CM_QVT_GAIN(Address(), uint8_t(side), uint8_t(channel), level), false);
}

void LUnitControl::SetLimit(unsigned side, unsigned channel, uint8_t value)
{
    if (const int off = Lookup(Limit, side, channel); off >= 0)
        FParams[off] = value;
    if (Sending())
        Send(CM_QVT_LIMIT(Address(), uint8_t(side), uint8_t(channel), value), false);
}

void LUnitControl::SetBalance(unsigned side, unsigned channel, uint8_t balance)
{
    if (const int off = Lookup(Balance, side, channel); off >= 0)
        FParams[off] = balance;
    if (Sending())
        Send(CM_QVT_BAL(Address(), uint8_t(side), uint8_t(channel), balance), false);
}

void LUnitControl::SetDelay(unsigned side, unsigned channel, int delay)
{
    // The whole 32-bit value is stored, but the command carries only its low two bytes; a delay of
    // 300 goes out as 0x2C and 0x01.
    if (const int off = Lookup(Delay, side, channel); off >= 0)
        RecordBytes::Put32(FParams, std::size_t(off), uint32_t(delay));
    if (Sending())
        Send(CM_QVT_DELAY(Address(), uint8_t(side), uint8_t(channel), uint8_t(delay),
                          uint8_t(delay >> 8)),
             false);
}

void LUnitControl::SetMicEffect(unsigned side, unsigned channel, uint8_t on)
{
    if (const int off = Lookup(MicEffect, side, channel); off >= 0)
        FParams[off] = on;
    if (Sending())
        Send(CM_QVT_MIC_EFFECT(Address(), uint8_t(side), uint8_t(channel), on), false);
}

void LUnitControl::SetComp(unsigned side, unsigned channel, TCompBlock comp)
{
    if (const int off = Lookup(Comp, side, channel); off >= 0)
        PutPiece(FParams, off, comp);
    if (Sending())
        Send(CM_QVT_COMP(Address(), uint8_t(side), uint8_t(channel), comp), false);
}

void LUnitControl::SetHighPass(unsigned side, unsigned channel, int slopeType, int freqIndex)
{
    // The slope goes to the mapped offset and the frequency index four bytes on; the command takes
    // the frequency index before the slope.
    if (const int off = Lookup(LowCut, side, channel); off >= 0) {
        RecordBytes::Put32(FParams, std::size_t(off), uint32_t(slopeType));
        RecordBytes::Put32(FParams, std::size_t(off) + 4, uint32_t(freqIndex));
    }
    if (Sending())
        Send(CM_QVT_HIGH_PASS(Address(), uint8_t(side), uint8_t(channel), freqIndex,
                              uint8_t(slopeType)),
             false);
}

void LUnitControl::SetLowPass(unsigned side, unsigned channel, int slopeType, int freqIndex)
{
    // The low pass is stored in the HighCut fields, the mirror of SetHighPass.
    if (const int off = Lookup(HighCut, side, channel); off >= 0) {
        RecordBytes::Put32(FParams, std::size_t(off), uint32_t(slopeType));
        RecordBytes::Put32(FParams, std::size_t(off) + 4, uint32_t(freqIndex));
    }
    if (Sending())
        Send(CM_QVT_LOW_PASS(Address(), uint8_t(side), uint8_t(channel), freqIndex,
                             uint8_t(slopeType)),
             false);
}

void LUnitControl::SetPeqBand(unsigned side, unsigned channel, unsigned band, TPeqBand peq,
                              uint8_t bypass)
{
    // On an equaliser channel, a band beyond its count returns before anything is stored or sent;
    // on a channel outside EqArrays nothing is stored, but the command is still sent.
    const int index = ChannelIndex(side, channel);
    const bool audioChannel = index >= 0 && index < int(std::size(EqArrays));
    if (audioChannel && band >= EqArrays[index].bands)
        return;
    // The band is stored before the bypass check changes it, so the record keeps the real gain and
    // type while only the outgoing frame goes flat.
    if (audioChannel)
        PutPiece(FParams, PeqOffset(side, channel, band), peq);
    if (!Sending())
        return;
    // A bypassed band goes out flat: 0 dB, Peak; its frequency and Q stay.
    if (bypass != 0) {
        peq.gainIndex = 24;
        peq.type = 0;
    }
    Send(CM_QVT_PEQ(Address(), uint8_t(side), uint8_t(channel), uint8_t(band), peq, bypass), false);
}

void LUnitControl::SetMute(unsigned side, unsigned channel, uint8_t on)
{
    // Sets or clears the channel's bit in MuteBits; for example, a channel on bit 4 becomes muted
    // by OR-ing in 0x10.
    if (const int bit = Lookup(MuteBit, side, channel); bit >= 0) {
        if (on)
            FParams[MuteBits] |= uint8_t(1u << bit);
        else
            FParams[MuteBits] &= uint8_t(~(1u << bit));
    }
    if (Sending())
        Send(CM_QVT_MUTE(Address(), uint8_t(side), uint8_t(channel), on), false);
}

void LUnitControl::SetPolarity(uint8_t index, uint8_t inverted)
{
    // An index of 7 or more is not stored, but the command is still sent with it.
    if (index < std::size(PolarityOffsets))
        FParams[PolarityOffsets[index]] = inverted;
    if (Sending())
        Send(CM_QVT_POLARITY(Address(), index, inverted), false);
}

void LUnitControl::SetPreGain(unsigned input, uint8_t value)
{
    if (input < 2)
        FParams[PreGainOffsets[input]] = value;
    if (Sending())
        Send(CM_QVT_PRE_GAIN(Address(), uint8_t(input), value), false);
}

void LUnitControl::SetAutoMute(unsigned input, uint8_t on)
{
    if (input < 2)
        FParams[AutoMuteOffsets[input]] = on;
    if (Sending())
        Send(CM_QVT_AUTO_MUTE(Address(), uint8_t(input), on), false);
}

void LUnitControl::SetRvbHighCut(int freqIndex)
{
    // The reverb high cut goes out as a low-pass command on side 1, channel 4, with slope 0;
    // SetRvbLowCut uses the high-pass command on the same target.
    RecordBytes::Put32(FParams, RvbHighCut, uint32_t(freqIndex));
    if (Sending())
        Send(CM_QVT_LOW_PASS(Address(), 1, 4, freqIndex, 0), false);
}

void LUnitControl::SetRvbLowCut(int freqIndex)
{
    RecordBytes::Put32(FParams, RvbLowCut, uint32_t(freqIndex));
    if (Sending())
        Send(CM_QVT_HIGH_PASS(Address(), 1, 4, freqIndex, 0), false);
}

void LUnitControl::SetRvb(uint8_t value)
{
    FParams[RvbLevel] = value;
    if (Sending())
        Send(CM_QVT_RVB(Address(), value), false);
}

void LUnitControl::SetRvbPreDelay(uint8_t value)
{
    FParams[RvbPreDelay] = value;
    if (Sending())
        Send(CM_QVT_RVB_PREDLY(Address(), value), false);
}

void LUnitControl::SetRvbTime(uint8_t value)
{
    FParams[RvbTime] = value;
    if (Sending())
        Send(CM_QVT_RVB_TIME(Address(), value), false);
}

void LUnitControl::SetRvbExciter(uint8_t value)
{
    FParams[RvbExciter] = value;
    if (Sending())
        Send(CM_QVT_RVB_EXCITER(Address(), value), false);
}

void LUnitControl::SetEffectGain(uint8_t value)
{
    FParams[EffectLevel] = value;
    if (Sending())
        Send(CM_QVT_EFFECT(Address(), value), false);
}

void LUnitControl::SetOut3Agc(uint8_t value)
{
    FParams[Out3Agc] = value;
    if (Sending())
        Send(CM_QVT_AGC(Address(), value), false);
}

void LUnitControl::SetMusicInput(uint8_t selection)
{
    FParams[MusicInput] = selection;
    if (Sending())
        Send(CM_QVT_IN_SEL(Address(), selection), false);
}

void LUnitControl::SetFbt(uint8_t level)
{
    FParams[FbtLevel] = level;
    if (Sending())
        Send(CM_QVT_FBT(Address(), level), false);
}

void LUnitControl::SetMicExciterOn(uint8_t on)
{
    FParams[ExciterOn] = on;
    if (Sending())
        Send(CM_QVT_MIC_EXCITER(Address(), on), false);
}

void LUnitControl::SetBbeMode(uint8_t mode)
{
    FParams[BbeMode] = mode;
    // Unlike the other sending setters, this appends, so each mode change gets a frame of its own
    // instead of replacing a waiting one.
    if (Sending())
        Send(CM_QVT_BBE(Address(), mode), true);
}

// ---- storing setters -------------------------------------------------------

void LUnitControl::SetEchoMode(uint8_t mode) { FParams[EchoMode] = mode; }
// These storing setters only change the record; the unit learns the values from SendParameterSet
// or SendEffectSection.
void LUnitControl::SetEchoDelay(int delay) { RecordBytes::Put32(FParams, EchoDelay, uint32_t(delay)); }
void LUnitControl::SetEchoRepeat(uint8_t value) { FParams[EchoRepeat] = value; }
void LUnitControl::SetEchoDelay2(int delay) { RecordBytes::Put32(FParams, EchoDelay2, uint32_t(delay)); }
void LUnitControl::SetEchoRepeat2(uint8_t value) { FParams[EchoRepeat2] = value; }
void LUnitControl::SetEchoGain(uint8_t level) { FParams[EchoLevel] = level; }
void LUnitControl::SetEchoDouble(uint8_t value) { FParams[EchoDouble] = value; }
void LUnitControl::SetWorkStatus(uint8_t mode) { FParams[WorkStatus] = mode; }

// Band 0 selects the low fields; any other value selects the high ones.
void LUnitControl::SetBbeBand(uint8_t first, int freqIndex, uint8_t second, int band)
{
    const bool low = band == 0;
    FParams[low ? BbeLowFirst : BbeHighFirst] = first;
    RecordBytes::Put32(FParams, low ? BbeLowFreq : BbeHighFreq, uint32_t(freqIndex));
    FParams[low ? BbeLowSecond : BbeHighSecond] = second;
}

// Band 0 writes the low exciter fields; any other value writes the high ones.
void LUnitControl::SetExciterBand(int freqIndex, uint8_t gain, int band)
{
    const bool low = band == 0;
    RecordBytes::Put32(FParams, low ? ExciterLowFreq : ExciterHighFreq, uint32_t(freqIndex));
    FParams[low ? ExciterLowGain : ExciterHighGain] = gain;
}

void LUnitControl::SetPresetFlag(int k)
{
    // Only marks a preset as present; flags are cleared by SetPresetFlags, and indexes out of
    // range are ignored.
    if (k >= 0 && k < UserPresets)
        FPresetFlags[k] = 1;
}

// ---- preset flags and names ------------------------------------------------

void LUnitControl::SetPresetFlags(const PresetFlags& flags)
{
    static_assert(PresetFlags::Size == UserPresets);
    // A device flag byte of 0xFF marks a stored preset; any other value clears it.
    for (std::size_t k = 0; k < PresetFlags::Size; ++k)
        FPresetFlags[k] = flags.flags[k] == 0xFF ? 1 : 0;
}

bool LUnitControl::SetPresetName(std::span<const uint8_t> name)
{
    // Shorter spans are rejected and the record is left as it is; from longer ones only the first
    // PresetNameSize bytes are copied.
    if (name.size() < PresetNameSize)
        return false;
    std::copy_n(name.begin(), PresetNameSize, FParams.begin() + ParamLayout::PresetName);
    return true;
}

void LUnitControl::ResetPresetNames()
{
    if (!FHost)
        return;
    // Recall entries are numbered from 1 and store entries from 0, so both calls name the same
    // preset n.
    for (int n = 1; n <= UserPresets; ++n) {
        FHost->SetRecallPresetName(n, "Default");
        FHost->SetStorePresetName(n - 1, "Default");
    }
}

bool LUnitControl::ShowPresetName(const ::PresetName& reply)
{
    // reply.index counts from 0; the recall list counts from 1, hence the +1 below.
    if (reply.index >= UserPresets)
        return false;
    const int preset = reply.index + 1;
    static_assert(::PresetName::NameSize == PresetNameSize);
    // The name starts as spaces, and zero bytes in the reply leave their space in place, so
    // padding shows as blanks.
    std::string name(PresetNameSize, ' ');
    for (std::size_t i = 0; i < PresetNameSize; ++i)
        if (reply.name[i] != 0)
            name[i] = char(reply.name[i]);
    if (FHost) {
        FHost->SetRecallPresetName(preset, name);
        FHost->SetStorePresetName(preset - 1, name);
    }
    return true;
}

// ---- parameter image -------------------------------------------------------

BSTM LUnitControl::PackImage()
{
    // Clears bit 0 of the mute byte, the all-outputs mute, in the record itself, so the packed
    // image never carries it and the record stays changed afterwards.
    FParams[MuteBits] &= uint8_t(~1u);
    const ParamImage::Image img = ParamImage::Pack(FParams);
    return BSTM(img.begin(), img.end());
}

bool LUnitControl::LoadImage(std::span<const uint8_t> image)
{
    // Images shorter than ImageSize are refused before the record is touched; longer ones use only
    // their first ImageSize bytes.
    if (image.size() < ImageSize)
        return false;
    // The name command carries the 7 record bytes after the name as they
    // were before the load.
    std::array<uint8_t, 14> nameBytes;
    std::copy_n(image.begin(), PresetNameSize, nameBytes.begin());
    // Copied before Parse overwrites FParams: the image's name bytes fill the front and the seven
    // record bytes after the current name fill positions 7 to 13.
    std::copy_n(FParams.begin() + ParamLayout::PresetName + PresetNameSize, 7, nameBytes.begin() + 7);

    // A file's values are brought within their controls' ranges before
    // anything is sent, so that the processor takes what the window shows.
    ParamImage::Parse(image.first<ImageSize>(), FParams);
    ParamRanges::Clamp(FParams);
    // Sends the whole set as long as there is a host, even while the host suppresses single sends.
    SendParameterSet(nameBytes);
    return true;
}

LUnitControl LUnitControl::AsShown() const
{
    // The copy has no host, so its setters store but never send; Show then turns its record into
    // the values the controls display.
    LUnitControl shown(*this);
    shown.FHost = nullptr;
    ParamRanges::Show(shown.FParams);
    return shown;
}

std::vector<ParamRanges::Block> LUnitControl::Unshown() const
{
    return ParamRanges::Unshown(FParams);
}

int LUnitControl::Kept(std::size_t offset, int shown) const
{
    return ParamRanges::Kept(FParams, offset, shown);
}

TPeqBand LUnitControl::Kept(unsigned side, unsigned channel, unsigned band, TPeqBand shown) const
{
    // Each field of the band is passed through Kept at its place in the band: gain at +0,
    // frequency at +2, Q at +4, type at +5. An invalid band returns the shown values unchanged.
    const int off = PeqOffset(side, channel, band);
    if (off < 0)
        return shown;
    const auto at = std::size_t(off);
    TPeqBand kept = shown;
    kept.gainIndex = uint8_t(Kept(at, shown.gainIndex));
    kept.freqIndex = uint16_t(Kept(at + 2, shown.freqIndex));
    kept.qIndex = uint8_t(Kept(at + 4, shown.qIndex));
    kept.type = uint8_t(Kept(at + 5, shown.type));
    return kept;
}

std::pair<uint8_t, uint8_t> LUnitControl::KeptBbeLowPair(int gain) const
{
    // When the displayed gain still matches the one computed from the shown view, the stored byte
    // pair is returned as it is, so an unchanged control keeps the raw pair; otherwise the pair is
    // derived from the new gain.
    std::array<uint8_t, RecordSize> view = FParams;
    ParamRanges::Show(view);
    if (BbeLowBand::Gain(view[BbeLowFirst], view[BbeLowSecond]) == gain)
        return {FParams[BbeLowFirst], FParams[BbeLowSecond]};
    return {BbeLowBand::First(gain), BbeLowBand::Second(gain)};
}

void LUnitControl::SendPeqBand(uint8_t side, uint8_t channel, int band) const
{
    // Always sends the stored band, unbypassed and appended.
    Send(CM_QVT_PEQ(Address(), side, channel, uint8_t(band), GetPeqBand(side, channel, band), 0),
         true);
}

void LUnitControl::SendDelay(uint8_t side, uint8_t channel, int offset) const
{
    // Sends the first two bytes of the 32-bit little-endian field, low byte then high, the same
    // split SetDelay makes.
    Send(CM_QVT_DELAY(Address(), side, channel, FParams[offset], FParams[offset + 1]), true);
}

// Everything from the Out5 equaliser to the reverb low cut: the stretch an
// effect template covers.
void LUnitControl::SendEffectSection() const
{
    const uint8_t a = Address();
    // Out5's five bands are side 1, channel 4.
    for (int b = 0; b < 5; ++b)
        SendPeqBand(1, 4, b);
    Send(CM_QVT_EFFECT(a, FParams[EffectLevel]), true);
    Send(CM_QVT_LIMIT(a, 1, 4, FParams[Out5Limit]), true);
    // One echo block, read from EchoMode onward, feeds both echo commands in turn.
    const TEchoBlock echo = Piece<TEchoBlock>(FParams, EchoMode);
    Send(CM_QVT_ECHO2(a, echo), true);
    Send(CM_QVT_ECHO(a, echo), true);
    Send(CM_QVT_POLARITY(a, 1, GetPolarity(1)), true);
    Send(CM_QVT_RVB_PREDLY(a, FParams[RvbPreDelay]), true);
    Send(CM_QVT_RVB_TIME(a, FParams[RvbTime]), true);
    Send(CM_QVT_RVB(a, FParams[RvbLevel]), true);
    Send(CM_QVT_RVB_EXCITER(a, FParams[RvbExciter]), true);
    Send(CM_QVT_POLARITY(a, 2, GetPolarity(2)), true);
    // Only the low 16 bits of the 32-bit cut fields are sent.
    Send(CM_QVT_LOW_PASS(a, 1, 4, Field32(RvbHighCut) & 0xFFFF, 0), true);
    Send(CM_QVT_HIGH_PASS(a, 1, 4, Field32(RvbLowCut) & 0xFFFF, 0), true);
}

// The whole parameter set in image order: 111 commands, appended so that
// none replaces another in the link's queue.
void LUnitControl::SendParameterSet(const std::array<uint8_t, 14>& nameBytes) const
{
    const uint8_t a = Address();
    // freq keeps the low 16 bits of a 32-bit field, flag turns any non-zero byte into 1, and
    // muteBit extracts one bit of the mute byte.
    auto freq = [this](int offset) { return Field32(offset) & 0xFFFF; };
    auto flag = [this](int offset) { return uint8_t(FParams[offset] != 0 ? 1 : 0); };
    auto muteBit = [this](int bit) { return uint8_t((FParams[MuteBits] >> bit) & 1); };

    // The name goes first, carrying the bytes that LoadImage prepared.
    Send(CM_QVT_PRESETNAME(a, nameBytes.data()), true);
    Send(CM_QVT_POLARITY(a, 0, GetPolarity(0)), true);
    Send(CM_QVT_FBT(a, FParams[FbtLevel]), true);
    Send(CM_QVT_HIGH_PASS(a, 0, 0, freq(InALowCutFreq), FParams[InALowCutSlope]), true);
    Send(CM_QVT_GAIN(a, 0, 0, FParams[InALevel]), true);
    // Band counts per channel are fixed here: InA 11, InB 7, Out1 8, the rest 5.
    for (int b = 0; b < 11; ++b)
        SendPeqBand(0, 0, b);
    // The effect stretch is sent here, after InA's equaliser, to follow image order.
    SendEffectSection();
    Send(CM_QVT_LIMIT(a, 0, 0, FParams[InALimit]), true);
    // The exciter bands reuse the crossover command with a first byte of 0 and band numbers 2 and
    // 3; the BBE bands use 0 and 1.
    Send(CM_QVT_BBE_XOVER(a, 0, freq(ExciterLowFreq), FParams[ExciterLowGain], 2), true);
    Send(CM_QVT_BBE_XOVER(a, 0, freq(ExciterHighFreq), FParams[ExciterHighGain], 3), true);
    Send(CM_QVT_MIC_EXCITER(a, FParams[ExciterOn]), true);
    Send(CM_QVT_AUTO_MUTE(a, 0, FParams[InAGate]), true);

    Send(CM_QVT_HIGH_PASS(a, 0, 1, freq(InBLowCutFreq), FParams[InBLowCutSlope]), true);
    Send(CM_QVT_GAIN(a, 0, 1, FParams[InBLevel]), true);
    for (int b = 0; b < 7; ++b)
        SendPeqBand(0, 1, b);
    Send(CM_QVT_LIMIT(a, 0, 1, FParams[InBLimit]), true);
    Send(CM_QVT_BBE_XOVER(a, FParams[BbeLowFirst], freq(BbeLowFreq), FParams[BbeLowSecond], 0), true);
    Send(CM_QVT_BBE_XOVER(a, FParams[BbeHighFirst], freq(BbeHighFreq), FParams[BbeHighSecond], 1),
         true);
    Send(CM_QVT_BBE(a, FParams[BbeMode]), true);
    Send(CM_QVT_AUTO_MUTE(a, 1, FParams[InBGate]), true);

    Send(CM_QVT_BAL(a, 1, 0, FParams[Out1Balance]), true);
    for (int b = 0; b < 8; ++b)
        SendPeqBand(1, 0, b);
    Send(CM_QVT_GAIN(a, 1, 0, FParams[Out1Level]), true);
    // Out1's left and right delays are addressed as side 0, channels 7 and 8, and Out4's below as
    // channels 9 and 10; Out2 and Out3 delays use side 1.
    SendDelay(0, 7, Out1DelayL);
    SendDelay(0, 8, Out1DelayR);
    Send(CM_QVT_POLARITY(a, 3, GetPolarity(3)), true);
    Send(CM_QVT_COMP(a, 1, 0, GetComp(1, 0)), true);

    Send(CM_QVT_BAL(a, 1, 1, FParams[Out2Balance]), true);
    Send(CM_QVT_MIC_EFFECT(a, 1, 1, flag(Out2Effect)), true);
    for (int b = 0; b < 5; ++b)
        SendPeqBand(1, 1, b);
    Send(CM_QVT_GAIN(a, 1, 1, FParams[Out2Level]), true);
    SendDelay(1, 1, Out2Delay);
    Send(CM_QVT_POLARITY(a, 4, GetPolarity(4)), true);
    Send(CM_QVT_COMP(a, 1, 1, GetComp(1, 1)), true);

    for (int b = 0; b < 5; ++b)
        SendPeqBand(1, 2, b);
    Send(CM_QVT_HIGH_PASS(a, 1, 2, freq(Out3LowCutFreq), FParams[Out3LowCutSlope]), true);
    Send(CM_QVT_LOW_PASS(a, 1, 2, freq(Out3HighCutFreq), FParams[Out3HighCutSlope]), true);
    Send(CM_QVT_AGC(a, FParams[Out3Agc]), true);
    Send(CM_QVT_GAIN(a, 1, 2, FParams[Out3Level]), true);
    Send(CM_QVT_BAL(a, 1, 2, FParams[Out3Balance]), true);
    Send(CM_QVT_MIC_EFFECT(a, 1, 2, flag(Out3Effect)), true);
    SendDelay(1, 2, Out3Delay);
    Send(CM_QVT_POLARITY(a, 5, GetPolarity(5)), true);
    Send(CM_QVT_COMP(a, 1, 2, GetComp(1, 2)), true);

    Send(CM_QVT_BAL(a, 1, 3, FParams[Out4Balance]), true);
    Send(CM_QVT_MIC_EFFECT(a, 1, 3, flag(Out4Effect)), true);
    for (int b = 0; b < 5; ++b)
        SendPeqBand(1, 3, b);
    Send(CM_QVT_GAIN(a, 1, 3, FParams[Out4Level]), true);
    SendDelay(0, 9, Out4DelayL);
    SendDelay(0, 10, Out4DelayR);
    Send(CM_QVT_POLARITY(a, 6, GetPolarity(6)), true);
    Send(CM_QVT_COMP(a, 1, 3, GetComp(1, 3)), true);

    Send(CM_QVT_IN_SEL(a, FParams[MusicInput]), true);
    // InA and InB mute bits are stored but not sent.
    Send(CM_QVT_MUTE(a, 1, 9, muteBit(0)), true);
    // Outputs 0 to 3 take bits 3 to 6 of the mute byte.
    for (uint8_t out = 0; out < 4; ++out)
        Send(CM_QVT_MUTE(a, 1, out, muteBit(3 + out)), true);
    Send(CM_QVT_PRE_GAIN(a, 0, FParams[DvdPreGain]), true);
    Send(CM_QVT_PRE_GAIN(a, 1, FParams[BgmPreGain]), true);
}

// ---- effect templates ------------------------------------------------------

bool LUnitControl::ApplyEffectTemplate(int n)
{
    // Out-of-range templates are refused before the record is changed.
    if (n < 0 || n >= EffectTemplateCount)
        return false;
    // The template overwrites the record from TemplateFirst onward, and then the same stretch is
    // sent appended, whatever the host's suppress flag.
    std::copy(EffectTemplates[n].begin(), EffectTemplates[n].end(), FParams.begin() + TemplateFirst);
    SendEffectSection();
    return true;
}

// ---- device transfer blocks ------------------------------------------------

void LUnitControl::StoreBlock(const ImageBlock& block)
{
    // A block is 0-8 with its exact size: it ends inside the buffer.
    std::copy(block.bytes.begin(), block.bytes.end(), FUploadBuf.begin() + BlockSize * block.index);
}

void LUnitControl::ReceiveUploadBlock(const ImageBlock& block)
{
    // Blocks are stored by index whatever their order. Only the last block triggers the parse,
    // which starts at byte 1 of the buffer; the buffer's final byte becomes the work status. A
    // block that never arrived leaves older bytes in its place.
    StoreBlock(block);
    if (block.index == LastBlock) {
        ParamImage::Parse(std::span<const uint8_t, ImageSize>(FUploadBuf.data() + 1, ImageSize), FParams);
        FParams[WorkStatus] = FUploadBuf[DeviceImageSize - 1];
    }
}

bool LUnitControl::ReceivePresetBlock(int slot, const ImageBlock& block)
{
    // Slots count from 1; a slot out of range is refused before the block is stored.
    if (slot < 1 || slot > PresetSlots)
        return false;
    StoreBlock(block);
    if (block.index == LastBlock) {
        std::array<uint8_t, PresetRecordSize>& rec = FPresetRecords[slot - 1];
        rec.fill(0);   // the bytes after the device image carry no data
        // A record starts with its slot number, followed by the device image from byte 1.
        rec[0] = uint8_t(slot);
        std::copy_n(FUploadBuf.begin(), DeviceImageSize, rec.begin() + 1);
    }
    return true;
}

void LUnitControl::SetDeviceInfo(const DeviceInfo& info)
{
    static_assert(DeviceInfo::Size == DeviceInfoSize);
    // Copies the fixed-size info block; its first byte also serves as the flag that GetPresetFlag
    // reports past the user presets.
    std::copy(info.bytes.begin(), info.bytes.end(), FDeviceInfo.begin());
}

std::span<const uint8_t, LUnitControl::PresetRecordSize> LUnitControl::GetPresetRecord(int k) const
{
    // at throws std::out_of_range for a bad k; k counts from 0, unlike the slot in
    // ReceivePresetBlock.
    return FPresetRecords.at(std::size_t(k));
}

// ---- unit file -------------------------------------------------------------

BSTM LUnitControl::BuildUnitFile() const
{
    // Layout: 16 magic bytes, the device info, then for each preset slot either its record or a
    // run of fill bytes, each followed by CR LF.
    BSTM file;
    file.reserve(UnitFileSize);
    file.insert(file.end(), UnitFileMagic, UnitFileMagic + 16);
    file.insert(file.end(), FDeviceInfo.begin(), FDeviceInfo.end());
    for (int k = 0; k < PresetSlots; ++k) {
        // Presence comes from GetPresetFlag, so for a slot index equal to UserPresets the first
        // device-info byte decides.
        if (GetPresetFlag(k))
            file.insert(file.end(), FPresetRecords[k].begin(), FPresetRecords[k].end());
        else
            file.insert(file.end(), PresetRecordSize, MissingRecordFill);
        file.push_back(0x0D);
        file.push_back(0x0A);
    }
    return file;
}

LUnitControl::SaveResult LUnitControl::SaveUnitFile()
{
    // Without a host, or when no name is chosen, a value-initialised SaveResult is returned and
    // nothing is written.
    const std::optional<std::string> chosen = FHost != nullptr ? FHost->AskUnitFileName() : std::nullopt;
    if (!chosen)
        return {};
    // The path gets the .unt extension from PathWithExtension; a refusal from SaveWholeFile is
    // returned as Failed together with that path.
    const std::string path = PathWithExtension(*chosen, ".unt");
    if (std::optional<FileRefusal> refusal = SaveWholeFile(path, BuildUnitFile()))
        return {SaveResult::Failed, path, std::move(*refusal)};
    return {SaveResult::Saved, path, {}};
}
