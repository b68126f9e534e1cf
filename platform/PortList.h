#pragma once
// The serial ports that a user can open, found as entries of the device
// folder: USB and ACM adapters, on-board UARTs of small boards, Bluetooth
// RFCOMM links, the ttyS ports that have a real UART behind them, and
// symbolic links to pseudo-terminals (which is how an emulated processor or
// a port forwarder shows up).

#include <span>
#include <string>
#include <string_view>
#include <vector>

class PortList {
public:
    // The full paths of the ports in `deviceFolder`, sorted by name with the
    // numbers in natural order (ttyS2 before ttyS10). Two entries that lead
    // to the same device are listed once, under the first name. `sysTtyFolder`
    // is where the kernel describes each tty (its `device` entry tells that
    // hardware stands behind a ttyS port when the port cannot be asked).
    // A folder that cannot be read gives an empty list.
    static std::vector<std::string> List(const std::string& deviceFolder = "/dev",
                                         const std::string& sysTtyFolder = "/sys/class/tty");

    // The device names the scan takes besides the links to pseudo-terminals:
    // each prefix followed by a number ("ttyUSB" for ttyUSB0). ttyS counts
    // only where a UART stands behind it.
    static std::span<const std::string_view> DevicePrefixes();

    // Name order with digit runs compared as numbers: true when a sorts
    // before b.
    static bool NaturalLess(std::string_view a, std::string_view b);
};
