#pragma once

#include "dialogs/LangTextFunction.h"
#include "resources/LangTable.h"
#include "TestLanguages.h"

#include <QString>

// The program's three language tables, loaded once for all tests.
const LangTable& Tables();
// Texts by key in one language, as the main window would hand them out.
LangTextFunction TextsIn(const QString& language);
// The text of a key in one language, straight from the tables.
QString TextOf(const QString& language, const char* key);


class DocViewer;
// Saves the viewer's window as it shows, and its whole content in parts of
// about one screen each (name_p1, name_p2, ...) for a person to read.
void SaveDocumentScreenshots(DocViewer& viewer, const QString& name);
