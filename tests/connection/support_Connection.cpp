/*
 * Helpers for the connection tests: pseudo-terminal ports that nobody answers, a temporary folder
 * of dev and sys links that the scan dialog is pointed at, a guard that drops the thread's
 * file-access capabilities, and ways to run the Qt event loop until a condition holds. PortFolder
 * owns the emulators and silent ports behind its links and stops them before it deletes the
 * folder. RunUntil, RunFor, Pilot and Steady work through timers on the calling thread, so they
 * keep running inside modal dialogs' own loops, and CloseModals unwinds those loops when a wait
 * ends.
 */
#include "support_Connection.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <linux/capability.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "dialogs/FNetWorkScan.h"
#include "link/LCommProc.h"
#include "main/FMain.h"
#include "widgets/BitmapButton.h"
#include "widgets/Label.h"
#include "widgets/Timer.h"
#include "ProcessorFrames.h"

namespace fs = std::filesystem;

SilentPort::SilentPort()
{
    char name[256] = {};
    if (::openpty(&FMaster, &FSlave, name, nullptr, nullptr) != 0)
        return;
    // If openpty failed, FPath stays empty, which AddSilentPort checks, and every descriptor stays
    // -1. The master is then made non-blocking, so that Received stops when read finds nothing
    // waiting instead of blocking.
    FPath = name;
    ::fcntl(FMaster, F_SETFL, ::fcntl(FMaster, F_GETFL) | O_NONBLOCK);
}

SilentPort::~SilentPort()
{
    Vanish();
}

BSTM SilentPort::Received()
{
    BSTM got;
    uint8_t buf[256];
    for (;;) {
        // A closed master (-1) counts as nothing to read, so Received after Vanish returns an
        // empty buffer.
        const ssize_t n = FMaster >= 0 ? ::read(FMaster, buf, sizeof buf) : -1;
        if (n <= 0)
            return got;
        got.insert(got.end(), buf, buf + n);
    }
}

