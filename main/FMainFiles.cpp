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
#include <QSettings>
#include <QTemporaryDir>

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
    return chosen;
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
        if (SaveWholeFile(PathWithExtension(*chosen, ".prs"), bytes))
            ShowMessage(QStringLiteral("SID_INFO_ERROR_FILE"));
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
    QByteArray read;
    if (file.open(QIODevice::ReadOnly) && file.size() == kPresetFileSize)
        read = file.read(kPresetFileSize + 1);   // one more shows a file that grew meanwhile
    if (read.size() != kPresetFileSize) {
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
