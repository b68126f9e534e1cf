#pragma once
// Pieces that the compressor, BBE and exciter dialogs share: the dark form,
// a column of caption, vertical slider and value box, and the frequency
// texts of the band sliders.

#include <QRect>
#include <QString>
#include <QStringList>

class GroupBox;
class Label;
class ModalForm;
class QWidget;
class Slider;
class ValueBox;

namespace EffectDialogParts {

// One slider with its caption above and its value box below. With a group,
// the three sit in a framed group box named "rzg" + name; the label is
// "lb" + name, the slider "is" + name and the box "cvd" + name.
struct SliderColumn {
    GroupBox* group = nullptr;
    Label* label = nullptr;
    Slider* slider = nullptr;
    ValueBox* box = nullptr;
};

struct SliderSpec {
    const char* name;
    QRect place;   // in the parent, the group's or the column's rectangle
    int min;
    int max;
    int position;  // the layout's position
    int pageSize;
    int tag;
    bool framed;   // in a group box of its own
};

// The slider reads its value from its box.
SliderColumn MakeSliderColumn(QWidget* parent, const SliderSpec& spec);
// Names a column's slider for assistive technology by the parts of its
// captions ("Low Param", "Freq"), and its box as the slider's value, in
// the language given.
void NameSliderColumn(Slider* slider, ValueBox* box, const QStringList& parts, const QString& language);
GroupBox* MakeGroup(QWidget* parent, const char* name, const QRect& place);
Label* MakeTitle(QWidget* parent, const char* name, const QRect& place);

// The dialogs' dark background and font.
void StyleForm(ModalForm* form, int clientWidth, int clientHeight);

// " %4.2fKHz" of kHz from 1 kHz up, else " %4.1fHz"; without the leading
// blank when `blank` is false.
QString BandFrequencyText(int index, bool blank);
// "%4d" of the value followed by "%".
QString PercentText(int value);

} // namespace EffectDialogParts
