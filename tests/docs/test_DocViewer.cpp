#include "support_Docs.h"
#include "support_QtApp.h"

#include "dialogs/FIrCodeDoc.h"
#include "dialogs/FLinkDoc.h"
#include "dialogs/FLinkDocEnglish.h"
#include "dialogs/FRs232CodeDoc.h"
#include "dialogs/FRs232CodeDocEnglish.h"
#include "dialogs/FWorkingStatusDoc.h"
#include "dialogs/FWorkingStatusDocEnglish.h"

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Every viewer of the family, made fresh for a test.
struct ViewerMaker {
    const char* Name;
    std::function<DocViewer*(LangTextFunction)> Make;
};

const ViewerMaker Viewers[] = {
    {"fmIrCode", [](LangTextFunction t) -> DocViewer* { return new TfmIrCode(std::move(t)); }},
    {"fmRs232Code", [](LangTextFunction t) -> DocViewer* { return new TfmRs232Code(std::move(t)); }},
    {"fmRs232CodeEnglish", [](LangTextFunction t) -> DocViewer* { return new TfmRs232CodeEnglish(std::move(t)); }},
    {"fmLink", [](LangTextFunction t) -> DocViewer* { return new TfmLink(std::move(t)); }},
    {"fmLinkEnglish", [](LangTextFunction t) -> DocViewer* { return new TfmLinkEnglish(std::move(t)); }},
    {"fmWorkingStatus", [](LangTextFunction t) -> DocViewer* { return new TfmWorkingStatus(std::move(t)); }},
    {"fmWorkingStatusEnglish",
        [](LangTextFunction t) -> DocViewer* { return new TfmWorkingStatusEnglish(std::move(t)); }},
};

std::unique_ptr<DocViewer> MakeViewer(const char* name, const QString& language = "ChineseGB")
{
    for (const ViewerMaker& m : Viewers) {
        if (QLatin1String(m.Name) == QLatin1String(name)) {
            return std::unique_ptr<DocViewer>(m.Make(TextsIn(language)));
        }
    }
    ADD_FAILURE() << "no viewer " << name;
    return nullptr;
}

} // namespace

TEST(DocViewer, ContentLeftFollowsThresholdAndBase)
{
    struct Case {
        int Width, Threshold, Base, Left;
    };
    const Case cases[] = {
        {755, 750, 50, 52}, // the serial code document at its default width
        {700, 600, 10, 60}, // the working-status document at its default width
        {749, 750, 50, 50}, // just below the threshold
        {750, 750, 50, 50}, // at the threshold: no excess yet
        {751, 750, 50, 50}, // half a pixel of excess is dropped
        {752, 750, 50, 51},
        {770, 750, 50, 60}, // 20 beyond the threshold moves it 10 right
        {300, 730, 50, 50}, // far below: the base, never less
        {733, 730, 50, 51},
        {736, 730, 50, 53},
        {1920, 600, 10, 670},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DocViewer::ContentLeft(c.Width, c.Threshold, c.Base), c.Left)
            << "width " << c.Width << " threshold " << c.Threshold << " base " << c.Base;
    }
}

TEST(DocViewer, ResizingMovesEveryContentControlAlikeAndKeepsTheirTops)
{
    for (const ViewerMaker& m : Viewers) {
        auto viewer = MakeViewer(m.Name);
        viewer->show();
        const DocViewerSettings& s = viewer->Settings();
        std::vector<int> tops;
        for (QWidget* c : viewer->ContentControls()) {
            tops.push_back(c->y());
        }
        for (const int width : {s.Threshold - 100, s.Threshold, s.Threshold + 20, s.Threshold + 301}) {
            viewer->SetOuterSize(QSize(width, 500));
            ASSERT_EQ(viewer->OuterSize().width(), width);
            const int expected = DocViewer::ContentLeft(width, s.Threshold, s.Base);
            for (size_t i = 0; i < viewer->ContentControls().size(); ++i) {
                const QWidget* c = viewer->ContentControls()[i];
                EXPECT_EQ(c->x(), expected) << m.Name << " " << c->objectName().toStdString() << " at " << width;
                EXPECT_EQ(c->y(), tops[i]) << m.Name << " " << c->objectName().toStdString();
            }
        }
        // Narrower than the threshold plus 20: 10 to the right of the base.
        viewer->SetOuterSize(QSize(s.Threshold + 20, 500));
        EXPECT_EQ(viewer->ContentControls().front()->x(), s.Base + 10) << m.Name;
    }
}

