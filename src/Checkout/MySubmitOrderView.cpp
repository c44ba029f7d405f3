/*
 * Runs the order confirmation page: a grouped table with one section per shop, then one for
 * deductions and one for the totals, above a bar with the amount to pay. All sums come from
 * Amounts; rows are rebuilt from it on each draw and hold no state of their own. Switches and text
 * fields change Amounts or the shop's postage record, and a reload then redraws the rows, the paid
 * amount and the submit button. Row counts, row heights and row contents are worked out separately
 * from the same conditions, so a new row must be added to all three.
 */
#include "Checkout/MySubmitOrderView.h"

#include "Cart/MyShoppingCartRules.h"
#include "Common/Community/ShareMethod.h"
#include "GoodsDetail/Models/GoodsStageModel.h"
#include "Kit/Bundle.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/Switch.h"
#include "Network/ReplyValue.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Dynamic properties of an invoice title or note field: its shop id and whether it is the title.
constexpr char shopFieldVendor[] = "mallShopVendorId";
constexpr char shopFieldIsInvoice[] = "mallShopIsInvoice";

const QColor submitPageGrey(240, 240, 240);
const QColor submitTextGrey(116, 116, 116);
const QColor submitRed(255, 61, 0);
const QColor submitBlue(0, 147, 252);
const QString submitCellId = QStringLiteral("MySubmitOrderRow");

// Same idea as a plain label constructor with a regular system font of the given size; callers
// that need bold text set the font again afterwards.
Kit::Label *submitLabel(const QRectF &frame, QWidget *parent, const QString &text, double size,
                        const QColor &color, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *label = new Kit::Label(frame, parent);
    label->setText(text);
    label->setFont(Kit::systemFont(size));
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    return label;
}

// The right-aligned value of a row with a disclosure mark. The row's content ends where the
// mark's 33 points begin, so the value ends there too instead of 30 points from the edge.
QRectF submitValueFrame(double W)
{
    return QRectF(0, 10, W - 33, 20);
}

// Measures within a box 1000 points wide and 20 high, so the text is taken as a single line.
double submitTextWidth(const QString &text, const QFont &font)
{
    return ShareMethod::sizeWithString(text, font, 1000, 20).width();
}

// Rounds to whole points for display only: 12.6 is shown as 13, while the stored value stays as it
// is.
QString submitPoints(const QVariant &points)
{
    return QString::number(ReplyValue::doubleValue(points), 'f', 0);
}

} // namespace

// Amounts must hold the plan before the widgets are built, because CreatUI() ends in a reload that
// reads it. That is why applyPlan() comes first.
MySubmitOrderView::MySubmitOrderView(const QRectF &frame, MyAllShopChatModelList goods, int type)
    : ShareView(frame, 1)
    , GoodsArr(goods)
    , DataSource(goods)
    , Type(type)
    , OrderType(type)
    , Amounts(goods, type)
{
    if (OrderType == 1) {
        // Each pass overwrites the plan, so the last group decides, and a null last group leaves
        // no plan.
        for (const auto &group : std::as_const(DataSource))
            StageModel = group ? group->StageModel : nullptr;
    }
    setIsBackBtn(true);
    setTitleName(QStringLiteral("确认订单"));
    setBackgroundColor(submitPageGrey);
    applyPlan();
    CreatUI();
}

MySubmitOrderView::~MySubmitOrderView() = default;

// The flag is handed to the end date formatting of the goods row, so the rows already drawn have
// to be rebuilt when it changes.
void MySubmitOrderView::setIsFromGouWuChe(bool fromCart)
{
    IsFromGouWuChe = fromCart;
    reload();
}

// Decided by the app's edition alone. It adds the fifth deduction row and the charge row in the
// totals, and without it no plan reaches Amounts.
bool MySubmitOrderView::offersInstallments()
{
    return Kit::Bundle::edition() == Kit::Bundle::Edition::Tovima;
}

// Joins the shop id, a 0 and the kind as digits: shop 123 gives 12300 for the invoice title and
// 12301 for the note. Since 0 can stand for many shops, the tag alone does not identify a field.
int MySubmitOrderView::fieldTag(const QVariant &vendorId, int kind)
{
    // 0 when the text does not fit a tag (shop ids of 8 digits and more).
    const QString text = ReplyValue::text(vendorId) + QLatin1Char('0') + QString::number(kind);
    bool fits = false;
    const int tag = text.toInt(&fits);
    return fits ? tag : 0;
}

