#pragma once
// The group that may use a device: where a port is refused for permission,
// the user is told which group to join (on Debian the serial ports belong
// to "dialout").

#include <string>

// The name of the group that owns the device node at `path` (followed
// through symbolic links), when that group may read and write it and is
// not root's own: joining it is what gives a user the device. Empty when
// there is no such group, or the node cannot be looked at. A group with no
// name is given by its number.
std::string DeviceGroup(const std::string& path);
