// Runs the processor emulator until interrupted, so that a person can point
// the editor at its port instead of a real processor.

#include "tools/ProcessorEmulator.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

// Written only by the signal handler and polled by the main loop. A volatile sig_atomic_t is the
// type such a handler write is defined for.
volatile std::sig_atomic_t gStop = 0;

void OnSignal(int)
{
    gStop = 1;
}

void Usage()
{
    std::puts("usage: sorvanta-emulator [--paced] [--address N] [--link PATH] [--verbose]\n"
              "  --paced      deliver at 960 bytes/s in both directions, like 9600 baud\n"
              "  --address N  answer as the unit with address N (default 1)\n"
              "  --link PATH  also make PATH a symbolic link to the port\n"
              "  --verbose    print every frame received");
}

} // namespace

int main(int argc, char** argv)
{
    bool paced = false;
    bool verbose = false;
    int address = 1;
    std::string link;
    // An option given without its value, or any unknown word, falls to the usage branch. Only
    // --help exits with 0 there; everything else exits with 2.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--paced") {
            paced = true;
        } else if (arg == "--verbose") {
            verbose = true;
        } else if (arg == "--address" && i + 1 < argc) {
            // atoi gives 0 for text that is not a number, and the range check below rejects 0.
            address = std::atoi(argv[++i]);
        } else if (arg == "--link" && i + 1 < argc) {
            link = argv[++i];
        } else {
            Usage();
            return arg == "--help" ? 0 : 2;
        }
    }
    if (address < 1 || address > 254) {
        std::fprintf(stderr, "address must be 1 to 254\n");
        return 2;
    }

    // Both signals only set the flag, so the loop ends normally and the link is still removed
    // before exit.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    ProcessorEmulator emulator;
    emulator.SetPaced(paced);
    emulator.UpdateState([&](ProcessorState& s) { s.address = static_cast<uint8_t>(address); });
    if (!emulator.Start()) {
        std::fprintf(stderr, "cannot open a pseudo-terminal: %s\n", std::strerror(errno));
        return 1;
    }
    if (!link.empty()) {
        ::unlink(link.c_str());
        // Any existing file at the path was removed just before this, because symlink fails when
        // the path already exists.
        if (::symlink(emulator.SlavePath().c_str(), link.c_str()) != 0) {
            std::fprintf(stderr, "cannot link %s: %s\n", link.c_str(), std::strerror(errno));
            // Cleared so that the exit path does not remove a path this run failed to link.
            link.clear();
        }
    }
    std::printf("%s\n", emulator.SlavePath().c_str());
    // Flushed at once, so a program reading through a pipe gets the port path now rather than at
    // exit.
    std::fflush(stdout);

    // How many logged frames have been printed. With 5 logged and 3 shown, the next pass prints
    // frames 3 and 4, one line of hex bytes per frame.
    size_t shown = 0;
    while (!gStop) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!verbose)
            continue;
        const auto log = emulator.LoggedBytes();
        for (; shown < log.size(); ++shown) {
            for (uint8_t b : log[shown])
                std::printf("%02X ", b);
            std::printf("\n");
        }
        std::fflush(stdout);
    }
    if (!link.empty())
        ::unlink(link.c_str());
    return 0;
}