TEST(DocViewer, OnceShownTheTextIsWholeAndThePageEndsBelowTheLastControl)
{
    for (const ViewerMaker& m : Viewers) {
        auto viewer = MakeViewer(m.Name);
        viewer->show();
        const auto& controls = viewer->ContentControls();
        EXPECT_EQ(controls.front()->y(), 16) << m.Name;
        // Every document but the infrared code table has one rich-text
        // label, and it shows every line.
        int labels = 0;
        for (const QWidget* c : controls) {
            if (c->hasHeightForWidth()) {
                ++labels;
                EXPECT_EQ(c->height(), c->heightForWidth(c->width())) << m.Name;
            }
        }
        EXPECT_EQ(labels, QLatin1String(m.Name) == QLatin1String("fmIrCode") ? 0 : 1) << m.Name;
        const QWidget* last = controls.back();
        EXPECT_EQ(viewer->ScrollArea()->widget()->height(), last->y() + last->height() + 24) << m.Name;
    }
}

TEST(DocViewer, KeysScrollByLinesAndByTheOuterHeight)
{
    auto viewer = MakeViewer("fmIrCode");
    viewer->resize(400, 300); // small enough to scroll both ways
    viewer->show();
    QScrollBar* v = viewer->VertScrollBar();
    QScrollBar* h = viewer->HorzScrollBar();
    ASSERT_GT(v->maximum(), 100);
    ASSERT_GT(h->maximum(), 100);
    const int page = viewer->OuterSize().height();
    // One page is the whole window, more than the part that shows content.
    EXPECT_GT(page, viewer->ScrollArea()->viewport()->height());

    struct Case {
        Qt::Key Key;
        int StartH, StartV;
        int DeltaH, DeltaV; // before the scroll bar keeps it in range
    };
    const Case cases[] = {
        {Qt::Key_Down, 40, 40, 0, 30},
        {Qt::Key_Up, 40, 40, 0, -30},
        {Qt::Key_Up, 40, 10, 0, -30}, // stops at the top
        {Qt::Key_Right, 40, 40, 30, 0},
        {Qt::Key_Left, 40, 40, -30, 0},
        {Qt::Key_Left, 20, 40, -30, 0}, // stops at the left end
        {Qt::Key_PageDown, 40, 0, 0, page},
        {Qt::Key_PageDown, 40, 40, 0, page}, // stops at the bottom
        {Qt::Key_PageUp, 40, 200, 0, -page},
        {Qt::Key_Home, 40, 100, 0, 0},
        {Qt::Key_End, 40, 100, 0, 0},
        {Qt::Key_Space, 40, 100, 0, 0},
        {Qt::Key_A, 40, 100, 0, 0},
    };
    for (const Case& c : cases) {
        // Through the scroll area, which holds the focus, and straight to the window.
        for (QWidget* target : {static_cast<QWidget*>(viewer->ScrollArea()), static_cast<QWidget*>(viewer.get())}) {
            h->setValue(c.StartH);
            v->setValue(c.StartV);
            QTest::keyClick(target, c.Key);
            EXPECT_EQ(h->value(), std::clamp(c.StartH + c.DeltaH, 0, h->maximum())) << "key " << c.Key;
            EXPECT_EQ(v->value(), std::clamp(c.StartV + c.DeltaV, 0, v->maximum())) << "key " << c.Key;
        }
    }
}

