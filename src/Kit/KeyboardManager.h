#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>

class QWidget;

namespace Kit {

// The application's keyboard handling, one setting for every page. While it is enabled and
// shouldResignOnTouchOutside is on, a tap anywhere on the screen outside a text input ends the
// editing of the text input being edited. A tap on a control (a button, a switch, another text
// field) leaves the editing to the control and its page, as on the phone; a drag (scrolling)
// is no tap. The toolbar settings are kept for the keyboard's toolbar; this desktop has no
// on-screen keyboard to show one.
class KeyboardManager : public QObject
{
    Q_OBJECT

public:
    static KeyboardManager &sharedManager();

    bool isEnabled() const { return m_enabled; }
    void setEnable(bool enabled);
    bool shouldResignOnTouchOutside() const { return m_resignOnTouchOutside; }
    void setShouldResignOnTouchOutside(bool on);
    bool shouldToolbarUsesTextFieldTintColor() const { return m_toolbarTint; }
    void setShouldToolbarUsesTextFieldTintColor(bool on) { m_toolbarTint = on; }
    bool isEnableAutoToolbar() const { return m_autoToolbar; }
    void setEnableAutoToolbar(bool on) { m_autoToolbar = on; }

    // Ends the editing of every text input being edited in the window of `widget`; answers
    // whether one was.
    static bool resignFirstResponder(QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KeyboardManager();
    void updateFilter();
    // Whether a tap on this widget counts as a tap outside every text input.
    static bool isOutsideTextInput(QWidget *widget);

    bool m_enabled = false;
    bool m_resignOnTouchOutside = false;
    bool m_toolbarTint = false;
    bool m_autoToolbar = false;
    bool m_filtering = false;

    // The touch going on: the widget it went down on and where.
    QPointer<QWidget> m_target;
    QPointF m_pressGlobal;
    quint64 m_pressTimestamp = 0;
    bool m_pressed = false;
};

} // namespace Kit
