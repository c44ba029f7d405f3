#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

namespace Kit {

// The shake motion of the phone, delivered to the first responder (the page that made itself
// first responder last) as began, ended or cancelled, with no thresholds of its own. The
// window's device action "shake" posts one whole shake; tests post the phases themselves.
class ShakeEvent : public QObject
{
    Q_OBJECT

public:
    enum class Phase { Began, Ended, Cancelled };
    Q_ENUM(Phase)

    static ShakeEvent &instance();

    // The responder receives the motions until another becomes first responder, it resigns, or
    // it is destroyed.
    static void becomeFirstResponder(QObject *responder, std::function<void(Phase)> handler);
    static void resignFirstResponder(QObject *responder);
    static QObject *firstResponder();

    // Delivers one phase to the first responder (nothing when there is none) and emits motion.
    static void post(Phase phase);
    // One whole shake: Began now, Ended after durationMs on Kit's clock.
    static void shake(int durationMs = 600);
    // Makes a window's device action "shake" (its shake() signal) shake the phone.
    static void attachTo(QObject *window);

Q_SIGNALS:
    void motion(Kit::ShakeEvent::Phase phase);

private Q_SLOTS:
    void deviceShake() { shake(); }

private:
    ShakeEvent() = default;
    QPointer<QObject> m_responder;
    std::function<void(Phase)> m_handler;
};

} // namespace Kit
