/*
 * Builds the Chinese page of the serial command reference. It holds a rich-text introduction to
 * the line settings, request and reply timing and notation, followed by the figure sheets that
 * Rs232CodeFigures draws for Chinese.
 */
#include "dialogs/FRs232CodeDoc.h"

#include "dialogs/Rs232CodeFigures.h"

TfmRs232Code* fmRs232Code = nullptr;

namespace {
const char* const Text = R"(
<h2 style="color:#1f3b57">RS232 控制码表</h2>
<p>本文说明 PC（或中控主机等外部控制设备）与 Sorvanta 卡拉OK处理器之间的串口协议。编辑软件的每一项操作都通过这些命令完成，外部控制设备发送相同的字节即可控制处理器。</p>
<h3 style="color:#1f3b57">串口设置</h3>
<ul>
<li>波特率 9600，8 位数据位，无校验，1 位停止位（9600 8N1），无流控。</li>
<li>只用到 TXD、RXD 和 GND 三根线，接线方法见“联机帮助”。</li>
</ul>
<h3 style="color:#1f3b57">通信方式</h3>
<p>PC 发送一个请求帧，处理器回复一个应答帧。请在收到应答之后再发送下一个请求。编辑软件查找设备时等待应答 100 毫秒，连接之后等待 5 秒；线路空闲时每 2 秒发送一次空闲轮询（12h）。</p>
<h3 style="color:#1f3b57">本文的写法</h3>
<ul>
<li>带 h 的数为十六进制，例如 34h = 52。</li>
<li>16 位数值先发低字节，后发高字节。</li>
<li>“侧, 通道”指明信号通道，见图7。</li>
<li>频率、增益和 Q 值以序号发送，换算方法见图9下方的说明。</li>
<li>延时以 48 kHz 采样点数表示：48 点为 1 毫秒，约合 34 厘米声程。</li>
</ul>
<p>图1至图3说明帧格式并给出完整的帧示例，图4至图11按功能列出全部命令。</p>
)";
} // namespace

TfmRs232Code::TfmRs232Code(LangTextFunction langText, QWidget* parent)
    : DocViewer(Rs232CodeViewer, std::move(langText), parent)
{
    setObjectName(QStringLiteral("fmRs232Code"));
    // The raw string is UTF-8 in the source, hence fromUtf8. Laying it out at the figures' width
    // keeps the text and the sheets equally wide.
    AddRichText(QString::fromUtf8(Text), DocLanguage::Chinese, Rs232CodeFigures::Width);
    AddSheets(Rs232CodeFigures::Sheets(DocLanguage::Chinese));
}
