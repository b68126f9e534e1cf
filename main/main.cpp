// The program's entry: the application and the editor's run in it.

#include <QApplication>

#include "main/ProjectForms.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    return RunEditor(app);
}
