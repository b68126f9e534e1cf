#pragma once

#include "resources/Languages.h"
#include "dialogs/DocPicture.h"
#include "dialogs/DocSheet.h"
#include "dialogs/LangTextFunction.h"
#include "widgets/ModalForm.h"

#include <QSize>

#include <vector>

class QScrollArea;
class QVBoxLayout;
class QScrollBar;
class RichLabel;

// What sets one help document window apart from the others of its family.
// Sizes are outer sizes, frame included.
struct DocViewerSettings {
    int Threshold;     // outer width from which the content moves right
    int Base;          // content Left below the threshold
    QSize DefaultSize; // size that every close restores
    QSize LayoutSize;  // size before the first close
    const char* CaptionKey;
    bool CentreOnOwner; // centred on the owner window, else on the screen
};

// The family's settings.
inline constexpr DocViewerSettings Rs232CodeViewer{750, 50, QSize(755, 666), QSize(755, 666), "SID_RS232_CODE", false};
inline constexpr DocViewerSettings LinkViewer{730, 50, QSize(733, 666), QSize(736, 666), "SID_CONNECT_HELP", true};
inline constexpr DocViewerSettings WorkingStatusViewer{
    600, 10, QSize(700, 677), QSize(700, 677), "SID_WORK_STATUS_HELP", false};
inline constexpr DocViewerSettings IrCodeViewer{730, 50, QSize(733, 666), QSize(733, 666), "SID_INFRARED_CODE", false};

// A read-only help document: a sizeable, scrolling window whose content
// controls (a rich-text label and pictures) are stacked from top to bottom.
// The content keeps a left margin while the window is narrow and stays
// centred as it gets wider; keys and the wheel scroll it; every close puts
// the window back to its default size.
class DocViewer : public ModalForm {
public:
    // The steps of the keys and of one wheel notch, in pixels.
    static constexpr int LineStep = 30;

    DocViewer(const DocViewerSettings& settings, LangTextFunction langText, QWidget* parent);

    // Left of the content for a window of this outer width: base below the
    // threshold, else base plus half the excess (remainder dropped).
    static int ContentLeft(int outerWidth, int threshold, int base);

    const DocViewerSettings& Settings() const { return FSettings; }
    const std::vector<QWidget*>& ContentControls() const { return FContent; }
    QScrollArea* ScrollArea() const { return FScroll; }
    QScrollBar* VertScrollBar() const;
    QScrollBar* HorzScrollBar() const;
    QSize OuterSize() const;
    // Sizes the window so that its frame, once known, has this size.
    void SetOuterSize(const QSize& size);

    // Handlers of the window's events.
    void FormResize();
    // Key is a Qt key code; a key that scrolls is set to 0.
    void FormKeyDown(int& Key, Qt::KeyboardModifiers Shift);
    void FormMouseWheelUp();
    void FormMouseWheelDown();
    void FormClose();

protected:
    void FormShow() override;

    // Content controls, added in order from the top.
    RichLabel* AddRichText(const QString& html, DocLanguage language, int width, const QString& name = "RTFLabel");
    DocPicture* AddPicture(const QString& name, DocPicture::Figure figure, QSize controlSize = QSize());
    // The sheets as pictures named AdvOfficeImage1, AdvOfficeImage2, ...
    void AddSheets(const std::vector<DocSheet>& sheets);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

public:
    void done(int result) override;

private:
    void AddContent(QWidget* control);
    void TrackFrame();
    void Centre();
    void WheelTurned(int angleDelta);

    DocViewerSettings FSettings;
    LangTextFunction FLangText;
    QScrollArea* FScroll = nullptr;
    QWidget* FPage = nullptr;
    std::vector<QWidget*> FContent;
    QVBoxLayout* FPageLayout = nullptr;
    int FWheelRest = 0;
    QSize FFrameExtra; // outer size minus client size, as last seen
    QSize FAskedOuter;  // the outer size last asked for
    QSize FAskedClient; // and the client size that was set for it
};
