// Runs the processor emulator until interrupted, so that a person can point
// the editor at its port instead of a real processor.

#include "BadRequestReport.h"
#include "ProcessorEmulator.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>
#include <unistd.h>

namespace {

// Written by the signal handler and read by the main loop every 50 ms; volatile sig_atomic_t is
// the type a handler may write and ordinary code read.
volatile std::sig_atomic_t gStop = 0;

// Only sets the flag, so the loop can remove the link and return normally.
void OnSignal(int)
{
    gStop = 1;
}

void Usage()
{
    std::puts("usage: sorvanta-emulator [--paced] [--address N] [--link PATH] [--identity TEXT] [--locked]\n"
              "                         [--image FILE] [--verbose]\n"
              "  --paced          deliver at 960 bytes/s in both directions, like 9600 baud\n"
              "  --address N      answer as the unit with address N (default 1)\n"
              "  --link PATH      also make PATH a symbolic link to the port\n"
              "  --identity TEXT  model and version text (default \"Sorvanta V030\")\n"
              "  --locked         start with the operation lock engaged (password 1234)\n"
              "  --image FILE     current parameters from a preset file (.prs)\n"
              "  --verbose        print every frame received");
}

} // namespace

int main(int argc, char** argv)
{
    bool paced = false;
    bool verbose = false;
    int address = 1;
    std::string link;
    std::string identity;
    bool locked = false;
    std::string imageFile;
    // Options may come in any order; a value option given last without its value, or any unknown
    // word, falls through to Usage.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--paced") {
            paced = true;
        } else if (arg == "--verbose") {
            verbose = true;
        } else if (arg == "--address" && i + 1 < argc) {
            // atoi gives 0 for text that is not a number, which the range check below rejects.
            address = std::atoi(argv[++i]);
        } else if (arg == "--link" && i + 1 < argc) {
            link = argv[++i];
        } else if (arg == "--identity" && i + 1 < argc) {
            identity = argv[++i];
        } else if (arg == "--locked") {
            locked = true;
        } else if (arg == "--image" && i + 1 < argc) {
            imageFile = argv[++i];
        } else {
            Usage();
            // --help exits 0 after printing usage; any other unrecognised argument exits 2.
            return arg == "--help" ? 0 : 2;
        }
    }
    if (address < 1 || address > 254) {
        std::fprintf(stderr, "address must be 1 to 254\n");
        return 2;
    }
    std::vector<uint8_t> image;
    if (!imageFile.empty()) {
        std::ifstream in(imageFile, std::ios::binary);
        image.assign(std::istreambuf_iterator<char>(in), {});
        // A preset file is the 346-byte image followed by CR LF.
        if (!in.eof() || image.size() != 348) {
            std::fprintf(stderr, "%s: not a preset file of 348 bytes\n", imageFile.c_str());
            return 2;
        }
        // Drops the trailing CR LF, keeping the 346 image bytes.
        image.resize(346);
    }

    // Handlers are installed before Start, so an interrupt during setup also just sets gStop and
    // the loop is never entered.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    ProcessorEmulator emulator;
    emulator.SetPaced(paced);
    // The state is set before Start, so the answering thread never answers with the default
    // address or identity.
    emulator.UpdateState([&](ProcessorState& s) {
        s.address = static_cast<uint8_t>(address);
        if (!identity.empty())
            s.identity = identity;
        s.lockEngaged = locked ? 1 : 0;
        if (!image.empty())
            s.SetParameterImage(image);
    });
    if (!emulator.Start()) {
        std::fprintf(stderr, "cannot open a pseudo-terminal: %s\n", std::strerror(errno));
        return 1;
    }
    // Whatever is at PATH is removed first, since symlink fails when the name exists. On failure
    // link is cleared, so the exit does not unlink a path this program did not make.
    if (!link.empty()) {
        ::unlink(link.c_str());
        if (::symlink(emulator.SlavePath().c_str(), link.c_str()) != 0) {
            std::fprintf(stderr, "cannot link %s: %s\n", link.c_str(), std::strerror(errno));
            link.clear();
        }
    }
    // The slave path goes alone on stdout and is flushed at once, so a program reading this output
    // learns the port right away.
    std::printf("%s\n", emulator.SlavePath().c_str());
    std::fflush(stdout);

    size_t shown = 0;
    while (!gStop) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // A request the processor does not take is shown as it comes.
        if (const auto bad = emulator.TakeBadRequests(); !bad.empty())
            ReportBadRequests(emulator.SlavePath(), bad);
        if (!verbose)
            continue;
        const auto log = emulator.LoggedBytes();
        // shown counts frames already printed, so each pass prints only the new ones; nothing here
        // clears the log, so it only grows.
        for (; shown < log.size(); ++shown) {
            for (uint8_t b : log[shown])
                std::printf("%02X ", b);
            std::printf("\n");
        }
        std::fflush(stdout);
    }
    // Reached after SIGINT or SIGTERM; the emulator's destructor then stops its thread and closes
    // the pty.
    if (!link.empty())
        ::unlink(link.c_str());
    return 0;
}
