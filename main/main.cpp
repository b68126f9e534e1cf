// The program's entry: its command line, then the application and the
// editor's run in it.

#include <QApplication>

#include "main/CommandLine.h"
#include "main/ProjectForms.h"
#include "main/SourceVersion.h"

int main(int argc, char* argv[])
{
    // Help, the version and the want of a display are answered before Qt
    // starts, which would need a display for all of them.
    if (const std::optional<int> code = AnswerCommandLine(argc, argv, SourceVersion))
        return *code;
    QApplication app(argc, argv);
    if (const std::optional<int> code = RefuseOtherArguments(argc, argv))
        return *code;
    return RunEditor(app);
}