// Copies the chosen plan into Amounts. Call it whenever StageModel changes, or the totals go on
// using the former charge.
void MySubmitOrderView::applyPlan()
{
    if (!offersInstallments() || !StageModel) {
        Amounts.setPlan(0, Money(), false);
        return;
    }
    const int stages = StageModel->stageNumber();
    const Money charge = MySubmitOrderAmounts::readAmount(StageModel->allcharge);
    // The plan is set first, then dropped again if the order turns out not to be paid in
    // installments. The second call clears the stage count and the charge but keeps the plan's
    // noCanStage() answer.
    Amounts.setPlan(stages, charge, StageModel->noCanStage());
    // A plan counts only for an order paid in installments.
    if (!Amounts.installmentsOn())
        Amounts.setPlan(0, Money(), StageModel->noCanStage());
}

// Creates the widgets once, then fills them and starts loading the address and the account. The
// address view goes into BGView, so that one has to exist before SetAddressView() is called.
void MySubmitOrderView::CreatUI()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    // The observer captures a guarded pointer, so a notification that comes after the page is
    // destroyed is ignored.
    QPointer<MySubmitOrderView> self(this);
    Kit::NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("GetAddressInfo"),
                                                         [self](const Kit::Notification &note) {
                                                             if (self)
                                                                 self->GetAddressInfo(note.userInfo.value(QStringLiteral("Data")));
                                                         });

    headerView = new Kit::View(QRectF(0, 0, W, 100));
    headerView->setBackgroundColor(submitPageGrey);
    // Enough 30 point steps to cover the width: at W = 375 the loop runs for 0 to 12, and the last
    // stripe spans 360 to 392. Each stripe is 32 wide, so neighbours overlap by 2 points and leave
    // no gap.
    for (int i = 0; i < W / 30; ++i) {
        auto *stripe = new Kit::ImageView(QRectF(30 * i, 0, 32, 100), headerView);
        stripe->setImageNamed(i % 2 ? QStringLiteral("bg_adress_red") : QStringLiteral("bg_adress_blue"));
    }
    BGView = new Kit::View(QRectF(0, 20, W, 60), headerView);
    BGView->setBackgroundColor(QColor(255, 252, 244));
    SetAddressView(nullptr);

    // The table takes what the title bar of 60 points and the bottom bar of 50 points leave free.
    MainTableView = new Kit::TableView(QRectF(0, 60, W, H - 60 - 50), Kit::TableViewStyle::Grouped, this);
    MainTableView->setBackgroundColor(Qt::transparent);
    MainTableView->setTableHeaderView(headerView);
    MainTableView->setDataSource(this);
    MainTableView->setDelegate(this);
    MainTableView->show();

    auto *bottom = new Kit::View(QRectF(0, H - 50, W, 50), this);
    bottom->setBackgroundColor(QColor(247, 247, 247));
    const QString paid = QStringLiteral("实付:");
    // The caption is measured so that the amount can start right where it ends.
    const double paidWidth = submitTextWidth(paid, Kit::systemFont(12));
    submitLabel(QRectF(10, 15, paidWidth, 20), bottom, paid, 12, Qt::black, Qt::AlignCenter);
    PayPriceLab = new Kit::Label(QRectF(10 + paidWidth, 15, W / 2, 20), bottom);
    PayPriceLab->setFont(Kit::boldSystemFont(18));
    PayPriceLab->setTextColor(submitRed);
    PayPriceLab->setAdjustsFontSizeToFitWidth(true);
    SubmitBtn = new Kit::Button(QRectF(W * 0.75, 0, W / 4, 50), bottom);
    SubmitBtn->setBackgroundColor(submitRed);
    SubmitBtn->setTitle(QStringLiteral("确认"));
    SubmitBtn->setTitleColor(Qt::white);
    SubmitBtn->titleLabel()->setFont(Kit::boldSystemFont(15));
    SubmitBtn->addTarget(this, [this] { Sumbmit(); });

    reload();
    backId = 100000;
    LoadAddress();
    GetAccountInfo();
}

// The one place that brings the screen in line with Amounts; call it after each change there. The
// null checks let it run before CreatUI() has made the widgets.
void MySubmitOrderView::reload()
{
    if (MainTableView)
        MainTableView->reloadData();
    if (PayPriceLab)
        PayPriceLab->setText(payPriceText());
    if (SubmitBtn) {
        // Only a plan with at least one stage changes the button. Its longer title is set in 12
        // points instead of 15, as the button keeps its quarter of the width.
        const bool stagePlan = offersInstallments() && Amounts.installmentsOn() && Amounts.planStageNum() >= 1;
        SubmitBtn->setTitle(stagePlan ? QStringLiteral("提交分期订单") : QStringLiteral("确认"));
        SubmitBtn->titleLabel()->setFont(Kit::boldSystemFont(stagePlan ? 12 : 15));
    }
}

