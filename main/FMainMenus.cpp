// The main menu, the page buttons of the top bar and the store and recall
// buttons of the preset bar.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <algorithm>
#include <vector>

#include "main/FMain.h"
#include "main/ProjectForms.h"
#include "main/WindowControls.h"
#include "resources/Languages.h"
#include "resources/OwnTexts.h"
#include "widgets/ModalForm.h"

namespace {

namespace MF {
enum : unsigned {
    Submenu = 1u << 0,
    Separator = 1u << 1,
    Hidden = 1u << 2,
    Checked = 1u << 3,
    Checkable = 1u << 4,
};
}

struct MenuRow {
    const char* name;   // item name; empty for a separator
    const char* parent; // submenu that holds it; empty for the menu bar
    int tag;
    unsigned flags;
    const char* fixedText; // the few captions that are not looked up by key
    void (TfmMain::*handler)(QObject*);
};

// In menu order; captions come from the language tables (ChangeLanguage).
// The language items, one per language of the list, are added to
// `LanguageSel` by MenuRows.
constexpr MenuRow kMenuRows[] = {
    {"File", "", 0, MF::Submenu, "", nullptr},
    {"Open", "File", 0, 0, "", &TfmMain::OpenClick},
    {"Save", "File", 0, 0, "", &TfmMain::SaveClick},
    {"", "File", 0, MF::Separator, "", nullptr},
    {"Upload", "File", 0, 0, "", &TfmMain::UploadClick},
    {"Download", "File", 0, 0, "", &TfmMain::DownloadClick},
    {"", "File", 0, MF::Separator | MF::Hidden, "", nullptr},
    {"FactoryDefault", "File", 0, MF::Hidden, "", &TfmMain::FactoryDefaultClick},
    {"", "File", 0, MF::Separator, "", nullptr},
    {"Exit", "File", 0, 0, "", &TfmMain::ExitClick},
    {"Link", "", 0, MF::Submenu, "", nullptr},
    {"Connect", "Link", 0, 0, "", &TfmMain::ConnectClick},
    {"", "Link", 0, MF::Separator, "", nullptr},
    {"ConnectHelp", "Link", 0, 0, "", &TfmMain::ConnectHelpClick},
    {"Action", "", 0, MF::Submenu, "", nullptr},
    {"LockSetup", "Action", 0, 0, "", &TfmMain::LockSetupClick},
    {"WorkingStatus", "Action", 0, MF::Submenu, "", nullptr},
    {"Memorize", "WorkingStatus", 0, MF::Checkable | MF::Checked, "", &TfmMain::MemorizeClick},
    {"Forget", "WorkingStatus", 1, MF::Checkable, "", &TfmMain::MemorizeClick},
    {"U01", "WorkingStatus", 2, MF::Checkable, "", &TfmMain::MemorizeClick},
    {"", "WorkingStatus", 0, MF::Separator, "", nullptr},
    {"WorkingStatusHelp", "WorkingStatus", 0, 0, "", &TfmMain::WorkingStatusHelpClick},
    {"Template", "", 0, MF::Submenu, "", nullptr},
    {"Effect1", "Template", 0, 0, "", &TfmMain::Effect1Click},
    {"Effect2", "Template", 1, 0, "", &TfmMain::Effect1Click},
    {"Effect3", "Template", 2, 0, "", &TfmMain::Effect1Click},
    {"Effect4", "Template", 3, 0, "", &TfmMain::Effect1Click},
    {"Effect5", "Template", 4, 0, "", &TfmMain::Effect1Click},
    {"LanguageSel", "", 0, MF::Submenu, "", nullptr},
    {"Help", "", 0, MF::Submenu, "", nullptr},
    {"InfraredCode", "Help", 0, MF::Hidden, "", &TfmMain::InfraredCodeClick},
    {"", "Help", 0, MF::Separator, "", nullptr},
    {"Rs232Code", "Help", 0, 0, "", &TfmMain::Rs232CodeClick},
    {"", "Help", 0, MF::Separator | MF::Hidden, "", nullptr},
    {"Block", "Help", 0, MF::Hidden, "", &TfmMain::BlockClick},
    {"MemoShow", "Help", 0, MF::Hidden, "Memo Show", &TfmMain::MemoShowClick},
    {"About", "Help", 0, 0, "", &TfmMain::AboutClick},
};

// The menu's rows with the language items in their place: the Tag of an
// item is its language's place in the list, the start language is checked.
std::vector<MenuRow> MenuRows()
{
    std::vector<MenuRow> rows;
    for (const MenuRow& row : kMenuRows) {
        rows.push_back(row);
        if (qstrcmp(row.name, "LanguageSel") != 0) {
            continue;
        }
        for (std::size_t i = 0; i < LanguageCount; ++i) {
            const Language& language = Languages[i];
            unsigned flags = MF::Checkable;
            if (i == StartLanguage) {
                flags |= MF::Checked;
            }
            if (language.hiddenInMenu) {
                flags |= MF::Hidden;
            }
            rows.push_back({language.menuItem, "LanguageSel", static_cast<int>(i), flags, "",
                            &TfmMain::ChineseSimplifiedClick});
        }
    }
    return rows;
}

constexpr uint32_t clWhite = 0xFFFFFF;
constexpr uint32_t clLime = 0x00FF00;

// Shows a project window modally when it has been built.
void ShowModalIfBuilt(const char* window)
{
    if (QWidget* w = ProjectWindow(QString::fromLatin1(window))) {
        ShowModal(w);
    }
}

// A help document written twice: in Chinese and in English.
struct HelpTwins {
    const char* chinese;
    const char* english;
};

// Shows the twin that the language opens (the language list says which).
void ShowHelp(const QString& language, const HelpTwins& twins)
{
    switch (LanguageOrFallback(language).help) {
    case DocLanguage::Chinese:
        ShowModalIfBuilt(twins.chinese);
        return;
    case DocLanguage::English:
        ShowModalIfBuilt(twins.english);
        return;
    }
}

} // namespace

