#include "resources/OwnTexts.h"

#include "resources/LangTable.h"

#include <cerrno>
#include <cstring>

namespace {

struct OwnTextRow {
    const char* key;
    const char16_t* english;
    const char16_t* simplified;
    const char16_t* traditional;
};
constexpr OwnTextRow kOwnTexts[] = {
    // Words that the accessible names of the controls join to their captions.
    {"value", u"value", u"数值", u"數值"},
    {"curve", u"curve", u"曲线", u"曲線"},
    {"band", u"band", u"频段", u"頻段"},
    {"polarity", u"polarity", u"极性", u"極性"},
    {"distance", u"distance", u"距离", u"距離"},
    {"up", u"up", u"增加", u"增加"},
    {"down", u"down", u"减少", u"減少"},
    // The reverb's two cut filters, named apart from the equaliser's cut
    // filter types.
    {"highPass", u"high-pass filter", u"高通滤波", u"高通濾波"},
    {"lowPass", u"low-pass filter", u"低通滤波", u"低通濾波"},

    // A curve's description: %1 its channel, %2 its band count, then the
    // selected band's number %3, frequency %4, gain %5 and Q %6.
    {"curve.bands", u"%1: %2 bands", u"%1：%2 个频段", u"%1：%2 個頻段"},
    {"curve.selected", u"%1: %2 bands; band %3 selected: %4, %5, Q %6",
     u"%1：%2 个频段；已选频段 %3：%4，%5，Q %6", u"%1：%2 個頻段；已選頻段 %3：%4，%5，Q %6"},

    // The question before a file of the name actually written is replaced,
    // which reads as the file dialog's own question does; %1 the file's path.
    {"file.replace", u"%1 already exists.\nDo you want to replace it?", u"%1 已存在。\n要替换它吗？",
     u"%1 已存在。\n要取代它嗎？"},
    // Why a file is refused: %1 what the file is, one of the types below.
    {"file.notRegular", u"not a regular file: %1", u"不是普通文件：%1", u"不是一般檔案：%1"},
    {"file.Folder", u"a folder", u"文件夹", u"資料夾"},
    {"file.NamedPipe", u"a named pipe", u"命名管道", u"具名管道"},
    {"file.CharacterDevice", u"a character device", u"字符设备", u"字元裝置"},
    {"file.BlockDevice", u"a block device", u"块设备", u"區塊裝置"},
    {"file.Socket", u"a socket", u"套接字", u"通訊端"},
    {"file.Other", u"a special file", u"特殊文件", u"特殊檔案"},
    // %1 the file's size, %2 the size of a preset file / the least a unit file has.
    {"file.presetSize", u"%1 bytes; a preset file has %2", u"%1 字节；预设文件应为 %2 字节",
     u"%1 位元組；預設檔案應為 %2 位元組"},
    // The unit file holds the presets of a whole unit: its Chinese name is
    // the one the software centre uses, which does not read as a device
    // node's (字符设备, 块设备 above).
    {"file.unitSize", u"%1 bytes; a unit file has at least %2", u"%1 字节；整机文件至少应为 %2 字节",
     u"%1 位元組；整機檔案至少應為 %2 位元組"},
    // A write cut short without a reason from the system: %1 of %2 bytes.
    {"file.shortWrite", u"only %1 of %2 bytes could be written", u"只写入了 %2 字节中的 %1 字节",
     u"只寫入了 %2 位元組中的 %1 位元組"},

    // The common reasons the system gives for a file or a port it refuses;
    // the rare rest is shown in the system's own words.
    {"error.access", u"Permission denied", u"权限不够", u"權限不足"},
    {"error.noEntry", u"No such file or directory", u"没有那个文件或目录", u"沒有此檔案或目錄"},
    {"error.noDevice", u"No such device", u"没有那个设备", u"沒有此裝置"},
    {"error.busy", u"Device or resource busy", u"设备或资源忙", u"裝置或資源忙碌中"},
    {"error.noSpace", u"No space left on device", u"设备上没有空间", u"裝置上沒有剩餘空間"},
    {"error.quota", u"Disk quota exceeded", u"超出磁盘配额", u"超出磁碟配額"},
    {"error.readOnly", u"Read-only file system", u"只读文件系统", u"唯讀檔案系統"},
    {"error.notTerminal", u"not a terminal device", u"不是终端设备", u"不是終端裝置"},
    // A port refused for permission: %1 that reason, %2 the group that owns
    // the device, which the user must join (and log in again to be in).
    {"port.group", u"%1; the port belongs to the group %2: join that group, then log in again",
     u"%1；该端口属于 %2 组：请加入该组，然后重新登录", u"%1；此連接埠屬於 %2 群組：請加入該群組，然後重新登入"},

    // Values outside the ranges of the window's controls. A block is named
    // by its channel and its kind (%1 and %2 of "block"); a list's items are
    // joined by the separator.
    {"block", u"%1 %2", u"%1%2", u"%1%2"},
    {"list.separator", u", ", u"、", u"、"},
    {"channel.mic", u"Mic", u"话筒", u"麥克風"},
    {"channel.music", u"Music", u"音乐", u"音樂"},
    {"channel.effect", u"Effect", u"效果", u"效果"},
    {"channel.echo", u"Echo", u"回声", u"回音"},
    {"channel.reverb", u"Reverb", u"混响", u"殘響"},
    {"channel.out1", u"LR", u"主输出", u"主輸出"},
    {"channel.out2", u"Center", u"中置", u"中置"},
    {"channel.out3", u"Woofer", u"超低音", u"超低音"},
    {"channel.out4", u"Aux", u"辅助", u"輔助"},
    {"kind.polarity", u"polarity", u"极性", u"極性"},
    {"kind.fbt", u"FBT", u"反馈抑制", u"回授抑制"},
    {"kind.lowCut", u"low cut", u"低切", u"低切"},
    {"kind.highCut", u"high cut", u"高切", u"高切"},
    {"kind.level", u"level", u"增益", u"增益"},
    {"kind.eq", u"EQ", u"均衡", u"等化"},
    {"kind.limiter", u"limiter", u"限幅器", u"限幅器"},
    {"kind.exciter", u"exciter", u"激励器", u"激勵器"},
    {"kind.gate", u"gate", u"噪声门", u"噪音門"},
    {"kind.mode", u"mode", u"模式", u"模式"},
    {"kind.delay", u"delay", u"延时", u"延遲"},
    {"kind.delay1", u"delay 1", u"延时 1", u"延遲 1"},
    {"kind.delay2", u"delay 2", u"延时 2", u"延遲 2"},
    {"kind.repeat1", u"repeat 1", u"重复 1", u"重複 1"},
    {"kind.repeat2", u"repeat 2", u"重复 2", u"重複 2"},
    {"kind.double", u"double", u"双重", u"雙重"},
    {"kind.preDelay", u"pre-delay", u"预延时", u"預延遲"},
    {"kind.time", u"time", u"时间", u"時間"},
    {"kind.bbe", u"BBE", u"BBE", u"BBE"},
    {"kind.balance", u"balance", u"平衡", u"平衡"},
    {"kind.effect", u"effect switch", u"效果开关", u"效果開關"},
    {"kind.agc", u"AGC", u"自动增益", u"自動增益"},
    {"kind.compressor", u"compressor", u"压限器", u"壓限器"},
    {"kind.input", u"input", u"输入选择", u"輸入選擇"},
    {"kind.dvdPreGain", u"DVD pre-gain", u"DVD 前级增益", u"DVD 前級增益"},
    {"kind.bgmPreGain", u"BGM pre-gain", u"BGM 前级增益", u"BGM 前級增益"},
    // After a parameter read: %1 the blocks that hold values the window
    // cannot show as they are.
    {"values.unshown",
     u"The processor holds values that the window cannot show as they are, in: %1.\n"
     u"The window shows the nearest value it can; the processor keeps its own until you change it.",
     u"处理器中有窗口无法如实显示的数值，位于：%1。\n窗口显示最接近的数值；在您修改之前，处理器保留其原有数值。",
     u"處理器中有視窗無法如實顯示的數值，位於：%1。\n視窗顯示最接近的數值；在您修改之前，處理器保留其原有數值。"},
    // After a unit download: %1 the presets whose values were brought
    // within the controls' ranges before they were sent.
    {"values.clampedPresets",
     u"Values outside the ranges of the window's controls were brought within them before the download, in: %1.",
     u"下载前，以下预设中超出控件范围的数值已调整到范围之内：%1。",
     u"下載前，以下預設中超出控制項範圍的數值已調整到範圍之內：%1。"},
};

struct ErrorRow {
    int error;
    const char* key;
};
constexpr ErrorRow kErrorTexts[] = {
    {EACCES, "error.access"},   {EPERM, "error.access"},     {ENOENT, "error.noEntry"},
    {ENXIO, "error.noDevice"},  {ENODEV, "error.noDevice"},  {EBUSY, "error.busy"},
    {ENOSPC, "error.noSpace"},  {EDQUOT, "error.quota"},     {EROFS, "error.readOnly"},
    {ENOTTY, "error.notTerminal"},
};

const OwnTextRow* Row(const char* key)
{
    for (const OwnTextRow& t : kOwnTexts) {
        if (qstrcmp(t.key, key) == 0) {
            return &t;
        }
    }
    return nullptr;
}

} // namespace

bool HasOwnText(const char* key)
{
    return Row(key) != nullptr;
}

QString OwnText(const QString& language, const char* key)
{
    // A key that the table lacks gives the table's first text, as a key
    // that a language table lacks gives that table's first line: never the
    // key itself, and never the end of the program. The source scan of the
    // tests finds such a key before it ships.
    const OwnTextRow* t = Row(key);
    if (t == nullptr) {
        t = &kOwnTexts[0];
    }
    const char16_t* text = language == QLatin1String(LangTable::ChineseGB)     ? t->simplified
                           : language == QLatin1String(LangTable::ChineseBIG5) ? t->traditional
                                                                               : t->english;
    return QString::fromUtf16(text);
}

QString SystemReason(const QString& language, int error, const QString& systemWords)
{
    for (const ErrorRow& row : kErrorTexts) {
        if (row.error == error)
            return OwnText(language, row.key);
    }
    if (!systemWords.isEmpty())
        return systemWords;
    return QString::fromLocal8Bit(std::strerror(error));
}