// For order type 3 the pay type selects points only (1), cash and points (2) or cash only (3). An
// unknown pay type falls through to the plain cash text that the other order types use.
QString MySubmitOrderView::payPriceText() const
{
    const QString cash = Amounts.amountToPay().toString();
    if (OrderType == 3) {
        const QString points = submitPoints(Amounts.integralAmount());
        switch (Amounts.payType()) {
        case 1:
            return QStringLiteral("积分:%1").arg(points);
        case 2:
            return QStringLiteral("￥%1，积分:%2").arg(cash, points);
        case 3:
            return QStringLiteral("￥%1").arg(cash);
        default:
            break;
        }
    }
    return QStringLiteral("￥%1").arg(cash);
}

// True when the group's shop is among the ids in needVendorIds(). A bad index, a null group, a
// missing postage record or an empty shop id all count as no, so callers may pass any index.
bool MySubmitOrderView::needsInvoiceTitle(int group) const
{
    if (group < 0 || group >= DataSource.size() || !DataSource.at(group) || !DataSource.at(group)->PostageInfo)
        return false;
    const QVariant vendor = DataSource.at(group)->PostageInfo->vendor_id;
    if (ShareMethod::isEmpty(vendor))
        return false;
    const qint64 id = ReplyValue::longValue(vendor);
    for (const QString &need : Amounts.needVendorIds()) {
        // Both sides are compared as whole numbers and the listed id is trimmed first, so an entry
        // with blanks around it still matches.
        if (ReplyValue::longValue(need.trimmed()) == id)
            return true;
    }
    return false;
}

// Shop name, goods, delivery, note and total make five rows; the invoice title adds a sixth
// between delivery and note.
int MySubmitOrderView::groupRowCount(int group) const
{
    return needsInvoiceTitle(group) ? 6 : 5;
}

// Coupon, balance, pocket money and gold tickets, plus the installment row where it is offered.
int MySubmitOrderView::deductionRowCount() const
{
    return offersInstallments() ? 5 : 4;
}

// Six fixed rows, then the installment charge, then tax for order type 2 or points for type 3.
// Type 2 with installments offered gives 8 rows.
int MySubmitOrderView::summaryRowCount() const
{
    return 6 + (offersInstallments() ? 1 : 0) + (OrderType == 2 || OrderType == 3 ? 1 : 0);
}

// With three shops, sections 0 to 2 are shops, 3 holds the deductions and 4 the totals. With no
// shops the deductions are section 0.
int MySubmitOrderView::numberOfSectionsInTableView(Kit::TableView *)
{
    return int(DataSource.size()) + 2;
}

int MySubmitOrderView::numberOfRowsInSection(Kit::TableView *, int section)
{
    if (section < DataSource.size())
        return groupRowCount(section);
    return section == DataSource.size() ? deductionRowCount() : summaryRowCount();
}

double MySubmitOrderView::heightForHeaderInSection(Kit::TableView *, int)
{
    return 2.5;
}

double MySubmitOrderView::heightForFooterInSection(Kit::TableView *, int)
{
    return 2.5;
}

// Has to agree with what the cell builders draw, since they place their parts at fixed offsets.
double MySubmitOrderView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &indexPath)
{
    const int section = indexPath.section;
    if (section < DataSource.size()) {
        if (indexPath.row != 1 || !DataSource.at(section))
            return 40;
        const auto &lines = DataSource.at(section)->ProductCartInfo;
        // Several lines show as a strip of pictures W / 5 high with 5 points above and below: 85
        // at W = 375. A single line needs 15 points more when it carries a special-price or
        // promotion tag.
        if (lines.size() > 1)
            return Kit::Screen::width() / 5 + 10;
        const auto &line = lines.isEmpty() ? nullptr : lines.first();
        return line && (line->Is_special_price() || line->isCX()) ? 100 : 85;
    }
    if (section == DataSource.size()) {
        // These rows grow from 40 to 80 when switched on, making room for the second strip that
        // starts at y = 40. The tests must match those under which the strips are built.
        if (indexPath.row == 1 && Amounts.balanceOn())
            return 80;
        if (indexPath.row == 2 && Amounts.pocketMoneyOn())
            return 80;
        if (indexPath.row == 4 && Amounts.installmentsOn())
            return 80;
    }
    return 40;
}

// Section numbers are resolved as in numberOfRowsInSection(). The paid amount is refreshed with
// each row drawn, so it follows Amounts even when only some rows are redrawn.
Kit::TableViewCell *MySubmitOrderView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    Kit::TableViewCell *cell = nullptr;
    if (indexPath.section < DataSource.size())
        cell = groupCell(indexPath.section, indexPath.row);
    else if (indexPath.section == DataSource.size())
        cell = deductionCell(indexPath.row);
    else
        cell = summaryCell(indexPath.row);
    Q_UNUSED(tableView);
    if (PayPriceLab)
        PayPriceLab->setText(payPriceText());
    return cell;
}

