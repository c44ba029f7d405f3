/*
 * Loads the user's coupons into one table and returns the tapped one through SelectCoupon. A reply
 * replaces `coupons` and reloads the table, whose callbacks read that list by row index. CouponID
 * is compared while a row is filled, so changing it later shows only once the rows are filled
 * again.
 */
#include "Cart/Coupon.h"

#include "Cart/CouponsCellRules.h"
#include "Common/Singleton.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "App/CodeAwareNet.h"

namespace {

// These tags are the link between makeCouponRow(), which creates the labels, and
// cellForRowAtIndexPath(), which finds them again in a reused cell.
constexpr int couponDatesTag = 14001;
constexpr int couponAmountTag = 14002;
constexpr int couponScopeTag = 14003;

// Builds the fixed parts of a row once; texts come later. The labels stack at 5 to 15, 20 to 80
// and 85 to 95, which fits the row height of 100, so a change here must be matched in
// heightForRowAtIndexPath().
Kit::TableViewCell *makeCouponRow(const QString &identifier)
{
    const double W = Kit::Screen::bounds().width();
    auto *cell = new Kit::TableViewCell(Kit::TableViewCellStyle::Default, identifier);
    cell->setSelectionStyle(Kit::TableViewCellSelectionStyle::Gray);
    auto *dates = new Kit::Label(QRectF(10, 5, W, 10), cell->contentView());
    dates->setTag(couponDatesTag);
    dates->setFont(Kit::systemFont(14));
    auto *amount = new Kit::Label(QRectF(10, dates->frame().bottom() + 5, W, 60), cell->contentView());
    amount->setTag(couponAmountTag);
    amount->setFont(Kit::systemFont(20));
    amount->setTextAlignment(Qt::AlignCenter);
    amount->setTextColor(Qt::red);
    auto *scope = new Kit::Label(QRectF(10, amount->frame().bottom() + 5, W, 10), cell->contentView());
    scope->setTag(couponScopeTag);
    scope->setFont(Kit::systemFont(14));
    return cell;
}

} // namespace

Coupon::Coupon(const QRectF &frame, const QVariantList &data)
    : ShareView(frame, data)
{
    const QRectF screen = Kit::Screen::bounds();
    setIsBackBtn(true);
    setTitleName(QStringLiteral("优惠券"));
    // Starts at 62 and ends 48 above the screen's bottom: at a height of 800 it is 690 tall and
    // ends at 752.
    PVTabelView = new Kit::TableView(QRectF(0, 62, screen.width(), screen.height() - 110), Kit::TableViewStyle::Plain, this);
    PVTabelView->setTag(1300);
    PVTabelView->setShowsVerticalScrollIndicator(false);
    PVTabelView->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::SingleLine);
    // The factory has to be registered under the same identifier that cellForRowAtIndexPath()
    // dequeues.
    PVTabelView->registerCellFactory(QStringLiteral("coupon"), makeCouponRow);
    PVTabelView->setDataSource(this);
    PVTabelView->setDelegate(this);
}

void Coupon::loadAndRefreshData()
{
    auto *net = new CodeAwareNet(this);
    net->completion = [this, net](const QVariant &data, bool, bool networkError) {
        const ListLoadRules::Verdict verdict = net->loadVerdict(networkError);
        // Without an answer the current rows stay, and a toast appears only if the verdict carries
        // a notice.
        if (!verdict.answered) {
            if (verdict.notice)
                Kit::Toast::show(*verdict.notice);
            return;
        }
        // A QVariant holding some other type converts to an empty list here, so it ends the same
        // way as a reply without records.
        const YHJModelList records = data.value<YHJModelList>();
        // A reply without records leaves the rows as they are.
        if (records.isEmpty())
            return;
        // The new list replaces the old one rather than extending it, and must be in place before
        // the reload reads it.
        coupons = records;
        PVTabelView->reloadData();
    };
    // The coupon reader drops an exchange without a readable reply: say so all the same.
    net->undelivered = [](const ListLoadRules::Verdict &verdict) {
        if (verdict.notice)
            Kit::Toast::show(*verdict.notice);
    };
    // Sent last, once both handlers are set, so that no outcome can arrive before they exist.
    net->RequestData(98, { { QStringLiteral("ActivityAction"), QStringLiteral("get_coupons") },
                           { QStringLiteral("user_id"), Singleton::shareInstance()->sellerId() },
                           { QStringLiteral("user_type"), 0 },
                           { QStringLiteral("is_use"), 0 },
                           { QStringLiteral("cid"), 0 } });
}

int Coupon::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(coupons.size());
}

Kit::TableViewCell *Coupon::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    Kit::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(QStringLiteral("coupon"), indexPath);
    const std::shared_ptr<YHJModel> record = coupons.value(indexPath.row);
    if (!record)
        return cell;
    // Finds a label by its tag. The result is used unchecked, so each tag asked for must exist in
    // makeCouponRow().
    auto label = [cell](int tag) { return qobject_cast<Kit::Label *>(cell->contentView()->viewWithTag(tag)); };
    label(couponDatesTag)->setText(QStringLiteral("有效期:%1-%2").arg(record->begin_date, record->end_date));
    label(couponAmountTag)->setText(CouponsCellRules::rowAmountText(record->amount));
    label(couponScopeTag)->setText(QStringLiteral("使用范围:%1").arg(record->goods_scope));
    // Reused rows lose the green of another coupon.
    cell->setBackgroundColor(record->Id == CouponID ? QColor(Qt::green) : QColor(Qt::white));
    return cell;
}

double Coupon::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return 100;
}

void Coupon::didSelectRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &indexPath)
{
    // The shared pointer is a copy, so the record outlives any change the listener makes to
    // `coupons`.
    const std::shared_ptr<YHJModel> record = coupons.value(indexPath.row);
    if (!record)
        return;
    // Calling an empty std::function would throw, hence the test. An amount that Money can't
    // represent is handed over as zero along with the id. The page closes afterwards, with or
    // without a listener.
    if (SelectCoupon)
        SelectCoupon(record->Id, Money::fromDouble(record->amount).value_or(Money::fromFen(0)));
    removeFromSuperview();
}
