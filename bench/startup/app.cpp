// The mall side of bench_startup: the mall program's own start, the launcher as the mall
// program runs it, marking the first paint of its launch window ("window"), then loading the
// bench's module (appmodule.cpp), which starts the mall up to the first paint of the home tab.
// Like the mall program, it links Qt Widgets and the launcher only.
#include "FirstFrame.h"

#include "Launch/Launcher.h"

#include <QWidget>

int main(int argc, char **argv)
{
    startupMark("main");
    FirstFrame windowFrame("window", false);
    return Launcher::run(argc, argv, "bench_startup_appmodule", [&](QWidget *window) {
        startupMark("qt");
        window->installEventFilter(&windowFrame);
    });
}
