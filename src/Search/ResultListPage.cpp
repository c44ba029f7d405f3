#include "Search/ResultListPage.h"

#include "App/CodeAwareNet.h"
#include "Common/MJDIYAutoFooter.h"
#include "Common/MJDIYHeader.h"
#include "Common/ShareView.h"
#include "Kit/ImageView.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Kit/TableView.h"
#include "Kit/Toast.h"

namespace ResultListPage {

Kit::TableView *addGoodsTable(ShareView *page, Kit::TableViewDataSource *dataSource,
                              Kit::TableViewDelegate *delegate, std::function<void(bool isPullDown)> refresh)
{
    const QRectF screen = Kit::Screen::bounds();
    const double top = page->topImageView->frame().bottom();
    auto *table = new Kit::TableView(QRectF(0, top, screen.width(), screen.height() - top),
                                     Kit::TableViewStyle::Plain, page);
    table->setTableFooterView(new Kit::View(QRectF()));
    table->setDataSource(dataSource);
    table->setDelegate(delegate);
    table->setRefreshHeader(MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([refresh] { refresh(true); }));
    table->setRefreshFooter(MJDIYAutoFooter::footerWithRefreshingBlock<MJDIYAutoFooter>([refresh] { refresh(false); }));
    return table;
}

void endLoading(Kit::TableView *table, bool noMoreData)
{
    if (auto *header = table->refreshHeader())
        header->endRefreshing();
    if (auto *footer = table->refreshFooter()) {
        if (noMoreData)
            footer->endRefreshingWithNoMoreData();
        else
            footer->endRefreshing();
    }
}

void liftNoMoreData(Kit::TableView *table)
{
    if (auto *footer = table->refreshFooter())
        footer->resetNoMoreData();
}

void loadGoodsPage(QObject *context, QVariantMap params, const ResultListRules::Ticket &ticket,
                   ResultListRules::PagedLoad *load, PMInfoList *goods, Kit::TableView *table)
{
    params.insert(QStringLiteral("offset"), ticket.page);
    auto *net = new CodeAwareNet(context);
    net->completion = [net, ticket, load, goods, table](const QVariant &reply, bool, bool networkError) {
        if (!load->current(ticket))
            return; // a load from before the latest pull-down or sort change
        const ListLoadRules::Verdict verdict = net->loadVerdict(networkError);
        PMInfoList page;
        if (reply.metaType() == QMetaType::fromType<PMInfoList>())
            page = reply.value<PMInfoList>();
        if (!verdict.answered) {
            if (verdict.notice)
                Kit::Toast::show(*verdict.notice);
            load->failed(ticket);
            endLoading(table, false);
        } else if (page.isEmpty()) {
            load->exhausted(ticket);
            endLoading(table, true);
        } else {
            load->arrived(ticket);
            goods->append(page);
            endLoading(table, false);
        }
        table->reloadData();
    };
    net->RequestData(44, params);
}

void withGoodsPageAddress(QObject *context, std::function<void(const QString &)> done)
{
    auto *net = new X_Net(context);
    net->completion = [done](const QVariant &value, bool, bool) {
        if (value.typeId() == QMetaType::QString && !value.toString().isEmpty())
            done(value.toString());
    };
    net->RequestData(48, { { QStringLiteral("key"), QStringLiteral("produbasecturl") } });
}

} // namespace ResultListPage
