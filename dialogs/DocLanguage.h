#pragma once

// The language a help document is written in. The Chinese documents are in
// Simplified Chinese and serve both Chinese languages of the program.
enum class DocLanguage {
    Chinese,
    English,
};
