#include "Kit/RefreshNormalFooter.h"

#include "Kit/ActivityIndicator.h"

#include <QPainter>

namespace Kit {

RefreshNormalFooter::RefreshNormalFooter()
{
    m_titles.insert(int(RefreshState::Idle), QStringLiteral("点击或上拉加载更多"));
    m_titles.insert(int(RefreshState::Refreshing), QStringLiteral("正在加载更多的数据..."));
    m_titles.insert(int(RefreshState::NoMoreData), QStringLiteral("已经全部加载完毕"));
}

void RefreshNormalFooter::prepare()
{
    RefreshFooter::prepare();
    m_spinner = new ActivityIndicator(ActivityIndicatorStyle::Gray, this);
}

void RefreshNormalFooter::setTitle(const QString &title, RefreshState state)
{
    m_titles.insert(int(state), title);
    update();
}

QString RefreshNormalFooter::stateText() const { return m_titles.value(int(state())); }

void RefreshNormalFooter::setState(RefreshState state)
{
    if (state == this->state())
        return;
    RefreshFooter::setState(state);
    if (!m_spinner)
        return;
    if (state == RefreshState::Refreshing)
        m_spinner->startAnimating();
    else
        m_spinner->stopAnimating();
    update();
}

void RefreshNormalFooter::placeSubviews()
{
    if (m_spinner)
        m_spinner->setCenter(QPointF(bounds().width() / 2 - 100, bounds().height() / 2));
}

void RefreshNormalFooter::paintEvent(QPaintEvent *event)
{
    RefreshFooter::paintEvent(event);
    QPainter p(this);
    QFont f = font();
    f.setPixelSize(14);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(90, 90, 90));
    p.drawText(QRectF(rect()), Qt::AlignCenter, stateText());
}

} // namespace Kit
