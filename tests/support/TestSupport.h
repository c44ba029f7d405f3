#pragma once

#include <QPoint>
#include <QString>
#include <QtTest>
#include <functional>

class QWidget;
namespace Kit {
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
// Types text into the focused child of a widget (or the widget itself) as key events.
void type(QWidget *widget, const QString &text);
// Runs the event loop until the condition holds or the time is up; returns the condition.
bool waitFor(const std::function<bool()> &condition, int timeoutMs = 5000);
// Writes a PNG of the widget under the build folder's test-output and returns its path.
QString screenshot(QWidget *widget, const QString &name);

} // namespace TestSupport
