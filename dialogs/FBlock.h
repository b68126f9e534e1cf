#pragma once

#include "dialogs/LangTextFunction.h"
#include "widgets/ModalForm.h"

#include <span>
#include <vector>

// The signal-flow diagram: a fixed drawing of the processor's signal paths,
// one panel per path, whose block labels take the current language's texts
// every time the window is shown.
class TfmBlock : public ModalForm {
public:
    static constexpr int ClientWidth = 1042;
    static constexpr int ClientHeight = 241;

    // A label that follows the language, by its panel, name and key.
    struct KeyedLabel {
        const char* Panel;
        const char* Name;
        const char* Key;
    };
    // A label that keeps its caption in every language.
    struct FixedLabel {
        const char* Panel;
        const char* Name;
        const char* Caption;
    };

    // The blocks one signal path runs through, in the order the signal
    // takes; the diagram draws an arrow between each two.
    using SignalPath = std::vector<const char*>;

    explicit TfmBlock(LangTextFunction langText, QWidget* parent = nullptr);

    static std::span<const KeyedLabel> KeyedLabels();
    static std::span<const FixedLabel> FixedLabels();
    static const std::vector<SignalPath>& Paths();

protected:
    void FormShow() override;

private:
    LangTextFunction FLangText;
};

extern TfmBlock* fmBlock;
