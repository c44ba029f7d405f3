/*
 * Builds the withdrawal page and drives it from server replies. The constructor lays out the views
 * and then requests the overview; the reply passes through DepositRules, which holds the amounts
 * and gates, and applyOverview copies the result into labels and buttons. The withdraw button, the
 * accounts row and the real-name row ask the server for the account's state before a page opens,
 * and share m_opening so that they do not overlap. Two panels under the header take turns being
 * visible, and the remaining views are stacked below whichever one is shown.
 */
#include "Wallet/DepositView.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/TableViewCell.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"
#include "Wallet/AttestationView.h"
#include "Wallet/DepositAccountView.h"
#include "Wallet/IDepositView.h"
#include "Wallet/MineDetailView.h"
#include "Wallet/Models/AcountsInfo.h"
#include "Wallet/WalletViews.h"

namespace {

const QColor depositGrey(116, 116, 116);
// Height of the open breakdown: four rows of 35 end at 140, the caption runs from 142 to 160 and
// the fold button from 160 to 180.
constexpr double depositPanelHeight = 180;
// Height of the collapsed bar that stands in the breakdown's place: the caption ends at 25, the
// button at 45, and 5 are left below.
constexpr double depositBarHeight = 50;
// Base for the tags inside a row: the value label has 4300, the icon 4301 and the title 4302, so
// the parts of a reused cell can be found again.
constexpr int depositAuthValueTag = 4300;

} // namespace

DepositView::DepositView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    // The order of these entries is fixed by other methods: didSelectRowAtIndexPath switches on
    // the position, and row 0 is the one that shows the real-name state.
    DataSource = { QVariantMap { { QStringLiteral("Icon"), QStringLiteral("ico_realname") },
                                 { QStringLiteral("Title"), QStringLiteral("实名认证") } },
                   QVariantMap { { QStringLiteral("Icon"), QStringLiteral("ico_account") },
                                 { QStringLiteral("Title"), QStringLiteral("提现账户") } },
                   QVariantMap { { QStringLiteral("Icon"), QStringLiteral("ico_account-record") },
                                 { QStringLiteral("Title"), QStringLiteral("提现记录") } } };
    // The views must exist before the request goes out, because its reply writes into labels and
    // buttons created here.
    build();
    GetDataFromNet();
}

