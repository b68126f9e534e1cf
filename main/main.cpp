// The program's entry: the application, its title, every project window in
// its fixed order, and the message loop.

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdlib>
#include <exception>

#include "main/ProjectForms.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString title = QString::fromLatin1(ApplicationTitle);
    try {
        InitApplication();
        CreateProjectForms();
        // Start-up timing runs the program to its first showing only.
        if (std::getenv("SORVANTA_QUIT_AFTER_SHOW")) {
            QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
        }
        app.exec();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, title, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        QMessageBox::critical(nullptr, title, QString());
    }
    DestroyProjectForms();
    return 0;
}
