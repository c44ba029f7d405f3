/*
 * Sets up an offscreen window with fresh stores and drives it with synthetic mouse and key events.
 * RootWindow resets the stores, then builds and registers the root view; its destructor undoes
 * this. clickAt and Finger both look up the widget under a point through the top-level window, so
 * a cover receives the touch instead of what lies beneath. The data folder counter and the mouse
 * time stamp are shared by the whole process.
 */
#include "TestSupport.h"

#include "Kit/AlertView.h"
#include "Kit/Device.h"
#include "Kit/Keychain.h"
#include "Kit/Paths.h"
#include "Kit/Screen.h"
#include "Kit/Settings.h"
#include "Kit/UserDefaults.h"
#include "Kit/View.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

namespace TestSupport {

RootWindow::RootWindow()
{
    // Stores are reset before the window and root view exist, so both are created against the new
    // settings and folders.
    freshStores();
    m_window = new QWidget;
    m_window->resize(int(Kit::Screen::width()), int(Kit::Screen::height()));
    m_root = new Kit::View(Kit::Screen::bounds(), m_window);
    m_root->setBackgroundColor(Qt::white);
    Kit::View::setRootView(m_root);
    m_window->show();
    (void)QTest::qWaitForWindowExposed(m_window);
}

RootWindow::~RootWindow()
{
    // Unregistered before the window is deleted, so the global root never points at a view being
    // destroyed.
    Kit::View::setRootView(nullptr);
    delete m_window;
    // Pages removed during the test are deleted later; let that happen now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString freshDataFolder()
{
    // The base directory lasts until the process ends and is then removed with its contents.
    // Numbering starts at data-1, so a second call gets data-2 and never sees the first one's
    // files.
    static QTemporaryDir base;
    static int counter = 0;
    const QString path = base.path() + QStringLiteral("/data-%1").arg(++counter);
    QDir().mkpath(path);
    return path;
}

QString freshStores()
{
    const QString folder = freshDataFolder();
    // Needs the application object to exist. The list holds only the program path, so Qt Test's
    // own options are not passed on.
    Kit::Settings::instance().load({ QCoreApplication::applicationFilePath() });
    Kit::Paths::setBaseFolder(folder);
    Kit::UserDefaults::resetStandardUserDefaults();
    Kit::Keychain::useMemoryBackend();
    Kit::Device::setNetworkKindOverride(Kit::Device::Wifi);
    return folder;
}

void click(QWidget *widget)
{
    clickAt(widget, widget->rect().center());
}

void clickAt(QWidget *widget, const QPoint &pos)
{
    // Deliver to the widget that is really under the point, as a finger would.
    QWidget *top = widget->window();
    const QPoint inTop = widget->mapTo(top, pos);
    // childAt returns null where no child covers the point; the window itself then takes the
    // click.
    QWidget *target = top->childAt(inTop);
    if (!target)
        target = top;
    const QPoint local = target->mapFrom(top, inTop);
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, local);
}

void tapThrough(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

namespace {
// Mouse events of a finger, with exact positions and a rising time stamp.
void sendMouse(QWidget *target, QEvent::Type type, const QPoint &global, Qt::MouseButtons buttons)
{
    // Shared by all fingers, so stamps keep rising by 16 from one event to the next, even across
    // separate drags.
    static quint64 timestamp = 1000000;
    timestamp += 16;
    const QPointF local = target->mapFromGlobal(QPointF(global));
    QMouseEvent event(type, local, QPointF(global),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    event.setTimestamp(timestamp);
    QApplication::sendEvent(target, &event);
}
} // namespace

Finger::Finger(QWidget *widget, const QPoint &pos)
    : m_widget(widget)
    , m_pos(pos)
{
    QWidget *top = widget->window();
    const QPoint inTop = widget->mapTo(top, pos);
    QWidget *target = top->childAt(inTop);
    // Looked up once, at the press; later moves go to this widget even when the point leaves it.
    // It is a guarded pointer because handling an event may delete the widget.
    m_target = target ? target : top;
    m_global = widget->mapToGlobal(pos);
    sendMouse(m_target, QEvent::MouseButtonPress, m_global, Qt::LeftButton);
    m_down = true;
}

Finger::~Finger()
{
    if (m_down)
        release();
}

void Finger::moveTo(const QPoint &pos, int steps)
{
    if (!m_down || !m_target)
        return;
    // Points are taken where the first widget stood when the finger went down.
    const QPoint start = m_pos;
    const QPoint startGlobal = m_global;
    for (int i = 1; i <= steps && m_target; ++i) {
        // Multiplying before dividing makes the last step land exactly on pos. From (10,50) to
        // (10,0) in 10 steps, the first move goes to (10,45) and the tenth to (10,0).
        m_pos = start + (pos - start) * i / steps;
        m_global = startGlobal + (m_pos - start);
        sendMouse(m_target, QEvent::MouseMove, m_global, Qt::LeftButton);
    }
}

void Finger::release(int restMs)
{
    if (!m_down)
        return;
    // Cleared before the wait, so neither a second release nor the destructor lifts the finger
    // again. The wait runs the event loop, which may delete the target, hence the check after it.
    m_down = false;
    if (restMs > 0)
        QTest::qWait(restMs);
    if (m_target)
        sendMouse(m_target, QEvent::MouseButtonRelease, m_global, Qt::NoButton);
}

void drag(QWidget *widget, const QPoint &from, const QPoint &to, int steps, int restMs)
{
    Finger finger(widget, from);
    finger.moveTo(to, steps);
    finger.release(restMs);
}

void type(QWidget *widget, const QString &text)
{
    // focusWidget gives the child that last asked for focus, even when the window is not active;
    // without one, the keys go to the widget itself.
    QWidget *target = widget->focusWidget() ? widget->focusWidget() : widget;
    QTest::keyClicks(target, text);
}

bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

namespace {
QString screenshotPath(const QString &name)
{
    // An unset or empty variable falls back to test-output under the current directory. The name
    // comes without its extension, and an earlier picture of the same name is overwritten.
    QString dir = qEnvironmentVariable("MALL_TEST_OUTPUT");
    if (dir.isEmpty())
        dir = QDir::currentPath() + QStringLiteral("/test-output");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name + QStringLiteral(".png");
}
} // namespace

QString screenshot(QWidget *widget, const QString &name)
{
    const QString path = screenshotPath(name);
    widget->grab().save(path);
    return path;
}

QString screenshot(const QImage &image, const QString &name)
{
    const QString path = screenshotPath(name);
    image.save(path);
    return path;
}

Kit::AlertView *alertWithTag(int tag)
{
    for (Kit::AlertView *alert : Kit::AlertView::visibleAlerts())
        if (alert->tag() == tag)
            return alert;
    return nullptr;
}

} // namespace TestSupport
