#pragma once
// Value texts of the equaliser and cut-filter sliders and of the dragged
// cut frequency: "1.00KHz", " 19.7Hz", "+0.0dB", "-0.5dB", "0.40".

#include <string>

// A frequency: "%4.2f" of kHz followed by "KHz" from 1 kHz up, otherwise
// " %4.1f" of Hz followed by "Hz".
std::string FreqText(float hz);
// The frequency text of a frequency index.
std::string FreqIndexText(int index);
// An equaliser gain slider position (24 is 0 dB): "+%3.1f" or "%4.1f",
// followed by "dB".
std::string EqGainText(int position);
// A Q slider position: "%3.2f" of its Q value.
std::string EqQText(int position);
