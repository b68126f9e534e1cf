#pragma once

#include <QString>

#include <functional>

// How a dialog fetches the text of a key in the current language. The main
// window hands every dialog a function that asks its own language table, so
// the dialogs never hold a language of their own.
using LangTextFunction = std::function<QString(const QString& key)>;
