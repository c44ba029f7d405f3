#include "Kit/RefreshNormalHeader.h"

#include "Kit/ActivityIndicator.h"

#include <QPainter>
#include <QPainterPath>

namespace Kit {

RefreshNormalHeader::RefreshNormalHeader()
{
    m_titles.insert(int(RefreshState::Idle), QStringLiteral("下拉可以刷新"));
    m_titles.insert(int(RefreshState::Pulling), QStringLiteral("松开立即刷新"));
    m_titles.insert(int(RefreshState::Refreshing), QStringLiteral("正在刷新数据中..."));
    m_titles.insert(int(RefreshState::WillRefresh), QStringLiteral("正在刷新数据中..."));
}

void RefreshNormalHeader::prepare()
{
    RefreshHeader::prepare();
    m_spinner = new ActivityIndicator(ActivityIndicatorStyle::Gray, this);
}

void RefreshNormalHeader::setTitle(const QString &title, RefreshState state)
{
    m_titles.insert(int(state), title);
    update();
}

QString RefreshNormalHeader::stateText() const { return m_titles.value(int(state())); }

void RefreshNormalHeader::setState(RefreshState state)
{
    if (state == this->state())
        return;
    RefreshHeader::setState(state);
    if (!m_spinner)
        return;
    if (state == RefreshState::Refreshing || state == RefreshState::WillRefresh)
        m_spinner->startAnimating();
    else
        m_spinner->stopAnimating();
    update();
}

void RefreshNormalHeader::placeSubviews()
{
    if (m_spinner) {
        const QRectF b = bounds();
        m_spinner->setCenter(QPointF(b.width() / 2 - 80, b.height() / 2));
    }
}

void RefreshNormalHeader::paintEvent(QPaintEvent *event)
{
    RefreshHeader::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = font();
    f.setPixelSize(14);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(90, 90, 90));
    p.drawText(QRectF(rect()), Qt::AlignCenter, stateText());
    if (state() == RefreshState::Idle || state() == RefreshState::Pulling) {
        // The arrow points down, and up once a release would refresh.
        const QPointF c(width() / 2.0 - 80, height() / 2.0);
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
