#pragma once

#include <QObject>
#include <QPointer>

namespace Kit {
class MainWindow;
}

// The application's life-cycle state, driven by the window: its activation, minimising and
// restoring, the device menu's home action, and the end of the process. Each change is told
// once, in the phone's order (resign active before background, foreground before active).
class AppLifeCycle : public QObject
{
    Q_OBJECT

public:
    enum State { NotRunning, Inactive, Active, Background };
    Q_ENUM(State)

    explicit AppLifeCycle(QObject *parent = nullptr);
    ~AppLifeCycle() override;

    State state() const { return m_state; }
    bool isActive() const { return m_state == Active; }

    // Follows this window's state and its Device menu from now on.
    void attach(Kit::MainWindow *window);

    // The inputs, as the window reports them (tests call them directly).
    void launched(); // not running → inactive
    void activate(); // to active (from inactive or, through the foreground, from the background)
    void deactivate(); // active → inactive
    void enterBackground(); // to the background
    void enterForeground(); // background → inactive
    void terminate();

Q_SIGNALS:
    void willResignActive();
    void didEnterBackground();
    void willEnterForeground();
    void didBecomeActive();
    void willTerminate();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    State m_state = NotRunning;
    QPointer<Kit::MainWindow> m_window;
};
