/*
 * Shows a seller's money movements as a list in month sections, in one of four modes chosen by
 * superType: 0 for all details, 1 and 2 for the income and subsidy tabs, 3 for cash-outs. Modes 0
 * and 3 load page by page into a MonthStatement, and showStatement() turns it into rows and
 * monthArray; the tabs load once per tap and fill those two directly. The table callbacks read
 * only rows and monthArray, so both must be updated before reloadData().
 */
#include "Wallet/MineDetailView.h"

#include "Common/Community/ShareMethod.h"
#include "Common/MJDIYAutoFooter.h"
#include "Common/MJDIYHeader.h"
#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/RecordMapper.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Kit/TableViewCell.h"
#include "Network/X_Net.h"
#include "Orders/OrderActions.h"
#include "Wallet/DepositRecordDetailView.h"
#include "Wallet/Models/IncomeInfo.h"
#include "Wallet/Models/commissionInfo.h"
#include "Wallet/WalletViews.h"

namespace {

const QString mineDetailCellId = QStringLiteral("MineDetailCell");

// These small readers give MonthStatement the month key, the title and the paging cursor of an
// entry, so one template serves record types whose fields differ: the cursor is streamId for
// details but Id for cash-outs.
QString detailKey(const MineDetailInfo &info)
{
    return info.DateInt;
}
QString detailTitle(const MineDetailInfo &info)
{
    return info.DateStr;
}
qint64 detailCursor(const MineDetailInfo &info)
{
    return info.streamId;
}
QString cashOutKey(const DepositInfo &info)
{
    return info.DateInt;
}
QString cashOutTitle(const DepositInfo &info)
{
    return info.DateStr;
}
qint64 cashOutCursor(const DepositInfo &info)
{
    return info.Id;
}
qint64 incomeMonth(const IncomeInfo &info)
{
    return info.datetype;
}
qint64 commissionMonth(const commissionInfo &info)
{
    return info.datetype;
}

// The rows of month sections, each entry through its row rule.
template<class Record>
QList<QList<StatementRowRules::RecordRow>> rowsOf(const typename MonthStatement<Record>::Sections &sections)
{
    // Keeps the order of groups and entries unchanged. didSelectRowAtIndexPath() depends on that,
    // since it uses the index path of a row to look up the entry in the statement.
    QList<QList<StatementRowRules::RecordRow>> rows;
    for (const auto &group : sections.groups) {
        QList<StatementRowRules::RecordRow> section;
        for (const auto &entry : group)
            section.append(StatementRowRules::recordRow(*entry));
        rows.append(section);
    }
    return rows;
}

// The cash-out records of a reply's "Data": nothing when one element does not map.
DepositInfoList cashOutRecords(const QVariant &data)
{
    auto records = Kit::mapRecordList<DepositInfo>(data).value_or(DepositInfoList());
    for (const auto &record : records) {
        // Derived from createtime before the records reach cashOuts, because cashOutKey() and
        // cashOutTitle() read these two fields to group them.
        record->DateInt = ShareMethod::GetIntTimeFromStr(record->createtime);
        record->DateStr = ShareMethod::GetTimeFromStr(record->createtime);
    }
    return records;
}

// Puts the sign before and the unit after the formatted amount: if yuan() gives 12.50, the text is
// ￥12.50元.
QString totalText(const QVariant &amount)
{
    return QStringLiteral("%1元").arg(QStringLiteral("￥") + StatementRowRules::yuan(amount));
}

} // namespace

