#pragma once

#include "Kit/View.h"

#include <QPointer>
#include <functional>

namespace Kit {

// Control states as on the phone; a state may combine Highlighted and Selected, and Disabled.
enum class ControlState : int { Normal = 0, Highlighted = 1, Disabled = 2, Selected = 4 };
inline ControlState operator|(ControlState a, ControlState b)
{
    return ControlState(int(a) | int(b));
}
inline bool operator&(ControlState a, ControlState b) { return (int(a) & int(b)) != 0; }

enum class ControlEvent {
    TouchDown,
    TouchUpInside,
    TouchUpOutside,
    ValueChanged,
    EditingDidBegin,
    EditingChanged,
    EditingDidEnd,
    EditingDidEndOnExit,
};

// The base of controls: enabled, selected and highlighted states and target-action. A touch
// counts as "inside" within 70 points around the control, as on the phone.
class Control : public View
{
    Q_OBJECT

public:
    explicit Control(const QRectF &frame = QRectF(), QWidget *parent = nullptr);

    // A disabled control takes no action; its touches go to the view under it.
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    ControlState state() const;

    // Runs `action` on the event while `context` lives (the context is usually the page).
    void addTarget(QObject *context, std::function<void()> action,
                   ControlEvent event = ControlEvent::TouchUpInside);
    // Drops the actions bound to `context` (all contexts when null) for the event.
    void removeTarget(QObject *context, ControlEvent event = ControlEvent::TouchUpInside);
    // Runs the actions of an event, as a touch would.
    void sendActionsForControlEvent(ControlEvent event);

    // A long press: the finger held on the control for `minimumMs` (on Kit::Clock) runs
    // `action` once while `context` lives; that touch then ends without TouchUpInside.
    void addLongPressTarget(QObject *context, std::function<void()> action, int minimumMs = 500);

Q_SIGNALS:
    void touchUpInside();

protected:
    // The state changed: redraw or lay out anew.
    virtual void stateChanged() { update(); }
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct Target
    {
        QPointer<QObject> context;
        std::function<void()> action;
        ControlEvent event;
    };
    bool isNear(const QPointF &pos) const;

    void longPressFired(quint64 press);

    QList<Target> m_targets;
    QList<Target> m_longPressTargets;
    int m_longPressMs = 500;
    quint64 m_press = 0; // counts presses, so that a timer of an earlier press does nothing
    bool m_longPressed = false;
    bool m_enabled = true;
    bool m_selected = false;
    bool m_highlighted = false;
    bool m_tracking = false;
};

} // namespace Kit
