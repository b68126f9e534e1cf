#pragma once

#include "resources/Languages.h"
#include "dialogs/DocSheet.h"

#include <cstdint>
#include <vector>

// The pictures of the serial command-code document: the request and reply
// frames, worked examples built by the program's own frame code, and the
// processor's command codes by topic.
class Rs232CodeFigures {
public:
    static constexpr int Width = 630;
    static constexpr int Count = 11;

    static std::vector<DocSheet> Sheets(DocLanguage language);
    // Every request code and every reply code the tables describe.
    static std::vector<uint8_t> RequestCodes();
    static std::vector<uint8_t> ReplyCodes();
};
