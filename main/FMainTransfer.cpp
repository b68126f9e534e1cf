// Unit upload and download. An upload reads the device-information bytes and
// every stored preset of the processor, block by block, and writes them into
// a unit file (".unt"); a download sends the stored records of a unit file
// back into the processor, which then restarts. Both are chains of requests
// and replies: the reply dispatcher (FMainReplies.cpp) routes the replies and
// acknowledgements here, and each handler sends the next request.

#include "main/FMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>

#include <algorithm>
#include <cstring>

#include "dialogs/FProcess.h"
#include "link/CM_QVT.h"
#include "link/LCommProc.h"
#include "link/LUnitControl.h"
#include "link/ParamRangesRecord.h"
#include "link/QvtCodes.h"
#include "link/Replies.h"
#include "resources/OwnTexts.h"
#include "widgets/ProgressBar.h"
#include "widgets/Timer.h"

namespace {

using U = LUnitControl;

constexpr std::size_t kMagicSize = sizeof(U::UnitFileMagic) - 1;
constexpr std::size_t kHeaderEnd = kMagicSize + U::DeviceInfoSize;
constexpr std::size_t kRecordStride = U::PresetRecordSize + 2;   // each record is followed by CR LF
// The shortest file taken: the header and 16 records without their line ends.
constexpr std::size_t kUnitMinSize = kHeaderEnd + U::UserPresets * U::PresetRecordSize;
constexpr std::size_t kUnitReadSize = U::UnitFileSize;
static_assert(kUnitMinSize == 5682 && kUnitReadSize == 6069);

constexpr uint8_t kStoredMarker = 0xFF;   // device-image byte 0 of a stored preset
constexpr int kLastRecord = U::PresetSlots;
constexpr int kDownloadProgressMax = 16;
constexpr int kPollRestartDelayMs = 300;
constexpr int kBlockBytes = int(U::BlockSize);
constexpr int kLastBlockBytes = int(TransferSizes::LastBlockSize);

using Records = std::array<std::array<uint8_t, U::PresetRecordSize>, U::PresetSlots>;

// Takes the header and the records from the bytes of a unit file. False
// for bytes that do not start with the magic; the outputs are then
// undefined. A record that the file does not hold whole is left zero, so
// that it counts as not stored and nothing cut short is written into the
// processor.
bool ParseUnitFile(const BSTM& bytes, std::array<uint8_t, U::DeviceInfoSize>& header, Records& records)
{
    if (bytes.size() < kHeaderEnd || std::memcmp(bytes.data(), U::UnitFileMagic, kMagicSize) != 0)
        return false;
    std::copy_n(bytes.begin() + kMagicSize, header.size(), header.begin());
    for (std::size_t k = 0; k < records.size(); ++k) {
        const std::size_t at = kHeaderEnd + k * kRecordStride;
        records[k].fill(0);
        if (at + U::PresetRecordSize <= bytes.size())
            std::copy_n(bytes.begin() + std::ptrdiff_t(at), U::PresetRecordSize, records[k].begin());
    }
    return true;
}

} // namespace

// ---- Upload ----

void TfmMain::UploadUnit()
{
    if (!FConnected) {
        ShowMessage(QStringLiteral("SID_INFO_CON_FIRST"));
        return;
    }
    int stored = 0;
    FUploadSlot = 0;
    for (int k = 0; k < U::UserPresets; ++k) {
        if (FUnit->GetPresetFlag(k) == 0)
            continue;
        ++stored;
        if (FUploadSlot == 0)
            FUploadSlot = k + 1;
    }
    if (stored == 0) {
        ShowMessage(QStringLiteral("SID_INFO_NO_SAVE_EXIST"));
        return;
    }
    tmInLevelDet->SetEnabled(false);
    SendCommand(CM_QVT_READ_EEPROM(static_cast<uint8_t>(FDeviceAddress), 0, uint8_t(U::DeviceInfoSize)), true,
                true);
    if (fmProcess != nullptr) {
        fmProcess->ProgressBar->SetPosition(0);
        fmProcess->ProgressBar->SetMax(stored);
        fmProcess->SetStatusText(GetLangText(QStringLiteral("SID_UPLOAD_PRESET")));
        // The replies that follow are handled while the window is up.
        fmProcess->ShowModal();
    }
}

