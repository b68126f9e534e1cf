#pragma once

#include "dialogs/DocLanguage.h"
#include "dialogs/DocSheet.h"

#include <vector>

// The pictures of the connection help: cabling, wiring, finding the serial
// device and its access rights under Linux, the Connect menu, how the editor
// looks for the processor, what travels on the line while it connects, and
// what to do when it finds nothing.
class LinkDocFigures {
public:
    static constexpr int Width = 630;
    static constexpr int Count = 8;

    static std::vector<DocSheet> Sheets(DocLanguage language);
};
