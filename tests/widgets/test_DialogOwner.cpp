// The window a dialog belongs to as it comes up: the modal window the user
// is in; else, of the visible windows that stay on top, the one shown last;
// else the main window. Read from what the window system is told: the
// dialog's transient parent.

#include "support_QtApp.h"
#include "widgets/DialogOwner.h"
#include "widgets/ModalForm.h"

#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

namespace {

// Who a dialog is to belong to.
enum class Owner { Main, FirstOnTop, SecondOnTop, Modal };

struct OwnerCase {
    const char* name;
    std::vector<int> shown; // the windows that stay on top (0, 1), shown in this order
    bool hideLastShown;     // the last of them is hidden again before the dialog comes
    bool modalUp;           // a modal window is up when the dialog comes
    Owner owner;
};

void PrintTo(const OwnerCase& c, std::ostream* os)
{
    *os << c.name;
}

// A main window, two windows that stay on top (the progress window of a
// download, the scan dialog) and a modal one.
class DialogOwnerTest : public testing::TestWithParam<OwnerCase> {
protected:
    void SetUp() override
    {
        TestApp();
        for (ModalForm* top : {&FOnTop[0], &FOnTop[1]})
            top->setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint);
        FMain.show();
        DialogOwner::SetMainWindow(&FMain);
    }
    void TearDown() override { DialogOwner::SetMainWindow(nullptr); }

    QWidget* Expected(Owner owner)
    {
        switch (owner) {
        case Owner::Main:
            return &FMain;
        case Owner::FirstOnTop:
            return &FOnTop[0];
        case Owner::SecondOnTop:
            return &FOnTop[1];
        case Owner::Modal:
            return &FModal;
        }
        return nullptr;
    }

    // Shows the windows that stay on top as the case says, then runs
    // `show` with the modal window up or not; `show` shows the dialog and
    // tells the window it was given to.
    QWindow* OwnerAsShown(const OwnerCase& c, const std::function<QWindow*()>& show)
    {
        for (int k : c.shown) {
            FOnTop[k].hide();
            FOnTop[k].show();
        }
        if (c.hideLastShown && !c.shown.empty())
            FOnTop[c.shown.back()].hide();
        if (!c.modalUp)
            return show();
        QWindow* owner = nullptr;
        QTimer::singleShot(0, &FModal, [&] {
            owner = show();
            FModal.SetModalResult(ModalForm::mrOk);
        });
        FModal.ShowModal();
        return owner;
    }

    QWidget FMain;
    ModalForm FOnTop[2];
    ModalForm FModal;
};

TEST_P(DialogOwnerTest, ADialogBelongsToTheWindowInFront)
{
    const OwnerCase& c = GetParam();
    ModalForm dialog;
    QWindow* owner = OwnerAsShown(c, [&] {
        dialog.show();
        QWindow* parent = dialog.windowHandle()->transientParent();
        dialog.hide();
        return parent;
    });
    QWidget* expected = Expected(c.owner);
    ASSERT_NE(expected->windowHandle(), nullptr);
    EXPECT_EQ(owner, expected->windowHandle());
}

// A message box of Qt's own comes up prepared as the program's dialogs do.
TEST_P(DialogOwnerTest, AMessageBoxBelongsToTheWindowInFrontToo)
{
    const OwnerCase& c = GetParam();
    QWindow* owner = OwnerAsShown(c, [&] {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Title"), QStringLiteral("Text"), QMessageBox::Ok);
        QWindow* parent = nullptr;
        QTimer::singleShot(0, &box, [&] {
            parent = box.windowHandle()->transientParent();
            box.accept();
        });
        DialogOwner::Exec(box);
        return parent;
    });
    EXPECT_EQ(owner, Expected(c.owner)->windowHandle());
}

INSTANTIATE_TEST_SUITE_P(
    Order, DialogOwnerTest,
    testing::Values(OwnerCase{"NothingInFront", {}, false, false, Owner::Main},
                    OwnerCase{"AWindowOnTop", {0}, false, false, Owner::FirstOnTop},
                    OwnerCase{"TheFirstOfTwoOnTopShownLast", {1, 0}, false, false, Owner::FirstOnTop},
                    OwnerCase{"TheSecondOfTwoOnTopShownLast", {0, 1}, false, false, Owner::SecondOnTop},
                    OwnerCase{"AWindowOnTopShownAgain", {0, 1, 0}, false, false, Owner::FirstOnTop},
                    OwnerCase{"TheLastShownHiddenAgain", {0, 1}, true, false, Owner::FirstOnTop},
                    OwnerCase{"AModalWindowBeforeTheWindowsOnTop", {0, 1}, false, true, Owner::Modal},
                    OwnerCase{"AModalWindowAlone", {}, false, true, Owner::Modal}),
    [](const testing::TestParamInfo<OwnerCase>& i) { return std::string(i.param.name); });

// Two windows that stay on top, each shown while the other is up, take
// turns in front; neither ever belongs to the other while the other
// belongs to it, or Qt would follow their owners round for good.
TEST(DialogOwner, TwoWindowsOnTopNeverBelongToEachOther)
{
    TestApp();
    QWidget main;
    main.show();
    DialogOwner::SetMainWindow(&main);
    ModalForm first;
    ModalForm second;
    for (ModalForm* top : {&first, &second})
        top->setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint);
    first.show();
    second.show();
    EXPECT_EQ(second.windowHandle()->transientParent(), first.windowHandle());
    first.hide();
    first.show();
    EXPECT_NE(first.windowHandle()->transientParent(), second.windowHandle());
    // A modal dialog now comes up above the one shown last, and ends.
    ModalForm dialog;
    QWindow* owner = nullptr;
    QTimer::singleShot(0, &dialog, [&] {
        owner = dialog.windowHandle()->transientParent();
        dialog.SetModalResult(ModalForm::mrOk);
    });
    EXPECT_EQ(dialog.ShowModal(), ModalForm::mrOk);
    EXPECT_EQ(owner, first.windowHandle());
    DialogOwner::SetMainWindow(nullptr);
}

} // namespace
