#pragma once

#include "Kit/TextInput.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QList>
#include <QMouseEvent>
#include <QPointer>
#include <algorithm>
#include <utility>

namespace Kit {

// What the Qt editors inside the text field and the text view share: an input method's
// committed text goes through the owner's edit hook like typed text, focus asks the owner
// first, and the middle button pastes nothing past the hook. `Base` is the Qt editor,
// `Owner` the Kit input (offerEdit, setMarkedText, editorFocusIn, editorFocusOut).
template<class Base, class Owner>
class HookedEditor : public Base
{
public:
    explicit HookedEditor(Owner *owner)
        : Base(owner)
        , m_owner(owner)
    {
    }

protected:
    // The selection (or the cursor, as an empty one) and the length of the text.
    virtual std::pair<int, int> selectionRange() const = 0;
    virtual int textLength() const = 0;
    // Whether edits go through the hook now (a read-only view leaves them to Qt).
    virtual bool hooksEdits() const { return true; }

    void inputMethodEvent(QInputMethodEvent *event) override
    {
        const bool commits = !event->commitString().isEmpty() || event->replacementLength() > 0;
        m_owner->setMarkedText(event->preeditString());
        if (!commits || !hooksEdits()) {
            Base::inputMethodEvent(event);
            return;
        }
        // The composition ends: its text goes through the hook like typed text.
        auto [a, b] = selectionRange();
        const int n = textLength();
        if (a == b && (event->replacementStart() != 0 || event->replacementLength() > 0)) {
            a = std::clamp(a + event->replacementStart(), 0, n);
            b = std::clamp(a + event->replacementLength(), a, n);
        }
        const TextEdit edit { a, b - a, event->commitString() };
        const QString preedit = event->preeditString();
        const QList<QInputMethodEvent::Attribute> attributes = event->attributes();
        QInputMethodEvent clear;
        Base::inputMethodEvent(&clear);
        QPointer<Base> self(this);
        m_owner->offerEdit(edit);
        if (self && !preedit.isEmpty()) {
            QInputMethodEvent next(preedit, attributes);
            Base::inputMethodEvent(&next);
        }
    }

    void focusInEvent(QFocusEvent *event) override
    {
        if (!m_owner->editorFocusIn()) {
            this->clearFocus();
            return;
        }
        Base::focusInEvent(event);
    }

    void focusOutEvent(QFocusEvent *event) override
    {
        Base::focusOutEvent(event);
        // Another window taking the keyboard for a while does not end editing.
        if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
            m_owner->editorFocusOut();
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::MiddleButton) {
            event->accept(); // no paste of the selection buffer past the hook
            return;
        }
        Base::mouseReleaseEvent(event);
    }

    Owner *m_owner;
};

} // namespace Kit