bool TfmMain::OnDeviceInfoReply(const DeviceInfo& info)
{
    // Only an upload that waits for its first preset takes the bytes.
    if (FUploadSlot < 1 || FUploadSlot > kLastRecord)
        return false;
    FUnit->SetDeviceInfo(info);
    RequestPreset(FUploadSlot);
    return true;
}

bool TfmMain::OnPresetBlockReply(uint8_t address, const ImageBlock& block)
{
    // A block comes only while an upload reads a slot, after the slot's
    // acknowledgement.
    if (FUploadSlot < 1 || FUploadSlot > kLastRecord || FSeqState != SEQ_IDLE)
        return false;
    const int n = block.index;
    FUnit->ReceivePresetBlock(FUploadSlot, block);
    if (n < U::LastBlock) {
        SendCommand(CM_QVT_CMD(address, QVT_READ_PRESET_BLOCK, static_cast<uint8_t>(n + 1)), true, true);
        return true;
    }
    // Slot 17's stored flag is the first device-information byte.
    do {
        ++FUploadSlot;
    } while (FUploadSlot <= kLastRecord && FUnit->GetPresetFlag(FUploadSlot - 1) == 0);
    if (FUploadSlot <= kLastRecord) {
        if (fmProcess != nullptr)
            SetTransferPosition(fmProcess->ProgressBar->Position() + 1);
        RequestPreset(FUploadSlot);
        return true;
    }
    if (fmProcess != nullptr)
        fmProcess->Close();
    tmUpload->SetEnabled(true);
    return true;
}

void TfmMain::tmUploadTimer(QObject*)
{
    if (!tmUpload->Enabled())
        return;
    tmUpload->SetEnabled(false);
    const LUnitControl::SaveResult saved = FUnit->SaveUnitFile();
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    // No key names a failed save; the file-error text is the closest.
    if (saved.status == LUnitControl::SaveResult::Failed)
        ShowFileError(QStringLiteral("SID_INFO_ERROR_FILE"), saved.path, saved.refusal);
    else if (saved.status == LUnitControl::SaveResult::Saved)
        TellOutcome(OwnText(FLanguage, "done.unitSaved").arg(FileName(saved.path), FolderName(saved.path)));
    ComeToFront();
    // The status poll comes back a little later, unless the link went or
    // another transfer started meanwhile.
    QTimer::singleShot(kPollRestartDelayMs, this, [this] {
        const bool downloading = FDownloadSlot >= 1 && FDownloadSlot <= kLastRecord;
        if (FConnected && FSeqState == SEQ_IDLE && !downloading && !tmUpload->Enabled()
            && (fmProcess == nullptr || !fmProcess->isVisible()))
            tmInLevelDet->SetEnabled(true);
    });
}

// ---- Download ----

void TfmMain::DownloadUnit()
{
    if (!FConnected) {
        ShowMessage(QStringLiteral("SID_INFO_CON_FIRST"));
        return;
    }
    const std::optional<std::string> chosen = AskFileName(TFileDialog::odOpenUnit);
    if (!chosen)
        return;
    // Read into a copy first: a refused file leaves the last download's
    // records as they were and sends nothing. Bytes after the 17th record
    // are not read.
    const std::optional<BSTM> bytes = ReadChosenFile(TFileDialog::odOpenUnit, *chosen, kUnitMinSize, kUnitReadSize);
    if (!bytes)
        return;
    std::array<uint8_t, U::DeviceInfoSize> header{};
    Records records{};
    if (!ParseUnitFile(*bytes, header, records)) {
        ShowMessage(QStringLiteral("SID_INFO_ERROR_DOWNLAOD"));
        return;
    }
    // Every stored preset goes to the processor within the ranges of the
    // controls, as a preset file does; the user is told afterwards which
    // presets that changed.
    FClampedPresets.clear();
    for (std::size_t k = 0; k < records.size(); ++k) {
        auto& record = records[k];
        if (record[1] != kStoredMarker)
            continue;
        if (ParamRanges::ClampImage(std::span<uint8_t, ParamLayout::ImageSize>(record.data() + 2, ParamLayout::ImageSize)))
            FClampedPresets.push_back(int(k) + 1);
    }
    FUnitHeader = header;
    FUnitRecords = records;
    FUnitFilePath = *chosen;

    FDownloadSlot = 1;
    tmInLevelDet->SetEnabled(false);
    FSeqState = SEQ_DOWNLOAD_HEADER;
    SendCommand(CM_QVT_CMD(static_cast<uint8_t>(FDeviceAddress), QVT_RESET), true, true);
    if (fmProcess == nullptr) {
        setEnabled(false);
        return;
    }
    fmProcess->SetStatusText(GetLangText(QStringLiteral("SID_DOWNLOAD_PRESET")));
    fmProcess->ProgressBar->SetPosition(0);
    fmProcess->ProgressBar->SetMax(kDownloadProgressMax);
    // The main window takes no input while the presets go out: the
    // progress window holds the keys and the mouse. Disabling the window
    // would grey every control one by one, and a screen reader would hear
    // each of them go and come back.
    fmProcess->ShowHoldingInput();
}

