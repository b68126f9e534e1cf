/*
 * Gives a named slider's position and range, else an up-down's, and nullopt when neither is found.
 */
#include "support_ControlValues.h"

#include "widgets/Slider.h"
#include "widgets/UpDown.h"

std::optional<Shown> ShownBy(const char* name)
{
    if (const auto* s = Control<Slider>(name))
        return Shown{s->Position(), s->Min(), s->Max()};
    if (const auto* u = Control<UpDown>(name))
        return Shown{u->Position(), u->Min(), u->Max()};
    return std::nullopt;
}
