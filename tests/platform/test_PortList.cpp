/*
 * Tests PortList::List against a fake device folder and a fake kernel-description folder built
 * under a temporary directory. The folders are filled with symlinks to pseudo-terminals, to real
 * character devices, and to things that are not ports. Names reduces the listed paths to file
 * names after checking that each one lies directly in the fake dev folder. Further tests run List
 * on the real system and check that NaturalLess orders names with their digit runs compared as
 * numbers.
 */
#include "platform/PortList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pty.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A pseudo-terminal pair that lives as long as the object.
struct Pty {
    int master = -1;
    int slave = -1;
    std::string path;
    // If openpty fails, path stays empty, and each test asserts that it is set before linking to
    // it.
    Pty()
    {
        char name[256] = {};
        if (::openpty(&master, &slave, name, nullptr, nullptr) == 0)
            path = name;
    }
    ~Pty()
    {
        // Only descriptors that were opened are closed. Both stay open for the object's life, so
        // the path keeps naming a live pty.
        if (slave >= 0)
            ::close(slave);
        if (master >= 0)
            ::close(master);
    }
};

class PortListFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the Xs in place, so afterwards pattern holds the created directory's
        // name.
        char pattern[] = "/tmp/portlistXXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
        dev = root / "dev";
        sys = root / "sys";
        fs::create_directories(dev);
        fs::create_directories(sys);
    }
    // remove_all deletes the links themselves, not what they point to.
    void TearDown() override { fs::remove_all(root); }

    void Link(const std::string& name, const std::string& target)
    {
        // The target need not exist, which lets a test create a dangling link.
        fs::create_symlink(target, dev / name);
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const std::string& p : PortList::List(dev.string(), sys.string())) {
            // Every listed path must sit directly in the fake dev folder, so after this check only
            // file names are compared.
            EXPECT_EQ(fs::path(p).parent_path(), dev) << p;
            names.push_back(fs::path(p).filename().string());
        }
        return names;
    }

    fs::path root;
    fs::path dev;
    fs::path sys;
};

TEST_F(PortListFolder, ListsSerialDevicesAndPtyLinksInNaturalOrder)
{
    Pty a, b, c;
    ASSERT_FALSE(a.path.empty());
    ASSERT_FALSE(b.path.empty());
    ASSERT_FALSE(c.path.empty());

    Link("ttyUSB10", a.path);     // adapter name on a pty
    Link("ttyUSB2", "/dev/null"); // adapter name on another character device
    Link("emulator", b.path);     // any name: a link to a pty is a port
    Link("rfcomm0", "/dev/zero");
    Link("ttyACM1", c.path);
    Link("ttyAMA0", "/dev/full");
    // A ttyS port counts only with a UART behind it; these devices cannot be
    // asked, so the kernel's description decides.
    Link("ttyS3", "/dev/random");
    // ttyS3 gets a device entry in the fake sys folder and is expected in the list; ttyS4 gets
    // only its folder and is not.
    fs::create_directories(sys / "ttyS3" / "device");
    Link("ttyS4", "/dev/urandom");
    fs::create_directories(sys / "ttyS4");

    // Not ports.
    std::ofstream(dev / "ttyUSB7") << "a plain file";
    fs::create_directories(dev / "ttyACM9");
    Link("ttyUSB5", (root / "gone").string());   // dangling link
    Link("ttyUSBx", "/dev/null");                // no number after the kind
    Link("stdin", "/proc/self/fd/0");            // the lister's own terminal
    Link("console0", "/dev/null");               // character device of no port kind
    Link("ttyUSB11", a.path);                    // same device as ttyUSB10

    // ttyUSB2 comes before ttyUSB10 because 2 and 10 are compared as numbers. Of the two links to
    // pty a, only ttyUSB10 is expected.
    EXPECT_EQ(Names(), (std::vector<std::string>{"emulator", "rfcomm0", "ttyACM1", "ttyAMA0", "ttyS3", "ttyUSB2",
                                                 "ttyUSB10"}));
}

TEST_F(PortListFolder, MissingOrEmptyFolderGivesNoPorts)
{
    EXPECT_TRUE(Names().empty());
    // A dev folder that does not exist gives an empty list rather than a failure.
    EXPECT_TRUE(PortList::List((root / "absent").string(), sys.string()).empty());
}

TEST(PortListSystem, RealDeviceFolderListsOnlyCharacterDevicesOnce)
{
    const std::vector<std::string> ports = PortList::List();
    for (const std::string& p : ports) {
        EXPECT_TRUE(fs::is_character_file(p)) << p;
        EXPECT_NE(p, "/dev/stdin");
        EXPECT_NE(p, "/dev/stdout");
    }
    // Each neighbouring pair must be strictly less. Since NaturalLess of two equal names is false,
    // this also shows that no port is listed twice.
    for (size_t i = 1; i < ports.size(); ++i)
        EXPECT_TRUE(PortList::NaturalLess(ports[i - 1], ports[i])) << ports[i - 1] << " " << ports[i];
}

TEST(PortListOrder, NaturalLessComparesDigitRunsAsNumbers)
{
    struct Case {
        const char* a;
        const char* b;
        bool less;
    };
    // When the numbers are equal, leading zeros sort first (ttyUSB01 before ttyUSB1), and a
    // missing number sorts before any number. The last case uses digit runs of 20 and 21 digits,
    // more than a 64-bit integer holds, and they must still compare by value.
    const Case cases[] = {
        {"ttyS2", "ttyS10", true},   {"ttyS10", "ttyS2", false}, {"ttyS1", "ttyS1", false},
        {"ttyACM0", "ttyS0", true},  {"ttyS9", "ttyUSB0", true}, {"ttyUSB01", "ttyUSB1", true},
        {"ttyUSB1", "ttyUSB01", false}, {"ttyS", "ttyS0", true}, {"rfcomm12", "rfcomm3", false},
        {"a2b10", "a2b9", false},    {"a10b1", "a9b2", false},   {"port", "port1x", true},
        {"ttyUSB99999999999999999999", "ttyUSB100000000000000000000", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PortList::NaturalLess(c.a, c.b), c.less) << c.a << " < " << c.b;
}

} // namespace