void TfmMain::BuildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    QHash<QString, QMenu*> menus;
    for (const MenuRow& row : MenuRows()) {
        QMenu* parentMenu = menus.value(QString::fromLatin1(row.parent), nullptr);
        QAction* action = nullptr;
        if (row.flags & MF::Submenu) {
            QMenu* menu = parentMenu ? parentMenu->addMenu(QString()) : bar->addMenu(QString());
            menus.insert(QString::fromLatin1(row.name), menu);
            action = menu->menuAction();
        } else if (row.flags & MF::Separator) {
            action = parentMenu->addSeparator();
        } else {
            action = parentMenu->addAction(QString::fromUtf8(row.fixedText));
        }
        action->setVisible(!(row.flags & MF::Hidden));
        SetTag(action, row.tag);
        if (row.flags & MF::Checkable) {
            // The handlers set the check marks themselves: no automatic toggle.
            action->setCheckable(true);
            action->setChecked(row.flags & MF::Checked);
        }
        if (*row.name) {
            action->setObjectName(QString::fromLatin1(row.name));
            Register(action);
        }
        if (row.handler) {
            const auto handler = row.handler;
            connect(action, &QAction::triggered, this, [this, action, handler] {
                // A checkable item flips its own mark on a click; the handler decides.
                if (action->isCheckable()) {
                    action->setChecked(!action->isChecked());
                }
                (this->*handler)(action);
                // A command's window gives the focus back to the page, in
                // the main window in front again.
                FocusPageInFront();
                ComeToFront();
            });
        }
    }
    BuildMenuKey();
}

// F10 opens the first menu, as on other Linux desktops; the menu texts
// carry no accelerators.
void TfmMain::BuildMenuKey()
{
    auto* key = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(key, &QShortcut::activated, this, [this] {
        for (QAction* menu : menuBar()->actions()) {
            if (menu->isVisible() && menu->isEnabled()) {
                menuBar()->setActiveAction(menu);
                return;
            }
        }
    });
}

void TfmMain::MarkPageButtons()
{
    for (int page = 0; page <= kGainPage; ++page) {
        if (auto* button = FindComponent<BitmapButton>(QStringLiteral("rzbMenu") + PageSuffix(page))) {
            button->SetFontColor(ColorFromTColor(page == FPage ? clLime : clWhite));
        }
    }
}

// The pages behind the one in front are hidden, not only covered: a
// covered control would still take the focus by Tab, keys and shortcuts,
// and change (and send) a value that the user cannot see.
void TfmMain::HidePagesBehind(int page)
{
    for (int other = 0; other <= kGainPage; ++other) {
        if (other == page) {
            continue;
        }
        for (const QString& group : {QStringLiteral("rzgFft"), QStringLiteral("rzgParam")}) {
            if (auto* w = FindComponent<QWidget>(group + PageSuffix(other))) {
                w->setVisible(false);
            }
        }
    }
}

void TfmMain::SetUpPageKeys()
{
    const std::pair<QKeySequence, int> keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_Backtab), -1},
    };
    for (const auto& [sequence, step] : keys) {
        auto* shortcut = new QShortcut(sequence, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, step = step] { ShowNextPage(step); });
    }
}

