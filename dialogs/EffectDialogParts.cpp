/*
 * Builds the widgets the effect dialogs share: group boxes, bold centred titles and slider columns
 * of label, vertical slider and read-only value box. Further helpers refresh those boxes, give a
 * column its accessible names, style a dialog form and format frequency and percent texts. A
 * column's widgets take their object names from one spec name, so they can be found together.
 */
#include "dialogs/EffectDialogParts.h"

#include "dialogs/DialogColours.h"

#include "controls/IndexScales.h"
#include "resources/OwnTexts.h"
#include "widgets/AccessibleProperties.h"
#include "widgets/GroupBox.h"
#include "widgets/Label.h"
#include "widgets/ModalForm.h"
#include "widgets/Slider.h"
#include "widgets/ValueBox.h"

namespace EffectDialogParts {

GroupBox* MakeGroup(QWidget* parent, const char* name, const QRect& place)
{
    auto* g = new GroupBox(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setGeometry(place);
    return g;
}

Label* MakeTitle(QWidget* parent, const char* name, const QRect& place)
{
    auto* l = new Label(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(place);
    l->SetFontColor(kDialogTextColour);
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

SliderColumn MakeSliderColumn(QWidget* parent, const SliderSpec& spec)
{
    const QString name = QString::fromLatin1(spec.name);
    SliderColumn c;
    QWidget* holder = parent;
    QPoint origin = spec.place.topLeft();
    // A framed column gets its own group box at the place, and its widgets use coordinates
    // relative to that box; otherwise they sit on the parent, offset by the place's corner.
    if (spec.framed) {
        c.group = new GroupBox(parent);
        // For a spec name X the widgets are named rzgX, lbX, isX and cvdX.
        c.group->setObjectName(QStringLiteral("rzg") + name);
        c.group->setGeometry(spec.place);
        holder = c.group;
        origin = QPoint(0, 0);
    }
    const int w = spec.place.width();
    const int h = spec.place.height();
    c.label = new Label(holder);
    c.label->setObjectName(QStringLiteral("lb") + name);
    c.label->setGeometry(origin.x() + 2, origin.y() + 6, w - 4, 18);
    c.label->SetFontColor(kDialogTextColour);
    c.label->setAlignment(Qt::AlignCenter);

    c.slider = new Slider(holder, Qt::Vertical);
    c.slider->setObjectName(QStringLiteral("is") + name);
    // The slider is 40 px wide and centred. With h = 200 it runs from 28 to 164, leaving room for
    // the label above it and for the value box, which spans 170 to 192.
    c.slider->setGeometry(origin.x() + (w - 40) / 2, origin.y() + 28, 40, h - 64);
    c.slider->SetRange(spec.min, spec.max);
    c.slider->SetPageSize(spec.pageSize);
    c.slider->SetPosition(spec.position);
    SetTag(c.slider, spec.tag);

    c.box = new ValueBox(holder);
    c.box->setObjectName(QStringLiteral("cvd") + name);
    c.box->setGeometry(origin.x() + 4, origin.y() + h - 30, w - 8, 22);
    c.box->SetReadOnly(true);
    c.box->SetFontColor(kDialogTextColour);
    c.box->setAlignment(Qt::AlignCenter);
    c.slider->SetValueDisplay(c.box);
    return c;
}

void ShowSliderTexts(std::initializer_list<Slider*> sliders)
{
    for (Slider* slider : sliders) {
        // A slider whose display is not a ValueBox, or which has none, is skipped; the others get
        // the text of their current position.
        if (auto* box = dynamic_cast<ValueBox*>(slider->ValueDisplay())) {
            box->SetText(slider->FormattedText(slider->Position()));
        }
    }
}

void NameSliderColumn(Slider* slider, ValueBox* box, const QStringList& parts, const QString& language)
{
    // Simplifying collapses the doubled spaces that empty parts leave, so {"A", "", "B"} gives "A
    // B".
    const QString name = parts.join(u' ').simplified();
    SetAccessibleName(slider, name);
    SetAccessibleName(box, name + u' ' + OwnText(language, "value"));
}

void StyleForm(ModalForm* form, int clientWidth, int clientHeight)
{
    // The custom hint with title and close only leaves the form without minimise and maximise
    // buttons.
    form->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    form->SetClientSize(clientWidth, clientHeight);
    QFont font(QStringLiteral("Tahoma"));
    // The list is tried in order, so systems without Tahoma fall back to the next family.
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setPixelSize(12);
    form->setFont(font);
    form->SetColor(kDialogColour);
}

QString BandFrequencyText(int index, bool blank)
{
    const float f = IndexToFreq(index);
    const char* lead = blank ? " " : "";
    // 1000 Hz and above is shown in kHz with two decimals (1500 gives "1.50KHz"); below that one
    // decimal is kept (63 gives "63.0Hz").
    if (f >= 1000) {
        return QString::fromLatin1(lead) + QString::asprintf("%4.2f", f * 0.001) + QStringLiteral("KHz");
    }
    return QString::fromLatin1(lead) + QString::asprintf("%4.1f", static_cast<double>(f)) + QStringLiteral("Hz");
}

QString PercentText(int value)
{
    // The field is padded to four characters, so 5 gives "   5%".
    return QString::asprintf("%4d", value) + QLatin1Char('%');
}

} // namespace EffectDialogParts
