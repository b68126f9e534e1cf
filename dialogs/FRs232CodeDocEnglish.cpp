/*
 * Builds the English page of the serial command reference in the same way as the Chinese page: the
 * introduction below, then the English figure sheets. Both pages use the Rs232CodeViewer kind and
 * differ only in text, language tag and object name.
 */
#include "dialogs/FRs232CodeDocEnglish.h"

#include "dialogs/Rs232CodeFigures.h"

TfmRs232CodeEnglish* fmRs232CodeEnglish = nullptr;

namespace {
// HTML with inline heading colours. Its figure numbers refer to the sheets added after it, so the
// wording has to follow the sheet order that Rs232CodeFigures gives.
const char* const Text = R"(
<h2 style="color:#1f3b57">RS232 Code Table</h2>
<p>This document describes the serial protocol between a PC (or a control system such as a room controller) and
the Sorvanta karaoke processor. Everything the editor does goes through these commands, so a control system that
sends the same bytes drives the processor in the same way.</p>
<h3 style="color:#1f3b57">Line settings</h3>
<ul>
<li>9600 baud, 8 data bits, no parity, 1 stop bit (9600 8N1), no flow control.</li>
<li>Only TXD, RXD and GND are used; the Connect Help shows the wiring.</li>
</ul>
<h3 style="color:#1f3b57">How requests work</h3>
<p>The PC sends one request frame and the processor answers with one reply frame. Wait for the reply before sending
the next request. The editor waits 100 ms for an answer while it looks for the processor and 5 seconds once it is
connected; while the line is idle it sends an idle poll (12h) every 2 seconds.</p>
<h3 style="color:#1f3b57">How to read this document</h3>
<ul>
<li>Numbers with an h are hexadecimal: 34h = 52.</li>
<li>16-bit values go low byte first, then high byte.</li>
<li>"side, channel" names a signal path; see figure 7.</li>
<li>Frequencies, gains and Q values go as indexes; the note under figure 9 converts them.</li>
<li>Delays are counted in samples at 48 kHz: 48 samples are 1 ms, about 34 cm of sound travel.</li>
</ul>
<p>Figures 1 to 3 show the frames and complete worked examples; figures 4 to 11 list every command by topic.</p>
)";
} // namespace

TfmRs232CodeEnglish::TfmRs232CodeEnglish(LangTextFunction langText, QWidget* parent)
    : DocViewer(Rs232CodeViewer, std::move(langText), parent)
{
    setObjectName(QStringLiteral("fmRs232CodeEnglish"));
    // Uses the same width as the figures, as on the Chinese page, so the text and the drawings
    // line up.
    AddRichText(QString::fromUtf8(Text), DocLanguage::English, Rs232CodeFigures::Width);
    AddSheets(Rs232CodeFigures::Sheets(DocLanguage::English));
}
