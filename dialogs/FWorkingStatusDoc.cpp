/*
 * Builds the Chinese help page on the three working-status choices. It is a single rich-text block
 * with a table of what each choice does and tips on using it, and it has no figure sheets.
 */
#include "dialogs/FWorkingStatusDoc.h"

TfmWorkingStatus* fmWorkingStatus = nullptr;

namespace {
// The table lists the choices in the order of the 6Ah data values named in the last tip: 0, 1 and
// 2.
const char* const Text = R"(
<h2 style="color:#1f3b57">工作状态帮助</h2>
<p>工作状态决定处理器开机时使用哪一套参数。请在菜单“锁定 → 工作状态”中选择：选择后立即发送到处理器并保存在处理器中，当前的选择带有勾号，主窗口中也显示为“工作状态 : 记忆”等字样。</p>
<table border="0" cellspacing="0" cellpadding="7" width="100%" style="border-collapse:collapse; margin-top:10px">
<tr style="background-color:#27496d; color:#ffffff">
<th align="left" width="18%">选择</th><th align="left" width="44%">处理器的行为</th><th align="left" width="38%">适用场合</th>
</tr>
<tr>
<td><b>记忆</b></td>
<td>修改参数时自动保存全部参数。开机时恢复关机前的参数。</td>
<td>家庭或固定使用者：每次开机都接着上次的设置。</td>
</tr>
<tr style="background-color:#f4f7fa">
<td><b>不记忆</b></td>
<td>修改只在本次开机期间有效。开机时恢复为当前预设中保存的值。</td>
<td>KTV 包房等多人使用的场所：客人的调整不会带到下一次开机。</td>
</tr>
<tr>
<td><b>U01</b></td>
<td>开机时总是调用用户预设 U01，与关机前使用哪个预设无关。</td>
<td>每次都要从同一套标准设置开始的场所。</td>
</tr>
</table>
<h3 style="color:#1f3b57">使用提示</h3>
<ul>
<li>选择“不记忆”或“U01”之前，请先把需要的设置存为预设（“存储”按钮；选择“U01”时存为 U01），开机时才能恢复到这套设置。</li>
<li>连机时，编辑软件从处理器读取工作状态，并在菜单中为它打上勾号。</li>
<li>再次选择已打勾的项目，会把同一个工作状态再发送一次。</li>
<li>工作状态随整机数据一起上传到文件或下载到处理器，但不保存在单个预设文件中。</li>
<li>对应的串口命令为 6Ah（数据 0 记忆，1 不记忆，2 U01），见“RS232控制码表”。</li>
</ul>
)";
} // namespace

TfmWorkingStatus::TfmWorkingStatus(LangTextFunction langText, QWidget* parent)
    : DocViewer(WorkingStatusViewer, std::move(langText), parent)
{
    setObjectName(QStringLiteral("fmWorkingStatus"));
    // TextWidth comes from this class and matches the width the English page uses.
    AddRichText(QString::fromUtf8(Text), DocLanguage::Chinese, TextWidth);
}
