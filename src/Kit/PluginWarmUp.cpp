#include "Kit/PluginWarmUp.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QSqlDatabase>
#include <QtConcurrent>
#include <mutex>

namespace Kit {

namespace {

void loadPlugins()
{
    // A connection made and dropped at once: the driver plugin stays loaded for the others.
    const QString name = QStringLiteral("kit-plugin-warm-up");
    {
        const QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        Q_UNUSED(db)
    }
    QSqlDatabase::removeDatabase(name);
    // The pictures of the tab bar and the pages are SVG files.
    QBuffer svg;
    svg.setData("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1\" height=\"1\"/>");
    QImageReader reader(&svg, "svg");
    reader.read();
}

} // namespace

void PluginWarmUp::startEarly()
{
    static std::once_flag started;
    std::call_once(started, [] {
        // Qt finds plugins through the application object; the pool's threads are waited for
        // when it goes.
        if (QCoreApplication::instance())
            (void)QtConcurrent::run(loadPlugins);
    });
}

} // namespace Kit
