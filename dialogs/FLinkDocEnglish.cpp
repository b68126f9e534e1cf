/*
 * Builds the English connect-help viewer. It uses the same viewer kind, LinkViewer, as the Chinese
 * one, and the same layout width. It adds one rich-text page tagged English, then the English
 * figure sheets from LinkDocFigures. The page's steps cite the sheets by figure number, so text
 * and sheets must be changed together.
 */
#include "dialogs/FLinkDocEnglish.h"

#include "dialogs/LinkDocFigures.h"

TfmLinkEnglish* fmLinkEnglish = nullptr;

namespace {
// This is a raw string: the HTML goes in as written, and &rarr; is left for the rich-text view to
// turn into an arrow. The line breaks inside paragraphs are only source layout.
const char* const Text = R"(
<h2 style="color:#1f3b57">Connect Help</h2>
<p>The editor controls the processor through the processor's RS-232 serial port. This help shows how to cable the
PC to the processor, how to find the serial port under Linux, and what to do when the editor does not find the
processor.</p>
<h3 style="color:#1f3b57">What you need</h3>
<ul>
<li>A serial port on the PC, or a USB to RS-232 adapter (adapters with FTDI, PL2303, CH340 or CP210x chips work
with the drivers that Linux brings along).</li>
<li>A serial cable with 9-pin D-sub connectors, wired as in figure 2.</li>
<li>The processor, switched on.</li>
</ul>
<h3 style="color:#1f3b57">Step by step</h3>
<ol>
<li>Switch the processor off, connect the cable as in figures 1 and 2, and switch it on again.</li>
<li>Plug in the USB adapter and check that the system found the serial device (figure 3).</li>
<li>Make sure your user may use the serial port (figure 4). This is needed once only.</li>
<li>Start the editor. It looks for the processor by itself when it starts; you can also choose
Connect &rarr; Connect in the menu (figure 5).</li>
<li>The editor tries one serial port after the other (figure 6). Once it finds the processor it reads the preset
names and all parameters (figure 7). When the progress window closes the editor is connected, and every change you
make is sent to the processor at once.</li>
</ol>
<p>If the processor is not found, see figure 8. Without a processor, click Demo in the scan window to edit offline
and connect later.</p>
)";
} // namespace

// langText is moved into DocViewer, which owns it from here on.
TfmLinkEnglish::TfmLinkEnglish(LangTextFunction langText, QWidget* parent)
    : DocViewer(LinkViewer, std::move(langText), parent)
{
    setObjectName(QStringLiteral("fmLinkEnglish"));
    // Same width as the Chinese page, so both languages wrap the text alike beside their figures.
    AddRichText(QString::fromUtf8(Text), DocLanguage::English, LinkDocFigures::Width);
    // Sheets(DocLanguage::English) gives the captions for English; the page above refers to them
    // as figures 1 to 8.
    AddSheets(LinkDocFigures::Sheets(DocLanguage::English));
}
