#pragma once

#include "resources/Languages.h"
#include "dialogs/DocSheet.h"

#include <QRectF>
#include <QStringList>

#include <utility>
#include <vector>

// The pictures of the connection help: cabling, wiring, finding the serial
// device and its access rights under Linux, the Connect menu, how the editor
// looks for the processor, what travels on the line while it connects, and
// what to do when it finds nothing.
class LinkDocFigures {
public:
    static constexpr int Width = 630;
    static constexpr int Count = 8;

    static std::vector<DocSheet> Sheets(DocLanguage language);

    // The menu bar that the Connect menu figure draws, in the drawing's own
    // coordinates: the editor's window, its menu bar, each top-level menu's
    // caption and place from left to right, and the items of the open
    // Connect menu.
    struct MenuBarPicture {
        QRectF Window;
        QRectF Bar;
        std::vector<std::pair<QString, QRectF>> Menus;
        QStringList ConnectItems;
    };
    static MenuBarPicture MenuBar(DocLanguage language);
};
