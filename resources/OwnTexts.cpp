#include "resources/OwnTexts.h"

#include "resources/LangTable.h"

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
    {"file.unitSize", u"%1 bytes; a unit file has at least %2", u"%1 字节；设备文件至少应为 %2 字节",
     u"%1 位元組；設備檔案至少應為 %2 位元組"},
};

} // namespace

QString OwnText(const QString& language, const char* key)
{
    for (const OwnTextRow& t : kOwnTexts) {
        if (qstrcmp(t.key, key) == 0) {
            const char16_t* text = language == QLatin1String(LangTable::ChineseGB)     ? t.simplified
                                   : language == QLatin1String(LangTable::ChineseBIG5) ? t.traditional
                                                                                       : t.english;
            return QString::fromUtf16(text);
        }
    }
    return QString::fromLatin1(key);
}