void TfmMain::SendNextUnitRecord()
{
    if (FDownloadSlot < 1 || FDownloadSlot > kLastRecord)
        return;
    while (FDownloadSlot <= kLastRecord) {
        const auto& record = FUnitRecords[std::size_t(FDownloadSlot - 1)];
        if (record[1] == kStoredMarker) {
            std::copy_n(record.begin() + 1, kBlockBytes, FBlockBuf.begin());
            // Every block of a record names the preset of the record's place,
            // so that a record with a foreign slot number cannot split itself
            // over two presets.
            SendCommand(CM_QVT_DOWNLOAD(static_cast<uint8_t>(FDeviceAddress), uint8_t(FDownloadSlot - 1), 0,
                                        kBlockBytes, FBlockBuf.data()),
                        true, true);
            return;
        }
        ++FDownloadSlot;
        SetTransferPosition(FDownloadSlot);
    }
    FinishDownload();
}

bool TfmMain::OnDownloadBlockReply(const ReplyIndex& answered)
{
    // Only a download that waits for a block's answer takes one.
    if (FDownloadSlot < 1 || FDownloadSlot > kLastRecord || FSeqState != SEQ_IDLE)
        return false;
    const int n = answered.index;
    const auto& record = FUnitRecords[std::size_t(FDownloadSlot - 1)];
    const auto address = static_cast<uint8_t>(FDeviceAddress);
    const auto index = static_cast<uint8_t>(FDownloadSlot - 1);
    if (n < U::LastBlock) {
        const int block = n + 1;
        const int length = block < U::LastBlock ? kBlockBytes : kLastBlockBytes;
        std::copy_n(record.begin() + 1 + block * kBlockBytes, length, FBlockBuf.begin());
        SendCommand(CM_QVT_DOWNLOAD(address, index, uint8_t(block), length, FBlockBuf.data()), true, true);
        return true;
    }
    ++FDownloadSlot;
    SetTransferPosition(FDownloadSlot);
    if (FDownloadSlot > kLastRecord)
        FinishDownload();
    else
        SendNextUnitRecord();
    return true;
}

void TfmMain::FinishDownload()
{
    if (fmProcess != nullptr) {
        fmProcess->Close();
        fmProcess->SetStatusText(QString());
    }
    setEnabled(true);
    // The processor restarts with the new presets; the link goes shortly
    // after, and the user connects again.
    SendCommand(CM_QVT_MCU_RESET(static_cast<uint8_t>(FDeviceAddress)), true, true);
    tmDisconnect->SetEnabled(true);
    TellOutcome(OwnText(FLanguage, "done.unitSent").arg(FileName(FUnitFilePath)));
    ComeToFront();
    if (!FClampedPresets.empty()) {
        QStringList presets;
        for (const int slot : FClampedPresets)
            presets << PresetNumberText(slot);
        FClampedPresets.clear();
        ShowMessageTextLater(OwnText(FLanguage, "values.clampedPresets").arg(ListText(presets)));
    }
}

// The bar stops at its maximum, as the counters run one step past it.
void TfmMain::SetTransferPosition(int position)
{
    if (fmProcess != nullptr)
        fmProcess->ProgressBar->SetPosition(std::min(position, fmProcess->ProgressBar->Max()));
}
