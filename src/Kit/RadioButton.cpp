/*
 * Unchecks the other selected buttons of a group by scanning a process-wide list that each
 * instance joins on construction and leaves on destruction. The scan compares group name and
 * top-level window, so equal names in different windows don't affect each other. A tap goes
 * through setChecked, which emits checkedChanged, before the delegate and then the ValueChanged
 * actions hear of it.
 */
#include "Kit/RadioButton.h"

#include <QPainter>

namespace Kit {

namespace {
// All radio buttons alive, for the group rule.
QList<RadioButton *> &allButtons()
{
    static QList<RadioButton *> list;
    return list;
}

// The pixmap has 32 by 32 pixels at ratio 2, so painting uses coordinates from 0 to 16. The dot
// starts at 4.5 and is 7 wide, ending at 11.5, which centres it on 8.
QPixmap mark(bool checked)
{
    const int s = 16;
    QPixmap pm(s * 2, s * 2);
    pm.setDevicePixelRatio(2);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor tint(255, 61, 0);
    p.setPen(QPen(checked ? tint : QColor(180, 180, 180), 1.2));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(1, 1, s - 2, s - 2));
    if (checked) {
        p.setPen(Qt::NoPen);
        p.setBrush(tint);
        p.drawEllipse(QRectF(4.5, 4.5, s - 9, s - 9));
    }
    return pm;
}
} // namespace

RadioButton::RadioButton(const QString &groupId, const QRectF &frame, QWidget *parent)
    : Button(frame, parent)
    , m_groupId(groupId)
{
    allButtons().append(this);
    setImage(mark(false), ControlState::Normal);
    setImage(mark(true), ControlState::Selected);
    setImage(mark(true), ControlState::Selected | ControlState::Highlighted);
    setTitleColor(Qt::black, ControlState::Normal);
    setContentAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTitleEdgeInsets(EdgeInsets { 0, 6, 0, 0 });
    addTarget(this, [this] { tapped(); });
}

RadioButton::~RadioButton()
{
    allButtons().removeOne(this);
}

RadioButtonDelegate *RadioButton::delegate() const
{
    return m_delegate.get();
}

void RadioButton::setDelegate(RadioButtonDelegate *delegate)
{
    m_delegate = delegate;
}

void RadioButton::setChecked(bool checked)
{
    if (checked == isSelected())
        return;
    setSelected(checked);
    if (checked)
        uncheckOthers();
    Q_EMIT checkedChanged(checked);
}

void RadioButton::uncheckOthers()
{
    QWidget *top = window();
    // Walks a copy, because a checkedChanged slot that creates a radio button appends to the
    // shared list.
    const QList<RadioButton *> buttons = allButtons();
    for (RadioButton *other : buttons) {
        if (other != this && other->m_groupId == m_groupId && other->window() == top
            && other->isSelected()) {
            other->setSelected(false);
            Q_EMIT other->checkedChanged(false);
        }
    }
}

void RadioButton::tapped()
{
    // Tapping the checked button does nothing, so a tap can't leave the group without a choice.
    if (isSelected())
        return;
    // Slots and the delegate may delete this button; the guarded pointer then turns null and the
    // remaining steps are dropped.
    QPointer<RadioButton> self(this);
    setChecked(true);
    if (!self)
        return;
    if (RadioButtonDelegate *d = delegate())
        d->didSelectedRadioButton(this, m_groupId);
    if (self)
        sendActionsForControlEvent(ControlEvent::ValueChanged);
}

RadioButton *RadioButton::checkedButtonForGroup(const QString &groupId, QWidget *near)
{
    // Without a widget to compare with, all windows count and the earliest created match wins.
    QWidget *top = near ? near->window() : nullptr;
    for (RadioButton *b : allButtons()) {
        if (b->m_groupId == groupId && b->isSelected() && (!top || b->window() == top))
            return b;
    }
    return nullptr;
}

} // namespace Kit
