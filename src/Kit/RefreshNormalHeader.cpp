/*
 * Draws the pull-down header's text and arrow, and shows a spinner in place of the arrow during a
 * refresh. The state drives all three: setState() lets the base class act, then updates the
 * spinner and asks for a repaint, and paintEvent() reads the state again.
 */
#include "Kit/RefreshNormalHeader.h"

#include <QPainter>
#include <QPainterPath>

namespace Kit {

RefreshNormalHeader::RefreshNormalHeader()
{
    m_look.setTitle(QStringLiteral("下拉可以刷新"), RefreshState::Idle);
    m_look.setTitle(QStringLiteral("松开立即刷新"), RefreshState::Pulling);
    m_look.setTitle(QStringLiteral("正在刷新数据中..."), RefreshState::Refreshing);
    m_look.setTitle(QStringLiteral("正在刷新数据中..."), RefreshState::WillRefresh);
}

void RefreshNormalHeader::prepare()
{
    RefreshHeader::prepare();
    m_look.makeSpinner(this);
}

void RefreshNormalHeader::setTitle(const QString &title, RefreshState state)
{
    m_look.setTitle(title, state);
    update();
}

QString RefreshNormalHeader::stateText() const { return m_look.title(state()); }

void RefreshNormalHeader::setState(RefreshState state)
{
    if (state == this->state())
        return;
    RefreshHeader::setState(state);
    // WillRefresh already spins and has the refreshing text, so the look does not change again
    // when Refreshing follows.
    m_look.setSpinning(state == RefreshState::Refreshing || state == RefreshState::WillRefresh);
    update();
}

void RefreshNormalHeader::placeSubviews()
{
    m_look.placeSpinner(QPointF(bounds().width() / 2 - 80, bounds().height() / 2));
}

void RefreshNormalHeader::paintEvent(QPaintEvent *event)
{
    RefreshHeader::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The title is drawn before the painter is moved and turned for the arrow, as it would
    // otherwise be turned too.
    m_look.drawTitle(p, QRectF(rect()), font(), state());
    if (state() == RefreshState::Idle || state() == RefreshState::Pulling) {
        // The arrow points down, and up once a release would refresh.
        const QPointF c(width() / 2.0 - 80, height() / 2.0);
        // Moving the origin to the arrow's centre first makes the half turn flip it in place.
        p.translate(c);
        if (state() == RefreshState::Pulling)
            p.rotate(180);
        p.setPen(QPen(QColor(150, 150, 150), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(0, -12), QPointF(0, 12));
        QPainterPath head;
        head.moveTo(-6, 6);
        head.lineTo(0, 12);
        head.lineTo(6, 6);
        p.drawPath(head);
    }
}

} // namespace Kit