namespace {

// A row of its own each time: the content is rebuilt from the amounts whenever drawn.
Kit::TableViewCell *submitNewCell(Kit::TableView *table)
{
    // The same index path is passed for every row, so a cell may come back with another row's
    // content. Everything a builder can change is therefore reset here: children, accessory,
    // selection style and both backgrounds.
    auto *cell = table->dequeueReusableCellWithIdentifier(submitCellId, Kit::IndexPath { 0, 0 });
    for (QWidget *child : cell->contentView()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        child->hide();
        child->setParent(nullptr);
        // Deferred, because the redraw may be started by a control inside this very row; deleting
        // it at once would destroy it while its signal is still running.
        child->deleteLater();
    }
    cell->setAccessoryType(Kit::TableViewCellAccessoryType::None);
    cell->setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    cell->contentView()->setBackgroundColor(Qt::white);
    cell->setBackgroundColor(Qt::white);
    return cell;
}

// A clear button over a label: the label's tap.
Kit::Button *submitTapArea(const QRectF &frame, QWidget *parent)
{
    auto *button = new Kit::Button(frame, parent);
    button->setBackgroundColor(Qt::transparent);
    return button;
}

} // namespace

// The first three rows have fixed places and the last is always the total. What lies between is an
// input field, so the test for the last row has to come before the final branch.
Kit::TableViewCell *MySubmitOrderView::groupCell(int group, int rowIndex)
{
    const double W = Kit::Screen::width();
    Kit::TableViewCell *cell = submitNewCell(MainTableView);
    Kit::View *content = cell->contentView();
    const auto &bundle = DataSource.at(group);
    const auto postage = bundle ? bundle->PostageInfo : nullptr;
    const int rows = groupRowCount(group);
    if (rowIndex == 0) {
        auto *logo = new Kit::ImageView(QRectF(10, 10, 20, 20), content);
        if (postage && !postage->vendor_logo.isEmpty())
            logo->setImageWithURL(QUrl(postage->vendor_logo));
        submitLabel(QRectF(40, 10, W, 20), content, postage ? postage->vendor_name : QString(), 15, Qt::black);
    } else if (rowIndex == 1) {
        fillGoodsRow(cell, group);
    } else if (rowIndex == 2) {
        submitLabel(QRectF(10, 10, W / 2, 20), content, QStringLiteral("配送方式"), 15, submitTextGrey);
        submitLabel(QRectF(0, 10, W - 10, 20), content, postage ? postage->postage_desc : QString(), 15,
                    submitTextGrey, Qt::AlignRight | Qt::AlignVCenter);
    } else if (rowIndex == rows - 1) {
        // Counts lines rather than pieces. The sum beside it is the one Amounts keeps for this
        // group.
        const int lines = bundle ? int(bundle->ProductCartInfo.size()) : 0;
        submitLabel(QRectF(0, 10, W - 10, 20), content,
                    QStringLiteral("共%1商品，合计：￥%2").arg(QString::number(lines), Amounts.groupGoodsAmount(group).toString()), 15,
                    Qt::black, Qt::AlignRight | Qt::AlignVCenter);
    } else {
        // With six rows, row 3 is the invoice title and row 4 the note; with five, row 3 is
        // already the note.
        const bool invoice = rows == 6 && rowIndex == 3;
        const QString caption = invoice ? QStringLiteral("发票抬头:") : QStringLiteral("买家留言：");
        const double captionWidth = submitTextWidth(caption, Kit::systemFont(15));
        submitLabel(QRectF(10, 10, captionWidth, 20), content, caption, 15, submitTextGrey);
        auto *field = new Kit::TextField(QRectF(10 + captionWidth, 10, W - captionWidth - 20, 20), content);
        field->setFont(Kit::systemFont(12));
        field->setTextColor(submitTextGrey);
        field->setClearButtonMode(Kit::TextFieldViewMode::WhileEditing);
        field->setPlaceholder(invoice ? QStringLiteral("选填,可填写个人或公司名称")
                                      : QStringLiteral("选填,可填写您和卖家达成一致的要求"));
        // The field starts from the postage record, which is also where textFieldDidEndEditing()
        // writes the text back. Typed text thus survives the rebuilding of the row.
        if (postage)
            field->setText(invoice ? postage->InvoiceTitle : postage->SellerMessage);
        field->setTag(postage ? fieldTag(postage->vendor_id, invoice ? 0 : 1) : 0);
        // The tag cannot hold long shop ids: the shop id and the kind travel with the field.
        if (postage)
            field->setProperty(shopFieldVendor, postage->vendor_id);
        field->setProperty(shopFieldIsInvoice, invoice);
        field->setDelegate(this);
    }
    return cell;
}

