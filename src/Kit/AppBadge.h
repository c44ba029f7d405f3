#pragma once

#include <QObject>

class QWidget;

namespace Kit {

// The number on the application's icon. The desktop has no icon badge, so the number is shown
// in the title of the window that holds the phone screen ("Mall (3)"); 0 shows nothing.
class AppBadge : public QObject
{
    Q_OBJECT

public:
    static AppBadge &instance();

    static int applicationIconBadgeNumber();
    // Negative numbers count as 0.
    static void setApplicationIconBadgeNumber(int number);

    // The window whose title shows the number; by default the window of the root view.
    static void setWindow(QWidget *window);
    // The window's title without the badge.
    static QString baseTitle(const QString &title);

Q_SIGNALS:
    void badgeNumberChanged(int number);

private:
    AppBadge() = default;
    void apply();
};

} // namespace Kit
