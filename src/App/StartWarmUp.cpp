#include "App/StartWarmUp.h"

#include "App/TabBarLayout.h"
#include "DataBase/MallDatabase.h"
#include "DataBase/MallResultSet.h"
#include "Home/FirstPagerVC.h"
#include "Kit/Bundle.h"
#include "Kit/Font.h"
#include "Kit/Image.h"

#include <QFontMetricsF>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace {

// One piece per turn of the event loop, while the context lives.
void runFrom(QPointer<QObject> context, QList<std::function<void()>> pieces)
{
    if (!context || pieces.isEmpty())
        return;
    QTimer::singleShot(0, context, [context, pieces]() mutable {
        pieces.takeFirst()();
        runFrom(context, std::move(pieces));
    });
}

} // namespace

void StartWarmUp::start(QObject *context)
{
    static bool started = false;
    if (started)
        return;
    started = true;
    // Each font twice: for the empty line of an editor, then for the script of its text.
    const QString titles = TabBarLayout::homeBtnNameArray().join(QString());
    const QString search = Kit::Bundle::appSetValue(QStringLiteral("SearchTitle"));
    runFrom(context, {
        [] { MallDatabase(); },
        // Reads the file's tables, as the first statement on a connection does.
        [] { MallDatabase().readData(QStringLiteral("SELECT name FROM sqlite_master LIMIT 1")); },
        [] { QFontMetricsF(TabBarLayout::titleFont()).height(); },
        [titles] { QFontMetricsF(TabBarLayout::titleFont()).horizontalAdvance(titles); },
        [] { QFontMetricsF(Kit::systemFont(17)).height(); },
        [search] { QFontMetricsF(Kit::systemFont(17)).horizontalAdvance(search); },
        [] { Kit::Image::preload(FirstPagerVC::topBarPictures()); },
    });
}