// Shows several lines as up to three pictures with a count, and a single line with its name, spec,
// tags, price and quantity. A null group, an empty list or a null single line leaves only the grey
// background.
void MySubmitOrderView::fillGoodsRow(Kit::TableViewCell *cell, int group)
{
    const double W = Kit::Screen::width();
    Kit::View *content = cell->contentView();
    content->setBackgroundColor(submitPageGrey);
    cell->setBackgroundColor(submitPageGrey);
    const auto &bundle = DataSource.at(group);
    if (!bundle)
        return;
    const auto &lines = bundle->ProductCartInfo;
    if (lines.size() > 1) {
        cell->setAccessoryType(Kit::TableViewCellAccessoryType::DisclosureIndicator);
        const double side = W / 5;
        // At W = 375 a picture is 75 wide and they start at 10, 90 and 170. A fourth line puts the
        // menu icon at 250 instead of another picture.
        for (int i = 0; i < std::min<qsizetype>(3, lines.size()); ++i) {
            auto *picture = new Kit::ImageView(QRectF((side + 5) * i + 10, 5, side, side), content);
            if (lines.at(i) && !lines.at(i)->img.isEmpty())
                picture->setImageWithURL(QUrl(lines.at(i)->img));
        }
        if (lines.size() > 3) {
            auto *more = new Kit::ImageView(QRectF((side + 5) * 3 + 10, side / 2 - 5, 20, 20), content);
            more->setImageNamed(QStringLiteral("abc_ic_menu"));
        }
        submitLabel(QRectF(0, side / 2 - 5, W - 40, 20), content, QStringLiteral("共%1件").arg(lines.size()), 12,
                    submitTextGrey, Qt::AlignRight | Qt::AlignVCenter);
        return;
    }
    if (lines.isEmpty() || !lines.first())
        return;
    const auto &line = lines.first();
    auto *picture = new Kit::ImageView(QRectF(10, 5, 70, 70), content);
    if (!line->img.isEmpty())
        picture->setImageWithURL(QUrl(line->img));
    auto *name = submitLabel(QRectF(85, 5, W - 90, 30), content, line->name, 12, Qt::black);
    name->setNumberOfLines(2);
    const QString spec = MyShoppingCellRules::specText(line->spec_array, u"，");
    // An empty spec takes no height, which puts the tags at 40; otherwise they move down by the
    // measured height.
    const double specHeight = spec.isEmpty() ? 0 : ShareMethod::sizeWithString(spec, Kit::systemFont(10), W - 90, 1000).height();
    auto *specLab = submitLabel(QRectF(85, 35, W - 90, specHeight), content, spec, 10, submitTextGrey);
    specLab->setNumberOfLines(0);
    const double tagTop = 35 + specHeight + 5;
    double tagWidth = 0;
    // One tag at most: a line that is both special-priced and promoted is shown as special-priced.
    if (line->Is_special_price() || line->isCX()) {
        const QColor color = line->Is_special_price() ? submitRed : submitBlue;
        auto *kind = submitLabel(QRectF(85, tagTop, 30, 15), content,
                                 line->Is_special_price() ? QStringLiteral("特价") : QStringLiteral("促销"), 10,
                                 Qt::white, Qt::AlignCenter);
        kind->setFont(Kit::boldSystemFont(10));
        kind->setBackgroundColor(color);
        auto *end = submitLabel(QRectF(115, tagTop, 60, 15), content,
                                QStringLiteral("%1截止").arg(ShareMethod::GetGWCDate(line->zend_date, IsFromGouWuChe)),
                                10, color, Qt::AlignCenter);
        end->setFont(Kit::boldSystemFont(10));
        end->setBorderWidth(1);
        end->setBorderColor(color);
        tagWidth = 90;
    }
    // Without a spec the price starts at 40, or at 55 below a tag. Being 30 high it ends at 70 or
    // 85, within the row heights of 85 and 100.
    double priceTop = tagTop + (tagWidth > 0 ? 15 : 0);
    if (line->isXG()) {
        const QString limit = QStringLiteral("限购%1台").arg(ReplyValue::intValue(line->xgnum));
        const double width = submitTextWidth(limit, Kit::systemFont(12)) + 10;
        // Starts at 90 with no tag and at 180 after one, since tagWidth is then 90.
        auto *box = submitLabel(QRectF(85 + tagWidth + 5, tagTop, width, 15), content, limit, 10, Qt::black,
                                Qt::AlignCenter);
        box->setBorderWidth(1);
        box->setBorderColor(Qt::black);
        // The limit box shares the tag line, so the price goes below it even when there is no tag.
        // With a tag this is the value already set.
        priceTop = tagTop + 15;
    }
    QString price = QStringLiteral("￥%1").arg(MySubmitOrderAmounts::readAmount(line->cost_price).toString());
    // Points orders replace the price by points (pay type 1) or add points to it (type 2); other
    // pay types keep the cash price. The combined text shows points with two decimals, the other
    // one whole points.
    if (OrderType == 3) {
        const QString points = submitPoints(Amounts.integralAmount());
        if (Amounts.payType() == 1)
            price = QStringLiteral("积分%1").arg(points);
        else if (Amounts.payType() == 2)
            price = QStringLiteral("￥%1，积分:%2")
                        .arg(MySubmitOrderAmounts::readAmount(line->cost_price).toString(),
                             QString::number(ReplyValue::doubleValue(Amounts.integralAmount()), 'f', 2));
    }
    auto *priceLab = submitLabel(QRectF(85, priceTop, W / 2, 30), content, price, 15, submitRed);
    priceLab->setFont(Kit::boldSystemFont(15));
    submitLabel(QRectF(0, (W / 5 - 10) / 2, W - 30, 20), content,
                QStringLiteral("x %1").arg(MySubmitOrderAmounts::quantityOf(*line)), 12, submitTextGrey,
                Qt::AlignRight | Qt::AlignVCenter);
}

