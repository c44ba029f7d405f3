#include "Activities/PlayEarn/HBdetailView.h"

#include "Activities/PlayEarn/HBDetailRules.h"
#include "Common/MJDIYAutoFooter.h"
#include "Common/MJDIYHeader.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/NotificationCenter.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Network/X_Net.h"

HBdetailView::HBdetailView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
    , SaveArr(HBDetailRules::statement())
{
    setTitleName(QStringLiteral("红包明细"));
    auto *backBtn = new Kit::Button(QRectF(5, 5, 30, 30), topImageView);
    backBtn->setImage(QStringLiteral("ic_menu_back"));
    backBtn->addTarget(this, [this] { HBback(); });
    GetDataFromNetWithCid(0);
    initTableView();
}

void HBdetailView::initTableView()
{
    const double W = Kit::Screen::width();
    DetailTableView = new Kit::TableView(QRectF(0, 70, W, Kit::Screen::height() - 70), Kit::TableViewStyle::Grouped, this);
    m_lines.serve(DetailTableView);
    DetailTableView->setRefreshHeader(
        MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([this] { refreshViewBeginRefreshing(true); }));
    DetailTableView->setRefreshFooter(
        MJDIYAutoFooter::footerWithRefreshingBlock<MJDIYAutoFooter>([this] { refreshViewBeginRefreshing(false); }));
    DetailTableView->show();
}

void HBdetailView::refreshViewBeginRefreshing(bool fromTop)
{
    if (fromTop) {
        ++m_epoch;
        m_replaceNext = true;
        DetailTableView->refreshFooter()->resetNoMoreData();
        GetDataFromNetWithCid(0);
        return;
    }
    // Nothing held (or a refresh still on its way): nothing to page from.
    const std::optional<int> next = m_replaceNext ? std::nullopt : HBDetailRules::nextId(SaveArr.entries());
    if (!next) {
        DetailTableView->refreshFooter()->endRefreshingWithNoMoreData();
        return;
    }
    GetDataFromNetWithCid(*next);
}

void HBdetailView::GetDataFromNetWithCid(int cid)
{
    const int epoch = m_epoch;
    auto *net = new X_Net(this);
    net->completion = [this, epoch](const QVariant &data, bool succ, bool) {
        // A reply to a load sent before the latest pull-down would add old lines twice.
        if (epoch != m_epoch || !DetailTableView)
            return;
        const RedDetailInfoList lines = succ ? data.value<RedDetailInfoList>() : RedDetailInfoList();
        if (!lines.isEmpty()) {
            DetailTableView->refreshFooter()->endRefreshing();
            if (m_replaceNext)
                SaveArr.replace(lines);
            else
                SaveArr.pageArrived(lines);
            m_replaceNext = false;
        } else {
            DetailTableView->refreshFooter()->endRefreshingWithNoMoreData();
        }
        DetailTableView->reloadData();
        DetailTableView->refreshHeader()->endRefreshing();
    };
    net->RequestData(113, { { QStringLiteral("ActivityAction"), QStringLiteral("get_red_water") },
                            { QStringLiteral("user_id"), Singleton::shareInstance()->sellerIdText() },
                            { QStringLiteral("user_type"), 0 },
                            { QStringLiteral("id"), cid } });
}

void HBdetailView::back()
{
    ShareView::back();
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("RefreshHBMainView"));
}
