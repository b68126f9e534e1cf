// The program's entry: the application, its title, every project window in
// its fixed order, and the message loop.

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdlib>
#include <exception>

#include "main/ProjectForms.h"

namespace {

// Start-up timing: the program runs until its window has been painted for
// the first time, then leaves at once.
class LeaveAfterFirstPaint : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !FLeaving) {
            FLeaving = true;
            QTimer::singleShot(0, [] { std::_Exit(0); });
        }
        return false;
    }

private:
    bool FLeaving = false;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString title = QString::fromLatin1(ApplicationTitle);
    try {
        InitApplication();
        LeaveAfterFirstPaint timing;
        if (std::getenv("SORVANTA_QUIT_AFTER_SHOW")) {
            app.installEventFilter(&timing);
        }
        CreateProjectForms();
        app.exec();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, title, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        QMessageBox::critical(nullptr, title, QString());
    }
    DestroyProjectForms();
    return 0;
}