// Creates the views once. Those below the panels get a y of 0 for now; layoutBelowPanel gives them
// their real place at the end and again after each fold.
void DepositView::build()
{
    const double W = Kit::Screen::width();
    lineView->setHidden(true);
    setTitleName(QStringLiteral("提现"));
    setAccentTopBar(WalletViews::accent());
    auto *backBtn = new Kit::Button(QRectF(5, 5, 30, 30));
    backBtn->setImage(QStringLiteral("back"));
    backBtn->addTarget(this, [this] { ViewBack(); });
    topImageView->addSubview(backBtn);

    const double top = topImageView->frame().bottom();
    MainScrollView = new Kit::ScrollView(QRectF(0, top, W, Kit::Screen::height() - top));
    MainScrollView->setShowsVerticalScrollIndicator(false);
    MainScrollView->setShowsHorizontalScrollIndicator(false);
    addSubview(MainScrollView);

    Can_View = new Kit::View(QRectF(0, 0, W, 100));
    Can_View->setBackgroundColor(WalletViews::accent());
    MainScrollView->addSubview(Can_View);
    WalletViews::label(Can_View, QRectF(15, 10, W - 30, 25), QStringLiteral("可提现金额(元):"), 18, Qt::white);
    label2 = WalletViews::label(Can_View, QRectF(0, 40, W, 50), QString(), 36, Qt::white, Qt::AlignCenter);

    DownView = new Kit::View(QRectF(0, 100, W, depositBarHeight));
    DownView->setBackgroundColor(WalletViews::accent());
    MainScrollView->addSubview(DownView);
    WalletViews::label(DownView, QRectF(0, 5, W, 20), QStringLiteral("可提现金额明细"), 12, Qt::white, Qt::AlignCenter);
    auto *down = new Kit::Button(QRectF(W / 2 - 15, 25, 30, 20));
    down->setImage(QStringLiteral("ico-shrink-down"));
    down->addTarget(this, [this] { ViewDown(); });
    DownView->addSubview(down);

    // Sits at the same y as the bar it replaces, hidden and with no height. Its children are laid
    // out for the full 180, so clipping keeps them from showing outside the frame while it grows.
    Use_View = new Kit::View(QRectF(0, 100, W, 0));
    Use_View->setBackgroundColor(Qt::white);
    Use_View->setClipsToBounds(true);
    Use_View->setHidden(true);
    MainScrollView->addSubview(Use_View);
    const QStringList captions = { QStringLiteral("营收（可使用）"), QStringLiteral("补贴（可使用）"),
                                   QStringLiteral("私房钱（可使用）"), QStringLiteral("红包（可使用）") };
    // Collects the value labels in caption order; the members assigned after the loop pick them by
    // position, so captions and positions must change together.
    QList<Kit::Label *> values;
    for (int i = 0; i < captions.size(); ++i) {
        // Rows are 35 apart: for i = 2 the row starts at 70, its tick at 80 and its dividing line
        // at 104.
        const double y = i * 35;
        auto *tick = new Kit::ImageView(QRectF(15, y + 10, 15, 15));
        tick->setImageNamed(QStringLiteral("ico_choose"));
        Use_View->addSubview(tick);
        WalletViews::label(Use_View, QRectF(40, y, 150, 35), captions.at(i), 13, depositGrey);
        values << WalletViews::label(Use_View, QRectF(W / 2, y, W / 2 - 15, 35), QString(), 13, depositGrey,
                               Qt::AlignRight | Qt::AlignVCenter);
        auto *line = new Kit::View(QRectF(0, y + 34, W, 1));
        line->setBackgroundColor(Kit::RGBColor(221, 221, 221));
        Use_View->addSubview(line);
    }
    Can_useYY = values.at(0);
    Can_useBT = values.at(1);
    Can_UseCase_DoughLab = values.at(2);
    Can_useHB = values.at(3);
    // Of the four values only this one has a text before the first overview; the others stay blank
    // until applyOverview fills them.
    Can_useYY->setText(QStringLiteral("￥0.00"));
    WalletViews::label(Use_View, QRectF(0, 142, W, 18), QStringLiteral("可提现金额明细"), 12, WalletViews::accent(), Qt::AlignCenter);
    auto *up = new Kit::Button(QRectF(W / 2 - 15, 160, 30, 20));
    up->setImage(QStringLiteral("ico-shrink-up"));
    up->addTarget(this, [this] { ViewUp(); });
    Use_View->addSubview(up);

    GiveView = new Kit::View(QRectF(0, 0, W, 130));
    GiveView->setBackgroundColor(Kit::RGBColor(240, 240, 240));
    MainScrollView->addSubview(GiveView);
    auto *strip = new Kit::View(QRectF(0, 0, W, 40));
    strip->setBackgroundColor(WalletViews::accent());
    GiveView->addSubview(strip);
    SelectBtn = new Kit::Button(QRectF(10, 8, 24, 24));
    // Both images are set once; afterwards only the selected flag is switched, by SelectGive and
    // applyOverview.
    SelectBtn->setImage(QStringLiteral("ico_no-choose"));
    SelectBtn->setImage(QStringLiteral("ico_choose"), Kit::ControlState::Selected);
    SelectBtn->addTarget(this, [this] { SelectGive(); });
    strip->addSubview(SelectBtn);
    WalletViews::label(strip, QRectF(40, 0, 180, 40), QStringLiteral("赠送账户（可提现）"), 14, Qt::white);
    Balancelab = WalletViews::label(strip, QRectF(W / 2, 0, W / 2 - 15, 40), QString(), 14, Qt::white,
                              Qt::AlignRight | Qt::AlignVCenter);
    Can_Use_GiveLab = WalletViews::label(GiveView, QRectF(0, 45, W / 2, 50), QString(), 13, depositGrey, Qt::AlignCenter);
    Can_Use_GiveLab->setNumberOfLines(2);
    Balance_GiveLab = WalletViews::label(GiveView, QRectF(W / 2, 45, W / 2, 50), QString(), 13, depositGrey, Qt::AlignCenter);
    Balance_GiveLab->setNumberOfLines(2);
    Give_MessageLab = WalletViews::label(GiveView, QRectF(0, 105, W, 20),
                                   QStringLiteral("    *注意赠送账户（可提现）需要通过实名认证"), 10, WalletViews::accent());

    // Goes through the same formatter as applyOverview, here without an overview.
    l4 = WalletViews::label(MainScrollView, QRectF(0, 0, W, 35), DepositRules::stripText(std::nullopt), 12, Qt::white,
                      Qt::AlignCenter);
    l4->setBackgroundColor(Kit::RGBColor(190, 190, 190));

    MTableView = new Kit::TableView(QRectF(0, 0, W, 150));
    // Three rows of 50 fill the height of 150 exactly, so the table need not scroll and the
    // surrounding scroll view moves the whole page.
    MTableView->setScrollEnabled(false);
    MTableView->setDataSource(this);
    MTableView->setDelegate(this);
    MainScrollView->addSubview(MTableView);

    // Gets no title here: the wording depends on whether a withdrawal is running, which is known
    // only once applyOverview has an overview.
    TXBtn = new Kit::Button(QRectF(40, 0, W - 80, 40));
    TXBtn->setBackgroundColor(WalletViews::accent());
    TXBtn->setCornerRadius(10);
    TXBtn->titleLabel()->setFont(Kit::boldSystemFont(20));
    TXBtn->setTitleColor(Qt::white);
    TXBtn->setTag(4201);
    TXBtn->addTarget(this, [this] { BtnClicked(); });
    MainScrollView->addSubview(TXBtn);
    layoutBelowPanel();
}