// Rows 0 to 4 are coupon, balance, pocket money, gold tickets and installments. The last is
// reached only where deductionRowCount() counts five.
Kit::TableViewCell *MySubmitOrderView::deductionCell(int rowIndex)
{
    const double W = Kit::Screen::width();
    Kit::TableViewCell *cell = submitNewCell(MainTableView);
    Kit::View *content = cell->contentView();
    const bool installments = Amounts.installmentsOn();
    if (rowIndex == 0) {
        submitLabel(QRectF(10, 10, W / 2, 20), content, QStringLiteral("优惠劵"), 15, submitTextGrey);
        QString text = Amounts.couponText();
        // The order of the tests matters: installments rule a coupon out even if one is chosen,
        // and a row without usable coupons comes before the deducted amount. If none applies, the
        // text from Amounts stands.
        if (installments)
            text = QStringLiteral("不可用");
        else if (Amounts.couponRowUnavailable())
            text = QStringLiteral("无优惠劵可用");
        else if (Amounts.couponId() > 0)
            text = QStringLiteral("已抵扣%1").arg(Amounts.couponUsed().toString());
        submitLabel(submitValueFrame(W), content, text, 15, submitTextGrey, Qt::AlignRight | Qt::AlignVCenter);
        // With installments on, the row gets neither mark nor tap area, so the coupon page cannot
        // be opened from here.
        if (!installments) {
            cell->setAccessoryType(Kit::TableViewCellAccessoryType::DisclosureIndicator);
            // Created after the value label, so it lies on top and receives the tap. It covers the
            // right half of the row only.
            submitTapArea(QRectF(W / 2, 0, W / 2, 40), content)->addTarget(this, [this] { openCoupons(); });
        }
    } else if (rowIndex == 1 || rowIndex == 2) {
        fillAmountRow(cell, rowIndex == 1);
    } else if (rowIndex == 3) {
        const bool active = Amounts.goldTicketRowActive();
        submitLabel(QRectF(10, 10, W / 2, 20), content, QStringLiteral("金票"), 15, submitTextGrey);
        submitLabel(QRectF(70, 10, W / 2, 20), content, active ? Amounts.goldTicketText() : QStringLiteral("无可用"), 12,
                    submitRed);
        // An inactive row shows just its caption and the unavailable text. An active one can be
        // opened even while no ticket is in use.
        if (active) {
            cell->setAccessoryType(Kit::TableViewCellAccessoryType::DisclosureIndicator);
            const QString value = Amounts.goldTicketsUsed().isZero()
                ? QStringLiteral("未使用")
                : QStringLiteral("已抵扣￥%1").arg(Amounts.goldTicketsUsed().toString());
            submitLabel(submitValueFrame(W), content, value, 15, submitTextGrey, Qt::AlignRight | Qt::AlignVCenter);
            submitTapArea(QRectF(W / 2, 0, W / 2, 40), content)->addTarget(this, [this] { openGoldTickets(); });
        }
    } else {
        submitLabel(QRectF(10, 10, 60, 20), content, QStringLiteral("Pavrel"), 15, submitTextGrey);
        // An empty refusal means nothing stands against installments, and the general hint is
        // shown in its place.
        const QString refusal = Amounts.installmentRefusal();
        submitLabel(QRectF(70, 10, W, 20), content, refusal.isEmpty() ? QStringLiteral("(最高可分12期)") : refusal, 15,
                    submitTextGrey);
        if (Amounts.installmentEligible()) {
            auto *control = new Kit::Switch(QRectF(W - 60, 5, 51, 31), content);
            control->setTag(StageSwitchTag);
            // Set before the signal is connected, so building the row does not run SwithAction()
            // and change the amounts.
            control->setOn(installments);
            connect(control, &Kit::Switch::valueChanged, this, [this, control] { SwithAction(control); });
        }
        auto *line = new Kit::View(QRectF(14, 39.5, W - 5, 0.5), content);
        line->setBackgroundColor(QColor(200, 199, 204));
        // The strip fills the lower 40 points that heightForRowAtIndexPath() grants under the same
        // condition.
        if (installments) {
            auto *strip = new Kit::View(QRectF(0, 40, W, 40), content);
            strip->setBackgroundColor(Qt::white);
            // The order total includes the charge, so it is taken off to show the financed sum: a
            // total of 1030 with a charge of 30 reads 1000 and 30. Below one stage no plan is
            // chosen yet.
            const QString text = Amounts.planStageNum() < 1
                ? QStringLiteral("不分期")
                : QStringLiteral("分期金额￥%1，手续费：￥%2")
                      .arg((Amounts.orderTotal() - Amounts.planCharge()).toString(), Amounts.planCharge().toString());
            submitLabel(QRectF(10, 10, W - 20, 20), strip, text, 12, submitTextGrey);
            submitLabel(QRectF(W - 100, 10, 60, 20), strip, QStringLiteral("修改分期"), 12, submitTextGrey,
                        Qt::AlignRight | Qt::AlignVCenter);
            auto *arrow = new Kit::ImageView(QRectF(W - 40, 5, 30, 30), strip);
            arrow->setImageNamed(QStringLiteral("SubmitGo"));
            // Added last so that it covers the texts and the arrow: a tap anywhere on the strip
            // opens the plan page.
            submitTapArea(QRectF(0, 0, W, 40), strip)->addTarget(this, [this] { openStages(); });
        }
    }
    return cell;
}