bool SilentPort::MakeBusy()
{
    // This opens a second descriptor on the slave device. TIOCEXCL then makes further opens fail
    // for processes without root privilege, while the slave and master stay open.
    FBusy = ::open(FPath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    return FBusy >= 0 && ::ioctl(FBusy, TIOCEXCL) == 0;
}

void SilentPort::Vanish()
{
    // Each descriptor is set to -1 after closing, so the destructor's later call closes nothing
    // twice; the busy and slave ends close before the master.
    for (int* fd : {&FBusy, &FSlave, &FMaster}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

PortFolder::PortFolder()
{
    char pattern[] = "/tmp/sorvanta-portsXXXXXX";
    // mkdtemp replaces the X's in place; on failure FRoot stays empty and the destructor deletes
    // nothing.
    if (::mkdtemp(pattern) == nullptr)
        return;
    FRoot = pattern;
    FDev = FRoot / "dev";
    FSys = FRoot / "sys";
    fs::create_directories(FDev);
    fs::create_directories(FSys);
}

PortFolder::~PortFolder()
{
    // The emulators and ports behind the links are stopped before the folder and its links are
    // removed.
    FEmulators.clear();
    FSilent.clear();
    std::error_code ec;
    if (!FRoot.empty())
        fs::remove_all(FRoot, ec);
}

ProcessorEmulator& PortFolder::AddEmulator(const std::string& name)
{
    auto emulator = std::make_unique<ProcessorEmulator>();
    EXPECT_TRUE(emulator->Start());
    // The link under dev points at the emulator's pseudo-terminal, so the scan sees it under the
    // given name. The returned reference stays valid until Remove or the destructor, because the
    // emulator lives on the heap.
    fs::create_symlink(emulator->SlavePath(), FDev / name);
    FEmulators.emplace_back(name, std::move(emulator));
    return *FEmulators.back().second;
}

SilentPort& PortFolder::AddSilentPort(const std::string& name)
{
    auto port = std::make_unique<SilentPort>();
    EXPECT_FALSE(port->Path().empty());
    fs::create_symlink(port->Path(), FDev / name);
    FSilent.emplace_back(name, std::move(port));
    return *FSilent.back().second;
}

void PortFolder::AddUnopenablePort(const std::string& name)
{
    // /dev/null exists and is a character device, but it is not a terminal.
    fs::create_symlink("/dev/null", FDev / name);
}

void PortFolder::AddForbiddenPort(const std::string& name)
{
    AddSilentPort(name);
    // canonical follows the link to the pseudo-terminal device, so the mode change hits the device
    // itself, not the link.
    fs::permissions(fs::canonical(FDev / name), fs::perms::none);
}

bool PortFolder::AddGroupPort(const std::string& name, const std::string& group, std::string& error)
{
    const ::group* entry = ::getgrnam(group.c_str());
    if (entry == nullptr) {
        error = "no group " + group + " on this machine";
        return false;
    }
    const gid_t gid = entry->gr_gid;
    AddSilentPort(name);
    const fs::path device = fs::canonical(FDev / name);
    // The owner is nobody's user: the test process is not in the group.
    constexpr uid_t kNobody = 65534;
    // Giving the device to another user needs root; if either call fails, error gets the C
    // library's reason.
    if (::chown(device.c_str(), kNobody, gid) != 0 || ::chmod(device.c_str(), 0660) != 0) {
        error = "cannot give " + device.string() + " to " + group + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

namespace {

// The thread's capability sets, through the system calls themselves: the
// tests need no capability library for two bits.
struct CapabilitySets {
    // Version 3 with pid 0 addresses the calling thread and uses two data words: data[0] holds
    // capabilities 0 to 31 and data[1] holds 32 to 63.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};

    bool Read() { return ::syscall(SYS_capget, &header, data) == 0; }
    bool Write() { return ::syscall(SYS_capset, &header, data) == 0; }
};

// Both capabilities are numbered below 32, so only data[0] needs masking.
constexpr uint32_t kAccessOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

} // namespace

NoFileAccessOverride::NoFileAccessOverride()
{
    CapabilitySets sets;
    EXPECT_TRUE(sets.Read()) << std::strerror(errno);
    FSavedEffective[0] = sets.data[0].effective;
    FSavedEffective[1] = sets.data[1].effective;
    // Only the effective set is lowered; the permitted set keeps the bits, which is what lets the
    // destructor raise them again.
    sets.data[0].effective &= ~kAccessOverrides;
    EXPECT_TRUE(sets.Write()) << std::strerror(errno);
}

NoFileAccessOverride::~NoFileAccessOverride()
{
    CapabilitySets sets;
    EXPECT_TRUE(sets.Read()) << std::strerror(errno);
    // Both words are restored as saved, not just the two bits.
    sets.data[0].effective = FSavedEffective[0];
    sets.data[1].effective = FSavedEffective[1];
    EXPECT_TRUE(sets.Write()) << std::strerror(errno);
}

void PortFolder::Remove(const std::string& name)
{
    std::error_code ec;
    // The link goes first, and a missing link is ignored through ec; erasing the entry then
    // destroys its emulator or port.
    fs::remove(FDev / name, ec);
    std::erase_if(FEmulators, [&](const auto& e) { return e.first == name; });
    std::erase_if(FSilent, [&](const auto& e) { return e.first == name; });
}

void PortFolder::UseForScan() const
{
    fmNetwork->SetPortFolders(QString::fromStdString(FDev.string()), QString::fromStdString(FSys.string()));
}

void StartConnect()
{
    // The zero-delay timer makes the click happen from the event loop that runs next, such as
    // RunUntil's, so the modal scan dialog's loop nests inside it; if no button is found, nothing
    // is clicked.
    QTimer::singleShot(0, fmMain, [] {
        if (auto* link = fmMain->FindComponent<BitmapButton>(QStringLiteral("rzbMenuLink")))
            link->Click();
    });
}

namespace {

void CloseModals()
{
    // Hiding a modal ends the loop it runs, and the next window up becomes the active modal; the
    // guard stops after eight rounds even if a window stays active.
    for (int guard = 0; guard < 8; ++guard) {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr)
            return;
        modal->hide();
    }
}

} // namespace

bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    QEventLoop loop;
    bool met = false;
    bool finished = false;
    QTimer check;
    check.setInterval(2);
    QObject::connect(&check, &QTimer::timeout, [&] {
        // After the limit or a first success, ticks that still arrive while the modals unwind must
        // not call done again or change the result.
        if (finished)
            return;
        if (done()) {
            met = true;
            finished = true;
            CloseModals();
            loop.quit();
        }
    });
    QTimer limit;
    limit.setTimerType(Qt::PreciseTimer);
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [&] {
        finished = true;
        CloseModals();
        loop.quit();
    });
    check.start();
    // The precise timer keeps the limit close to the requested milliseconds.
    limit.start(static_cast<int>(timeout.count()));
    loop.exec();
    // False means the limit came first.
    return met;
}

void RunFor(std::chrono::milliseconds time)
{
    QEventLoop loop;
    QTimer due;
    due.setTimerType(Qt::PreciseTimer);
    due.setSingleShot(true);
    // With the loop as the context object, the connection ends with the loop.
    QObject::connect(&due, &QTimer::timeout, &loop, [&] {
        CloseModals();
        loop.quit();
    });
    due.start(static_cast<int>(time.count()));
    loop.exec();
}

bool ReadDone()
{
    LCommProc* link = fmMain->GetLink();
    // The refresh at the read's end sends the working status: a test that
    // starts from here must not see that frame arrive after it began.
    return fmMain->IsLinked() && link != nullptr && !fmMain->IsParamReadRunning() && fmMain->IsConnected()
        && fmMain->tmInLevelDet->Enabled() && !link->IsBusy() && link->QueuedFrames().empty();
}

QString Text(const char* key)
{
    return fmMain->GetLangText(QString::fromLatin1(key));
}

QString SystemReason(const char* reason)
{
    return QCoreApplication::translate("QIODevice", reason);
}

std::string ScanState()
{
    return "scan dialog " + std::string(fmNetwork->isVisible() ? "up" : "down") + " with '"
        + fmNetwork->lblScan->Caption().toStdString() + "', port " + std::to_string(fmNetwork->PortIndex()) + " of "
        + std::to_string(fmNetwork->Ports().size()) + ", connected " + std::to_string(fmMain->IsConnected())
        + ", linked " + std::to_string(fmMain->IsLinked()) + ", link " + std::to_string(fmMain->GetLink() != nullptr);
}

bool ScanDialogShows(const char* key)
{
    const QString caption = fmNetwork->lblScan->Caption();
    // Accepts the bare text, or the text followed by a space, an em dash and a space, after which
    // the port and the reason follow.
    return fmNetwork->isVisible() && (caption == Text(key) || caption.startsWith(Text(key) + QStringLiteral(" \u2014 ")));
}

std::vector<BSTM> SequenceFrames(uint8_t a)
{
    // From the wire layout (the test processor's encoder), not the
    // program's command classes.
    std::vector<BSTM> frames;
    const auto add = [&](uint8_t address, uint8_t code, std::vector<uint8_t> payload = {}) {
        frames.push_back(ProcessorFrames::Request(address, code, payload));
    };
    // The probe goes to address 1 and every later request goes to a: five single requests, 16
    // preset names and 9 parameter blocks, 30 frames in all.
    add(1, 0x10);    // probe
    add(a, 0x13);    // identify
    add(a, 0x2C);    // lock status
    add(a, 0x22);    // preset flags
    add(a, 0x14);    // current preset
    for (uint8_t n = 0; n < 16; ++n)
        add(a, 0x29, {n}); // preset name n
    for (uint8_t n = 0; n < 9; ++n)
        add(a, 0x27, {n}); // parameter block n
    return frames;
}

Pilot::Pilot(std::vector<Step> steps)
    : FSteps(std::move(steps))
{
    QObject::connect(&FTimer, &QTimer::timeout, [this] {
        // At most one step acts per 2 ms tick, and a later step's condition is not checked until
        // every earlier step has acted.
        if (FNext < FSteps.size() && FSteps[FNext].ready()) {
            const Step& step = FSteps[FNext++];
            step.act();
        }
    });
    FTimer.start(2);
}

Steady::Steady(std::function<bool()> state, std::chrono::milliseconds time)
    : FState(std::move(state))
    , FTime(time)
{
}

bool Steady::operator()()
{
    // Any break in the state drops the timer, so the span starts again the next time the state
    // holds.
    if (!FState()) {
        FDue.reset();
        return false;
    }
    // The first check that finds the state only starts the timer and returns false. With a time of
    // 100 ms, the result turns true at the first check after the timer has fired, at least 100 ms
    // later, provided every check in between found the state still held.
    if (!FDue) {
        FDue = std::make_shared<QTimer>();
        FDue->setTimerType(Qt::PreciseTimer);
        FDue->setSingleShot(true);
        FDue->start(static_cast<int>(FTime.count()));
        return false;
    }
    // A single-shot timer is inactive once it has fired.
    return !FDue->isActive();
}

void PassThroughAFileDialog()
{
    QDialog dialog(fmMain);
    dialog.setObjectName(QStringLiteral("fileDialog"));
    // The zero-delay timer runs inside exec's own loop: it activates the dialog, then a 1 ms timer
    // accepts it, which ends exec. Both timers use the dialog as context, so they are dropped
    // along with it.
    QTimer::singleShot(0, &dialog, [&dialog] {
        dialog.activateWindow();
        QTimer::singleShot(1, &dialog, [&dialog] { dialog.accept(); });
    });
    dialog.exec();
}
