#include "support_XSession.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The application of the test process, made on the session's display.
QApplication* app = nullptr;
int appArgc = 1;
char appName[] = "sorvanta-desktop-tests";
char* appArgv[] = {appName, nullptr};

class XSessionEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        XSession& session = XSession::Instance();
        if (session.Ready() && app == nullptr) {
            // Settings of the tests' own: what the machine's user has set
            // never reaches a test.
            static QTemporaryDir settings;
            QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
            app = new QApplication(appArgc, appArgv);
        }
    }
    void TearDown() override
    {
        delete app;
        app = nullptr;
        XSession::Instance().Stop();
    }
};
[[maybe_unused]] testing::Environment* const xSessionEnvironment =
    testing::AddGlobalTestEnvironment(new XSessionEnvironment);

} // namespace

XSession& XSession::Instance()
{
    static XSession session;
    return session;
}

XSession::XSession()
    : XServer(QSize(1920, 1080))
{
    if (Ready()) {
        qputenv("DISPLAY", Display().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
}
