/*
 * Measures how well a control's text reads against what lies behind it, from the pixels alone.
 * SwitchFor picks, by the control's kind, a way to take its text away and put it back, and the
 * area where the text can appear. MeasureText grabs that area of the window twice, once with the
 * text drawn unsmoothed and once with the text removed. It takes the commonest colour among the
 * differing pixels as the text's colour and rates it with WcagContrast against each pixel behind
 * it. Describe turns the result into one line for a failing assertion.
 */
#include "support_TextContrast.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QWidget>

#include "widgets/GroupBox.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>

namespace {

// Undoes the sRGB transfer curve for one channel in 0..1. For example, 0.04 falls on the straight
// part and gives about 0.0031, while 1.0 gives (1.055 / 1.055)^2.4 = 1.
double Linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// Takes the control's text away and puts it back, each kind by its own
// means; signals are blocked, so that no handler of the program runs.
struct TextSwitch {
    // show puts back the text captured when the switch was made, not whatever the control shows at
    // the moment show runs.
    std::function<void()> hide;
    std::function<void()> show;
    QRect area; // where the text can be, in the control's pixels
};

// Returns nothing for a control of another kind, or for one whose text is empty, and MeasureText
// then reports nothing too. The casts are tried in this order, and the first kind that matches
// decides.
std::optional<TextSwitch> SwitchFor(QWidget* control)
{
    const QRect all = control->rect();
    if (auto* group = dynamic_cast<GroupBox*>(control)) {
        const QString caption = group->Caption();
        if (caption.isEmpty())
            return std::nullopt;
        // The caption's band: the frame's top line runs through it while
        // the caption is away, so the band's first row is left out and the
        // band ends where the caption's box ends.
        const QFontMetrics fm(group->font());
        const QRect band(8, 1, fm.horizontalAdvance(caption) + 6, fm.height() - 1);
        return TextSwitch{[group] { group->SetCaption(QString()); }, [group, caption] { group->SetCaption(caption); },
                          band.intersected(all)};
    }
    if (auto* button = dynamic_cast<QAbstractButton*>(control)) {
        const QString text = button->text();
        if (text.isEmpty())
            return std::nullopt;
        return TextSwitch{[button] { button->setText(QString()); }, [button, text] { button->setText(text); }, all};
    }
    if (auto* label = dynamic_cast<QLabel*>(control)) {
        const QString text = label->text();
        if (text.isEmpty())
            return std::nullopt;
        return TextSwitch{[label] { label->setText(QString()); }, [label, text] { label->setText(text); }, all};
    }
    if (auto* box = dynamic_cast<QLineEdit*>(control)) {
        const QString text = box->text();
        if (text.isEmpty())
            return std::nullopt;
        return TextSwitch{[box] { box->setText(QString()); }, [box, text] { box->setText(text); }, all};
    }
    if (auto* combo = dynamic_cast<QComboBox*>(control)) {
        const int index = combo->currentIndex();
        const QString text = combo->currentText();
        if (index < 0 || text.isEmpty())
            return std::nullopt;
        // The combo box's current item is blanked and then given its old text back. A combo with
        // no current item (index -1) counts as showing no text.
        return TextSwitch{[combo, index] { combo->setItemText(index, QString()); },
                          [combo, index, text] { combo->setItemText(index, text); }, all};
    }
    return std::nullopt;
}

QImage Grab(QWidget* window, const QRect& area)
{
    // Both grabs are brought to one format, so the pixel() values of the two images can be
    // compared directly as QRgb.
    return window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

double WcagLuminance(const QColor& colour)
{
    const QColor c = colour.toRgb();
    return 0.2126 * Linear(c.redF()) + 0.7152 * Linear(c.greenF()) + 0.0722 * Linear(c.blueF());
}

double WcagContrast(const QColor& a, const QColor& b)
{
    const double la = WcagLuminance(a);
    const double lb = WcagLuminance(b);
    // The result is always at least 1. For black on white it is (1 + 0.05) / (0 + 0.05) = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::optional<TextOnScreen> MeasureText(QWidget* control)
{
    const std::optional<TextSwitch> text = SwitchFor(control);
    // An area clipped to nothing, such as a caption band that falls outside the control, leaves no
    // pixel to measure.
    if (!text || text->area.isEmpty())
        return std::nullopt;
    QWidget* window = control->window();
    // The grab is taken from the top-level window, so the area is moved from the control's
    // coordinates into the window's; its size stays the same.
    const QRect area(control->mapTo(window, text->area.topLeft()), text->area.size());

    const QFont font = control->font();
    QFont sharp = font;
    sharp.setStyleStrategy(QFont::NoAntialias);
    QImage with;
    QImage without;
    {
        // Inside this block the two grabs differ only by the text. The text and the original font
        // are both restored before the blocker goes away.
        const QSignalBlocker quiet(control);
        control->setFont(sharp);
        with = Grab(window, area);
        text->hide();
        without = Grab(window, area);
        text->show();
        control->setFont(font);
    }
    // The comparison below walks both images with the same indices, so their sizes must match.
    if (with.size() != without.size())
        return std::nullopt;

    // The text's colour is the one that most of the changed pixels carry.
    std::map<QRgb, int> changed;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) != without.pixel(x, y))
                ++changed[with.pixel(x, y)];
        }
    }
    if (changed.empty())
        return std::nullopt;
    // max_element keeps the first of equal counts, and the map is ordered by QRgb, so on a tie the
    // lowest colour value is taken as the ink.
    const QRgb ink = std::max_element(changed.begin(), changed.end(), [](const auto& a, const auto& b) {
                         return a.second < b.second;
                     })->first;

    TextOnScreen measured;
    measured.text = QColor(ink);
    measured.shown = with;
    double luminance = 0;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            // Only pixels that turned into the ink colour when the text appeared are counted.
            // Changed pixels of any other colour are left out.
            if (with.pixel(x, y) != ink || without.pixel(x, y) == ink)
                continue;
            const QColor behind(without.pixel(x, y));
            const double ratio = WcagContrast(measured.text, behind);
            // ratio starts at 0 and no later ratio would be below it, so the first counted pixel
            // sets ratio and background outright.
            if (measured.pixels == 0 || ratio < measured.ratio) {
                measured.ratio = ratio;
                measured.background = behind;
            }
            luminance += WcagLuminance(behind);
            ++measured.pixels;
        }
    }
    if (measured.pixels == 0)
        return std::nullopt;
    // The luminance is averaged over the same pixels whose worst contrast was kept above.
    measured.backgroundLuminance = luminance / measured.pixels;
    return measured;
}

std::string Describe(const TextOnScreen& measured)
{
    std::ostringstream out;
    // For example, black text on white over 120 pixels gives "#000000 on #ffffff, 21:1 over 120
    // pixels".
    out << measured.text.name().toStdString() << " on " << measured.background.name().toStdString() << ", "
        << measured.ratio << ":1 over " << measured.pixels << " pixels";
    return out.str();
}