// Draws the balance row or the pocket money row; the two differ only in texts, tags and the
// amounts they read. The tags tell the shared switch and field handlers which of the two was used.
void MySubmitOrderView::fillAmountRow(Kit::TableViewCell *cell, bool balance)
{
    const double W = Kit::Screen::width();
    Kit::View *content = cell->contentView();
    const bool on = balance ? Amounts.balanceOn() : Amounts.pocketMoneyOn();
    const bool offered = balance ? Amounts.balanceOffered() : Amounts.pocketMoneyOffered();
    submitLabel(QRectF(10, 10, 60, 20), content, balance ? QStringLiteral("余额") : QStringLiteral("私房钱"), 15,
                submitTextGrey);
    submitLabel(QRectF(70, 10, W / 2, 20), content, balance ? Amounts.balanceText() : Amounts.pocketMoneyText(), 12,
                submitRed);
    // A deduction that is on keeps its switch even when it is no longer offered, so the user can
    // still turn it off.
    if (offered || on) {
        auto *control = new Kit::Switch(QRectF(W - 60, 5, 51, 31), content);
        control->setTag(balance ? BalanceSwitchTag : PocketSwitchTag);
        control->setOn(on);
        connect(control, &Kit::Switch::valueChanged, this, [this, control] { SwithAction(control); });
    }
    if (!on)
        return;
    auto *sub = new Kit::View(QRectF(0, 40, W, 40), content);
    sub->setBackgroundColor(submitPageGrey);
    const QString use = QStringLiteral("使用");
    const double useWidth = submitTextWidth(use, Kit::systemFont(12));
    submitLabel(QRectF(10, 10, useWidth, 20), sub, use, 12, submitTextGrey);
    auto *field = new Kit::TextField(QRectF(15 + useWidth, 10, 80, 20), sub);
    field->setFont(Kit::systemFont(12));
    field->setTextColor(submitRed);
    field->setTextAlignment(Qt::AlignCenter);
    field->setBorderStyle(Kit::TextBorderStyle::RoundedRect);
    field->setKeyboardType(Kit::KeyboardType::DecimalPad);
    field->setTag(balance ? BalanceFieldTag : PocketFieldTag);
    // Shows the amount Amounts really applies, not the text last typed, so after a reload the
    // field agrees with the totals.
    field->setText((balance ? Amounts.balanceUsed() : Amounts.pocketMoneyUsed()).toString());
    field->setDelegate(this);
    submitLabel(QRectF(100 + useWidth, 10, W / 2, 20), sub, balance ? QStringLiteral("元余额") : QStringLiteral("元私房钱"),
                12, submitTextGrey);
}

