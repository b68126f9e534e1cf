/*
 * Builds the Chinese connect-help viewer. It adds a rich-text page, then the figure sheets that
 * LinkDocFigures gives for Chinese. The text is laid out at LinkDocFigures::Width.
 */
#include "dialogs/FLinkDoc.h"

#include "dialogs/LinkDocFigures.h"

TfmLink* fmLink = nullptr;

namespace {
// A UTF-8 raw string, read with fromUtf8 in the constructor, so the file must keep that encoding.
// The figure numbers it cites refer to LinkDocFigures' sheets.
const char* const Text = R"(
<h2 style="color:#1f3b57">联机帮助</h2>
<p>编辑软件通过处理器的 RS-232 串口控制处理器。本帮助说明如何连接电脑与处理器、如何在 Linux 下找到串口，以及找不到处理器时应如何处理。</p>
<h3 style="color:#1f3b57">需要准备</h3>
<ul>
<li>电脑上的串口，或一个 USB 转 RS-232 转换器（FTDI、PL2303、CH340、CP210x 等芯片的转换器，Linux 已自带驱动）。</li>
<li>一根两端为 9 针 D 型插头的串口线，接线见图2。</li>
<li>接通电源的处理器。</li>
</ul>
<h3 style="color:#1f3b57">连接步骤</h3>
<ol>
<li>关闭处理器电源，按图1、图2接好串口线，再打开电源。</li>
<li>插入 USB 转换器，确认系统识别出串口设备（图3）。</li>
<li>确认当前用户有权使用串口（图4）。这一步只需做一次。</li>
<li>启动编辑软件。软件启动后会自动查找处理器；也可以选择菜单“联机 → 联机”（图5）。</li>
<li>软件逐个尝试各个串口（图6），找到处理器后读取预设名称和全部参数（图7）。进度窗口关闭后即完成连接，此后每一项修改都会立即发送到处理器。</li>
</ol>
<p>找不到处理器时请参阅图8。没有处理器时，可在查找窗口中点“演示”离线编辑，以后再连接。</p>
)";
} // namespace

TfmLink::TfmLink(LangTextFunction langText, QWidget* parent)
    : DocViewer(LinkViewer, std::move(langText), parent)
{
    setObjectName(QStringLiteral("fmLink"));
    // The text is tagged Chinese, so the viewer can tell it from other languages.
    AddRichText(QString::fromUtf8(Text), DocLanguage::Chinese, LinkDocFigures::Width);
    AddSheets(LinkDocFigures::Sheets(DocLanguage::Chinese));
}
