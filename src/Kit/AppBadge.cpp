/*
 * Keeps one badge number for the application and writes it into a window title. Both static
 * setters end in apply(), which strips the old badge from the title before adding the current one,
 * so repeated calls do not pile up.
 */
#include "Kit/AppBadge.h"

#include "Kit/View.h"

#include <QPointer>
#include <QRegularExpression>
#include <QWidget>

namespace Kit {

namespace {
int g_number = 0;
QPointer<QWidget> g_window;
} // namespace

AppBadge &AppBadge::instance()
{
    static AppBadge badge;
    return badge;
}

int AppBadge::applicationIconBadgeNumber()
{
    return g_number;
}

void AppBadge::setApplicationIconBadgeNumber(int number)
{
    number = qMax(0, number);
    const bool changed = number != g_number;
    g_number = number;
    // Applied even when the number is unchanged, which puts the badge back if the title was
    // replaced meanwhile; the signal is sent for real changes only.
    instance().apply();
    if (changed)
        Q_EMIT instance().badgeNumberChanged(number);
}

void AppBadge::setWindow(QWidget *window)
{
    g_window = window;
    instance().apply();
}

QString AppBadge::baseTitle(const QString &title)
{
    // Anchored at the end: "Mall (3)" becomes "Mall", while "Mall (3) East" stays as it is.
    static const QRegularExpression badge(QStringLiteral(" \\(\\d+\\)$"));
    QString base = title;
    base.remove(badge);
    return base;
}

void AppBadge::apply()
{
    QWidget *window = g_window;
    if (!window && View::rootView())
        window = View::rootView()->window();
    if (!window)
        return;
    const QString base = baseTitle(window->windowTitle());
    window->setWindowTitle(g_number > 0 ? base + QStringLiteral(" (%1)").arg(g_number) : base);
}

} // namespace Kit
