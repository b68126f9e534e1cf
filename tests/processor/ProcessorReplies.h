#pragma once
// The emulated processor's reply table: one row per request code that
// gets more than a plain acknowledgement.

#include "ProcessorEmulator.h"

#include <vector>

std::vector<ProcessorEmulator::ReplyRow> DefaultProcessorReplies();
