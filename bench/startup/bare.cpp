// The bare side of bench_startup: a Qt Widgets program that opens one window and ends at its
// first paint. It links Qt Widgets only, as such a program would.
#include "FirstFrame.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    startupMark("main");
    QApplication app(argc, argv);
    startupMark("qt");
    QWidget window;
    window.resize(375, 667);
    FirstFrame watcher;
    window.installEventFilter(&watcher);
    window.show();
    return app.exec();
}
