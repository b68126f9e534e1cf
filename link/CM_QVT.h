#pragma once
// The command set of the processor: one class per processor function. Each
// constructor takes the device address and the values, fixes the code and
// appends the payload in the processor's order; 16-bit values go low byte
// first.
//
// Channels are addressed as (side, channel): side 0 the inputs (0 InA,
// 1 InB; the delays also use 7/8 for Out1 left/right and 9/10 for Out4
// left/right), side 1 the outputs (0-3 Out1-Out4, 4 Out5; the mute uses 9
// for all outputs together).

#include <cstdint>

#include "link/LCmd.h"
#include "link/QvtCodes.h"
#include "link/RecordPieces.h"

// Shapes shared by the simple commands: one value; an index or input and a
// value; side, channel and a value.
template <uint8_t Code>
class LCmdOneByte : public LCmd {
public:
    LCmdOneByte(uint8_t address, uint8_t value) : LCmd(address, Code) { Append(value); }
};

template <uint8_t Code>
class LCmdTwoBytes : public LCmd {
public:
    LCmdTwoBytes(uint8_t address, uint8_t selector, uint8_t value) : LCmd(address, Code)
    {
        Append(selector);
        Append(value);
    }
};

template <uint8_t Code>
class LCmdChannelValue : public LCmd {
public:
    LCmdChannelValue(uint8_t address, uint8_t side, uint8_t channel, uint8_t value) : LCmd(address, Code)
    {
        Append(side);
        Append(channel);
        Append(value);
    }
};

// Any code with no payload or with one data byte (probe, poll, identify,
// preset requests, status polls, working status ...).
class CM_QVT_CMD : public LCmd {
public:
    CM_QVT_CMD(uint8_t address, uint8_t code);
    CM_QVT_CMD(uint8_t address, uint8_t code, uint8_t data);
};

class CM_QVT_MCU_RESET : public LCmd {
public:
    explicit CM_QVT_MCU_RESET(uint8_t address);
};

// EEPROM address low, high, count.
class CM_QVT_READ_EEPROM : public LCmd {
public:
    CM_QVT_READ_EEPROM(uint8_t address, int16_t eepromAddress, uint8_t count);
};

// EEPROM address low, high, count, then the data bytes. The processor reads
// the count as a signed byte, so a count of 128 or more carries no data.
class CM_QVT_WRITE_EEPROM : public LCmd {
public:
    CM_QVT_WRITE_EEPROM(uint8_t address, int16_t eepromAddress, uint8_t count, const uint8_t* data);
};

// Block number, preset index, then `length` data bytes (none when length is
// not positive).
class CM_QVT_DOWNLOAD : public LCmd {
public:
    CM_QVT_DOWNLOAD(uint8_t address, uint8_t presetIndex, uint8_t block, int length, const uint8_t* data);
};

// The 14 bytes from `name`: the 7 name characters and the 7 after them.
class CM_QVT_PRESETNAME : public LCmd {
public:
    CM_QVT_PRESETNAME(uint8_t address, const uint8_t* name);
};

// Selector, then 4 password bytes: the characters up to the first zero,
// padded with zeros.
class CM_QVT_PASS_SUBMIT : public LCmd {
public:
    CM_QVT_PASS_SUBMIT(uint8_t address, uint8_t selector, const char* password);
};

// 4 password bytes as for CM_QVT_PASS_SUBMIT.
class CM_QVT_SET_LOCK : public LCmd {
public:
    CM_QVT_SET_LOCK(uint8_t address, const char* password);
};

// Side, channel, ratio, attack, release low, high, threshold code.
class CM_QVT_COMP : public LCmd {
public:
    CM_QVT_COMP(uint8_t address, uint8_t side, uint8_t channel, TCompBlock comp);
};

// Side, channel, frequency index low, high, slope type.
class CM_QVT_LOW_PASS : public LCmd {
public:
    CM_QVT_LOW_PASS(uint8_t address, uint8_t side, uint8_t channel, int freqIndex, uint8_t slopeType);
};

class CM_QVT_HIGH_PASS : public LCmd {
public:
    CM_QVT_HIGH_PASS(uint8_t address, uint8_t side, uint8_t channel, int freqIndex, uint8_t slopeType);
};

