#pragma once

#include <QList>
#include <QSizeF>
#include <QString>

// What the command line and the environment say about a start before the mall's libraries are
// loaded: whether it only asks for help, the window's scale, and whether the launch window may
// show at once. A start that may end at once (help, a bad value, a URL or push for a running
// start) shows none, so that nothing flashes on screen before its message or hand-off.
class LaunchArguments
{
public:
    // Reads `argv` and the process's environment.
    LaunchArguments(int argc, char **argv);

    // "--help" or "-h" anywhere.
    bool asksForHelp() const { return m_help; }
    // False for a "--scale" that is no number from 0.5 to 4.
    bool scaleIsValid() const { return m_scaleValid; }
    // The "--scale" given, or 0 without one.
    double scale() const { return m_scale; }
    // The application object may be made (it needs the scale first).
    bool startsApplication() const { return !m_help && m_scaleValid; }
    // The launch window may show: a start that runs unless the mall refuses it later.
    bool showsLaunchWindow() const;
    // The screen's size in points, from "--screen" or "--screen-size" (or MALL_SCREEN,
    // MALL_SCREEN_SIZE); 375x667 when none is given; invalid for a size no phone has.
    QSizeF screenSize() const { return m_screen; }

    // The four phone screens, in points.
    static QList<QSizeF> phoneScreenSizes();
    // "375x667" and the like; invalid for a text of no phone's size.
    static QSizeF phoneScreenSize(const QString &text);

private:
    bool m_help = false;
    bool m_scaleValid = true;
    double m_scale = 0;
    bool m_handsOff = false;
    bool m_localNotificationValid = true;
    QSizeF m_screen;
};
