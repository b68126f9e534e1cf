#include "resources/OwnTexts.h"

#include "resources/Languages.h"

#include <cerrno>
#include <cstring>

namespace {

// A key and its text in every language, in the order of the language list.
struct OwnTextRow {
    const char* key;
    PerLanguage<const char16_t*> texts;
};
constexpr OwnTextRow kOwnTexts[] = {
    // Words that the accessible names of the controls join to their captions.
    {"value", {u"数值", u"數值", u"value"}},
    {"curve", {u"曲线", u"曲線", u"curve"}},
    {"band", {u"频段", u"頻段", u"band"}},
    {"polarity", {u"极性", u"極性", u"polarity"}},
    {"distance", {u"距离", u"距離", u"distance"}},
    {"up", {u"增加", u"增加", u"up"}},
    {"down", {u"减少", u"減少", u"down"}},
    // The reverb's two cut filters, named apart from the equaliser's cut
    // filter types.
    {"highPass", {u"高通滤波", u"高通濾波", u"high-pass filter"}},
    {"lowPass", {u"低通滤波", u"低通濾波", u"low-pass filter"}},

    // A curve's description: %1 its channel, %2 its band count, then the
    // selected band's number %3, frequency %4, gain %5 and Q %6.
    {"curve.bands", {u"%1：%2 个频段", u"%1：%2 個頻段", u"%1: %2 bands"}},
    {"curve.selected",
     {u"%1：%2 个频段；已选频段 %3：%4，%5，Q %6",
      u"%1：%2 個頻段；已選頻段 %3：%4，%5，Q %6",
      u"%1: %2 bands; band %3 selected: %4, %5, Q %6"}},

    // The question before a file of the name actually written is replaced,
    // which reads as the file dialog's own question does; %1 the file's path.
    {"file.replace",
     {u"%1 已存在。\n要替换它吗？",
      u"%1 已存在。\n要取代它嗎？",
      u"%1 already exists.\nDo you want to replace it?"}},
    // Why a file is refused: %1 what the file is, one of the types below.
    {"file.notRegular", {u"不是普通文件：%1", u"不是一般檔案：%1", u"not a regular file: %1"}},
    {"file.Folder", {u"文件夹", u"資料夾", u"a folder"}},
    {"file.NamedPipe", {u"命名管道", u"具名管道", u"a named pipe"}},
    {"file.CharacterDevice", {u"字符设备", u"字元裝置", u"a character device"}},
    {"file.BlockDevice", {u"块设备", u"區塊裝置", u"a block device"}},
    {"file.Socket", {u"套接字", u"通訊端", u"a socket"}},
    {"file.Other", {u"特殊文件", u"特殊檔案", u"a special file"}},
    // %1 the file's size, %2 the size of a preset file / the least a unit file has.
    {"file.presetSize",
     {u"%1 字节；预设文件应为 %2 字节",
      u"%1 位元組；預設檔案應為 %2 位元組",
      u"%1 bytes; a preset file has %2"}},
    // The unit file holds the presets of a whole unit: its Chinese name is
    // the one the software centre uses, which does not read as a device
    // node's (字符设备, 块设备 above).
    {"file.unitSize",
     {u"%1 字节；整机文件至少应为 %2 字节",
      u"%1 位元組；整機檔案至少應為 %2 位元組",
      u"%1 bytes; a unit file has at least %2"}},
    // A write cut short without a reason from the system: %1 of %2 bytes.
    {"file.shortWrite",
     {u"只写入了 %2 字节中的 %1 字节",
      u"只寫入了 %2 位元組中的 %1 位元組",
      u"only %1 of %2 bytes could be written"}},

    // The common reasons the system gives for a file or a port it refuses;
    // the rare rest is shown in the system's own words.
    {"error.access", {u"权限不够", u"權限不足", u"Permission denied"}},
    {"error.noEntry", {u"没有那个文件或目录", u"沒有此檔案或目錄", u"No such file or directory"}},
    {"error.noDevice", {u"没有那个设备", u"沒有此裝置", u"No such device"}},
    {"error.busy", {u"设备或资源忙", u"裝置或資源忙碌中", u"Device or resource busy"}},
    {"error.noSpace", {u"设备上没有空间", u"裝置上沒有剩餘空間", u"No space left on device"}},
    {"error.quota", {u"超出磁盘配额", u"超出磁碟配額", u"Disk quota exceeded"}},
    {"error.readOnly", {u"只读文件系统", u"唯讀檔案系統", u"Read-only file system"}},
    {"error.notTerminal", {u"不是终端设备", u"不是終端裝置", u"not a terminal device"}},
    // A port refused for permission: %1 that reason, %2 the group that owns
    // the device, which the user must join (and log in again to be in).
    {"port.group",
     {u"%1；该端口属于 %2 组：请加入该组，然后重新登录",
      u"%1；此連接埠屬於 %2 群組：請加入該群組，然後重新登入",
      u"%1; the port belongs to the group %2: join that group, then log in again"}},

    // What an action that changed a file, the processor or the link did, in
    // the main window's status line: %1 a file's name, %2 its folder.
    {"done.presetLoaded", {u"已载入预设文件 %1",
      u"已載入預設檔案 %1",
      u"Preset file %1 loaded"}},
    {"done.presetSaved", {u"预设文件 %1 已保存到 %2",
      u"預設檔案 %1 已儲存到 %2",
      u"Preset file %1 saved in %2"}},
    {"done.unitSaved", {u"整机文件 %1 已保存到 %2",
      u"整機檔案 %1 已儲存到 %2",
      u"Unit file %1 saved in %2"}},
    {"done.unitSent", {u"已发送 %1 中的预设：处理器正在重新启动，连接已断开",
      u"已傳送 %1 中的預設：處理器正在重新啟動，連線已中斷",
      u"Presets of %1 sent: the processor restarts and the link is ended"}},
    {"done.locked", {u"处理器已锁定：连接已断开",
      u"處理器已鎖定：連線已中斷",
      u"Processor locked: the link is ended"}},
    {"done.unlocked", {u"处理器已解锁",
      u"處理器已解鎖",
      u"Processor unlocked"}},
    {"done.linked", {u"处理器已连接，参数已读取",
      u"處理器已連線，參數已讀取",
      u"Processor connected: its settings are read"}},
    {"done.unlinked", {u"连接已断开",
      u"連線已中斷",
      u"Link ended"}},
    // %1 the template's menu item.
    {"done.template", {u"已应用模板 %1",
      u"已套用範本 %1",
      u"Template %1 applied"}},

    // Values outside the ranges of the window's controls. A block is named
    // by its channel and its kind (%1 and %2 of "block"); a list's items are
    // joined by the separator.
    {"block", {u"%1%2", u"%1%2", u"%1 %2"}},
    {"list.separator", {u"、", u"、", u", "}},
    {"channel.mic", {u"话筒", u"麥克風", u"Mic"}},
    {"channel.music", {u"音乐", u"音樂", u"Music"}},
    {"channel.effect", {u"效果", u"效果", u"Effect"}},
    {"channel.echo", {u"回声", u"回音", u"Echo"}},
    {"channel.reverb", {u"混响", u"殘響", u"Reverb"}},
    {"channel.out1", {u"主输出", u"主輸出", u"LR"}},
    {"channel.out2", {u"中置", u"中置", u"Center"}},
    {"channel.out3", {u"超低音", u"超低音", u"Woofer"}},
    {"channel.out4", {u"辅助", u"輔助", u"Aux"}},
    {"kind.polarity", {u"极性", u"極性", u"polarity"}},
    {"kind.fbt", {u"反馈抑制", u"回授抑制", u"FBT"}},
    {"kind.lowCut", {u"低切", u"低切", u"low cut"}},
    {"kind.highCut", {u"高切", u"高切", u"high cut"}},
    {"kind.level", {u"增益", u"增益", u"level"}},
    {"kind.eq", {u"均衡", u"等化", u"EQ"}},
    {"kind.limiter", {u"限幅器", u"限幅器", u"limiter"}},
    {"kind.exciter", {u"激励器", u"激勵器", u"exciter"}},
    {"kind.gate", {u"噪声门", u"噪音門", u"gate"}},
    {"kind.mode", {u"模式", u"模式", u"mode"}},
    {"kind.delay", {u"延时", u"延遲", u"delay"}},
    {"kind.delay1", {u"延时 1", u"延遲 1", u"delay 1"}},
    {"kind.delay2", {u"延时 2", u"延遲 2", u"delay 2"}},
    {"kind.repeat1", {u"重复 1", u"重複 1", u"repeat 1"}},
    {"kind.repeat2", {u"重复 2", u"重複 2", u"repeat 2"}},
    {"kind.double", {u"双重", u"雙重", u"double"}},
    {"kind.preDelay", {u"预延时", u"預延遲", u"pre-delay"}},
    {"kind.time", {u"时间", u"時間", u"time"}},
    {"kind.bbe", {u"BBE", u"BBE", u"BBE"}},
    {"kind.balance", {u"平衡", u"平衡", u"balance"}},
    {"kind.effect", {u"效果开关", u"效果開關", u"effect switch"}},
    {"kind.agc", {u"自动增益", u"自動增益", u"AGC"}},
    {"kind.compressor", {u"压限器", u"壓限器", u"compressor"}},
    {"kind.input", {u"输入选择", u"輸入選擇", u"input"}},
    {"kind.dvdPreGain", {u"DVD 前级增益", u"DVD 前級增益", u"DVD pre-gain"}},
    {"kind.bgmPreGain", {u"BGM 前级增益", u"BGM 前級增益", u"BGM pre-gain"}},
    // After a parameter read: %1 the blocks that hold values the window
    // cannot show as they are.
    {"values.unshown",
     {u"处理器中有窗口无法如实显示的数值，位于：%1。\n窗口显示最接近的数值；在您修改之前，处理器保留其原有数值。",
      u"處理器中有視窗無法如實顯示的數值，位於：%1。\n視窗顯示最接近的數值；在您修改之前，處理器保留其原有數值。",
      u"The processor holds values that the window cannot show as they are, in: %1.\n"
      u"The window shows the nearest value it can; the processor keeps its own until you change it."}},
    // After a unit download: %1 the presets whose values were brought
    // within the controls' ranges before they were sent.
    {"values.clampedPresets",
     {u"下载前，以下预设中超出控件范围的数值已调整到范围之内：%1。",
      u"下載前，以下預設中超出控制項範圍的數值已調整到範圍之內：%1。",
      u"Values outside the ranges of the window's controls were brought within them before the download, in: %1."}},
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
    const int index = LanguageIndex(language);
    return QString::fromUtf16(t->texts[index < 0 ? FallbackLanguage : static_cast<std::size_t>(index)]);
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
