#pragma once

#include <QByteArray>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QSizeF>
#include <QUrl>
#include <functional>
#include <utility>

class QVBoxLayout;

namespace Kit {

class View;

// The desktop window showing the phone's screen at its size in points, with the root view on
// which pages lay themselves, and the Device menu standing in for the phone's hardware and
// system: shake, home (to the background and back), a memory warning, a push payload, a URL
// opened in the application, a photo picked from a file and the four screen sizes. The actions only emit
// signals; the application decides what they do.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // When the Device menu is built: at once, or by showFirstFrame() after the first frame (the
    // menu is the window's only text, and text waits for the font configuration).
    enum class MenuTiming { AtOnce, AfterFirstFrame };

    explicit MainWindow(QWidget *parent = nullptr, MenuTiming menu = MenuTiming::AtOnce);
    ~MainWindow() override;

    // Shows the window and draws its first frame before returning, so that the screen is on
    // show before the start-up work runs, as a phone shows its launch picture first; the Device
    // menu, when it is still to come, follows on the next turn of the event loop. With the
    // launcher's window, which already shows the launch picture, the window takes its place
    // instead: it shows where that one is on the next turn of the event loop, after the caller's
    // start-up work, and closes it once its own first frame is drawn, so that no gap shows.
    void showFirstFrame(QWidget *launchWindow = nullptr);
    // Keeps the Device menu back until releaseMenu() (or a second at most), so that laying out
    // its text does not hold the start-up work that draws the first page.
    void holdMenu();
    void releaseMenu();
    // Runs `work` once the window's next frame is drawn (on the next turn when it is not shown),
    // while `context` lives: for what that frame does not need.
    void afterNextFrame(QObject *context, std::function<void()> work);

    View *rootView() const { return m_root; }
    QWidget *screenWidget() const { return m_screen; }
    bool isInBackground() const { return m_background; }

    // The device actions, as the menu runs them (tests call them directly).
    void triggerShake();
    // To the background, or back to the foreground when already there.
    void pressHome();
    // The system running short of memory.
    void simulateMemoryWarning();
    // In the foreground the payload goes to the application at once; when another window has the
    // user, the application is opened on it (to the front, then active, as from its notification);
    // on the home screen it waits there as a notification until the user opens it from there.
    void deliverPushPayload(const QByteArray &json);
    // The home screen's click on a waiting notification.
    void openFromNotification(const QByteArray &json);
    // On the home screen: shows a notification of the system with the text, whose click leaves
    // the home screen, runs `open` (while `context` lives) and makes the application active;
    // false, and nothing shown, in the foreground.
    bool showOnHomeScreen(const QString &text, QObject *context, std::function<void()> open);
    // Emits openUrlText with the text and, when Qt can parse it, openUrl; an application on the
    // home screen or behind another window comes to the front on it, as on the phone.
    void openUrlInApplication(const QString &text);
    void pickPhotoFromFile(const QString &path);
    // One of the four phone sizes; false for any other.
    bool simulateScreenSize(const QSizeF &size);

Q_SIGNALS:
    void shake();
    void home();
    void willResignActive();
    void didEnterBackground();
    void willEnterForeground();
    void didBecomeActive();
    void didReceiveMemoryWarning();
    void pushPayload(const QByteArray &json);
    void openUrl(const QUrl &url);
    // Every opened address as typed: the phone also opens texts such as "tvm://pid=12345",
    // which QUrl rejects (its host holds "="); handlers that need those listen here.
    void openUrlText(const QString &text);
    void pickPhoto(const QString &path);
    void screenSizeChanged(const QSizeF &size);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenu();
    void buildMenuWhenDue();
    void buildMenuAfterFirstFrame();
    void askForPushPayload();
    void askForUrl();
    void askForPhoto();
    void fitToScreen();
    void leaveHomeScreen();
    // Another window has the user; the window is shown.
    bool isBehind() const;
    // To the front, and the application active.
    void comeToFront();
    static QString notificationText(const QByteArray &json);

    QWidget *m_screen = nullptr;
    View *m_root = nullptr;
    QWidget *m_homeCover = nullptr;
    QVBoxLayout *m_homeNotifications = nullptr;
    bool m_background = false;
    bool m_menuBuilt = false;
    bool m_menuHeld = false;
    QList<std::pair<QPointer<QObject>, std::function<void()>>> m_afterFrame;
    QPointer<QWidget> m_launchWindow;
    bool m_showPending = false;
};

} // namespace Kit
