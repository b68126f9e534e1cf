#include "support_DialogHost.h"

#include "link/LCmd.h"

#include <string>

namespace {

// Puts one space between parts and none before the first, so {"SetBbeMode", "2"} gives "SetBbeMode
// 2"; while the text is still empty, a part is added without a space.
std::string Join(std::initializer_list<std::string> parts)
{
    std::string text;
    for (const std::string& part : parts) {
        text += text.empty() ? part : ' ' + part;
    }
    return text;
}

// bool and uint8_t arguments promote to int here, so they are recorded as numbers (0/1, 0–255),
// not as characters.
std::string N(int value)
{
    return std::to_string(value);
}

} // namespace

StandInHost::StandInHost() : FLanguage(QStringLiteral("ChineseGB"))
{
    FTables.LoadResources();
}

void StandInHost::SetLanguage(const QString& language)
{
    FLanguage = language;
}

QString StandInHost::GetLangText(const QString& key) const
{
    return FTables.GetLangText(FLanguage, key);
}

void StandInHost::SendCommand(const LCmd& cmd, bool append, bool framed)
{
    // Only the command's code is recorded, not the data it carries.
    Record(Join({"SendCommand", N(cmd.GetCode()), N(append), N(framed)}));
}

void StandInHost::SetCompParam(int output, int item, int value)
{
    Record(Join({"SetCompParam", N(output), N(item), N(value)}));
}

void StandInHost::SetBbeBand(uint8_t first, int freqIndex, uint8_t second, uint8_t band)
{
    Record(Join({"SetBbeBand", N(first), N(freqIndex), N(second), N(band)}));
}

void StandInHost::SetBbeMode(int mode)
{
    Record(Join({"SetBbeMode", N(mode)}));
}

void StandInHost::SetExciterBand(int freqIndex, uint8_t gain, uint8_t band)
{
    Record(Join({"SetExciterBand", N(freqIndex), N(gain), N(band)}));
}

void StandInHost::SetMicExciterOn(uint8_t on)
{
    Record(Join({"SetMicExciterOn", N(on)}));
}

void StandInHost::ResetEq(int channel)
{
    Record(Join({"ResetEq", N(channel)}));
}

void StandInHost::SetComPort(const QString& name)
{
    Record(Join({"SetComPort", name.toStdString()}));
}

void StandInHost::OpenLink()
{
    Record("OpenLink");
}

void StandInHost::Disconnect()
{
    Record("Disconnect");
}

void StandInHost::EnableLinkControls()
{
    Record("EnableLinkControls");
}

bool StandInHost::StorePreset(int slot, const char* name)
{
    Record(Join({"StorePreset", N(slot), std::string(name)}));
    // The call is recorded before the answer, so a refused store still shows in Calls.
    return FStoreShowsName;
}

void StandInHost::RecallPreset(int preset)
{
    Record(Join({"RecallPreset", N(preset)}));
}

void StandInHost::FactoryReset()
{
    Record("FactoryReset");
}

void StandInHost::SetExitConfirmed(uint8_t confirmed)
{
    Record(Join({"SetExitConfirmed", N(confirmed)}));
}

void StandInHost::CloseMainWindow()
{
    Record("CloseMainWindow");
}
