#pragma once
// A stand-in for the main window as the dialogs see it (DialogHost), so a
// dialog's tests build and run without the main window: texts come from
// the built-in language tables in the language the test chooses, and every
// call that leaves the dialog is recorded for the test to read.

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/DialogHost.h"
#include "resources/LangTable.h"

class StandInHost : public DialogHost {
public:
    // One call that left a dialog: its name and its arguments as text
    // ("StorePreset 2 USER03 ").
    using Call = std::string;

    StandInHost();

    void SetLanguage(const QString& language);
    void SetConnected(bool connected) { FConnected = connected; }
    // What StorePreset answers: whether the lists may show the name.
    void SetStoreShowsName(bool shows) { FStoreShowsName = shows; }
    const std::vector<Call>& Calls() const { return FCalls; }
    void ClearCalls() { FCalls.clear(); }

    QString GetLangText(const QString& key) const override;
    const QString& GetLanguage() const override { return FLanguage; }
    uint8_t GetDeviceAddress() const override { return 1; }
    void SendCommand(const LCmd& cmd, bool append, bool framed) override;
    const LUnitControl* GetUnit() const override { return nullptr; }
    void SetCompParam(int output, int item, int value) override;
    void SetBbeBand(uint8_t first, int freqIndex, uint8_t second, uint8_t band) override;
    void SetBbeMode(int mode) override;
    void SetExciterBand(int freqIndex, uint8_t gain, uint8_t band) override;
    void SetMicExciterOn(uint8_t on) override;
    void ResetEq(int channel) override;
    bool IsConnected() const override { return FConnected; }
    void SetComPort(const QString& name) override;
    void OpenLink() override;
    void Disconnect() override;
    void EnableLinkControls() override;
    bool StorePreset(int slot, const char* name) override;
    void RecallPreset(int preset) override;
    void FactoryReset() override;
    void SetExitConfirmed(uint8_t confirmed) override;
    void CloseMainWindow() override;

private:
    void Record(const std::string& call) { FCalls.push_back(call); }

    LangTable FTables;
    QString FLanguage;
    bool FConnected = false;
    bool FStoreShowsName = true;
    std::vector<Call> FCalls;
};