// Stacks the views below the visible panel, each from the bottom of the one before. It reads the
// panels' frames and Use_View's hidden flag, so both must be set before the call. Collapsed, the
// bar ends at 150, the gift block spans 160 to 290, the strip 300 to 335, the table 350 to 500 and
// the button 510 to 550, giving a content height of 590. Open, everything moves down by 130, to
// 720.
void DepositView::layoutBelowPanel()
{
    const double W = Kit::Screen::width();
    const double panelBottom = Use_View->isHidden() ? DownView->frame().bottom() : Use_View->frame().bottom();
    GiveView->setFrame(QRectF(0, panelBottom + 10, W, 130));
    l4->setFrame(QRectF(0, GiveView->frame().bottom() + 10, W, 35));
    MTableView->setFrame(QRectF(0, l4->frame().bottom() + 15, W, 150));
    TXBtn->setFrame(QRectF(40, MTableView->frame().bottom() + 10, W - 80, 40));
    MainScrollView->setContentSize(QSizeF(W, TXBtn->frame().bottom() + 40));
}

// Swaps the bar for the breakdown. The frames and hidden flags change before layoutBelowPanel
// measures them, and all of it happens in one animation block so that the views below move along
// with the panel.
void DepositView::ViewDown()
{
    const double W = Kit::Screen::width();
    Kit::animate(0.5, [this, W] {
        DownView->setFrame(QRectF(0, 100, W, 0));
        DownView->setHidden(true);
        Use_View->setFrame(QRectF(0, 100, W, depositPanelHeight));
        Use_View->setHidden(false);
        layoutBelowPanel();
    });
}

// The reverse of ViewDown. Use_View has to be hidden before layoutBelowPanel runs, otherwise the
// views would be stacked under the breakdown instead of the bar, whose height of 50 must be back
// by then too.
void DepositView::ViewUp()
{
    const double W = Kit::Screen::width();
    Kit::animate(0.5, [this, W] {
        Use_View->setHidden(true);
        Use_View->setFrame(QRectF(0, 100, W, 0));
        DownView->setFrame(QRectF(0, 100, W, depositBarHeight));
        DownView->setHidden(false);
        layoutBelowPanel();
    });
}

