#pragma once
// Command codes of the processor link and the reply codes that come back.

#include <cstdint>

// Request codes: one per command class, then the generic codes sent with
// CM_QVT_CMD (with no data byte or with the one noted).
enum QvtCode : uint8_t {
    QVT_MCU_RESET = 0x04,
    QVT_READ_EEPROM = 0x19,
    QVT_WRITE_EEPROM = 0x1A,
    QVT_DOWNLOAD = 0x25,
    QVT_PRESETNAME = 0x26,
    QVT_IN_SEL = 0x2B,
    QVT_PASS_SUBMIT = 0x2D,
    QVT_SET_LOCK = 0x2F,
    QVT_COMP = 0x30,
    QVT_LOW_PASS = 0x31,
    QVT_HIGH_PASS = 0x32,
    QVT_PEQ = 0x33,
    QVT_GAIN = 0x34,
    QVT_MUTE = 0x35,
    QVT_POLARITY = 0x36,
    QVT_LIMIT = 0x37,
    QVT_DELAY = 0x38,
    QVT_ECHO = 0x3B,
    QVT_RVB = 0x3C,
    QVT_AGC = 0x3D,
    QVT_BAL = 0x3F,
    QVT_AUTO_MUTE = 0x43,
    QVT_ECHO2 = 0x44,
    QVT_RVB_PREDLY = 0x60,
    QVT_RVB_TIME = 0x61,
    QVT_EFFECT = 0x62,
    QVT_FBT = 0x63,
    QVT_MIC_EFFECT = 0x64,
    QVT_RVB_EXCITER = 0x66,
    QVT_PRE_GAIN = 0x68,
    QVT_BBE = 0x69,
    QVT_MIC_EXCITER = 0x6B,
    QVT_BBE_XOVER = 0x6F,

    QVT_PROBE = 0x10,            // probe one device address
    QVT_RELEASE = 0x11,          // to address 255 when letting go of the unit
    QVT_POLL = 0x12,             // idle poll
    QVT_IDENTIFY = 0x13,         // model and version text
    QVT_CURRENT_PRESET = 0x14,
    QVT_RECALL_PRESET = 0x20,    // data: preset 0 (F01) or 1-16 (U01-U16)
    QVT_STORE_PRESET = 0x21,     // data: preset 1-16
    QVT_PRESET_FLAGS = 0x22,
    QVT_RESET = 0x23,            // factory reset or start of a unit download
    QVT_READ_PRESET = 0x24,      // data: preset slot counted from 1
    QVT_READ_PARAM_BLOCK = 0x27, // data: block 0-8 of the current image
    QVT_READ_PRESET_BLOCK = 0x28,// data: block 0-8 of the preset being read
    QVT_PRESET_NAME = 0x29,      // data: preset index 0-15
    QVT_LOCK_STATUS = 0x2C,
    QVT_COMP_ACTIVITY = 0x41,
    QVT_INPUT_SIGNAL = 0x42,
    QVT_WORK_STATUS = 0x6A,      // data: 0 memorize, 1 forget, 2 start with U01
};

// Reply codes that the processor answers with.
enum QvtReply : uint8_t {
    QVT_REPLY_ACK = 1,
    QVT_REPLY_ERROR = 2,
    QVT_REPLY_PROBE = 16,
    QVT_REPLY_IDENTIFY = 19,
    QVT_REPLY_CURRENT_PRESET = 20,
    QVT_REPLY_DEVICE_INFO = 25,
    QVT_REPLY_PRESET_FLAGS = 34,
    QVT_REPLY_PARAM_BLOCK = 36,
    QVT_REPLY_DOWNLOAD_BLOCK = 37,
    QVT_REPLY_PRESET_BLOCK = 40,
    QVT_REPLY_PRESET_NAME = 41,
    QVT_REPLY_LOCK_STATUS = 44,
    QVT_REPLY_PASSWORD = 45,
    QVT_REPLY_COMP_ACTIVITY = 65,
    QVT_REPLY_INPUT_SIGNAL = 66,
};
