/*
 * Builds the sheets of the serial protocol help: the request and reply frame layouts, worked
 * example frames, the command tables grouped by figure, a channel addressing table and a selector
 * table. Each table row holds its Chinese and English text together, and Tr picks one of them for
 * the requested DocLanguage when a sheet is built, so both languages come from the same data.
 * Value ranges in the texts are filled in from ParamRanges spans at build time rather than written
 * into the strings. Sheets() puts everything together in figure order. RequestCodes and ReplyCodes
 * list every code that the tables document, in table order.
 */
#include "dialogs/Rs232CodeFigures.h"

#include "dialogs/DocStyle.h"
#include "dialogs/FrameDrawing.h"
#include "link/CM_QVT.h"
#include "link/ParamRanges.h"
#include "link/QvtCodes.h"

#include <QPainter>

namespace {

using Part = FrameDrawing::Part;

using Text = DocText;

// Two upper-case hex digits followed by a lower-case 'h', zero-padded: 0x0A gives "0Ah" and 0x3B
// gives "3Bh".
QString CodeHex(uint8_t code)
{
    // arg in base 16 writes lower-case digits ("0a"). toUpper runs before the 'h' is appended, so
    // only the digits are raised.
    return QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper() + QLatin1Char('h');
}

// One command of a table: its code, what it does, its data bytes in order
// and the values they take. The ranges in the values' text ("%1", "%2", ...)
// are the controls' spans, written as "min–max".
struct CodeRow {
    // The code shown in hex in the first column of the table.
    uint8_t Code;
    Text Name;
    // The data bytes in send order; it is left empty for reply rows, whose table has no column for
    // it.
    Text Data;
    // May hold "%1", "%2", ... placeholders, which ValuesText fills from Spans. Both languages
    // must carry the same placeholders.
    Text Values;
    // One span per placeholder, in placeholder order. When it is empty, Values is shown exactly as
    // written.
    std::vector<ParamRanges::Span> Spans = {};
};

namespace V = ParamRanges;

// A delay's span in milliseconds (48 samples each).
constexpr V::Span DelayMs()
{
    // V::Delay is counted in samples. At 48 kHz there are 48 samples per millisecond, and integer
    // division truncates: a maximum of 1000 samples would show as 20 ms, not 20.8.
    return {uint16_t(V::Delay.min / 48), uint16_t(V::Delay.max / 48)};
}

// The slopes of a cut filter that is on: 0 is the bypass.
constexpr V::Span SlopesOn()
{
    // The minimum is 1 rather than the range's own minimum, because the row texts list slope 0
    // separately as the bypass.
    return {1, V::SlopeType.max};
}

QString ValuesText(DocLanguage l, const CodeRow& row)
{
    // Translate first, so that the placeholders are those of the chosen language.
    QString text = Tr(l, row.Values);
    for (const V::Span& s : row.Spans) {
        // Each arg call replaces the lowest-numbered placeholder still left, so the spans fill %1,
        // %2, ... in order. For example, "ratio %1, attack %2" with spans {1, 20} and {0, 100}
        // becomes "ratio 1–20, attack 0–100". The inserted "min–max" text contains no '%', so
        // later calls cannot mistake it for a placeholder.
        text = text.arg(QStringLiteral("%1–%2").arg(s.min).arg(s.max));
    }
    return text;
}

struct CodeTable {
    // Used as the sheet heading, including the figure number.
    Text Title;
    std::vector<CodeRow> Rows;
    // A note whose Zh is nullptr means the table has no note; only the last table, {nullptr,
    // nullptr}, uses this.
    Text Note;
};

// The data text for commands that carry no data bytes.
const Text NoData{"无", "none"};

const std::vector<CodeTable>& CommandTables()
{
    // This static local is built once, on the first call, and shared afterwards. The order of the
    // tables is the order of the figures, and Sheets() depends on it: it puts the addressing sheet
    // before index 3 (figure 8) and gives the last table the selector part.
    static const std::vector<CodeTable> tables = {
        {{"图4  连接与状态查询", "Figure 4  Connection and status requests"},
            {
                {QVT_PROBE, {"探测", "Probe"}, NoData,
                    {"该地址的设备回复10h；用来查找设备", "the unit at this address answers 10h; used to find the unit"}},
                {QVT_IDENTIFY, {"读取型号与版本", "Identify"}, NoData,
                    {"回复13h：型号与版本文字，须以“Sorvanta V030”开头",
                        "reply 13h: model and version text, which must begin with \"Sorvanta V030\""}},
                {QVT_LOCK_STATUS, {"读取锁定状态", "Lock status"}, NoData,
                    {"回复2Ch：第5字节不为0表示操作锁定已启用", "reply 2Ch: byte 5 not 0 means the operation lock is on"}},
                {QVT_PRESET_FLAGS, {"读取预设标志", "Preset flags"}, NoData,
                    {"回复22h：16个字节对应U01–U16，FFh表示已存储",
                        "reply 22h: 16 bytes for U01–U16, FFh where the preset is stored"}},
                {QVT_CURRENT_PRESET, {"读取当前预设", "Current preset"}, NoData,
                    {"回复14h：第0字节 0 = F01，1–16 = U01–U16", "reply 14h: byte 0 is 0 for F01, 1–16 for U01–U16"}},
                {QVT_PRESET_NAME, {"读取预设名称", "Preset name"}, {"预设序号 0–15", "preset index 0–15"},
                    {"回复29h：第0字节序号，第1–7字节名称", "reply 29h: byte 0 the index, bytes 1–7 the name"}},
                {QVT_COMP_ACTIVITY, {"压限动作状态", "Compressor activity"}, NoData,
                    {"回复41h：第0字节位k置位表示输出k+1的压限器正在动作",
                        "reply 41h: bit k of byte 0 set while the compressor of output k+1 acts"}},
                {QVT_INPUT_SIGNAL, {"音乐输入信号", "Input signal"}, NoData,
                    {"回复42h：第0字节位0–3为DVD、TV、AUX、BGM的信号状态",
                        "reply 42h: bits 0–3 of byte 0 give the signal state of DVD, TV, AUX, BGM"}},
                {QVT_POLL, {"空闲轮询", "Idle poll"}, NoData,
                    {"线路空闲时每2秒发送一次，保持连接", "sent every 2 s while the line is idle, to keep the link"}},
                {QVT_RELEASE, {"释放设备", "Release"}, NoData,
                    {"发往地址FFh，PC断开时发送；无回复", "sent to address FFh when the PC lets go of the unit; no reply"}},
            },
            {"编辑软件连接时依次发送：10h、13h、2Ch、22h、14h、29h（16次）、27h（9次），之后每300毫秒交替发送41h和42h。",
                "On connecting the editor sends 10h, 13h, 2Ch, 22h, 14h, 29h (16 times) and 27h (9 times) in "
                "this order; after that it alternates 41h and 42h every 300 ms."}},
        {{"图5  预设、工作状态与锁定", "Figure 5  Presets, working status and lock"},
            {
                {QVT_RECALL_PRESET, {"调用预设", "Recall preset"}, {"预设号 0–16", "preset 0–16"},
                    {"0 = 出厂预设F01，1–16 = U01–U16；回复01h", "0 = factory preset F01, 1–16 = U01–U16; reply 01h"}},
                {QVT_PRESETNAME, {"写入预设名称", "Preset name"}, {"14个字节", "14 bytes"},
                    {"7个名称字符（GBK编码，不足补空格）及7个保留字节",
                        "7 name characters (GBK, padded with blanks) and 7 reserved bytes"}},
                {QVT_STORE_PRESET, {"存储预设", "Store preset"}, {"预设号 1–16", "preset 1–16"},
                    {"把当前参数存为U01–U16；先发送26h写入名称；回复01h",
                        "stores the current settings as U01–U16; send the name (26h) first; reply 01h"}},
                {QVT_WORK_STATUS, {"工作状态", "Working status"}, {"模式 0–2", "mode 0–2"},
                    {"0 记忆，1 不记忆，2 开机调用U01（见“工作状态帮助”）",
                        "0 memorize, 1 forget, 2 start with U01 (see Working Status Help)"}},
                {QVT_RESET, {"恢复出厂设置", "Reset"}, NoData,
                    {"恢复出厂参数，也用于开始整机下载；回复01h",
                        "restores the factory settings; also starts a unit download; reply 01h"}},
                {QVT_PASS_SUBMIT, {"提交密码", "Submit password"}, {"选择, 密码4字节", "selector, 4 password bytes"},
                    {"选择0 = 操作锁定；回复2Dh：第1字节 1 正确，0 错误",
                        "selector 0 = operation lock; reply 2Dh: byte 1 is 1 when right, 0 when wrong"}},
                {QVT_SET_LOCK, {"设置锁定密码", "Set lock password"}, {"密码4字节", "4 password bytes"},
                    {"密码字符，不足4个时补0", "the password's characters, zero bytes after the last"}},
            },
            {"预设号0是出厂预设F01，只能调用，不能存储。", "Preset 0 is the factory preset F01: it can be recalled, not stored."}},
        {{"图6  参数与预设传输", "Figure 6  Parameter and preset transfer"},
            {
                {QVT_READ_PARAM_BLOCK, {"读取当前参数块", "Read parameter block"}, {"块号 0–8", "block 0–8"},
                    {"回复24h：第0字节块号，其后为当前参数映像的一块（每块40字节）",
                        "reply 24h: byte 0 the block, then one 40-byte block of the current parameter image"}},
                {QVT_READ_PRESET, {"选择已存预设", "Select stored preset"}, {"预设槽 1–16", "slot 1–16"},
                    {"回复01h，然后用28h读取该预设", "reply 01h; then read that preset with 28h"}},
                {QVT_READ_PRESET_BLOCK, {"读取预设块", "Read preset block"}, {"块号 0–8", "block 0–8"},
                    {"回复28h：第0字节块号，其后为该块数据", "reply 28h: byte 0 the block, then its bytes"}},
                {QVT_READ_EEPROM, {"读取设备信息", "Read EEPROM"}, {"地址低, 地址高, 字节数", "address low, high, count"},
                    {"编辑软件读取地址0共18字节；回复19h", "the editor reads 18 bytes from address 0; reply 19h"}},
                {QVT_WRITE_EEPROM, {"写入设备信息", "Write EEPROM"},
                    {"地址低, 地址高, 字节数, 数据", "address low, high, count, data"},
                    {"字节数 0–127，其后为相应数量的数据", "count 0–127, followed by that many data bytes"}},
                {QVT_DOWNLOAD, {"下载预设块", "Download block"}, {"块号, 预设序号, 数据", "block, preset index, data"},
                    {"块号0–8；预设序号0–15（U01为0）；块0–7带40字节，块8带28字节；回复25h",
                        "block 0–8; preset index 0–15 (U01 is 0); 40 data bytes in blocks 0–7, 28 in block 8; reply 25h"}},
                {QVT_MCU_RESET, {"重新启动", "Restart"}, NoData,
                    {"整机下载完成后重新启动处理器", "restarts the processor after a unit download"}},
            },
            {"整机下载：23h → 写入设备信息1Ah → 每个预设9块25h → 04h。处理器重新启动后需重新连机。",
                "A unit download is 23h, then 1Ah with the device information, then 9 blocks of 25h per preset, "
                "then 04h. Connect again once the processor has restarted."}},
        {{"图8  电平、静音与信号路由", "Figure 8  Levels, mutes and routing"},
            {
                {QVT_GAIN, {"电平", "Level"}, {"侧, 通道, 电平", "side, channel, level"},
                    {"输入%1，输出%2；v ≥ 30时为(v−90)×0.5 dB，以下为v−60 dB", "inputs %1, outputs %2; v stands for (v−90)×0.5 dB from 30 up, v−60 dB below"}, {V::InputLevel, V::OutputLevel}},
                {QVT_MUTE, {"静音", "Mute"}, {"侧, 通道, 开关", "side, channel, on"},
                    {"1 静音，0 取消；(1, 9) 为全部输出", "1 muted, 0 not; (1, 9) mutes all outputs"}},
                {QVT_POLARITY, {"相位", "Polarity"}, {"序号, 反相", "index, inverted"},
                    {"0 话筒，1 回声，2 混响，3–6 输出1–4；1 反相", "0 mic, 1 echo, 2 reverb, 3–6 outputs 1–4; 1 inverted"}},
                {QVT_LIMIT, {"限幅", "Limiter"}, {"侧, 通道, 限幅值", "side, channel, value"},
                    {"(0, 0) 话筒，(0, 1) 音乐，(1, 4) 效果输出 %1", "(0, 0) mic, (0, 1) music, (1, 4) effect output %1"}, {V::EffectLevel}},
                {QVT_DELAY, {"延时", "Delay"}, {"侧, 通道, 延时低, 延时高", "side, channel, delay low, high"},
                    {"48 kHz采样点数 %1（%2毫秒）；通道见图7", "samples at 48 kHz, %1 (%2 ms); channels in figure 7"}, {V::Delay, DelayMs()}},
                {QVT_BAL, {"平衡", "Balance"}, {"侧, 通道, 平衡", "side, channel, balance"},
                    {"输出(1, 0)–(1, 3)；%1，100为居中", "outputs (1, 0)–(1, 3); %1, 100 is the centre"}, {V::Balance}},
                {QVT_IN_SEL, {"输入选择", "Input select"}, {"选择", "selection"},
                    {"0 自动，1 DVD，2 TV，3 AUX，4 BGM", "0 auto, 1 DVD, 2 TV, 3 AUX, 4 BGM"}},
                {QVT_PRE_GAIN, {"音乐前级增益", "Music pre-gain"}, {"输入, 增益", "input, gain"},
                    {"输入0 DVD，1 BGM；%1", "input 0 DVD, 1 BGM; %1"}, {V::PreGain}},
                {QVT_AUTO_MUTE, {"噪声门", "Noise gate"}, {"输入, 开关", "input, on"},
                    {"输入0 话筒，1 音乐；1 开", "input 0 mic, 1 music; 1 on"}},
                {QVT_MIC_EFFECT, {"效果混入输出", "Effect into output"}, {"侧, 通道, 开关", "side, channel, on"},
                    {"(1, 1)–(1, 3) 中置、超低音、辅助；1 混入话筒效果",
                        "(1, 1)–(1, 3) centre, subwoofer, aux; 1 mixes the mic effect in"}},
            },
            {"电平示例：90 = 0 dB，70 = −10 dB，30 = −30 dB，10 = −50 dB。",
                "Level examples: 90 = 0 dB, 70 = −10 dB, 30 = −30 dB, 10 = −50 dB."}},
        {{"图9  均衡、滤波与动态", "Figure 9  Equaliser, filters and dynamics"},
            {
                {QVT_PEQ, {"参量均衡段", "PEQ band"},
                    {"侧, 通道, 段, 增益, 频率低, 频率高, Q, 类型, 旁通",
                        "side, channel, band, gain, frequency low, high, Q, type, bypass"},
                    {"段：话筒0–10，音乐0–6，主输出0–7，其余0–4；增益%1，频率%2，Q %3，类型%4；旁通1", "bands: mic 0–10, music 0–6, main 0–7, others 0–4; gain %1, frequency %2, Q %3, type %4; bypass 1"}, {V::GainIndex, V::FreqIndex, V::QIndex, V::FilterType}},
                {QVT_HIGH_PASS, {"低切滤波器", "Low cut"}, {"侧, 通道, 频率低, 频率高, 斜率", "side, channel, frequency low, high, slope"},
                    {"话筒(0, 0)、音乐(0, 1)、超低音(1, 2)；斜率0旁通，%1；(1, 4) 为混响低切", "mic (0, 0), music (0, 1), subwoofer (1, 2); slope 0 bypass, %1; (1, 4) the reverb's low cut"}, {SlopesOn()}},
                {QVT_LOW_PASS, {"高切滤波器", "High cut"}, {"侧, 通道, 频率低, 频率高, 斜率", "side, channel, frequency low, high, slope"},
                    {"超低音(1, 2)；斜率0旁通，%1；(1, 4) 为混响高切", "subwoofer (1, 2); slope 0 bypass, %1; (1, 4) the reverb's high cut"}, {SlopesOn()}},
                {QVT_COMP, {"压限器", "Compressor"},
                    {"侧, 通道, 压缩比, 启动, 释放低, 释放高, 阈值", "side, channel, ratio, attack, release low, high, threshold"},
                    {"输出(1, 0)–(1, 3)；压缩比%1，启动%2，释放%3", "outputs (1, 0)–(1, 3); ratio %1, attack %2, release %3"}, {V::CompRatio, V::CompAttack, V::CompRelease}},
                {QVT_AGC, {"超低音自动增益", "Subwoofer AGC"}, {"阈值", "threshold"},
                    {"%1，每步0.5 dB（0 dB以下）", "%1 in 0.5 dB steps below 0 dB"}, {V::Agc}},
            },
            {"频率序号i对应1000×2^((i−170)/30) Hz（0 ≈ 20 Hz，170 = 1 kHz，300 ≈ 20 kHz）；增益序号24为0 dB，每步0.5 dB；"
             "Q序号0–100对应Q值0.4–128；类型0 峰值，1 低架，2 高架，3 低切，4 高切。",
                "Frequency index i stands for 1000×2^((i−170)/30) Hz (0 ≈ 20 Hz, 170 = 1 kHz, 300 ≈ 20 kHz); gain "
                "index 24 is 0 dB in 0.5 dB steps; Q index 0–100 covers Q 0.4–128; type 0 peak, 1 low shelf, 2 high "
                "shelf, 3 low cut, 4 high cut."}},
        {{"图10  话筒效果", "Figure 10  Microphone effects"},
            {
                {QVT_ECHO, {"回声", "Echo"}, {"延时低, 延时高, 重复, 电平, 双回声", "delay low, high, repeat, level, double"},
                    {"延时%1，重复%2，电平%3，双回声%4", "delay %1, repeat %2, level %3, double %4"}, {V::EchoDelay, V::Percent, V::Percent, V::Percent}},
                {QVT_ECHO2, {"第二回声", "Second echo"}, {"延时低, 延时高, 重复, 模式", "delay low, high, repeat, mode"},
                    {"延时%1，重复%2；模式0 单声道，1 立体声", "delay %1, repeat %2; mode 0 mono, 1 stereo"}, {V::EchoDelay, V::Percent}},
                {QVT_RVB, {"混响电平", "Reverb level"}, {"电平", "level"}, {"%1", "%1"}, {V::Percent}},
                {QVT_RVB_PREDLY, {"混响预延时", "Reverb pre-delay"}, {"数值", "value"}, {"%1", "%1"}, {V::RvbPreDelay}},
                {QVT_RVB_TIME, {"混响时间", "Reverb time"}, {"数值", "value"}, {"%1", "%1"}, {V::RvbTime}},
                {QVT_RVB_EXCITER, {"混响激励", "Reverb exciter"}, {"数值", "value"}, {"%1", "%1"}, {V::RvbExciter}},
                {QVT_EFFECT, {"效果输出电平", "Effect output level"}, {"电平", "level"}, {"%1", "%1"}, {V::EffectLevel}},
                {QVT_FBT, {"反馈抑制", "Feedback suppression"}, {"档位", "level"}, {"%1", "%1"}, {V::FbtLevel}},
            },
            {"回声参数通常由3Bh和44h一起发送；效果模板也只是这些命令的组合。",
                "The echo usually goes out as 3Bh and 44h together; the effect templates are nothing but these commands."}},
        {{"图11  BBE与激励器", "Figure 11  BBE and exciter"},
            {
                {QVT_BBE, {"BBE模式", "BBE mode"}, {"模式", "mode"}, {"0 关，1 开，2 自动", "0 off, 1 on, 2 auto"}},
                {QVT_MIC_EXCITER, {"话筒激励器", "Mic exciter"}, {"开关", "on"}, {"1 开，0 关", "1 on, 0 off"}},
                {QVT_BBE_XOVER, {"BBE / 激励频段", "BBE / exciter band"},
                    {"值1, 频率低, 频率高, 值2, 选择", "value 1, frequency low, high, value 2, selector"},
                    {"选择与两个值的含义见下表", "the selector and the two values: see below"}},
            },
            {nullptr, nullptr}},
    };
    // Returns a reference to the static, so callers never copy the tables.
    return tables;
}

std::vector<DocSheet::Column> CodeColumns(DocLanguage l)
{
    // Four columns, matching the four cells that AddCodeTable builds for each command: hex code,
    // name, data bytes and values.
    return {
        {Tr(l, {"代码", "Code"}), 9, true},
        {Tr(l, {"功能", "Function"}), 22},
        {Tr(l, {"数据字节（依次）", "Data bytes, in order"}), 30},
        {Tr(l, {"取值与说明", "Values and notes"}), 44},
    };
}

void AddCodeTable(DocSheet& sheet, const CodeTable& table)
{
    // Every cell of the table is translated into the sheet's own language, so a table cannot mix
    // the two languages.
    const DocLanguage l = sheet.Language();
    std::vector<QStringList> rows;
    for (const CodeRow& r : table.Rows) {
        // One row per command, in the order the table lists them; the values cell has its ranges
        // already filled in.
        rows.push_back({CodeHex(r.Code), Tr(l, r.Name), Tr(l, r.Data), ValuesText(l, r)});
    }
    sheet.AddTable(CodeColumns(l), std::move(rows));
    // Only Zh is checked, so a note must either set both languages or leave both null.
    if (table.Note.Zh != nullptr) {
        sheet.AddNote(Tr(l, table.Note));
    }
}

// Reply codes: what the processor answers with.
const std::vector<CodeRow>& ReplyRows()
{
    // Reply rows leave Data empty ({}), because the reply table has only three columns: code,
    // meaning and ValuesText.
    static const std::vector<CodeRow> rows = {
        {QVT_REPLY_ACK, {"确认", "Acknowledge"}, {}, {"请求已执行（调用、存储、复位、选择预设等）", "the request was carried out (recall, store, reset, preset select ...)"}},
        {QVT_REPLY_ERROR, {"错误", "Error"}, {}, {"请求被拒绝；编辑软件提示命令错误并断开", "the request was refused; the editor reports a command error and disconnects"}},
        {QVT_REPLY_PROBE, {"探测应答", "Probe answer"}, {}, {"应答帧第2字节即设备地址", "byte 2 of the frame is the unit's address"}},
        {QVT_REPLY_IDENTIFY, {"型号与版本", "Identity"}, {}, {"文字，如“Sorvanta V030…”", "text such as \"Sorvanta V030...\""}},
        {QVT_REPLY_CURRENT_PRESET, {"当前预设", "Current preset"}, {}, {"第0字节 0–16", "byte 0: 0–16"}},
        {QVT_REPLY_DEVICE_INFO, {"设备信息", "Device information"}, {}, {"18个字节", "18 bytes"}},
        {QVT_REPLY_PRESET_FLAGS, {"预设标志", "Preset flags"}, {}, {"16个字节，FFh = 已存储", "16 bytes, FFh = stored"}},
        {QVT_REPLY_PARAM_BLOCK, {"参数块", "Parameter block"}, {}, {"第0字节块号，其后为数据", "byte 0 the block, then its data"}},
        {QVT_REPLY_DOWNLOAD_BLOCK, {"下载块应答", "Download answer"}, {}, {"一块已写入", "one block was written"}},
        {QVT_REPLY_PRESET_BLOCK, {"预设块", "Preset block"}, {}, {"第0字节块号，其后为数据", "byte 0 the block, then its data"}},
        {QVT_REPLY_PRESET_NAME, {"预设名称", "Preset name"}, {}, {"第0字节序号，第1–7字节名称", "byte 0 the index, bytes 1–7 the name"}},
        {QVT_REPLY_LOCK_STATUS, {"锁定状态", "Lock status"}, {}, {"第5字节不为0：已锁定", "byte 5 not 0: locked"}},
        {QVT_REPLY_PASSWORD, {"密码结果", "Password verdict"}, {}, {"第0字节选择，第1字节 1 正确 / 0 错误", "byte 0 the selector, byte 1: 1 right, 0 wrong"}},
        {QVT_REPLY_COMP_ACTIVITY, {"压限动作", "Compressor activity"}, {}, {"第0字节位0–3 = 输出1–4", "byte 0 bits 0–3 = outputs 1–4"}},
        {QVT_REPLY_INPUT_SIGNAL, {"输入信号", "Input signal"}, {}, {"第0字节位0–3 = DVD、TV、AUX、BGM", "byte 0 bits 0–3 = DVD, TV, AUX, BGM"}},
    };
    return rows;
}

DocSheet RequestFrameSheet(DocLanguage l)
{
    // Every sheet gets the same Width, so all figures line up when shown together.
    DocSheet sheet(l, Rs232CodeFigures::Width, Tr(l, {"图1  请求帧（PC → 处理器）", "Figure 1  Request frame (PC → processor)"}));
    // The position labels follow from LEN = L, which counts the code and the data. Bytes 0–5 are
    // the header, the L−1 data bytes are 6 to L+4, and then come 10h at L+5, 03h at L+6 and CHK at
    // L+7, so L+8 bytes in all. With no data (L = 1), 10h 03h lands at bytes 6–7 and CHK at byte
    // 8, which makes 9 bytes.
    const std::vector<FrameDrawing::Field> fields = {
        {QStringLiteral("10h"), QStringLiteral("0"), Part::Marker, 44},
        {QStringLiteral("02h"), QStringLiteral("1"), Part::Marker, 44},
        {QStringLiteral("00h"), QStringLiteral("2"), Part::Fixed, 44},
        {QStringLiteral("ADDR"), QStringLiteral("3"), Part::Address, 56},
        {QStringLiteral("LEN"), QStringLiteral("4"), Part::Length, 50},
        {QStringLiteral("CODE"), QStringLiteral("5"), Part::Code, 56},
        {QStringLiteral("DATA \u2026"), QStringLiteral("6 \u2026"), Part::Data, 112},
        {QStringLiteral("10h"), QStringLiteral("L+5"), Part::Marker, 44},
        {QStringLiteral("03h"), QStringLiteral("L+6"), Part::Marker, 44},
        {QStringLiteral("CHK"), QStringLiteral("L+7"), Part::Check, 50},
    };
    // Each group gives its first and last index into fields, not byte positions. {7, 8} covers the
    // two end-marker fields, and {6, 6} the single field that stands for all the data bytes.
    const std::vector<FrameDrawing::Group> groups = {
        {0, 1, Tr(l, {"起始标志", "start"})},
        {2, 2, Tr(l, {"固定", "always"})},
        {3, 3, Tr(l, {"设备地址", "device address"})},
        {4, 4, Tr(l, {"长度", "length"})},
        {5, 5, Tr(l, {"命令码", "command code"})},
        {6, 6, Tr(l, {"数据，LEN−1个字节", "data, LEN−1 bytes"})},
        {7, 8, Tr(l, {"结束标志", "end"})},
        {9, 9, Tr(l, {"校验和", "check sum"})},
    };
    // fields, groups and l are captured by value because the drawing runs later, after this
    // function has returned and its locals are gone.
    sheet.AddDrawing(FrameDrawing::LayoutHeight(2), [fields, groups, l](QPainter& p, const QRectF& area) {
        FrameDrawing::DrawLayout(p, area, l, fields, groups);
    });
    sheet.AddTable({{Tr(l, {"字段", "Field"}), 18}, {Tr(l, {"说明", "Meaning"}), 82}},
        {
            {QStringLiteral("ADDR"), Tr(l, {"处理器的设备地址。编辑软件先向地址1探测，之后使用探测应答中的地址。",
                                          "the processor's device address. The editor probes address 1, then uses "
                                          "the address that the probe answer carries."})},
            {QStringLiteral("LEN"), Tr(l, {"数据字节数 + 1（包括命令码），最大255；整帧长度为 LEN + 8 字节。",
                                         "number of data bytes + 1 (it counts the code), at most 255; the whole frame "
                                         "is LEN + 8 bytes."})},
            {QStringLiteral("CODE"), Tr(l, {"命令码，见图4至图11。", "the command code; see figures 4 to 11."})},
            {QStringLiteral("DATA"), Tr(l, {"命令的数据；16位数值先发低字节。", "the command's data; 16-bit values go low byte first."})},
            {QStringLiteral("CHK"), Tr(l, {"之前所有字节（从第一个10h到03h）的异或值。",
                                         "the XOR of every byte before it, from the first 10h to the 03h."})},
        });
    // Without byte stuffing, a 10h 03h pair inside the data cannot mark the end of a frame; only
    // LEN tells where the frame ends.
    sheet.AddNote(Tr(l, {"帧内没有转义：数据、地址、长度或命令码等于10h、02h、03h时照原样发送，接收方依据长度判断帧尾。",
        "There is no byte stuffing: a data byte, address, length or code equal to 10h, 02h or 03h is sent as it is; "
        "the receiver finds the end of the frame from its length."}));
    return sheet;
}

DocSheet ReplyFrameSheet(DocLanguage l)
{
    // Unlike a request, a reply carries the address at byte 2 and an unused byte at 3, and has no
    // fixed 00h. The frame length is the same.
    DocSheet sheet(l, Rs232CodeFigures::Width, Tr(l, {"图2  应答帧（处理器 → PC）", "Figure 2  Reply frame (processor → PC)"}));
    const std::vector<FrameDrawing::Field> fields = {
        {QStringLiteral("10h"), QStringLiteral("0"), Part::Marker, 44},
        {QStringLiteral("02h"), QStringLiteral("1"), Part::Marker, 44},
        {QStringLiteral("ADDR"), QStringLiteral("2"), Part::Address, 56},
        {QStringLiteral("xx"), QStringLiteral("3"), Part::Reserved, 44},
        {QStringLiteral("LEN"), QStringLiteral("4"), Part::Length, 50},
        {QStringLiteral("CODE"), QStringLiteral("5"), Part::Code, 56},
        {QStringLiteral("DATA \u2026"), QStringLiteral("6 \u2026"), Part::Data, 112},
        {QStringLiteral("10h"), QStringLiteral("L+5"), Part::Marker, 44},
        {QStringLiteral("03h"), QStringLiteral("L+6"), Part::Marker, 44},
        {QStringLiteral("CHK"), QStringLiteral("L+7"), Part::Check, 50},
    };
    const std::vector<FrameDrawing::Group> groups = {
        {0, 1, Tr(l, {"起始标志", "start"})},
        {2, 2, Tr(l, {"设备地址", "unit address"})},
        {3, 3, Tr(l, {"不用", "unused"})},
        {4, 4, Tr(l, {"长度", "length"})},
        {5, 5, Tr(l, {"应答码", "reply code"})},
        {6, 6, Tr(l, {"数据，LEN−1个字节", "data, LEN−1 bytes"})},
        {7, 8, Tr(l, {"结束标志", "end"})},
        {9, 9, Tr(l, {"校验和", "check sum"})},
    };
    sheet.AddDrawing(FrameDrawing::LayoutHeight(2), [fields, groups, l](QPainter& p, const QRectF& area) {
        FrameDrawing::DrawLayout(p, area, l, fields, groups);
    });
    // Reply rows fill three cells instead of four: the ValuesText goes into the "Data" column.
    std::vector<QStringList> rows;
    for (const CodeRow& r : ReplyRows()) {
        rows.push_back({CodeHex(r.Code), Tr(l, r.Name), ValuesText(l, r)});
    }
    sheet.AddTable({{Tr(l, {"应答码", "Reply"}), 12, true}, {Tr(l, {"含义", "Meaning"}), 28},
                       {Tr(l, {"数据", "Data"}), 60}},
        std::move(rows));
    sheet.AddNote(Tr(l, {"应答帧同样长 LEN + 8 字节。每发出一个请求，应等收到应答（或超时）后再发下一个。",
        "A reply frame is also LEN + 8 bytes long. Wait for the reply to a request (or a time-out) before sending the "
        "next one."}));
    return sheet;
}

// Reply decides which part colouring DrawBytes applies to the bytes, since the two frame types
// place address and reserved byte differently.
struct Example {
    Text Caption;
    std::vector<uint8_t> Bytes;
    bool Reply;
};

// Assembles a reply frame in the reply layout: address at byte 2, 00h at byte 3, LEN = data size +
// 1, the data, 10h 03h, then the XOR. For ReplyFrame(1, code, {3}) the bytes before CHK are 10 02
// 01 00 02 code 03 10 03, and all of them except the code XOR to 01h, so CHK is 01h XOR code.
std::vector<uint8_t> ReplyFrame(uint8_t address, uint8_t code, const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> frame;
    // Header 6 + end markers 2 + CHK 1 = 9 bytes beyond the data, which is LEN + 8.
    frame.reserve(data.size() + 9);
    for (const uint8_t b : {uint8_t(0x10), uint8_t(0x02), address, uint8_t(0x00), uint8_t(data.size() + 1), code}) {
        frame.push_back(b);
    }
    for (const uint8_t b : data) {
        frame.push_back(b);
    }
    frame.push_back(0x10);
    frame.push_back(0x03);
    // The XOR runs before CHK is pushed, so the checksum covers every byte from the first 10h
    // through the 03h and never itself.
    uint8_t x = 0;
    for (const uint8_t b : frame) {
        x ^= b;
    }
    frame.push_back(x);
    return frame;
}

DocSheet ExamplesSheet(DocLanguage l)
{
    DocSheet sheet(l, Rs232CodeFigures::Width, Tr(l, {"图3  帧示例（设备地址1）", "Figure 3  Worked examples (device address 1)"}));
    // Request examples are built by LCmd::BuildFrame from the same command macros the program
    // sends with, so the figure shows real frames. The one reply example is built by ReplyFrame.
    const std::vector<Example> examples = {
        {{"空闲轮询 12h，无数据", "Idle poll 12h, no data"}, LCmd::BuildFrame(CM_QVT_CMD(1, QVT_POLL), true), false},
        {{"探测 10h：命令码等于10h也不转义", "Probe 10h: a code equal to 10h is not escaped"},
            LCmd::BuildFrame(CM_QVT_CMD(1, QVT_PROBE), true), false},
        {{"主输出 (1, 0) 电平设为40（−25 dB）", "Main output (1, 0) level 40 (−25 dB)"},
            LCmd::BuildFrame(CM_QVT_GAIN(1, 1, 0, 40), true), false},
        {{"调用预设U03", "Recall preset U03"}, LCmd::BuildFrame(CM_QVT_CMD(1, QVT_RECALL_PRESET, 3), true), false},
        {{"应答：当前预设为U03", "Reply: the current preset is U03"}, ReplyFrame(1, QVT_REPLY_CURRENT_PRESET, {3}), true},
    };
    // The legend, 18 units high, comes first so that its part colours explain all the examples
    // below it.
    sheet.AddDrawing(18, [l](QPainter& p, const QRectF& area) { FrameDrawing::DrawLegend(p, area, l); });
    const QFont captionFont = DocStyle::TextFont(l, 12, true);
    const QFont sumFont = DocStyle::MonoFont(11);
    for (const Example& e : examples) {
        const QString caption = Tr(l, e.Caption);
        const QString sum = QStringLiteral("CHK = ") + FrameDrawing::ChecksumSum(e.Bytes);
        // e.Bytes and e.Reply are copied into locals that the drawing lambda captures by value,
        // because examples is destroyed when this function returns.
        const std::vector<uint8_t> bytes = e.Bytes;
        const bool reply = e.Reply;
        // The height adds up to: caption 18, gap 2 (so the bytes start at +20), BytesHeight, then
        // a gap of 3 and a checksum line of 18. That ends at +20+BytesHeight+21, one unit inside
        // the 22 reserved.
        sheet.AddDrawing(20 + FrameDrawing::BytesHeight + 22,
            [caption, sum, bytes, reply, captionFont, sumFont](QPainter& p, const QRectF& area) {
                p.setPen(DocStyle::Ink());
                p.setFont(captionFont);
                p.drawText(QRectF(area.left(), area.top(), area.width(), 18), Qt::AlignLeft | Qt::AlignVCenter, caption);
                FrameDrawing::DrawBytes(p, QPointF(area.left(), area.top() + 20), bytes,
                    reply ? FrameDrawing::ReplyParts(bytes.size()) : FrameDrawing::RequestParts(bytes.size()));
                p.setPen(DocStyle::Muted());
                p.setFont(sumFont);
                p.drawText(QRectF(area.left(), area.top() + 20 + FrameDrawing::BytesHeight + 3, area.width(), 18),
                    Qt::AlignLeft | Qt::AlignVCenter, sum);
            });
    }
    // Byte 3 of the reply example is 00h because ReplyFrame always writes 00h there.
    sheet.AddNote(Tr(l, {"⊕ 表示异或。应答帧第3字节不使用，这里为00h。", "⊕ stands for XOR. Byte 3 of a reply is not used; here it is 00h."}));
    return sheet;
}

DocSheet AddressingSheet(DocLanguage l)
{
    DocSheet sheet(l, Rs232CodeFigures::Width, Tr(l, {"图7  通道寻址（侧, 通道）", "Figure 7  Channel addressing (side, channel)"}));
    // The numbers in the side and channel columns are the same in both languages; they are kept as
    // Text only so that every cell goes through Tr alike.
    const Text rows[][3] = {
        {{"0", "0"}, {"0", "0"}, {"话筒输入", "microphone input"}},
        {{"0", "0"}, {"1", "1"}, {"音乐输入", "music input"}},
        {{"1", "1"}, {"0", "0"}, {"主输出（左/右）", "main output (left/right)"}},
        {{"1", "1"}, {"1", "1"}, {"中置输出", "centre output"}},
        {{"1", "1"}, {"2", "2"}, {"超低音输出", "subwoofer output"}},
        {{"1", "1"}, {"3", "3"}, {"辅助输出", "aux output"}},
        {{"1", "1"}, {"4", "4"}, {"效果输出（回声与混响）", "effect output (echo and reverb)"}},
        {{"0", "0"}, {"7 / 8", "7 / 8"}, {"主输出左 / 右延时（仅延时命令38h）", "main output left / right delay (delay command 38h only)"}},
        {{"0", "0"}, {"9 / 10", "9 / 10"}, {"辅助输出左 / 右延时（仅延时命令38h）", "aux output left / right delay (delay command 38h only)"}},
        {{"1", "1"}, {"9", "9"}, {"全部输出（仅静音命令35h）", "all outputs (mute command 35h only)"}},
    };
    std::vector<QStringList> table;
    for (const auto& r : rows) {
        table.push_back({Tr(l, r[0]), Tr(l, r[1]), Tr(l, r[2])});
    }
    // Side and channel take the narrow columns that carry the third flag, as the code column does
    // in the other tables.
    sheet.AddTable({{Tr(l, {"侧", "Side"}), 14, true}, {Tr(l, {"通道", "Channel"}), 16, true},
                       {Tr(l, {"信号通道", "Signal path"}), 70}},
        std::move(table));
    sheet.AddNote(Tr(l, {"侧0为输入，侧1为输出。命令的第一个数据字节是侧，第二个是通道。",
        "Side 0 is the inputs, side 1 the outputs. A command's first data byte is the side, its second the channel."}));
    return sheet;
}

// Takes the sheet by value and returns it with the selector table and its note added; Sheets()
// assigns the result back. The formulas are document text. Read by hand, g = 14 gives value 1 = 24
// + 2×4 = 32 and value 2 = min(14, 10) = 10, while g = 6 gives 24 and 6.
DocSheet SelectorSheetPart(DocSheet sheet)
{
    const DocLanguage l = sheet.Language();
    const Text rows[][4] = {
        {{"0", "0"}, {"BBE低频段", "BBE low band"}, {"24 + 2×max(0, g−10)", "24 + 2×max(0, g−10)"}, {"min(g, 10)", "min(g, 10)"}},
        {{"1", "1"}, {"BBE高频段", "BBE high band"}, {"h + 24", "h + 24"}, {"2", "2"}},
        {{"2", "2"}, {"话筒激励低频段", "mic exciter low band"}, {"0", "0"}, {"g", "g"}},
        {{"3", "3"}, {"话筒激励高频段", "mic exciter high band"}, {"0", "0"}, {"g", "g"}},
        {{"4", "4"}, {"BBE低频段（滑块直接值）", "BBE low band, slider value"}, {"g", "g"}, {"0", "0"}},
    };
    std::vector<QStringList> table;
    for (const auto& r : rows) {
        table.push_back({Tr(l, r[0]), Tr(l, r[1]), Tr(l, r[2]), Tr(l, r[3])});
    }
    sheet.AddTable({{Tr(l, {"选择", "Selector"}), 14, true}, {Tr(l, {"频段", "Band"}), 36},
                       {Tr(l, {"值1", "Value 1"}), 30, true}, {Tr(l, {"值2", "Value 2"}), 20, true}},
        std::move(table));
    sheet.AddNote(Tr(l, {"g为增益滑块位置0–20，h为高频增益−10至10；频率为频率序号，先发低字节。",
        "g is a gain slider position 0–20, h the high-band gain −10 to 10; the frequency is a frequency index, low "
        "byte first."}));
    return sheet;
}

} // namespace

