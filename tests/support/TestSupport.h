#pragma once

#include "WaitLimit.h"

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QtTest>
#include <functional>

class QWidget;
namespace Kit {
class AlertView;
class View;
}

namespace TestSupport {

// Each test gets an offscreen window showing a fresh root view at the current screen size.
// Construct one per test function (or in init()); it tears everything down again.
class RootWindow
{
public:
    RootWindow();
    ~RootWindow();
    Kit::View *root() const { return m_root; }
    QWidget *window() const { return m_window; }

private:
    QWidget *m_window = nullptr;
    Kit::View *m_root = nullptr;
};

// A fresh, empty folder for this test process's stores and documents.
QString freshDataFolder();

// Gives the test fresh stores: empty user defaults (in a new file, without launch arguments),
// new documents and caches folders, an empty in-memory keychain, the settings as loaded from
// Resources/Settings.json and the environment (earlier setValue() calls are dropped), and a
// Wi-Fi network. RootWindow's constructor calls it, so set test values (the sandbox's address,
// another network kind) after constructing the RootWindow. Returns the new data folder.
QString freshStores();

// Presses and releases the left button in the middle of a widget (or at a point in it).
void click(QWidget *widget);
void clickAt(QWidget *widget, const QPoint &pos);
// Presses and releases on the widget itself even where a cover lies over it: a second tap that
// lands in the same moment as the first, before the loading indicator covers the page.
void tapThrough(QWidget *widget);
// A finger on the screen: put down at a point of a widget, it goes to the widget really under
// that point, which keeps the touch (as Qt's mouse grab) while it moves and until it lifts.
// Points are in the first widget's coordinates at the time the finger went down.
class Finger
{
public:
    Finger(QWidget *widget, const QPoint &pos);
    ~Finger(); // lifts a finger still down
    void moveTo(const QPoint &pos, int steps = 1);
    // restMs > 0: the finger rests before lifting, so that the lift carries no flick.
    void release(int restMs = 0);

private:
    QWidget *m_widget;
    QPointer<QWidget> m_target;
    QPoint m_pos;
    QPoint m_global;
    bool m_down = false;
};
// A whole drag from one point to another in steps, resting before the lift.
void drag(QWidget *widget, const QPoint &from, const QPoint &to, int steps = 10, int restMs = 80);
// Types text into the focused child of a widget (or the widget itself) as key events.
void type(QWidget *widget, const QString &text);
// Runs the event loop until the condition holds or the time is up; returns the condition.
// The time is a limit for what never comes, not an expectation: it returns as soon as the
// condition holds, so the limit is long enough for a slow, busy machine.
bool waitFor(const std::function<bool()> &condition, int timeoutMs = waitLimitMs);
// The alert view on screen with that tag, or null.
Kit::AlertView *alertWithTag(int tag);
// Writes a PNG of the widget under the build folder's test-output and returns its path.
QString screenshot(QWidget *widget, const QString &name);
// The same for a picture the application made (a share picture, a QR card).
QString screenshot(const QImage &image, const QString &name);

} // namespace TestSupport