// Rows 0 to 5 are the same for every order. Added sums carry a plus sign and deductions a minus,
// including those that are zero.
Kit::TableViewCell *MySubmitOrderView::summaryCell(int rowIndex)
{
    const double W = Kit::Screen::width();
    Kit::TableViewCell *cell = submitNewCell(MainTableView);
    Kit::View *content = cell->contentView();
    QString caption;
    QString value;
    switch (rowIndex) {
    case 0:
        caption = QStringLiteral("商品金额");
        value = QStringLiteral("￥%1").arg(Amounts.goodsAmount().toString());
        break;
    case 1:
        caption = QStringLiteral("运费");
        value = QStringLiteral("+￥%1").arg(Amounts.freightAmount().toString());
        break;
    case 2:
        caption = QStringLiteral("优惠劵");
        value = QStringLiteral("-￥%1").arg(Amounts.couponUsed().toString());
        break;
    case 3:
        caption = QStringLiteral("余额");
        value = QStringLiteral("-￥%1").arg(Amounts.balanceUsed().toString());
        break;
    case 4:
        caption = QStringLiteral("私房钱");
        value = QStringLiteral("-￥%1").arg(Amounts.pocketMoneyUsed().toString());
        break;
    case 5:
        caption = QStringLiteral("金票");
        value = QStringLiteral("-￥%1").arg(Amounts.goldTicketsUsed().toString());
        break;
    default:
        // Row 6 is the charge where installments are offered, which moves tax or points to row 7.
        // Elsewhere row 6 goes straight to the branches for the order type.
        if (rowIndex == 6 && offersInstallments()) {
            caption = QStringLiteral("分期手续费");
            value = QStringLiteral("+￥%1").arg(Amounts.planCharge().toString());
        } else if (OrderType == 3) {
            caption = QStringLiteral("积分");
            value = submitPoints(Amounts.integralAmount());
        } else if (OrderType == 2) {
            caption = QStringLiteral("税费");
            // A tax amount of zero is replaced by the exemption text instead of being shown as a
            // sum.
            value = Amounts.rateAmount() > Money() ? QStringLiteral("+￥%1").arg(Amounts.rateAmount().toString())
                                                   : QStringLiteral("关税≤50，免征");
        }
        break;
    }
    submitLabel(QRectF(10, 10, W / 2, 20), content, caption, 15, submitTextGrey);
    submitLabel(QRectF(W / 2, 10, W / 2 - 10, 20), content, value, 15, submitRed, Qt::AlignRight | Qt::AlignVCenter);
    return cell;
}

// Ends any editing first, whichever row was tapped. Only the goods row of a shop opens a page; the
// other rows react through their own controls.
void MySubmitOrderView::didSelectRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &indexPath)
{
    HideKeyBoard();
    if (indexPath.section < DataSource.size() && indexPath.row == 1)
        openGoods(indexPath.section);
}

// Remembers the field being edited so that HideKeyBoard() can end it from elsewhere on the page.
void MySubmitOrderView::textFieldDidBeginEditing(Kit::TextField *textField)
{
    cuFiled = textField;
}

// Only the inserted text is checked, not the whole field. Title and note fields accept any text.
bool MySubmitOrderView::shouldChangeCharactersInRange(Kit::TextField *textField, int, int, const QString &replacement)
{
    if (textField->tag() == BalanceFieldTag || textField->tag() == PocketFieldTag)
        return MySubmitOrderAmounts::acceptsAmountText(replacement);
    return true;
}

// Stores the finished text where it belongs: money fields are told apart by their tag, title and
// note fields by the shop id they carry. The rows are redrawn afterwards, because a new balance or
// pocket money amount can change other sums.
void MySubmitOrderView::textFieldDidEndEditing(Kit::TextField *textField)
{
    const int tag = textField->tag();
    if (tag == BalanceFieldTag) {
        Amounts.typeBalance(textField->text());
    } else if (tag == PocketFieldTag) {
        Amounts.typePocketMoney(textField->text());
    } else if (const QVariant vendor = textField->property(shopFieldVendor); !ShareMethod::isEmpty(vendor)) {
        const bool invoice = textField->property(shopFieldIsInvoice).toBool();
        const QString vendorText = ReplyValue::text(vendor);
        // Does not stop at the first match, so every group of the same shop receives the text.
        for (const auto &group : std::as_const(DataSource)) {
            if (!group || !group->PostageInfo || ShareMethod::isEmpty(group->PostageInfo->vendor_id))
                continue;
            if (ReplyValue::text(group->PostageInfo->vendor_id) != vendorText)
                continue;
            (invoice ? group->PostageInfo->InvoiceTitle : group->PostageInfo->SellerMessage) = textField->text();
        }
    }
    // Cleared only if it is still this field; another one may have begun editing in the meantime.
    if (cuFiled == textField)
        cuFiled = nullptr;
    QPointer<MySubmitOrderView> self(this);
    // The field that ends is one of the rows: redraw once its signal is over.
    QMetaObject::invokeMethod(this, [self] {
        if (self)
            self->reload();
    }, Qt::QueuedConnection);
}

// Asks the current field to give up the input focus; without one it does nothing.
void MySubmitOrderView::HideKeyBoard()
{
    if (cuFiled)
        cuFiled->resignFirstResponder();
}
