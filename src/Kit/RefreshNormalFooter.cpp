/*
 * Adds texts and a spinner to the load-more footer by passing its state to a RefreshStateLook. A
 * state change goes through the base class first, then starts or stops the spinner and repaints.
 * Pulling and WillRefresh have no text unless setTitle() gives them one.
 */
#include "Kit/RefreshNormalFooter.h"

#include <QPainter>

namespace Kit {

RefreshNormalFooter::RefreshNormalFooter()
{
    m_look.setTitle(QStringLiteral("点击或上拉加载更多"), RefreshState::Idle);
    m_look.setTitle(QStringLiteral("正在加载更多的数据..."), RefreshState::Refreshing);
    m_look.setTitle(QStringLiteral("已经全部加载完毕"), RefreshState::NoMoreData);
}

void RefreshNormalFooter::prepare()
{
    RefreshFooter::prepare();
    m_look.makeSpinner(this);
}

void RefreshNormalFooter::setTitle(const QString &title, RefreshState state)
{
    m_look.setTitle(title, state);
    update();
}

QString RefreshNormalFooter::stateText() const { return m_look.title(state()); }

void RefreshNormalFooter::setState(RefreshState state)
{
    if (state == this->state())
        return;
    RefreshFooter::setState(state);
    m_look.setSpinning(state == RefreshState::Refreshing);
    update();
}

void RefreshNormalFooter::placeSubviews()
{
    // The spinner's centre sits 100 points left of the middle: at x 87.5 in a footer 375 wide.
    m_look.placeSpinner(QPointF(bounds().width() / 2 - 100, bounds().height() / 2));
}

void RefreshNormalFooter::paintEvent(QPaintEvent *event)
{
    RefreshFooter::paintEvent(event);
    QPainter p(this);
    m_look.drawTitle(p, QRectF(rect()), font(), state());
}

} // namespace Kit
