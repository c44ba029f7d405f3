#pragma once

#include <functional>

class QWidget;

// The start of the mall program, as a phone shows the launch image before the application's
// own code runs: made of Qt Widgets only, it makes the application object, shows the launch
// picture in a window the size of the phone's screen and lets it paint, and only then loads the
// module that holds the mall (and every library it links) and hands over to it. Starts that
// may end at once (help, a bad value, a hand-off to a running start) show no window: the module
// says and does all, as it would alone.
class Launcher
{
public:
    Launcher() = delete;

    // What every module exports under the name EntryPoint: it gets the command line and the
    // launch window (null when none shows; the module closes it once its own window is on
    // screen) and returns the exit code, running the event loop.
    using Entry = int (*)(int argc, char **argv, QWidget *launchWindow);
    static constexpr const char *EntryPoint = "mallMain";

    // Runs the start with the module `module` ("mallapp": libmallapp.so beside the program or in
    // the lib folder beside its own). `beforeShow`, when set, is given the launch window just
    // before it shows.
    static int run(int argc, char **argv, const char *module,
                   const std::function<void(QWidget *)> &beforeShow = {});
};
