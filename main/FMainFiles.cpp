// Preset files: File > Save writes the model's parameter image into a
// ".prs" file, File > Open reads one back into the model and sends every
// parameter to the processor. Also the file dialogs of the File menu, which
// tests replace through the dialog hook.

#include "main/FMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "link/FileSave.h"
#include "link/LUnitControl.h"
#include "link/ParamLayout.h"

namespace {

// The parameter image followed by CR LF.
constexpr qint64 kPresetFileSize = ParamLayout::ImageSize + 2;

// Qt's file dialog writes its history into a settings file of Qt's own
// (QtProject.conf in the user's configuration folder) when it closes, and
// Qt has no switch to stop it. The program keeps nothing between runs, so
// while a file dialog is open Qt's user settings go to a folder of this
// run's own, removed when the program ends; then they point back where
// they were, where the program's own settings are read.
class RunOnlyQtSettings {
public:
    RunOnlyQtSettings()
        : FSaved(UserSettingsFolder())
    {
        if (RunFolder().isValid()) {
            QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, RunFolder().path());
        }
    }
    ~RunOnlyQtSettings() { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, FSaved); }
    RunOnlyQtSettings(const RunOnlyQtSettings&) = delete;
    RunOnlyQtSettings& operator=(const RunOnlyQtSettings&) = delete;

private:
    // Qt gives the folder only through the file name of a settings object
    // of an organisation without an application: <folder>/<name>.conf.
    static QString UserSettingsFolder()
    {
        return QFileInfo(QSettings(QSettings::UserScope, QStringLiteral("Sorvanta")).fileName()).absolutePath();
    }
    static QTemporaryDir& RunFolder()
    {
        static QTemporaryDir folder;
        return folder;
    }

    QString FSaved;
};

// The question before a file of the name actually written is replaced, in
// each language of the program (the language tables hold no such text);
// it reads as the file dialog's own question does.
struct ReplaceQuestion {
    const char* language;
    const char16_t* text;
};
constexpr ReplaceQuestion kReplaceQuestions[] = {
    {"English", u"%1 already exists.\nDo you want to replace it?"},
    {"ChineseGB", u"%1 已存在。\n要替换它吗？"},
    {"ChineseBIG5", u"%1 已存在。\n要取代它嗎？"},
};

QString ReplaceQuestionText(const QString& language)
{
    for (const ReplaceQuestion& q : kReplaceQuestions) {
        if (language == QLatin1String(q.language))
            return QString::fromUtf16(q.text);
    }
    return QString::fromUtf16(kReplaceQuestions[0].text);
}

} // namespace

std::optional<std::string> TfmMain::AskFileName(TFileDialog kind)
{
    std::optional<std::string> chosen;
    if (FFileDialogHook) {
        chosen = FFileDialogHook(kind);
    } else {
        const bool unit = kind == TFileDialog::odOpenUnit || kind == TFileDialog::sdSaveUnit;
        const QString filter = unit ? QStringLiteral("*.unt") : QStringLiteral("*.prs");
        // The save dialogs ask before they let an existing file be replaced.
        const RunOnlyQtSettings settings;
        const QString path = kind == TFileDialog::sdSavePreset || kind == TFileDialog::sdSaveUnit
            ? QFileDialog::getSaveFileName(this, QString(), QString(), filter)
            : QFileDialog::getOpenFileName(this, QString(), QString(), filter);
        if (!path.isEmpty())
            chosen = QFile::encodeName(path).toStdString();
    }
    if (chosen && chosen->empty())
        chosen.reset();
    // The file dialog asked about the name chosen; the file written has the
    // name cut at its first '.', and may be another file that exists. (A
    // target that is not a regular file is refused by the save itself.)
    const bool save = kind == TFileDialog::sdSavePreset || kind == TFileDialog::sdSaveUnit;
    if (chosen && save) {
        const std::string written = PathWithExtension(*chosen, kind == TFileDialog::sdSaveUnit ? ".unt" : ".prs");
        struct stat existing {};
        if (written != *chosen && ::stat(written.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)
            && !ConfirmReplace(written))
            chosen.reset();
    }
    return chosen;
}

bool TfmMain::ConfirmReplace(const std::string& path)
{
    QMessageBox box(QMessageBox::Question, GetLangText(QStringLiteral("SID_INFO_TITLE")),
                    ReplaceQuestionText(GetLanguage()).arg(QFile::decodeName(QByteArray::fromStdString(path))),
                    QMessageBox::NoButton, this);
    QPushButton* replace = box.addButton(GetLangText(QStringLiteral("SID_EXIT_OK")), QMessageBox::AcceptRole);
    QPushButton* keep = box.addButton(GetLangText(QStringLiteral("SID_EXIT_CANCEL")), QMessageBox::RejectRole);
    // Replacing is the one that destroys: it is never the default.
    box.setDefaultButton(keep);
    box.setEscapeButton(keep);
    box.exec();
    return box.clickedButton() == replace;
}

void TfmMain::ShowFileError(const QString& key, const std::string& path, const QString& reason)
{
    ShowMessageText(GetLangText(key) + QLatin1Char('\n') + QFile::decodeName(QByteArray::fromStdString(path))
                    + QStringLiteral(": ") + reason);
}

// File names keep the system's own encoding.
std::optional<std::string> TfmMain::AskUnitFileName()
{
    return AskFileName(TFileDialog::sdSaveUnit);
}

void TfmMain::SavePreset()
{
    // Packing clears the all-outputs mute bit of the model, whether or not
    // a file is written.
    BSTM bytes = FUnit->PackImage();
    bytes.push_back(0x0D);
    bytes.push_back(0x0A);

    if (const std::optional<std::string> chosen = AskFileName(TFileDialog::sdSavePreset)) {
        // No key names a failed save; the file-error text is the closest.
        const std::string path = PathWithExtension(*chosen, ".prs");
        if (const std::optional<std::string> error = SaveWholeFile(path, bytes))
            ShowFileError(QStringLiteral("SID_INFO_ERROR_FILE"), path, QString::fromStdString(*error));
    }
    QDir::setCurrent(QCoreApplication::applicationDirPath());
}

void TfmMain::OpenPreset()
{
    const std::optional<std::string> chosen = AskFileName(TFileDialog::odOpenPreset);
    if (!chosen)
        return;
    ClearEqSelection();

    // A file of another length, or one that cannot be read whole, leaves
    // the model untouched and sends nothing.
    QFile file(QFile::decodeName(QByteArray::fromStdString(*chosen)));
    if (!file.open(QIODevice::ReadOnly)) {
        ShowFileError(QStringLiteral("SID_INFO_ERROR_FILE"), *chosen, file.errorString());
        return;
    }
    QByteArray read;
    if (file.size() == kPresetFileSize)
        read = file.read(kPresetFileSize + 1);   // one more shows a file that grew meanwhile
    if (read.size() != kPresetFileSize) {
        if (file.error() != QFileDevice::NoError)
            ShowFileError(QStringLiteral("SID_INFO_ERROR_FILE"), *chosen, file.errorString());
        else
            ShowMessage(QStringLiteral("SID_INFO_ERROR_FILE"));
        return;
    }
    file.close();

    const BSTM image(read.begin(), read.end());
    FUnit->LoadImage(image);
    FSendSuppressed = true;
    UpdateAll(FUnit.get());
    FSendSuppressed = false;
}
