// The mall program: a launcher of Qt Widgets only that shows the launch picture, then loads the
// mall from its module.
#include "Launch/Launcher.h"

int main(int argc, char *argv[])
{
    return Launcher::run(argc, argv, "mallapp");
}
