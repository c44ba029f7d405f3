/*
 * Ends text editing when a tap lands outside the text inputs and controls. While both switches are
 * on, the manager filters the whole application's events: it notes where a left press first
 * arrived, and on the release checks that the pointer hardly moved and that the pressed widget
 * counts as outside. It only watches, so the widgets still receive their events.
 */
#include "Kit/KeyboardManager.h"

#include "Kit/Control.h"
#include "Kit/TextField.h"
#include "Kit/TextView.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace Kit {

namespace {

// A finger that moves further than this between going down and lifting made no tap.
constexpr double kTapSlop = 10;

template<class T> T *selfOrAncestor(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *found = qobject_cast<T *>(w))
            return found;
        // The window itself is tested before stopping. Going further would climb from a dialog
        // into the window that owns it.
        if (w->isWindow())
            break;
    }
    return nullptr;
}

bool isTextEditor(QWidget *widget)
{
    return qobject_cast<QLineEdit *>(widget) || qobject_cast<QTextEdit *>(widget)
        || qobject_cast<QPlainTextEdit *>(widget) || qobject_cast<QAbstractSpinBox *>(widget);
}

} // namespace

KeyboardManager::KeyboardManager()
    : QObject(QCoreApplication::instance())
{
}

KeyboardManager &KeyboardManager::sharedManager()
{
    static QPointer<KeyboardManager> instance;
    // The manager is a child of the application and dies with it; the QPointer then turns null and
    // a later call makes a new one.
    if (!instance)
        instance = new KeyboardManager;
    return *instance;
}

void KeyboardManager::setEnable(bool enabled)
{
    m_enabled = enabled;
    updateFilter();
}

void KeyboardManager::setShouldResignOnTouchOutside(bool on)
{
    m_resignOnTouchOutside = on;
    updateFilter();
}

void KeyboardManager::updateFilter()
{
    const bool wanted = m_enabled && m_resignOnTouchOutside;
    // Acts just on a real change of state, however often the setters are called.
    if (wanted == m_filtering || !qApp)
        return;
    m_filtering = wanted;
    // Forgets a touch half seen, so that a release after switching on again is not paired with an
    // old press.
    m_pressed = false;
    m_target = nullptr;
    if (wanted)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool KeyboardManager::isOutsideTextInput(QWidget *widget)
{
    // Only the phone's screen counts: its views, not the window's menu or dialogs.
    if (!selfOrAncestor<View>(widget))
        return false;
    // One control or editor among the ancestors is enough to leave the editing alone, so a tap on
    // a label inside a button does not count as outside.
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<Control *>(w) || qobject_cast<TextView *>(w) || isTextEditor(w)
            || qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w))
            return false;
        if (w->isWindow())
            break;
    }
    return true;
}

bool KeyboardManager::resignFirstResponder(QWidget *widget)
{
    QWidget *window = widget ? widget->window() : nullptr;
    if (!window)
        return false;
    bool ended = false;
    for (TextField *field : window->findChildren<TextField *>()) {
        if (field->isEditing()) {
            field->resignFirstResponder();
            ended = true;
        }
    }
    for (TextView *view : window->findChildren<TextView *>()) {
        if (view->isEditing()) {
            view->resignFirstResponder();
            ended = true;
        }
    }
    // Read after both loops, so it sees the focus they left behind. This catches plain Qt editors
    // that belong to neither of the two classes above.
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus->window() == window && isTextEditor(focus)) {
        focus->clearFocus();
        ended = true;
    }
    return ended;
}

bool KeyboardManager::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return false;
    // An application-wide filter also sees events sent to objects that are no widgets, such as the
    // native window.
    auto *widget = qobject_cast<QWidget *>(watched);
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (!widget || mouse->button() != Qt::LeftButton)
        return false;
    if (type == QEvent::MouseButtonPress) {
        // A press not taken by its widget goes on to the parents: the first receiver is the
        // widget under the finger.
        const bool passedOn = m_pressed && m_target && widget->isAncestorOf(m_target)
            && mouse->timestamp() == m_pressTimestamp;
        // A press on a label that its parent view receives next, with the same timestamp, keeps
        // the label as target; a new timestamp starts a new touch.
        if (!passedOn) {
            m_pressed = true;
            m_target = widget;
            m_pressGlobal = mouse->globalPosition();
            m_pressTimestamp = mouse->timestamp();
        }
        return false;
    }
    if (!m_pressed)
        return false;
    // Cleared before anything else, so the same release passed on to a parent stops at the test
    // above and ends no editing twice.
    m_pressed = false;
    QWidget *target = m_target;
    m_target = nullptr;
    const QPointF moved = mouse->globalPosition() - m_pressGlobal;
    // The target is null if the widget was destroyed during the touch. Each axis is measured
    // alone: a move of (8, 8) is still a tap, (11, 0) is not.
    if (!target || qAbs(moved.x()) > kTapSlop || qAbs(moved.y()) > kTapSlop)
        return false;
    if (isOutsideTextInput(target))
        resignFirstResponder(target);
    return false;
}

} // namespace Kit