std::vector<DocSheet> Rs232CodeFigures::Sheets(DocLanguage language)
{
    // The order of push_back is the order of the figures: 1–3 here, then the command tables with
    // figure 7 inserted among them.
    std::vector<DocSheet> sheets;
    sheets.push_back(RequestFrameSheet(language));
    sheets.push_back(ReplyFrameSheet(language));
    sheets.push_back(ExamplesSheet(language));
    const auto& tables = CommandTables();
    for (size_t i = 0; i < tables.size(); ++i) {
        // Table index 3 is figure 8, so the addressing sheet (figure 7) goes in right after figure
        // 6. If tables are reordered, this index must move with them.
        if (i == 3) {
            sheets.push_back(AddressingSheet(language));
        }
        DocSheet sheet(language, Width, Tr(language, tables[i].Title));
        AddCodeTable(sheet, tables[i]);
        // Only the last table (figure 11, whose last row points "see below") receives the selector
        // part.
        if (i + 1 == tables.size()) {
            // The sheet is moved out by value and assigned back here, so what is pushed below
            // already contains the selector table.
            sheet = SelectorSheetPart(sheet);
        }
        sheets.push_back(sheet);
    }
    return sheets;
}

std::vector<uint8_t> Rs232CodeFigures::RequestCodes()
{
    std::vector<uint8_t> codes;
    // Flattens every command row of every table in table order. A code listed twice would appear
    // twice, and the reply codes are not included.
    for (const CodeTable& t : CommandTables()) {
        for (const CodeRow& r : t.Rows) {
            codes.push_back(r.Code);
        }
    }
    return codes;
}

std::vector<uint8_t> Rs232CodeFigures::ReplyCodes()
{
    std::vector<uint8_t> codes;
    // The reply codes in the order of the reply table in figure 2.
    for (const CodeRow& r : ReplyRows()) {
        codes.push_back(r.Code);
    }
    return codes;
}
