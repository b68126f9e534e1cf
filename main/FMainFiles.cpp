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

#include "link/FileAccess.h"
#include "link/LUnitControl.h"
#include "link/ParamLayout.h"
#include "resources/OwnTexts.h"
#include "widgets/DialogOwner.h"

namespace {

// The parameter image followed by CR LF.
constexpr std::size_t kPresetFileSize = ParamLayout::ImageSize + 2;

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

// The key of what a file that is not a regular one is, in the own texts.
const char* FileTypeKey(FileType type)
{
    switch (type) {
    case FileType::Folder:
        return "file.Folder";
    case FileType::NamedPipe:
        return "file.NamedPipe";
    case FileType::CharacterDevice:
        return "file.CharacterDevice";
    case FileType::BlockDevice:
        return "file.BlockDevice";
    case FileType::Socket:
        return "file.Socket";
    case FileType::Regular:
    case FileType::Other:
        break;
    }
    return "file.Other";
}

// The file that a name chosen in a save dialog is written to: the name cut
// at its first '.', with the kind's extension.
std::string WrittenPath(TfmMain::TFileDialog kind, const std::string& chosen)
{
    return PathWithExtension(chosen, kind == TfmMain::TFileDialog::sdSaveUnit ? ".unt" : ".prs");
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
        // Left to itself Qt's dialog starts in the current folder, which the
        // program makes its own folder (where a user of the installed program
        // cannot write): it starts in the folder last used in this run, else
        // in the user's home folder.
        const QString start = FLastFileFolder.isEmpty() ? QDir::homePath() : FLastFileFolder;
        // The save dialogs ask before they let an existing file be replaced.
        const RunOnlyQtSettings settings;
        const QString path = kind == TFileDialog::sdSavePreset || kind == TFileDialog::sdSaveUnit
            ? QFileDialog::getSaveFileName(this, QString(), start, filter)
            : QFileDialog::getOpenFileName(this, QString(), start, filter);
        if (!path.isEmpty())
            chosen = QFile::encodeName(path).toStdString();
    }
    if (chosen && chosen->empty())
        chosen.reset();
    if (chosen)
        FLastFileFolder = QFileInfo(QFile::decodeName(QByteArray::fromStdString(*chosen))).absolutePath();
    // The file dialog asked about the name chosen; the file written has the
    // name cut at its first '.', and may be another file that exists. (A
    // target that is not a regular file is refused by the save itself.)
    const bool save = kind == TFileDialog::sdSavePreset || kind == TFileDialog::sdSaveUnit;
    if (chosen && save) {
        const std::string written = WrittenPath(kind, *chosen);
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
                    OwnText(GetLanguage(), "file.replace")
                        .arg(QFile::decodeName(QByteArray::fromStdString(path))),
                    QMessageBox::NoButton, this);
    QPushButton* replace = box.addButton(GetLangText(QStringLiteral("SID_EXIT_OK")), QMessageBox::AcceptRole);
    QPushButton* keep = box.addButton(GetLangText(QStringLiteral("SID_EXIT_CANCEL")), QMessageBox::RejectRole);
    // Replacing is the one that destroys: it is never the default.
    box.setDefaultButton(keep);
    box.setEscapeButton(keep);
    DialogOwner::Exec(box);
    return box.clickedButton() == replace;
}

void TfmMain::ShowFileError(const QString& key, const std::string& path, const QString& reason)
{
    ShowMessageText(GetLangText(key) + QLatin1Char('\n') + QFile::decodeName(QByteArray::fromStdString(path))
                    + QStringLiteral(": ") + reason);
}

void TfmMain::ShowFileError(const QString& key, const std::string& path, const FileRefusal& refusal)
{
    const QString language = GetLanguage();
    QString reason;
    if (refusal.type != FileType::Regular)
        reason = OwnText(language, "file.notRegular").arg(OwnText(language, FileTypeKey(refusal.type)));
    else if (refusal.total != 0)
        reason = OwnText(language, "file.shortWrite").arg(QString::number(refusal.written), QString::number(refusal.total));
    else
        reason = SystemReason(language, refusal.error, QString::fromStdString(refusal.reason));
    ShowFileError(key, path, reason);
}

std::optional<BSTM> TfmMain::ReadChosenFile(TFileDialog kind, const std::string& path, std::size_t least,
                                            std::size_t limit)
{
    const bool unit = kind == TFileDialog::odOpenUnit;
    const QString key = unit ? QStringLiteral("SID_INFO_ERROR_DOWNLAOD") : QStringLiteral("SID_INFO_ERROR_FILE");
    FileRead read = ReadFileStart(path, limit);
    if (read.refusal) {
        ShowFileError(key, path, *read.refusal);
        return std::nullopt;
    }
    // A preset file has its one size, a unit file at least its least; a
    // file that changed while it was read counts with what was read of it.
    const auto fits = [&](uint64_t size) { return unit ? size >= least : size == least; };
    const uint64_t size = fits(read.size) ? read.bytes.size() : read.size;
    if (!fits(size)) {
        ShowFileError(key, path,
                      OwnText(GetLanguage(), unit ? "file.unitSize" : "file.presetSize")
                          .arg(QString::number(size), QString::number(least)));
        return std::nullopt;
    }
    return std::move(read.bytes);
}

// The model's unit-file save asks here; file names keep the system's own
// encoding.
std::optional<std::string> TfmMain::AskUnitFileName()
{
    return AskFileName(TFileDialog::sdSaveUnit);
}

std::optional<std::string> TfmMain::SaveChosenFile(TFileDialog kind, const BSTM& bytes)
{
    const std::optional<std::string> chosen = AskFileName(kind);
    if (!chosen)
        return std::nullopt;
    // No key names a failed save; the file-error text is the closest.
    const std::string path = WrittenPath(kind, *chosen);
    if (const std::optional<FileRefusal> refusal = SaveWholeFile(path, bytes)) {
        ShowFileError(QStringLiteral("SID_INFO_ERROR_FILE"), path, *refusal);
        return std::nullopt;
    }
    TellOutcome(OwnText(FLanguage, "done.presetSaved").arg(FileName(path), FolderName(path)));
    return path;
}

void TfmMain::SavePreset()
{
    // Packing clears the all-outputs mute bit of the model, whether or not
    // a file is written.
    BSTM bytes = FUnit->PackImage();
    bytes.push_back(0x0D);
    bytes.push_back(0x0A);

    SaveChosenFile(TFileDialog::sdSavePreset, bytes);
    QDir::setCurrent(QCoreApplication::applicationDirPath());
}

void TfmMain::OpenPreset()
{
    const std::optional<std::string> chosen = AskFileName(TFileDialog::odOpenPreset);
    if (!chosen)
        return;
    ClearEqSelection();

    // A file of another length, or one that cannot be read, leaves the
    // model untouched and sends nothing. One byte more than a preset file
    // shows a file that grew while it was read.
    const std::optional<BSTM> image = ReadChosenFile(TFileDialog::odOpenPreset, *chosen, kPresetFileSize,
                                                     kPresetFileSize + 1);
    if (!image)
        return;
    FUnit->LoadImage(*image);
    FSendSuppressed = true;
    UpdateAll(FUnit.get());
    FSendSuppressed = false;
    TellOutcome(OwnText(FLanguage, "done.presetLoaded").arg(FileName(*chosen)));
}
