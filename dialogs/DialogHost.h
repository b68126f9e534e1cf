#pragma once
// What the dialogs need of the main window: its texts by key, the device
// address and the one send function; the compressor, BBE, exciter and
// equaliser-reset actions; connecting, disconnecting, storing, recalling
// and the factory reset; and the leave to close. The main window implements
// this, and each dialog that calls into it is given it when it is created,
// so that the dialogs know nothing else of the main window and build
// without it; tests may give them a stand-in.

#include <QString>

#include <cstdint>

class LCmd;
class LUnitControl;

class DialogHost {
public:
    virtual ~DialogHost() = default;

    // ---- Texts ----
    // The text of a key in the current language.
    virtual QString GetLangText(const QString& key) const = 0;
    // The current language's name from the language list (Languages.h):
    // for the program's own texts (OwnText), which the language tables lack.
    virtual const QString& GetLanguage() const = 0;

    // ---- Sending ----
    // The device address byte that every command carries.
    virtual uint8_t GetDeviceAddress() const = 0;
    // Frames the command and hands it to the link; nothing while no link
    // exists.
    virtual void SendCommand(const LCmd& cmd, bool append, bool framed) = 0;

    // The parameter model, as the processor holds it: a dialog's edit sends
    // the fields the user left alone as the model holds them.
    virtual const LUnitControl* GetUnit() const = 0;

    // ---- The compressor, BBE, exciter and equaliser actions ----
    // Stores one setting (0 threshold, 1 attack, 2 release, 3 ratio) of the
    // compressor of output 0-3 and sends the compressor.
    virtual void SetCompParam(int output, int item, int value) = 0;
    // Store only: the dialog sends the band itself.
    virtual void SetBbeBand(uint8_t first, int freqIndex, uint8_t second, uint8_t band) = 0;
    virtual void SetBbeMode(int mode) = 0;
    // Store only: the dialog sends the band itself.
    virtual void SetExciterBand(int freqIndex, uint8_t gain, uint8_t band) = 0;
    virtual void SetMicExciterOn(uint8_t on) = 0;
    // Resets every equaliser band of channel 0-6 and sends each band.
    virtual void ResetEq(int channel) = 0;

    // ---- The connection ----
    // A unit answered the probe on the current link.
    virtual bool IsConnected() const = 0;
    // The port that OpenLink opens next, and opening it with the probe.
    virtual void SetComPort(const QString& name) = 0;
    virtual void OpenLink() = 0;
    virtual void Disconnect() = 0;
    // Enables the link button and the Connect menu item (the demo mode).
    virtual void EnableLinkControls() = 0;
    // Stores the current parameters as user preset slot + 1 (slot 0-15)
    // under the 7-byte name; true when the preset lists may show the name.
    virtual bool StorePreset(int slot, const char* name) = 0;
    // Preset 0 (F01) or 1-16.
    virtual void RecallPreset(int preset) = 0;
    virtual void FactoryReset() = 0;

    // ---- Closing ----
    // The flag that lets the main window close (1) or keeps it open (0).
    virtual void SetExitConfirmed(uint8_t confirmed) = 0;
    // Closes the main window, which ends the program once the exit is
    // confirmed.
    virtual void CloseMainWindow() = 0;
};
