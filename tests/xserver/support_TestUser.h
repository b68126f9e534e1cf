#pragma once
// A user made for a test (useradd) and removed after it (userdel): a new
// user of the machine, in no group but its own, as a desktop user is before
// anyone adds them to dialout. Its home is a folder of the test's, its own.
// Only root can make a user: elsewhere, or without useradd, Made() is false
// and Error() says why, for the test to skip with.

#include <QString>
#include <QTemporaryDir>

#include <string>

class TestUser {
public:
    TestUser();
    ~TestUser();
    TestUser(const TestUser&) = delete;
    TestUser& operator=(const TestUser&) = delete;

    bool Made() const { return FError.isEmpty(); }
    const QString& Error() const { return FError; }

    const std::string& Name() const { return FName; }
    unsigned Uid() const { return FUid; }
    unsigned Gid() const { return FGid; }
    // The user's home folder, which the user owns (mode 700).
    QString Home() const { return FHome.path(); }

private:
    QString FError;
    std::string FName;
    unsigned FUid = 0;
    unsigned FGid = 0;
    bool FAdded = false;
    QTemporaryDir FHome;
};
