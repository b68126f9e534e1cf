/*
 * Builds the English help page on the three working-status choices, laid out the same way as the
 * Chinese page: a heading, one table row per choice and a list of tips. It adds only rich text,
 * with no figure sheets, and shares the WorkingStatusViewer kind with the Chinese page.
 */
#include "dialogs/FWorkingStatusDocEnglish.h"

TfmWorkingStatusEnglish* fmWorkingStatusEnglish = nullptr;

namespace {
// The header cells carry widths of 18, 44 and 38 percent, which add up to the full table width.
// The body rows alternate plain and shaded backgrounds as on the Chinese page, and the rows follow
// the 6Ah data order 0, 1, 2 given in the last tip.
const char* const Text = R"(
<h2 style="color:#1f3b57">Working Status Help</h2>
<p>The working status decides which settings the processor uses when it is switched on. Choose it under
Lock → Working Status in the menu: the choice goes to the processor at once and is kept there. The current choice carries a check mark,
and the main window shows it as "Working Status : Memorize" and the like.</p>
<table border="0" cellspacing="0" cellpadding="7" width="100%" style="border-collapse:collapse; margin-top:10px">
<tr style="background-color:#27496d; color:#ffffff">
<th align="left" width="18%">Choice</th><th align="left" width="44%">What the processor does</th>
<th align="left" width="38%">Where it fits</th>
</tr>
<tr>
<td><b>Memorize</b></td>
<td>Every change is saved automatically. At power-on the processor starts with the settings it had when it was
switched off.</td>
<td>Homes and single users: every session carries on from the last one.</td>
</tr>
<tr style="background-color:#f4f7fa">
<td><b>Forget</b></td>
<td>Changes last until the processor is switched off. At power-on it returns to the values saved in the current
preset.</td>
<td>KTV rooms and other shared places: one guest's adjustments do not reach the next session.</td>
</tr>
<tr>
<td><b>U01</b></td>
<td>At every power-on the processor recalls user preset U01, whichever preset was in use before.</td>
<td>Places that must start from the same house setting every time.</td>
</tr>
</table>
<h3 style="color:#1f3b57">Tips</h3>
<ul>
<li>Before choosing Forget or U01, store the settings you want as a preset (the Store button; as U01 for the U01
choice), so that power-on has them to return to.</li>
<li>On connecting, the editor reads the working status from the processor and puts the check mark on it.</li>
<li>Choosing the item that already carries the check mark sends the same working status again.</li>
<li>The working status travels with a unit upload or download, but not in a single preset file.</li>
<li>The serial command is 6Ah (data 0 memorize, 1 forget, 2 U01); see the RS232 Code Table.</li>
</ul>
)";
} // namespace

TfmWorkingStatusEnglish::TfmWorkingStatusEnglish(LangTextFunction langText, QWidget* parent)
    : DocViewer(WorkingStatusViewer, std::move(langText), parent)
{
    setObjectName(QStringLiteral("fmWorkingStatusEnglish"));
    // The same width of 600 as the Chinese page, taken from this class's own TextWidth constant.
    AddRichText(QString::fromUtf8(Text), DocLanguage::English, TextWidth);
}