MineDetailView::MineDetailView(const QRectF &frame, const QVariantList &data)
    : ShareView(frame, data)
    , details(detailKey, detailTitle, detailCursor)
    , cashOuts(cashOutKey, cashOutTitle, cashOutCursor)
{
    // The base's back button: 30 × 30 at (5, 5), "ic_menu_back".
    setIsBackBtn(true);
    const double w = Kit::Screen::width();
    const double h = Kit::Screen::height();
    const double barBottom = topImageView->frame().bottom();
    if (superType == 1) {
        setTitleName(QStringLiteral("我的收入"));
        buildIncomeHeader();
        // Loads the income tab as if it had been tapped. buildIncomeHeader() must come first,
        // because the tap moves hView, which is created there.
        YSLabelVCellClick();
    } else if (superType == 0) {
        setTitleName(QStringLiteral("明细"));
        // Sent before MDTableView exists; the handler uses the table, so the reply has to arrive
        // after this constructor has finished.
        requestDetails(Load::First);
    } else {
        // No request goes out here: the cash-out records are fetched when loadAndRefreshData() is
        // called.
        setTitleName(QStringLiteral("提现记录"));
    }
    const bool income = superType == 1;
    // 53 clears the 50-point header and the 3-point marker beneath it.
    const double top = income ? barBottom + 53 : barBottom + 3;
    const double height = income ? h - barBottom - 50 : h - barBottom;
    MDTableView = new Kit::TableView(QRectF(0, top, w, height), Kit::TableViewStyle::Grouped, this);
    MDTableView->setShowsVerticalScrollIndicator(false);
    MDTableView->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::SingleLine);
    MDTableView->setDataSource(this);
    MDTableView->setDelegate(this);
    MDTableView->show();
}

void MineDetailView::buildIncomeHeader()
{
    const double w = Kit::Screen::width();
    const double top = topImageView->frame().bottom();
    auto *header = new Kit::View(QRectF(0, top, w, 50));
    header->setBackgroundColor(Qt::white);
    addSubview(header);
    const auto seller = Singleton::shareInstance()->sellerInfo;
    // Builds one half of the header, a caption and a tappable total, starting at x. On a width of
    // 320 the second half starts at 160, with its caption from 165 to 205 and its button from 205
    // to 315.
    const auto half = [&](double x, const QString &caption, const QVariant &amount, auto tapped) {
        WalletViews::label(header, QRectF(x + 5, 0, 40, 50), caption, 12, Qt::black);
        auto *button = new Kit::Button(QRectF(x + 45, 0, w / 2 - 50, 50));
        button->setTitle(totalText(amount));
        button->setTitleColor(Qt::red);
        button->titleLabel()->setFont(Kit::systemFont(16));
        button->titleLabel()->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        button->addTarget(this, tapped);
        header->addSubview(button);
        return button;
    };
    // Read once, now: the page never reloads them.
    incomeTotal = half(0, QStringLiteral("总营收"), seller ? seller->allIncome : QVariant(), [this] { YSLabelVCellClick(); });
    subsidyTotal = half(w / 2, QStringLiteral("总补贴"), seller ? seller->allCommission : QVariant(),
                        [this] { BTLabelVCellClick(); });
    ShareMethod::AddLineWithFrame(QRectF(w / 2, 5, 1, 40), header);
    // The marker under the selected tab, half the width of the screen. It starts on the left, and
    // the two tab handlers slide it.
    hView = new Kit::View(QRectF(0, header->frame().bottom(), w / 2, 3));
    hView->setBackgroundColor(WalletViews::accent());
    addSubview(hView);
}

void MineDetailView::ViewBack()
{
    // iSNeedChangeColor asks for light status-bar text again; there is no status bar here.
    back();
}

// ---- Page types 0 and 3 ----

void MineDetailView::loadAndRefreshData()
{
    requestCashOuts(Load::First);
}

// Entry point of both refresh controls: the header asks for the list from the top, the footer for
// the next page. Modes 1 and 2 have no branch, as requestTab() installs no refresh controls.
void MineDetailView::refreshViewBeginRefreshing(bool fromTop)
{
    const Load load = fromTop ? Load::FromTop : Load::More;
    if (superType == 0)
        requestDetails(load);
    else if (superType == 3)
        requestCashOuts(load);
}