void TfmMain::ShowNextPage(int step)
{
    // The page buttons from left to right, as the user sees them.
    std::vector<BitmapButton*> buttons;
    for (int page = 0; page <= kGainPage; ++page) {
        if (auto* button = FindComponent<BitmapButton>(QStringLiteral("rzbMenu") + PageSuffix(page))) {
            buttons.push_back(button);
        }
    }
    if (buttons.empty()) {
        return;
    }
    std::sort(buttons.begin(), buttons.end(), [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
    const auto count = static_cast<std::ptrdiff_t>(buttons.size());
    const auto at = std::find_if(buttons.begin(), buttons.end(), [this](BitmapButton* b) { return GetTag(b) == FPage; });
    const std::ptrdiff_t from = at != buttons.end() ? at - buttons.begin() : 0;
    BitmapButton* next = buttons[static_cast<std::size_t>((from + step + count) % count)];
    if (!next->isEnabled()) {
        return;
    }
    next->Click();
    FocusPageInFront();
}

void TfmMain::rzbMenuInAClick(QObject* Sender)
{
    auto* button = dynamic_cast<BitmapButton*>(Sender);
    if (!button) {
        return;
    }
    const int page = GetTag(button);
    if (page == FPage) {
        return;
    }
    if (FComm) {
        LinkSetExtraResends(1);
        FNoReplyCount = 0;
    }
    if (auto* old = FindComponent<BitmapButton>(QStringLiteral("rzbMenu") + PageSuffix(FPage))) {
        old->SetFontColor(ColorFromTColor(clWhite));
    }
    auto* curves = FindComponent<QWidget>(QStringLiteral("rzgFft") + PageSuffix(page));
    auto* params = FindComponent<QWidget>(QStringLiteral("rzgParam") + PageSuffix(page));
    if (!curves || !params) {
        return;
    }
    button->SetFontColor(ColorFromTColor(clLime));
    params->raise();
    params->setVisible(true);
    curves->setVisible(true);
    curves->raise();
    HidePagesBehind(page);
    if (page == kGainPage) {
        MirrorGainCurves();
    }
    FPage = page;
}

void TfmMain::OpenClick(QObject*)
{
    SetSendSuppressed(true);
    OpenPreset();
    SetSendSuppressed(false);
    for (int c = 0; c < TfmMain::kChannelCount; ++c) {
        if (auto* plot = FindComponent<QWidget>(QStringLiteral("fftDraw") + ChannelSuffix(c))) {
            plot->repaint();
        }
    }
}

void TfmMain::SaveClick(QObject*) { SavePreset(); }
void TfmMain::UploadClick(QObject*) { UploadUnit(); }
void TfmMain::DownloadClick(QObject*) { DownloadUnit(); }

void TfmMain::FactoryDefaultClick(QObject*)
{
    if (FConnected) {
        ShowModalIfBuilt("fmFactory");
    } else {
        ShowMessage(QStringLiteral("SID_INFO_CON_FIRST"));
    }
}

void TfmMain::ExitClick(QObject*) { ShowModalIfBuilt("fmExit"); }

void TfmMain::ConnectClick(QObject*)
{
    if (auto* link = FindComponent<BitmapButton>(QStringLiteral("rzbMenuLink"))) {
        link->Click();
    }
}

void TfmMain::MemorizeClick(QObject* Sender)
{
    auto* item = qobject_cast<QAction*>(Sender);
    if (!item) {
        return;
    }
    static const char* const kItems[] = {"Memorize", "Forget", "U01"};
    for (const char* name : kItems) {
        if (auto* a = FindComponent<QAction>(QString::fromLatin1(name))) {
            a->setChecked(false);
        }
    }
    const int tag = GetTag(item);
    if (tag >= 0 && tag < 3) {
        if (auto* a = FindComponent<QAction>(QString::fromLatin1(kItems[tag]))) {
            a->setChecked(true);
        }
    }
    SetWorkStatus(tag);
    TellOutcome(WorkStatusText(tag));
}

void TfmMain::Rs232CodeClick(QObject*)
{
    ShowHelp(FLanguage, {"fmRs232Code", "fmRs232CodeEnglish"});
}

void TfmMain::ConnectHelpClick(QObject*)
{
    ShowHelp(FLanguage, {"fmLink", "fmLinkEnglish"});
}

void TfmMain::WorkingStatusHelpClick(QObject*)
{
    ShowHelp(FLanguage, {"fmWorkingStatus", "fmWorkingStatusEnglish"});
}

void TfmMain::InfraredCodeClick(QObject*) { ShowModalIfBuilt("fmIrCode"); }
void TfmMain::BlockClick(QObject*) { ShowModalIfBuilt("fmBlock"); }
void TfmMain::LockSetupClick(QObject*)
{
    QWidget* setup = ProjectWindow(QStringLiteral("fmLockSetup"));
    if (setup == nullptr)
        return;
    // OK sends the lock and ends the link; without a link nothing is sent.
    const bool linked = FConnected;
    if (ShowModal(setup) == ModalForm::mrOk && linked)
        TellOutcome(OwnText(FLanguage, "done.locked"));
}
void TfmMain::AboutClick(QObject*) { ShowModalIfBuilt("fmAbout"); }
void TfmMain::MemoShowClick(QObject*) {}

void TfmMain::bStoreClick(QObject*)
{
    ShowModalIfBuilt("fmStorePreset");
    ComeToFront();
}

void TfmMain::bRecallClick(QObject*)
{
    ShowModalIfBuilt("fmRecallPreset");
    ComeToFront();
}