// Side, channel, band, gain index, frequency index low, high, Q index, type,
// bypass (1 bypassed, 0 active).
class CM_QVT_PEQ : public LCmd {
public:
    CM_QVT_PEQ(uint8_t address, uint8_t side, uint8_t channel, uint8_t band, TPeqBand peq, uint8_t bypass);
};

// Index (0 InA, 1 echo, 2 reverb, 3-6 Out1-Out4), then 1 for any nonzero
// flag, else 0.
class CM_QVT_POLARITY : public LCmd {
public:
    CM_QVT_POLARITY(uint8_t address, uint8_t index, uint8_t inverted);
};

// Side, channel, delay low, high: the caller splits the samples.
class CM_QVT_DELAY : public LCmd {
public:
    CM_QVT_DELAY(uint8_t address, uint8_t side, uint8_t channel, uint8_t low, uint8_t high);
};

// Echo delay low, high, repeat, level, double.
class CM_QVT_ECHO : public LCmd {
public:
    CM_QVT_ECHO(uint8_t address, TEchoBlock echo);
};

// Second delay low, high, second repeat, echo mode.
class CM_QVT_ECHO2 : public LCmd {
public:
    CM_QVT_ECHO2(uint8_t address, TEchoBlock echo);
};

// First value, frequency index low, high, second value, band selector
// (0 BBE low, 1 BBE high, 2 exciter low, 3 exciter high, 4 BBE low from its
// sliders).
class CM_QVT_BBE_XOVER : public LCmd {
public:
    CM_QVT_BBE_XOVER(uint8_t address, uint8_t first, int freqIndex, uint8_t second, uint8_t selector);
};

// (address, side, channel, value)
class CM_QVT_GAIN : public LCmdChannelValue<QVT_GAIN> { public: using LCmdChannelValue::LCmdChannelValue; };
class CM_QVT_MUTE : public LCmdChannelValue<QVT_MUTE> { public: using LCmdChannelValue::LCmdChannelValue; };
class CM_QVT_LIMIT : public LCmdChannelValue<QVT_LIMIT> { public: using LCmdChannelValue::LCmdChannelValue; };
class CM_QVT_BAL : public LCmdChannelValue<QVT_BAL> { public: using LCmdChannelValue::LCmdChannelValue; };
class CM_QVT_MIC_EFFECT : public LCmdChannelValue<QVT_MIC_EFFECT> { public: using LCmdChannelValue::LCmdChannelValue; };

// (address, input, value)
class CM_QVT_AUTO_MUTE : public LCmdTwoBytes<QVT_AUTO_MUTE> { public: using LCmdTwoBytes::LCmdTwoBytes; };
class CM_QVT_PRE_GAIN : public LCmdTwoBytes<QVT_PRE_GAIN> { public: using LCmdTwoBytes::LCmdTwoBytes; };

// (address, value)
class CM_QVT_IN_SEL : public LCmdOneByte<QVT_IN_SEL> { public: using LCmdOneByte::LCmdOneByte; };
class CM_QVT_RVB : public LCmdOneByte<QVT_RVB> { public: using LCmdOneByte::LCmdOneByte; };
class CM_QVT_AGC : public LCmdOneByte<QVT_AGC> { public: using LCmdOneByte::LCmdOneByte; };
class CM_QVT_RVB_PREDLY : public LCmdOneByte<QVT_RVB_PREDLY> { public: using LCmdOneByte::LCmdOneByte; };
class CM_QVT_RVB_TIME : public LCmdOneByte<QVT_RVB_TIME> { public: using LCmdOneByte::LCmdOneByte; };
class CM_QVT_EFFECT : public LCmdOneByte<QVT_EFFECT> { public: using LCmdOneByte::LCmdOneByte; };
class CM_QVT_FBT : public LCmdOneByte<QVT_FBT> { public: using LCmdOneByte::LCmdOneByte; };
class CM_QVT_RVB_EXCITER : public LCmdOneByte<QVT_RVB_EXCITER> { public: using LCmdOneByte::LCmdOneByte; };
class CM_QVT_BBE : public LCmdOneByte<QVT_BBE> { public: using LCmdOneByte::LCmdOneByte; };
class CM_QVT_MIC_EXCITER : public LCmdOneByte<QVT_MIC_EXCITER> { public: using LCmdOneByte::LCmdOneByte; };
