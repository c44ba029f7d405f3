#include "Kit/View.h"
#include "Kit/Screen.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Mall"));
    window.resize(int(Kit::Screen::width()), int(Kit::Screen::height()));
    auto *root = new Kit::View(Kit::Screen::bounds(), &window);
    root->setBackgroundColor(Qt::white);
    Kit::View::setRootView(root);
    window.show();
    return app.exec();
}
