#pragma once
// Shared by the compressor, BBE and exciter dialog tests: the application,
// the main window with a recorder in place of the link, the dialogs it
// opens, a way to act inside a modal dialog, and screenshots.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

#include "dialogs/FBbe.h"
#include "dialogs/FBbeInformation.h"
#include "dialogs/FComp.h"
#include "dialogs/FExciter.h"
#include "link/LUnitControl.h"
#include "main/FMain.h"
#include "RecordingMain.h"
#include "widgets/Accessibility.h"

namespace effect_dialogs_test {

// The application is the one the folder's window helpers make before the
// first test (support_QtApp of tests/widgets): one a test program, whichever
// of the folder's tests it runs.

class EffectDialogsTest : public testing::Test {
protected:
    void SetUp() override
    {
        main = new RecordingMain;
        fmMain = main;
        fmComp = new TfmComp(*main);
        fmBbe = new TfmBbe(*main);
        fmExciter = new TfmExciter(*main);
        fmBbeInformation = new TfmBbeInformation(*main);
        unit = main->GetUnit();
    }

    void TearDown() override
    {
        delete fmBbeInformation;
        fmBbeInformation = nullptr;
        delete fmExciter;
        fmExciter = nullptr;
        delete fmBbe;
        fmBbe = nullptr;
        delete fmComp;
        fmComp = nullptr;
        delete main;
        fmMain = nullptr;
    }

    template <class T>
    T* Get(const char* name) const
    {
        auto* c = main->FindComponent<T>(QString::fromLatin1(name));
        if (!c) {
            ADD_FAILURE() << "no control " << name;
            std::abort();
        }
        return c;
    }

    // Runs f with sending suppressed and forgets whatever it sent.
    template <class F>
    void Quietly(F f)
    {
        main->SetSendSuppressed(1);
        f();
        main->SetSendSuppressed(0);
        main->sent.clear();
    }

    int Byte(int offset) const { return unit->GetParams()[static_cast<std::size_t>(offset)]; }
    int Word(int offset) const { return Byte(offset) | Byte(offset + 1) << 8; }
    QString Lang(const char* key) const { return main->GetLangText(QString::fromLatin1(key)); }

    void ChooseLanguage(const char* item) { Get<QAction>(item)->trigger(); }

    // Calls open(), which is to show `form` modally; once the form runs its
    // modal loop, calls inside() and closes the form. True when inside() ran.
    static bool WhileModal(ModalForm* form, const std::function<void()>& open, const std::function<void()>& inside)
    {
        bool ran = false;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (form->Modal() && form->isVisible()) {
                poll.stop();
                inside();
                ran = true;
                form->close();
            }
        });
        poll.start();
        open();
        poll.stop();
        return ran;
    }

    // Shows the dialog without waiting, so that it takes its texts, and
    // saves its picture.
    static QString Screenshot(ModalForm* form, const QString& name)
    {
        form->show();
        QCoreApplication::processEvents();
        QString dir = qEnvironmentVariable("SORVANTA_SCREENSHOT_DIR");
        if (dir.isEmpty()) {
            dir = QDir::tempPath();
        }
        QString path;
        if (QDir().mkpath(dir)) {
            path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
            if (!form->grab().save(path)) {
                path.clear();
            }
        }
        form->hide();
        return path;
    }

    RecordingMain* main = nullptr;
    LUnitControl* unit = nullptr;
};

} // namespace effect_dialogs_test
