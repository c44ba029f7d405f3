#include "Account/MineView.h"

#include "App/PlaceholderBody.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"

MineView::MineView(const QRectF &frame)
    : ShareView(frame)
{
    setIsSP(true);
    setTitleName(QStringLiteral("我的"));
    m_data = PlaceholderBody::fill(this, QStringLiteral("MineView"), QString());
    Kit::NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("RefreshMineView"),
                                                         [this](const Kit::Notification &) {
                                                             ++m_refreshes;
                                                             refreshPlaceholder();
                                                         });
    refreshPlaceholder();
}

void MineView::NoviceTaskViewShow()
{
    m_noviceShown = true;
    refreshPlaceholder();
}

void MineView::refreshPlaceholder()
{
    m_data->setText(QStringLiteral("isNOviceTaskView: %1%2\nRefreshMineView: %3")
                        .arg(isNOviceTaskView)
                        .arg(m_noviceShown ? QStringLiteral(" (shown)") : QString())
                        .arg(m_refreshes));
}