// Loads the overview. Besides the constructor, a refused tap calls it when no overview ever came,
// and so does the withdrawal page through its RefreshBlock.
void DepositView::GetDataFromNet()
{
    auto *net = new X_Net(this);
    // A reply without an overview touches no label. The failure mark counts only while no overview
    // is held, so a failed refresh after a good one leaves the page and its button working with
    // the earlier figures.
    net->completion = [this](const QVariant &data, bool, bool) {
        if (auto overview = DepositRules::overviewFromReply(data))
            applyOverview(*overview);
        else
            rules.loadFailed();
    };
    net->RequestData(70, { { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                           { QStringLiteral("sellerAction"), QStringLiteral("seller_get_overview") } });
}

// Brings the whole page in line with a new overview. rules.apply must come first: the header, the
// gift check and the button are read back from rules, while the breakdown labels take their
// amounts straight from the overview.
void DepositView::applyOverview(const DepositRules::Overview &o)
{
    rules.apply(o);
    showAmount();
    Can_useYY->setText(DepositRules::yuanText(o.shop_clearing_amount));
    Can_useBT->setText(DepositRules::yuanText(o.clearing_commission));
    Can_UseCase_DoughLab->setText(DepositRules::yuanText(o.can_virtual_amount));
    Can_useHB->setText(DepositRules::yuanText(o.red_amount));
    Balancelab->setText(DepositRules::yuanText(o.limit_amount));
    // A quota of 0 leaves nothing to add, so the check then takes no taps. The tick is read back
    // after apply, so that it matches the amount shown in the header.
    SelectBtn->setUserInteractionEnabled(rules.giftUsable());
    SelectBtn->setSelected(rules.giftTicked());
    Can_Use_GiveLab->setText(DepositRules::giftQuotaText(o.limit_amount));
    Balance_GiveLab->setText(DepositRules::giftAccountText(o.giving_amount));
    l4->setText(DepositRules::stripText(o));
    TXBtn->setTitle(rules.buttonTitle());
    // Colour and tap state are set on each overview in both directions, so a button greyed during
    // a running withdrawal comes back once a later overview no longer reports one.
    TXBtn->setBackgroundColor(rules.withdrawing() ? Kit::RGBColor(217, 217, 217) : WalletViews::accent());
    TXBtn->setUserInteractionEnabled(!rules.withdrawing());
}

void DepositView::showAmount()
{
    label2->setText(rules.headerText());
}

// Changes the amount locally, without a request. With a total of 100.00 and a quota of 20.00,
// ticking gives 120.00 and unticking returns to 100.00; BtnClicked later hands on both the amount
// and the tick.
void DepositView::SelectGive()
{
    rules.toggleGift();
    SelectBtn->setSelected(rules.giftTicked());
    // Before the first overview there is no amount to show, so the header keeps its empty text.
    if (rules.hasOverview())
        label2->setText(DepositRules::yuanText(rules.amount()));
}

// Checks locally whether there is anything to withdraw, then asks the server for the account base.
// A "setid" of 1 leads to the withdrawal page, another value to the real-name page.
void DepositView::BtnClicked()
{
    // A refusal is settled before m_opening is involved, so it never holds up the rows that share
    // it.
    if (!rules.mayWithdraw()) {
        Kit::Toast::show(rules.refusalText());
        // The overview never came: the tap asks for it again.
        if (rules.needsReload())
            GetDataFromNet();
        return;
    }
    m_opening.run([this](OneAction::Done done) {
        auto *net = new X_Net(this);
        net->completion = [this, done](const QVariant &data, bool, bool networkError) {
            // Called ahead of the checks because several of them return early; a path that skipped
            // it would leave the shared action occupied and later taps without effect.
            done();
            // No readable reply: the page says so, unless the service client told of the lost
            // connection already.
            if (data.typeId() != QMetaType::QVariantMap || ShareMethod::isEmpty(data)) {
                if (!networkError)
                    Kit::Toast::show(DepositRules::serverTroubleText());
                return;
            }
            // A map with some content but an empty "Data" ends here without a message; the toast
            // above covers only empty replies and those that are no map.
            if (!DepositRules::hasData(data))
                return;
            const QVariant d = data.toMap().value(QStringLiteral("Data"));
            // The number 1 and the text "1" both match. An unreadable value reads as 0 and so
            // takes the real-name path.
            if (DepositRules::setid(d) == 1) {
                auto *page = new IDepositView(Kit::Screen::bounds(), rules.amountText(), rules.isfirst());
                // The withdrawal page may outlive this one. The QPointer turns null when this view
                // is destroyed, and the refresh then does nothing instead of calling into a
                // deleted object.
                QPointer<DepositView> self(this);
                page->RefreshBlock = [self] {
                    if (self)
                        self->GetDataFromNet();
                };
                page->present();
                return;
            }
            openAttestation(AcountsInfo::fromData(d));
        };
        // Tells the server whether the gift quota is part of the withdrawal. Click1 sends the same
        // action without this field.
        net->RequestData(69, { { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                               { QStringLiteral("sellerAction"), QStringLiteral("get_seller_accountbase") },
                               { QStringLiteral("is_giving"), rules.giftTicked() ? 1 : 0 } });
    });
}

// info may be null: the real-name row and its alerts have no account data to pass, while
// BtnClicked and Click1 hand on what the server sent. It is set before the page is presented.
void DepositView::openAttestation(const std::shared_ptr<AcountsInfo> &info)
{
    auto *page = new AttestationView(Kit::Screen::bounds(), 1);
    page->acountinfo = info;
    page->present();
}

// Opens the accounts row's page after the same account request as BtnClicked. A "setid" of 1 opens
// the accounts page, another value the real-name page, both with the received data; an empty reply
// opens nothing and shows no message.
void DepositView::Click1()
{
    m_opening.run([this](OneAction::Done done) {
        auto *net = new X_Net(this);
        net->completion = [this, done](const QVariant &data, bool, bool) {
            done();
            if (!DepositRules::hasData(data))
                return;
            const QVariant d = data.toMap().value(QStringLiteral("Data"));
            const auto info = AcountsInfo::fromData(d);
            if (DepositRules::setid(d) == 1) {
                DepositAccountView::openWith(info);
                return;
            }
            openAttestation(info);
        };
        net->RequestData(69, { { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                               { QStringLiteral("sellerAction"), QStringLiteral("get_seller_accountbase") } });
    });
}

// Serves two callers: cellForRowAtIndexPath, which only wants the state's text for row 0, and a
// tap on that row, which wants to move on.
void DepositView::requestAuthState(bool tapped)
{
    if (tapped) {
        // The real-name row opens one page per tap until its answer came.
        m_opening.run([this](OneAction::Done done) { sendAuthState(true, std::move(done)); });
        return;
    }
    // The quiet lookup bypasses m_opening, so filling in the row cannot block a tap on it or on
    // the other entries.
    sendAuthState(false, std::nullopt);
}

// Sends the state request for both cases. done is present only for a tap and is released before
// the reply is examined, so an empty reply frees the row as well.
void DepositView::sendAuthState(bool tapped, std::optional<OneAction::Done> done)
{
    auto *net = new X_Net(this);
    net->completion = [this, tapped, done](const QVariant &data, bool, bool) {
        if (done)
            (*done)();
        const auto flag = DepositRules::authFlag(data);
        if (!flag)
            return;
        if (!tapped) {
            // Kept in the member as well as written to the cell, because the row may be off screen
            // now and is filled from the member when it is built next.
            authStateText = DepositRules::authStateText(*flag);
            // Updates the label in place. Reloading the row would run cellForRowAtIndexPath, which
            // sends this request again, and the two would keep triggering each other.
            if (auto *cell = MTableView->cellForRowAtIndexPath({ 0, 0 })) {
                if (auto *value = qobject_cast<Kit::Label *>(cell->contentView()->viewWithTag(depositAuthValueTag)))
                    value->setText(authStateText);
            }
            return;
        }
        // State 0 goes straight to the real-name page, 1 only says that it is done, and 2 and 3
        // ask first; their answer arrives in clickedButtonAtIndex. Other values do nothing.
        switch (*flag) {
        case 0:
            openAttestation(nullptr);
            break;
        case 1:
            Kit::Toast::show(DepositRules::certifiedText());
            break;
        case 2:
            (new Kit::AlertView(DepositRules::pendingAlertTitle(), QString(), this, QStringLiteral("取消"),
                                { QStringLiteral("继续实名认证") }))
                ->show();
            break;
        case 3:
            (new Kit::AlertView(DepositRules::failedAlertTitle(), QString(), this, QStringLiteral("取消"),
                                { QStringLiteral("重新实名认证") }))
                ->show();
            break;
        default:
            break;
        }
    };
    net->RequestData(69, { { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                           { QStringLiteral("sellerAction"), QStringLiteral("get_auth_state") } });
}

// Serves both alerts, which need not be told apart because going on means the same in each. Index
// 1 is the single button besides cancel.
void DepositView::clickedButtonAtIndex(Kit::AlertView *, int buttonIndex)
{
    if (buttonIndex == 1)
        openAttestation(nullptr);
}

int DepositView::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(DataSource.size());
}

// Tied to the table's fixed height of 150: a fourth entry in DataSource would need a taller frame,
// since the table does not scroll.
double DepositView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return 50;
}

Kit::TableViewCell *DepositView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    const QString identifier = QStringLiteral("DepositViewRow");
    auto *cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    const double W = Kit::Screen::width();
    // The subviews are added only to a new cell; adding them on reuse would pile up labels on top
    // of each other.
    if (!cell) {
        cell = new Kit::TableViewCell(Kit::TableViewCellStyle::Value1, identifier);
        cell->setAccessoryType(Kit::TableViewCellAccessoryType::DisclosureIndicator);
        auto *icon = new Kit::ImageView(QRectF(15, 15, 20, 20));
        icon->setTag(depositAuthValueTag + 1);
        cell->contentView()->addSubview(icon);
        WalletViews::label(cell->contentView(), QRectF(45, 0, 150, 50), QString(), 15, Qt::black)
            ->setTag(depositAuthValueTag + 2);
        WalletViews::label(cell->contentView(), QRectF(W / 2, 0, W / 2 - 40, 50), QString(), 14, depositGrey,
                     Qt::AlignRight | Qt::AlignVCenter)
            ->setTag(depositAuthValueTag);
    }
    // An index outside the list yields an empty map, and so empty texts rather than a failure.
    const QVariantMap row = DataSource.value(indexPath.row).toMap();
    if (auto *icon = qobject_cast<Kit::ImageView *>(cell->contentView()->viewWithTag(depositAuthValueTag + 1)))
        icon->setImageNamed(row.value(QStringLiteral("Icon")).toString());
    if (auto *title = qobject_cast<Kit::Label *>(cell->contentView()->viewWithTag(depositAuthValueTag + 2)))
        title->setText(row.value(QStringLiteral("Title")).toString());
    // Written for each row, with an empty text beyond row 0, so a reused cell does not keep the
    // real-name state.
    if (auto *value = qobject_cast<Kit::Label *>(cell->contentView()->viewWithTag(depositAuthValueTag)))
        value->setText(indexPath.row == 0 ? authStateText : QString());
    // The state is asked for each time row 0 is built. Until the answer comes the row shows the
    // last known text, which is empty at first.
    if (indexPath.row == 0)
        requestAuthState(false);
    return cell;
}

void DepositView::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    switch (indexPath.row) {
    case 0:
        requestAuthState(true);
        break;
    case 1:
        Click1();
        break;
    // The records need no account check, so this row opens its page directly, without m_opening.
    // The braces limit the scope of page, which the jump to default could not cross otherwise.
    case 2: {
        auto *page = new MineDetailView(Kit::Screen::bounds(), QVariantList { 1, 3 });
        page->setISNeedChangeColor(true);
        page->loadAndRefreshData();
        page->present();
        break;
    }
    default:
        break;
    }
}

// Posts the notification before closing, so that observers of "RefreshMineView" can update when
// the user leaves through the back button.
void DepositView::ViewBack()
{
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("RefreshMineView"));
    back();
}