void MineDetailView::requestCashOuts(Load load)
{
    if (load == Load::FromTop) {
        // Emptied at once, as the pull starts.
        cashOuts.reload();
        showStatement();
    }
    // Only a next page continues from the last cursor; 0 starts from the beginning.
    const qint64 cursor = load == Load::More ? cashOuts.nextCursor() : 0;
    // A next page still out when the list was loaded again belongs to the old list.
    const quint64 generation = load == Load::First ? cashOuts.newLoad() : cashOuts.generation();
    auto *net = new X_Net(this);
    // The generation captured with the request is compared when the reply comes, and a reply that
    // belongs to an older list is dropped whole.
    net->completion = [this, load, generation](const QVariant &reply, bool, bool) {
        if (cashOuts.isCurrent(generation))
            applyCashOuts(load, reply);
    };
    net->RequestData(51, { { QStringLiteral("sellerAction"), QStringLiteral("seller_get_mention") },
                           { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                           { QStringLiteral("offset_id"), cursor } });
}

// Takes the raw reply and tells apart no reply, a reply with empty Data, and records. What happens
// then depends on which load asked, because a first load has no refresh controls to stop yet.
void MineDetailView::applyCashOuts(Load load, const QVariant &reply)
{
    const bool replyEmpty = ShareMethod::isEmpty(reply);
    const QVariant data = replyEmpty ? QVariant() : reply.toMap().value(QStringLiteral("Data"));
    const bool dataEmpty = replyEmpty || ShareMethod::isEmpty(data);
    const DepositInfoList records = dataEmpty ? DepositInfoList() : cashOutRecords(data);
    switch (load) {
    case Load::First:
        // Without records the page stays as it was and gets no refresh controls.
        if (records.isEmpty())
            return;
        cashOuts.replace(records);
        showStatement();
        installRefreshControls();
        return;
    case Load::FromTop:
        if (replyEmpty) {
            showStatement();
            stopControls(true, false);
            return;
        }
        if (dataEmpty) {
            showStatement();
            // The footer is told that there is no more data, and is then left out of
            // stopControls() so that an ordinary endRefreshing() does not follow.
            if (auto *footer = MDTableView->refreshFooter())
                footer->endRefreshingWithNoMoreData();
            stopControls(true, false);
            return;
        }
        // Appending is enough here: requestCashOuts() already emptied the list when the pull
        // began.
        cashOuts.pageArrived(records);
        showStatement();
        stopControls(true, true);
        return;
    case Load::More:
        if (!records.isEmpty()) {
            cashOuts.pageArrived(records);
            showStatement();
            const QPointF offset = MDTableView->contentOffset();
            // Scrolls on by 20 points, for example from 400 to 420, so that the top of the newly
            // added rows comes into view.
            MDTableView->setContentOffset(QPointF(0, offset.y() + 20), true);
        }
        stopControls(true, true);
        return;
    }
}

// Unlike requestCashOuts(), a pull from the top does not empty the list at once: the old entries
// stay until new ones arrive. Both a first load and a pull start a new generation.
void MineDetailView::requestDetails(Load load)
{
    const qint64 cursor = load == Load::More ? details.nextCursor() : 0;
    // A next page still out when the list was loaded again belongs to the old list.
    const quint64 generation = load == Load::More ? details.generation() : details.newLoad();
    auto *net = new X_Net(this);
    net->completion = [this, load, generation](const QVariant &data, bool succ, bool) {
        if (details.isCurrent(generation))
            applyDetails(load, data, succ);
    };
    net->RequestData(54, { { QStringLiteral("sellerAction"), QStringLiteral("seller_get_allearns") },
                           { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                           { QStringLiteral("offset_id"), cursor } });
}

void MineDetailView::applyDetails(Load load, const QVariant &data, bool succ)
{
    // This reply already carries the mapped list, so there is no mapping step as for cash-outs. A
    // failed request counts as an empty list.
    const MineDetailInfoList records = succ ? data.value<MineDetailInfoList>() : MineDetailInfoList();
    if (load == Load::First) {
        if (records.isEmpty())
            return;
        details.replace(records);
        showStatement();
        installRefreshControls();
        return;
    }
    // An empty or failed reply keeps what is shown and only stops the controls.
    if (!records.isEmpty()) {
        if (load == Load::FromTop)
            details.replace(records);
        else
            details.pageArrived(records);
        showStatement();
    }
    stopControls(true, true);
}

void MineDetailView::installRefreshControls()
{
    // Every first load with records comes through here, and the controls must be created only
    // once.
    if (MDTableView->refreshHeader())
        return;
    MDTableView->setRefreshHeader(
        MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([this] { refreshViewBeginRefreshing(true); }));
    MDTableView->setRefreshFooter(
        MJDIYAutoFooter::footerWithRefreshingBlock<MJDIYAutoFooter>([this] { refreshViewBeginRefreshing(false); }));
}

// The flags choose which controls to end. The header is ended only if it is refreshing, the footer
// whenever it exists; both may be missing before the first records arrive.
void MineDetailView::stopControls(bool header, bool footer)
{
    if (auto *control = MDTableView->refreshHeader(); header && control && control->isRefreshing())
        control->endRefreshing();
    if (auto *control = MDTableView->refreshFooter(); footer && control)
        control->endRefreshing();
}

// Copies the current statement into rows and monthArray and reloads the table. It must follow each
// change to details or cashOuts, since the table does not read those for its contents.
void MineDetailView::showStatement()
{
    if (superType == 0) {
        rows = rowsOf<MineDetailInfo>(details.sections());
        monthArray = details.sections().titles;
    } else if (superType == 3) {
        rows = rowsOf<DepositInfo>(cashOuts.sections());
        monthArray = cashOuts.sections().titles;
    }
    MDTableView->reloadData();
}

// ---- Page types 1 and 2 ----

void MineDetailView::YSLabelVCellClick()
{
    Kit::animate(0.3, [this] { hView->setFrame(QRectF(0, hView->frame().y(), hView->frame().width(), 3)); });
    requestTab(64);
}

void MineDetailView::BTLabelVCellClick()
{
    const double w = Kit::Screen::width();
    Kit::animate(0.3, [this, w] { hView->setFrame(QRectF(w / 2, hView->frame().y(), hView->frame().width(), 3)); });
    requestTab(68);
}

// Loads one tab, 64 for income and 68 for subsidies, always from offset 0, so a tab shows a single
// page of entries.
void MineDetailView::requestTab(qint64 type)
{
    auto *net = new X_Net(this);
    net->completion = [this, type](const QVariant &data, bool succ, bool) {
        // The list shows the tab whose reply came last.
        superType = type == 64 ? 1 : 2;
        // Cleared before succ is tested, so a failed request leaves an empty list and not the rows
        // of the other tab.
        rows.clear();
        monthArray.clear();
        if (succ && type == 64) {
            const auto sections = MonthStatement<IncomeInfo>::byMonthNumber(data.value<IncomeInfoList>(), incomeMonth);
            rows = rowsOf<IncomeInfo>(sections);
            monthArray = sections.titles;
        } else if (succ) {
            const auto sections
                = MonthStatement<commissionInfo>::byMonthNumber(data.value<commissionInfoList>(), commissionMonth);
            rows = rowsOf<commissionInfo>(sections);
            monthArray = sections.titles;
        }
        MDTableView->reloadData();
    };
    net->RequestData(type, { { QStringLiteral("sellerAction"), type == 64 ? QStringLiteral("seller_get_earning")
                                                                         : QStringLiteral("seller_get_detailcommi") },
                             { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                             { QStringLiteral("offset_id"), 0 } });
}

// ---- The list ----

int MineDetailView::numberOfSectionsInTableView(Kit::TableView *)
{
    return int(rows.size());
}

int MineDetailView::numberOfRowsInSection(Kit::TableView *, int section)
{
    // A section outside the list has no rows, so a stale index does not reach at().
    return section >= 0 && section < rows.size() ? int(rows.at(section).size()) : 0;
}

double MineDetailView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return 50;
}

double MineDetailView::heightForHeaderInSection(Kit::TableView *, int)
{
    return 20;
}

// Builds the grey band above a month. Its height must match heightForHeaderInSection(). With no
// titles the band stays bare, and only the first section carries the amount caption, as a heading
// for the whole column.
QWidget *MineDetailView::viewForHeaderInSection(Kit::TableView *, int section)
{
    const double w = Kit::Screen::width();
    auto *band = new Kit::View(QRectF(0, 0, w, 20));
    band->setBackgroundColor(Kit::RGBColor(240, 240, 240));
    if (monthArray.isEmpty())
        return band;
    WalletViews::label(band, QRectF(5, 0, w / 2, 20), monthArray.value(section), 14, Qt::black);
    if (section == 0)
        WalletViews::label(band, QRectF(w - 90, 0, 80, 20), QStringLiteral("金额(元)"), 14, Qt::black,
                           Qt::AlignRight | Qt::AlignVCenter);
    return band;
}

Kit::TableViewCell *MineDetailView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    const double w = Kit::Screen::width();
    Kit::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(mineDetailCellId);
    // This identifier has no registered class, so the cell is created here when none can be
    // reused. Its labels are made empty and found again by tag.
    if (!cell) {
        cell = new Kit::TableViewCell(Kit::TableViewCellStyle::Default, mineDetailCellId);
        cell->setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
        const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
        WalletViews::label(cell->contentView(), QRectF(5, 5, w / 2 - 5, 22), QString(), 16, Qt::black)->setTag(TitleTag);
        WalletViews::label(cell->contentView(), QRectF(5, 27, w / 2 - 5, 18), QString(), 12, Qt::black)->setTag(TimeTag);
        // The arrow takes the right of the row: the column ends before it.
        WalletViews::label(cell->contentView(), QRectF(w / 2, 5, w / 2 - 45, 22), QString(), 18, Qt::black, right)
            ->setTag(AmountTag);
        WalletViews::label(cell->contentView(), QRectF(w / 2, 27, w / 2 - 45, 18), QString(), 12, Qt::black, right)
            ->setTag(StateTag);
    }
    // value() yields a default row when either index is out of range, so the cell gets default
    // contents where at() would assert.
    const StatementRowRules::RecordRow row = rows.value(indexPath.section).value(indexPath.row);
    const auto text = [cell](int tag, const QString &value) {
        static_cast<Kit::Label *>(cell->contentView()->viewWithTag(tag))->setText(value);
    };
    // All four texts and the arrow are set on every call, because a reused cell still holds those
    // of its former row.
    text(TitleTag, row.title);
    text(TimeTag, row.time);
    text(AmountTag, row.amount);
    text(StateTag, row.state);
    cell->setAccessoryType(row.arrow ? Kit::TableViewCellAccessoryType::DisclosureIndicator
                                     : Kit::TableViewCellAccessoryType::None);
    return cell;
}

void MineDetailView::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    // Rows carry only display values, so the record itself comes from the statement at the same
    // section and row. A lookup that finds nothing opens nothing.
    if (superType == 3) {
        if (const auto record = cashOuts.entryAt(indexPath.section, indexPath.row))
            ShareView::open<DepositRecordDetailView>(Kit::Screen::bounds(), *record);
    } else if (superType == 0) {
        // Whatever its kind: an entry without an order number is looked up all the same.
        if (const auto entry = details.entryAt(indexPath.section, indexPath.row))
            OrderActions::openDetailByNumber(this, entry->order_no);
    }
    // Page type 1 opens nothing; nor does page type 2, whose commission entries name no order
    // number to look up.
}