TEST(DocViewer, EachWheelNotchScrollsThirtyPixels)
{
    auto viewer = MakeViewer("fmIrCode");
    viewer->resize(400, 300);
    viewer->show();
    QScrollBar* v = viewer->VertScrollBar();
    QWidget* viewport = viewer->ScrollArea()->viewport();
    const auto turn = [&](int angle) {
        const QPointF at(50, 50);
        QWheelEvent e(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &e);
    };
    v->setValue(100);
    turn(-120); // towards the user: down
    EXPECT_EQ(v->value(), 130);
    turn(120);
    turn(120);
    EXPECT_EQ(v->value(), 70);
    turn(-60); // half a notch does nothing yet, the second half does
    EXPECT_EQ(v->value(), 70);
    turn(-60);
    EXPECT_EQ(v->value(), 100);
    v->setValue(10);
    turn(120);
    EXPECT_EQ(v->value(), 0);
    // Over the scroll bar the step is the same.
    const QPointF at(2, 20);
    QWheelEvent overBar(at, v->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QApplication::sendEvent(v, &overBar);
    EXPECT_EQ(v->value(), 30);
}

TEST(DocViewer, ClosingRestoresTheDefaultSize)
{
    for (const ViewerMaker& m : Viewers) {
        auto viewer = MakeViewer(m.Name);
        const DocViewerSettings& s = viewer->Settings();
        viewer->show();
        EXPECT_EQ(viewer->OuterSize(), s.LayoutSize) << m.Name;
        viewer->showMaximized();
        QCoreApplication::processEvents();
        ASSERT_NE(viewer->OuterSize(), s.DefaultSize) << m.Name;
        viewer->close();
        EXPECT_FALSE(viewer->isVisible());
        viewer->show();
        EXPECT_FALSE(viewer->isMaximized()) << m.Name;
        EXPECT_EQ(viewer->OuterSize(), s.DefaultSize) << m.Name;

        viewer->resize(s.DefaultSize.width() + 150, s.DefaultSize.height() - 200);
        viewer->close();
        viewer->show();
        EXPECT_EQ(viewer->OuterSize(), s.DefaultSize) << m.Name;
        viewer->close();
    }
}

TEST(DocViewer, CaptionComesFromItsKeyInEveryLanguage)
{
    for (const char* language : TestLanguageNames()) {
        for (const ViewerMaker& m : Viewers) {
            auto viewer = MakeViewer(m.Name, QString::fromLatin1(language));
            viewer->show();
            const QString expected = TextOf(language, viewer->Settings().CaptionKey);
            EXPECT_FALSE(expected.isEmpty());
            EXPECT_EQ(viewer->windowTitle(), expected) << m.Name << " in " << language;
            viewer->close();
        }
    }
}

TEST(DocViewer, ConnectionHelpCentresOnItsOwnerTheOthersOnTheScreen)
{
    QWidget owner;
    owner.setGeometry(40, 30, 500, 300);
    owner.show();
    const QRect screen = owner.screen()->availableGeometry();
    for (const ViewerMaker& m : Viewers) {
        std::unique_ptr<DocViewer> viewer(m.Make(TextsIn(QStringLiteral("English"))));
        viewer->setParent(&owner, viewer->windowFlags());
        viewer->show();
        const QPoint centre = viewer->frameGeometry().center();
        const QPoint expected = viewer->Settings().CentreOnOwner ? owner.frameGeometry().center() : screen.center();
        EXPECT_LE((centre - expected).manhattanLength(), 2) << m.Name;
        viewer->close();
    }
}

namespace {

class EveryViewer : public testing::TestWithParam<const char*> {};

// The rightmost edge of the content, in the viewport's coordinates.
int ContentRight(DocViewer& viewer)
{
    int right = 0;
    for (QWidget* control : viewer.ContentControls()) {
        right = std::max(right, control->mapTo(viewer.ScrollArea()->viewport(), QPoint(control->width(), 0)).x());
    }
    return right;
}

} // namespace

// At its own size a viewer shows its content's whole width, so it needs
// no horizontal scroll bar; only a window narrower than the content gets
// one, and that one reaches the content's right edge.
TEST_P(EveryViewer, ScrollsSidewaysOnlyWhenNarrowerThanItsContent)
{
    auto viewer = MakeViewer(GetParam());
    ASSERT_NE(viewer, nullptr);
    viewer->show(); // as it first shows, before any event is handled
    QScrollBar* h = viewer->HorzScrollBar();
    EXPECT_FALSE(h->isVisible()) << "at " << viewer->width() << " wide the page is " << h->maximum() << " px wider";
    EXPECT_LE(ContentRight(*viewer), viewer->ScrollArea()->viewport()->width());

    viewer->SetOuterSize(QSize(400, 400));
    QCoreApplication::processEvents();
    ASSERT_TRUE(h->isVisible());
    h->setValue(h->maximum());
    EXPECT_LE(ContentRight(*viewer), viewer->ScrollArea()->viewport()->width());
    EXPECT_GE(ContentRight(*viewer), viewer->ScrollArea()->viewport()->width() - 2 * DocViewer::LineStep);
}

INSTANTIATE_TEST_SUITE_P(Viewers, EveryViewer,
    testing::Values("fmIrCode", "fmRs232Code", "fmRs232CodeEnglish", "fmLink", "fmLinkEnglish", "fmWorkingStatus",
        "fmWorkingStatusEnglish"),
    [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });
