/*
 * Implements the common half of a seller's account page: builders for the top bar, header and
 * table, the two requests, and the table's callbacks. A derived class calls the builders from its
 * constructor and supplies the figures and entries through the pure virtual functions. A pull or
 * load-more goes through refreshViewBeginRefreshing to GetDataFromNet, whose reply is handed to
 * statementPageArrived; the reloaded table then reads monthTitles, entriesInMonth and fillRow. The
 * header has to be built before an overview reply arrives, and the table before a refresh from the
 * top, because both are used there without a null test.
 */
#include "Wallet/AccountStatementView.h"

#include "Common/Community/ShareMethod.h"
#include "Common/MJDIYAutoFooter.h"
#include "Common/MJDIYHeader.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Network/X_Net.h"
#include "Wallet/RevenueTableviewCellTableViewCell.h"
#include "Wallet/WalletViews.h"

namespace {

const QString statementCellId = QStringLiteral("cell");

} // namespace

// Builds nothing itself: the statement functions are pure virtual here, and a virtual call from
// this constructor would not reach the derived class.
AccountStatementView::AccountStatementView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
}

void AccountStatementView::buildTopBar(const QString &title)
{
    backButton = new Kit::Button(QRectF(0, 0, 44, 40));
    backButton->setImage(QStringLiteral("back"));
    // back() is virtual, so an account that overrides it also changes what this button does.
    backButton->addTarget(this, [this] { back(); });
    topImageView->addSubview(backButton);
    setTitleName(title);
}

void AccountStatementView::colourTopBar()
{
    setAccentTopBar(WalletViews::accent());
}

void AccountStatementView::buildHeader(const HeaderLook &look)
{
    const double w = Kit::Screen::width();
    // The height is 0 for now, since it depends on the look's sizes; the last line of this method
    // sets it.
    HeaderView = new Kit::View(QRectF(0, 55, w, 0));
    HeaderView->setBackgroundColor(WalletViews::accent());
    addSubview(HeaderView);
    WalletViews::label(HeaderView, QRectF(20, 10, w, 20), look.caption, 12, Qt::white);
    can_total_Lab = WalletViews::label(HeaderView, QRectF(20, 30, look.totalWidth, look.totalHeight), QString(), 40,
                                       Qt::white);
    auto *line = new Kit::View(QRectF(10, can_total_Lab->frame().bottom() + 5, w - 20, 1));
    line->setBackgroundColor(Qt::white);
    HeaderView->addSubview(line);
    frozen_Lab = WalletViews::label(HeaderView, QRectF(20, line->frame().bottom(), look.frozenWidth, look.frozenHeight),
                                    QString(), 12, Qt::white);
    frozen_Lab->setNumberOfLines(0);
    auto *band = new Kit::View(QRectF(0, frozen_Lab->frame().bottom() + 10, w, 40));
    band->setBackgroundColor(Kit::RGBColor(170, 170, 170));
    HeaderView->addSubview(band);
    // Two lines of 12 points need 36: a little taller than the phone's 30, so that neither is cut.
    shop_clearing_Lab = WalletViews::label(band, QRectF(20, 2, w / 2 - 20, 36), QString(), 12, Qt::white);
    shop_clearing_Lab->setNumberOfLines(0);
    mention_Lab = WalletViews::label(band, QRectF(look.mentionX, 2, w / 2 - 20, 36), QString(), 12, Qt::white);
    mention_Lab->setNumberOfLines(0);
    HeaderView->setFrame(QRectF(0, 55, w, band->frame().bottom()));
}

Kit::TableView *AccountStatementView::buildTable(double top)
{
    const double w = Kit::Screen::width();
    statementTable = new Kit::TableView(QRectF(0, top, w, Kit::Screen::height() - top), Kit::TableViewStyle::Grouped, this);
    // Must be registered before a row is dequeued; cellForRowAtIndexPath casts to this class on
    // the strength of it.
    statementTable->registerClass<RevenueTableviewCellTableViewCell>(statementCellId);
    statementTable->setDataSource(this);
    statementTable->setDelegate(this);
    statementTable->setRefreshHeader(
        MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([this] { refreshViewBeginRefreshing(true); }));
    statementTable->setRefreshFooter(
        MJDIYAutoFooter::footerWithRefreshingBlock<MJDIYAutoFooter>([this] { refreshViewBeginRefreshing(false); }));
    statementTable->show();
    return statementTable;
}

// Differs from GetDataFromNet by the case of one letter: this one asks for the header's figures,
// that one for a page of the statement. The derived class turns "Data" into texts, and the four
// labels must exist by then.
void AccountStatementView::GetdataFromNet()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &reply, bool, bool) {
        // "Code" is not read: a reply with a "Data" fills the header, anything else leaves it.
        if (ShareMethod::isEmpty(reply) || ShareMethod::isEmpty(reply.toMap().value(QStringLiteral("Data"))))
            return;
        const HeaderTexts texts = headerTexts(reply.toMap().value(QStringLiteral("Data")).toMap());
        can_total_Lab->setText(texts.total);
        frozen_Lab->setText(texts.frozen);
        shop_clearing_Lab->setText(texts.settled);
        mention_Lab->setText(texts.used);
    };
    net->RequestData(70, { { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                           { QStringLiteral("sellerAction"), QStringLiteral("seller_get_overview") } });
}

void AccountStatementView::refreshViewBeginRefreshing(bool fromTop)
{
    if (fromTop) {
        // reloadStatement runs as the argument, so the new load has begun before GetDataFromNet
        // reads statementLoad(). The other way round, the request would carry the old number and
        // its own reply would be dropped.
        GetDataFromNet(reloadStatement());
        // The entries have just been emptied, so the table must count its rows again now rather
        // than wait for the reply.
        statementTable->reloadData();
    } else {
        GetDataFromNet(nextStatementPage());
    }
}

void AccountStatementView::GetDataFromNet(int page)
{
    const StatementRequest request = statementRequest();
    auto *net = new X_Net(this);
    // Remembers the load this request belongs to. If page 3 goes out under load 5 and a pull
    // starts load 6, the late reply finds 5 against 6 and is dropped; the refresh controls are
    // left to the reply of load 6.
    const quint64 load = statementLoad();
    net->completion = [this, load](const QVariant &data, bool succ, bool) {
        // A next page still out when the list was pulled from the top belongs to the old list.
        if (load != statementLoad())
            return;
        // A page without entries (the end, a failure) leaves what is shown and gives its
        // number back, so that the next load asks for it again.
        const bool grew = statementPageArrived(data, succ);
        if (!statementTable)
            return;
        statementTable->reloadData();
        // A page that brought entries just ends the loading; an empty or failed one puts the
        // footer into the no-more-data state.
        endRefreshing(!grew);
    };
    net->RequestData(request.type, { { QStringLiteral("sellerAction"), request.action },
                                     { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                                     { QStringLiteral("offset_id"), page } });
}

void AccountStatementView::back()
{
    // Dark status-bar text again: nothing to switch here.
    ShareView::back();
}

void AccountStatementView::endRefreshing(bool noMoreData)
{
    WalletViews::endStatementRefreshing(statementTable, noMoreData);
}

// One section per month title, so a section number is also the index into monthTitles() and the
// argument of entriesInMonth().
int AccountStatementView::numberOfSectionsInTableView(Kit::TableView *)
{
    return int(monthTitles().size());
}

int AccountStatementView::numberOfRowsInSection(Kit::TableView *, int section)
{
    return entriesInMonth(section);
}

QString AccountStatementView::titleForHeaderInSection(Kit::TableView *, int section)
{
    const QStringList titles = monthTitles();
    // An index outside the titles gives an empty header text instead of reading past the list.
    return section >= 0 && section < titles.size() ? titles.at(section) : QString();
}

double AccountStatementView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return 80;
}

double AccountStatementView::heightForHeaderInSection(Kit::TableView *, int)
{
    return 30;
}

double AccountStatementView::heightForFooterInSection(Kit::TableView *, int)
{
    return 5;
}

Kit::TableViewCell *AccountStatementView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    // The cast is unchecked and holds because buildTable registers just this class under the
    // identifier.
    auto *cell = static_cast<RevenueTableviewCellTableViewCell *>(
        tableView->dequeueReusableCellWithIdentifier(statementCellId, indexPath));
    // A dequeued cell may still show another entry, so fillRow has to overwrite whatever the row
    // displays.
    fillRow(cell, indexPath);
    return cell;
}
