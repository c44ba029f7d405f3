/*
 * Lays out the seller's personal page as a scrolling stack of blocks and keeps it filled from the
 * server. The constructor builds the widgets first, then starts the requests, whose completions
 * write into those widgets. The basic seller reply is the centre of the flow: it replaces the
 * shared seller record, on which the redraw and the ids of later requests depend, and then starts
 * the count requests again. Notifications and the pull-down header lead back into that same
 * request. Strip and grid buttons are told apart by numeric tags, which also serve to find the
 * order badges when their counts arrive.
 */
#include "Account/MineView.h"

#include "Account/LevelStripRule.h"
#include "Account/MineAmountText.h"
#include "Account/MineBadgeRules.h"
#include "Account/SignInRules.h"
#include "Common/Community/ShareMethod.h"
#include "Common/MJDIYHeader.h"
#include "Common/Models/HBCountModel.h"
#include "Common/Models/MineInfo.h"
#include "Common/Money.h"
#include "Common/ShopAndGoodsShareView.h"
#include "Common/Singleton.h"
#include "Kit/Bundle.h"
#include "Kit/Button.h"
#include "Kit/Control.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/LocalNotifications.h"
#include "Kit/NotificationCenter.h"
#include "Kit/RecordMapper.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Messages/ReceiveMessage.h"
#include "Network/X_Net.h"
#include "Promotion/Models/WealthTask.h"
#include "Promotion/Models/WealthTaskDetail.h"
#include "Shop/Setup/CertificationRecordLoader.h"
#include "Shop/Setup/Models/ShopInfoModel.h"
#include "Shop/Setup/Models/ShopPreviewInfo.h"

#include <QUrl>

namespace {

const QString kPoseWrong = QStringLiteral("哟，姿势不对，再来一次！");
const QColor kOrangeRed(255, 61, 0);
const QColor kGrey(116, 116, 116);
const QColor kLine(221, 221, 221);


// The stored "seller_type": missing counts as 0 for drawing.
int storedSellerType()
{
    return int(Kit::defaults().integerForKey(QStringLiteral("seller_type")));
}

// Stricter than storedSellerType: a stored value that counts as empty matches no type here, not
// even 0, whereas drawing code reads a missing one as 0. Use this form where "not known yet" must
// differ from "ordinary seller".
bool sellerTypeStoredAs(int value)
{
    const QVariant stored = Kit::defaults().objectForKey(QStringLiteral("seller_type"));
    return !ShareMethod::isEmpty(stored) && stored.toString().trimmed().toLongLong() == value;
}

Kit::Label *label(Kit::View *parent, const QRectF &frame, double size, const QColor &color,
                  Qt::Alignment alignment = Qt::AlignLeft, bool bold = false)
{
    auto *l = new Kit::Label(frame);
    l->setFont(bold ? Kit::boldSystemFont(size) : Kit::systemFont(size));
    l->setTextColor(color);
    l->setTextAlignment(alignment | Qt::AlignVCenter);
    // Many of these labels sit on top of buttons and controls, so they must not take the touch
    // meant for what lies beneath them.
    l->setUserInteractionEnabled(false);
    parent->addSubview(l);
    return l;
}

Kit::Label *dot(Kit::View *parent, const QRectF &frame, double size)
{
    auto *d = label(parent, frame, size, Qt::white, Qt::AlignHCenter, true);
    d->setBackgroundColor(Qt::red);
    // Half the width as radius turns a square frame into a circle, so callers pass equal width and
    // height.
    d->setCornerRadius(frame.width() / 2);
    d->setClipsToBounds(true);
    return d;
}

QString headerImageName()
{
    return Kit::Bundle::edition() == Kit::Bundle::Edition::Lunebra ? QStringLiteral("lnb_my_bg.jpg")
                                                                   : QStringLiteral("bg1.jpg");
}

} // namespace

MineView::MineView(const QRectF &frame)
    : ::ShareView(frame)
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    setIsSP(true);
    // A tab page without a top bar.
    if (topImageView)
        topImageView->setHidden(true);

    mainScrollView = new Kit::ScrollView(QRectF(0, 0, W, H - 49));
    mainScrollView->setShowsVerticalScrollIndicator(false);
    mainScrollView->setAlwaysBounceVertical(true);
    addSubview(mainScrollView);

    buildHeader(W);
    // Each builder takes its top edge and returns its bottom edge, so a block can change height
    // without touching the others. With W = 360 the header ends at 220, the order strip at 300,
    // the wallet at 420, the shop strip at 510 and the grid at 700, which becomes the content
    // height.
    double y = HeaderView->frame().bottom();
    y = buildOrderStrip(y, W);
    y = buildWallet(y + 10, W);
    y = buildShopStrip(y + 10, W);
    y = buildServiceGrid(y + 10, W);
    mainScrollView->setContentSize(QSizeF(W, y));

    // The share panel waits below the screen until the shop is shared.
    shareView = new ShopAndGoodsShareView(QRectF(0, H, W, 230));
    shareView->setBackgroundColor(Qt::white);
    addSubview(shareView);

    // The badge and the sign-in pill are drawn from local data at once, so they do not wait for
    // the replies requested below.
    showPushNoticelab();
    applySignInPill();

    requestLoadData();
    GetHBYHJData();
    getShopData();
    getOrderData();

    const auto &seller = Singleton::shareInstance()->sellerInfo;
    // The scheduled reminder survives only when "QDStats" is 1 and the seller has not signed in,
    // where a missing seller record counts as not signed in. In the other cases all local
    // notifications of the app are cancelled, so another kind of local notification would be
    // cleared here too.
    const bool reminderWanted = Kit::defaults().integerForKey(QStringLiteral("QDStats")) == 1
        && (!seller || seller->sign_statu == 0);
    if (!reminderWanted)
        Kit::LocalNotifications::instance().cancelAllLocalNotifications();

    // Registered after the widgets exist, because the handlers write to labels such as MessageLab
    // and HBCountLab.
    observe();
    mainScrollView->setRefreshHeader(
        MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([this] { requestLoadData(); }));
}

// A panel still parented to the page is deleted by Qt along with the page's other children. Once
// it has moved elsewhere nothing here would own it, so it is released explicitly.
MineView::~MineView()
{
    // The panel and its tap area live on the root view once the shop was shared.
    if (shareView && shareView->parent() != this)
        shareView->deleteLater();
    if (submitView)
        submitView->deleteLater();
}

void MineView::observe()
{
    auto &center = Kit::NotificationCenter::defaultCenter();
    // The helper captures the centre by reference, which is fine because it is not kept beyond
    // this call; the handlers passed to it outlive the call and capture just the page pointer.
    // Names go through fromLatin1, so they have to stay plain Latin-1 text.
    auto on = [&center, this](const char *name, std::function<void(const Kit::Notification &)> f) {
        center.addObserver(this, QString::fromLatin1(name), std::move(f));
    };
    on("RefreshMineView", [this](const Kit::Notification &) { requestLoadData(); });
    on("phoneNumberChange", [this](const Kit::Notification &) { phoneNumberChange(); });
    // A new avatar takes the same route as a new phone number: the whole seller record is fetched
    // again instead of patching one widget.
    on("UpdateIconSuccess", [this](const Kit::Notification &) { phoneNumberChange(); });
    on("nickChanged", [this](const Kit::Notification &n) { nickChanged(n.userInfo); });
    on("HideHBBadge", [this](const Kit::Notification &) { HideHBBadge(); });
    on("GoTiXian", [this](const Kit::Notification &) { GoTiXian(); });
    on("showPushNoticebtn", [this](const Kit::Notification &) { showPushNoticelab(); });
    on("forshowPushNotice", [this](const Kit::Notification &) { showPushNoticelab(); });
}

// ---- Building ----

void MineView::buildHeader(double W)
{
    // The height is the exact sum of what is stacked below: 60 above the avatar, W / 3 - 30 for
    // it, a gap of 10, the 30 high level row and the 30 high pill. With W = 360 the avatar spans
    // 60 to 150, the row starts at 160 and the pill spans 190 to 220, the header's bottom.
    // Clipping is on, so anything made taller needs a taller header.
    HeaderView = new Kit::View(QRectF(0, 0, W, W / 3 + 100));
    HeaderView->setClipsToBounds(true);
    mainScrollView->addSubview(HeaderView);
    headerBackground = new Kit::ImageView(HeaderView->bounds());
    headerBackground->setBackgroundColor(kOrangeRed);
    headerBackground->setImageNamed(headerImageName());
    headerBackground->setUserInteractionEnabled(false);
    HeaderView->addSubview(headerBackground);

    settingButton = new Kit::Button(QRectF(15, 30, 15, 15));
    settingButton->setImage(QStringLiteral("mysetting20150713"));
    settingButton->setTag(4003);
    settingButton->addTarget(this, [this] { BtnClicked(4003); });
    HeaderView->addSubview(settingButton);

    messageButton = new Kit::Button(QRectF(W - 30, 30, 15, 15));
    messageButton->setImage(QStringLiteral("my_massage"));
    messageButton->addTarget(this, [this] { GoMessage(); });
    HeaderView->addSubview(messageButton);
    MessageLab = dot(HeaderView, QRectF(W - 20, 25, 10, 10), 9);
    // The dot is just 10 wide while the unread sum can have several digits, so the font has to
    // shrink to fit.
    MessageLab->setAdjustsFontSizeToFitWidth(true);
    MessageLab->setTag(6000000);

    topLabel = label(HeaderView, QRectF(W / 4, 25, W / 2, 25), 15, Qt::white, Qt::AlignHCenter);

    const double side = W / 3 - 30;
    imageViewIcon
        = new Kit::ImageView(QRectF((W - side) / 2, topLabel->frame().bottom() + 10, side, side));
    imageViewIcon->setCornerRadius(side / 2);
    imageViewIcon->setClipsToBounds(true);
    imageViewIcon->setImageNamed(QStringLiteral("我的默认头像"));
    HeaderView->addSubview(imageViewIcon);
    // A transparent control over the avatar takes its tap.
    auto *avatarTap = new Kit::Control(imageViewIcon->frame());
    avatarTap->addTarget(this, [this] { GoSetting(); });
    HeaderView->addSubview(avatarTap);

    const QRectF avatar = imageViewIcon->frame();
    // The certification mark and the sign-in pill exclude each other: type 0 gets the pill,
    // everything else, including a type not stored yet, gets the mark. The choice is made once,
    // while the header is built, so the pointer of the part that was not built must be checked
    // before use, as applySignInPill does.
    if (!sellerTypeStoredAs(0)) {
        RenZhenIMG = new Kit::ImageView(QRectF(avatar.right() - 20, avatar.bottom() - 20, 20, 20));
        RenZhenIMG->setImageNamed(Kit::defaults().integerForKey(QStringLiteral("is_pass")) == 1
                                      ? QStringLiteral("ico_verified")
                                      : QStringLiteral("ico_not-verified"));
        RenZhenIMG->setUserInteractionEnabled(false);
        HeaderView->addSubview(RenZhenIMG);
    }

    const double row = avatar.bottom() + 10;
    scoreLabel = label(HeaderView, QRectF(10, row, W / 4 - 10, 30), 12, Qt::white);
    djView = new Kit::View(QRectF(W / 4, row + 5, W / 2, 20));
    djView->setUserInteractionEnabled(false);
    HeaderView->addSubview(djView);
    prestigeLabel = label(HeaderView, QRectF(W * 3 / 4, row, W / 4, 30), 12, Qt::white,
                          Qt::AlignHCenter, true);
    prestigeLabel->setText(QStringLiteral("声望:0"));
    // Starts with zero width; layoutNumber gives it its real frame once the seller number is
    // known.
    NoLab = label(HeaderView, QRectF(W - 10, avatar.center().y() + 5, 0, 20), 12, Qt::white);

    if (sellerTypeStoredAs(0)) {
        DQControl = new Kit::Control(QRectF((W - W / 3) / 2, row + 30, W / 3, 30));
        DQControl->setCornerRadius(15);
        DQControl->setClipsToBounds(true);
        DQControl->addTarget(this, [this] { QDClick(); });
        HeaderView->addSubview(DQControl);
        QDImageView = new Kit::ImageView(QRectF(0, 0, 30, 30));
        QDImageView->setImageNamed(QStringLiteral("ico-undo"));
        QDImageView->setUserInteractionEnabled(false);
        DQControl->addSubview(QDImageView);
        QDLabel = label(DQControl, DQControl->bounds(), 12, Qt::white, Qt::AlignHCenter);
        QDLabel->setNumberOfLines(0);
    }
}

Kit::Button *MineView::stripButton(Kit::View *strip, const QRectF &frame, const QString &title,
                                   const QString &icon, int tag, bool arrow)
{
    auto *button = new Kit::Button(frame);
    button->setTag(tag);
    // The tag is captured by value, since callers pass loop-dependent numbers and the tap comes
    // long after the loop has ended.
    button->addTarget(this, [this, tag] { buttonAction(tag); });
    auto *image = new Kit::ImageView(QRectF((frame.width() - 25) / 2, 10, 25, 25));
    image->setImageNamed(icon);
    image->setUserInteractionEnabled(false);
    button->addSubview(image);
    // With an arrow the caption gives up 12 units on the right, which shifts its centred text left
    // and makes room for the arrow.
    auto *caption = label(button, QRectF(0, 42, frame.width() - (arrow ? 12 : 0), 20), 12,
                          QColor(51, 51, 51), Qt::AlignHCenter);
    caption->setText(title);
    if (arrow) {
        const double textWidth
            = Kit::Label::textSize(title, caption->font(), QSizeF(200, 20)).width();
        // The centred text ends at (width - 12 + textWidth) / 2, and the arrow follows 2 units
        // later. For a button 72 wide and a text 48 wide the text ends at 54, so the arrow covers
        // 56 to 66.
        auto *go = new Kit::ImageView(QRectF((frame.width() - 12 + textWidth) / 2 + 2, 47, 10, 10));
        go->setImageNamed(QStringLiteral("xx_go"));
        go->setUserInteractionEnabled(false);
        button->addSubview(go);
    }
    strip->addSubview(button);
    // Recorded by tag for buttonWithTag. The map holds one button per tag, so a reused number
    // would replace the earlier entry.
    m_buttons.insert(tag, button);
    return button;
}

double MineView::buildOrderStrip(double top, double W)
{
    auto *strip = new Kit::View(QRectF(0, top, W, 80));
    strip->setBackgroundColor(Qt::white);
    strip->setTag(900990);
    mainScrollView->addSubview(strip);
    const QStringList titles { QStringLiteral("待付款"), QStringLiteral("待发货"),
                               QStringLiteral("待收货"), QStringLiteral("售后") };
    const QStringList icons { QStringLiteral("daifukuan"), QStringLiteral("daifahuo"),
                              QStringLiteral("daishouhuo"), QStringLiteral("shouhou") };
    // The strip has five columns: the loop fills four with tags 900000 to 900003, and the entry
    // for all orders takes the fifth. The first three also get a badge tagged 900900 to 900902, in
    // the order in which getOrderData reads its keys. Reordering the titles means reordering those
    // keys too.
    for (int i = 0; i < 4; ++i) {
        Kit::Button *button = stripButton(strip, QRectF(i * W / 5, 0, W / 5, 70), titles.at(i),
                                          icons.at(i), 900000 + i);
        if (i < 3) {
            // The 25 wide icon is centred, so its right edge lies at W / 10 + 12.5, and stepping
            // back 5 makes the badge overlap its corner. With W = 360 the icon ends at 48.5 and
            // the badge starts at 43.5.
            Kit::Label *badge = dot(button, QRectF(W / 10 + 12.5 - 5, 3, 15, 15), 10);
            badge->setTag(900900 + i);
            badge->setHidden(true);
        }
    }
    auto *divider = new Kit::View(QRectF(W * 4 / 5, 10, 1, 60));
    divider->setBackgroundColor(QColor(248, 248, 248));
    strip->addSubview(divider);
    stripButton(strip, QRectF(W * 4 / 5, 0, W / 5, 70), QStringLiteral("我的订单"),
                QStringLiteral("wodedingdan"), 990000, true);
    return strip->frame().bottom();
}

double MineView::buildWallet(double top, double W)
{
    auto *block = new Kit::View(QRectF(0, top, W, 110));
    block->setBackgroundColor(Qt::white);
    mainScrollView->addSubview(block);

    auto *caption = label(block, QRectF(10, 5, 40, 20), 12, kGrey);
    caption->setText(QStringLiteral("余额："));
    BalanceLab = label(block, QRectF(50, 5, W / 2 - 50, 20), 12, kOrangeRed);
    auto *unsettled = label(block, QRectF(W / 2, 5, 50, 20), 12, kGrey);
    unsettled->setText(QStringLiteral("未结算："));
    NoBalanceLab = label(block, QRectF(W / 2 + 50, 5, W / 2 - 60, 20), 12, kGrey);
    // Added after the four labels so that it lies over them, making the whole balance row one tap
    // target.
    balanceLine = new Kit::Control(QRectF(0, 0, W, 30));
    balanceLine->addTarget(this, [this] { GoBalanceView(); });
    block->addSubview(balanceLine);
    ShareMethod::AddLineWithFrame(QRectF(0, 35, W, 1), block);

    const QStringList captions { QStringLiteral("金票"), QStringLiteral("私房钱"),
                                 QStringLiteral("红包"), QStringLiteral("优惠卷") };
    // Holds the addresses of the member pointers, so the loop can assign each field by index. The
    // order must follow the captions, or amounts would appear under the wrong name.
    QList<Kit::Label **> amounts { &BTMoney, &YSMoney, &HBMoney, &YHJMoney };
    for (int i = 0; i < 4; ++i) {
        auto *cell = new Kit::Control(QRectF(i * W / 5, 45, W / 5, 50));
        block->addSubview(cell);
        walletCells.append(cell);
        Kit::Label *amount = label(cell, QRectF(0, 5, W / 5, 20), 12, kOrangeRed, Qt::AlignHCenter);
        // The last cell is a count of coupons rather than an amount, hence no decimals.
        amount->setText(i == 3 ? QStringLiteral("0") : QStringLiteral("0.00"));
        *amounts[i] = amount;
        Kit::Label *name
            = label(cell, QRectF(0, 27, W / 5, 20), 12, QColor(51, 51, 51), Qt::AlignHCenter);
        name->setText(captions.at(i));
        // Just these two cells carry a dot, and the conditional at the end of the block picks the
        // member that receives it. Both members are therefore set before SFCountLab is used after
        // the loop.
        if (i == 1 || i == 2) {
            Kit::Label *d = dot(cell, QRectF(W / 10 + 18, 22, 8, 8), 6);
            d->setBackgroundColor(kOrangeRed);
            d->setCornerRadius(4);
            (i == 1 ? SFCountLab : HBCountLab) = d;
        }
    }
    // The two dots start differently: this one stays hidden until getOrderData finds its flag set,
    // while the red-packet dot starts visible and is hidden by GetHBYHJData or the "HideHBBadge"
    // notification.
    SFCountLab->setHidden(true);
    walletCells.at(0)->addTarget(this, [this] { BTClicked(); });
    walletCells.at(1)->addTarget(this, [this] { YSClicked(); });
    walletCells.at(2)->addTarget(this, [this] { HBClicked(); });
    walletCells.at(3)->addTarget(this, [this] { YHQClicked(); });

    ShareMethod::AddLineWithFrame(QRectF(W * 4 / 5, 36, 1, 74), block);
    stripButton(block, QRectF(W * 4 / 5, 36, W / 5, 70), QStringLiteral("我的钱包"),
                QStringLiteral("wodeqianbao"), 980000, true);
    return block->frame().bottom();
}

double MineView::buildShopStrip(double top, double W)
{
    auto *strip = new Kit::View(QRectF(0, top, W, 80));
    strip->setBackgroundColor(Qt::white);
    mainScrollView->addSubview(strip);
    const QStringList titles { QStringLiteral("店铺设置"), QStringLiteral("分享店铺"),
                               QStringLiteral("商品管理"), QStringLiteral("营销学院") };
    const QStringList icons { QStringLiteral("dianpushezhi"), QStringLiteral("dianpufenxiang"),
                              QStringLiteral("shangpinguanli"), QStringLiteral("yingxiaoxueyuan") };
    // The tags 800000 to 800003 follow the order of the titles, so inserting an entry in the
    // middle shifts the action of those after it.
    for (int i = 0; i < 4; ++i)
        stripButton(strip, QRectF(i * W / 5, 0, W / 5, 70), titles.at(i), icons.at(i), 800000 + i);
    auto *divider = new Kit::View(QRectF(W * 4 / 5, 10, 1, 60));
    divider->setBackgroundColor(QColor(248, 248, 248));
    strip->addSubview(divider);
    stripButton(strip, QRectF(W * 4 / 5, 0, W / 5, 70), QStringLiteral("我的小店"),
                QStringLiteral("wodexiaodian"), 970000, true);
    return strip->frame().bottom();
}

double MineView::buildServiceGrid(double top, double W)
{
    const double side = W / 4;
    auto *grid = new Kit::View(QRectF(0, top, W, side * 2));
    grid->setBackgroundColor(Qt::white);
    mainScrollView->addSubview(grid);
    const QStringList titles { QStringLiteral("联系客服"), QStringLiteral("邀请伙伴"),
                               QStringLiteral("我的伙伴"), QStringLiteral("收货地址"),
                               QStringLiteral("提现"),     QStringLiteral("兑换"),
                               QStringLiteral("我的奖品"), QStringLiteral("系统设置") };
    const QStringList icons { QStringLiteral("kefu"),         QStringLiteral("yaoqinghuoban"),
                              QStringLiteral("wodehuoban"),   QStringLiteral("shouhuodizhi"),
                              QStringLiteral("tixian"),       QStringLiteral("jifenduihuang"),
                              QStringLiteral("wodejiangpin"), QStringLiteral("xitongshezhi") };
    for (int i = 0; i < 8; ++i) {
        const int tag = 700000 + i;
        // Remainder and quotient by 4 give column and row. Entry 5 goes to column 1, row 1, which
        // is (90, 90) when W = 360.
        auto *cell = new Kit::Button(QRectF((i % 4) * side, (i / 4) * side, side, side));
        cell->setTag(tag);
        cell->addTarget(this, [this, tag] { buttonAction(tag); });
        auto *icon = new Kit::ImageView(
            QRectF((side - W / 10) / 2, side / 2 - W / 10 - 2, W / 10, W / 10));
        icon->setImageNamed(icons.at(i));
        icon->setUserInteractionEnabled(false);
        cell->addSubview(icon);
        Kit::Label *caption = label(cell, QRectF(0, side / 2 + 6, side, 20), 12, QColor(51, 51, 51),
                                    Qt::AlignHCenter);
        caption->setText(titles.at(i));
        grid->addSubview(cell);
        m_buttons.insert(tag, cell);
    }
    ShareMethod::AddLineWithFrame(QRectF(0, side, W, 1), grid);
    for (int c = 1; c < 4; ++c)
        ShareMethod::AddLineWithFrame(QRectF(c * side, 0, 1, side * 2), grid);
    return grid->frame().bottom();
}

Kit::Button *MineView::buttonWithTag(int tag) const
{
    // An unknown tag gives a null pointer, the default value of the map's pointer type.
    return m_buttons.value(tag);
}

// ---- Requests ----

QString MineView::sellerIdText() const
{
    // Before the first seller reply there may be no record; the requests then carry an empty id
    // instead of dereferencing null.
    const auto &seller = Singleton::shareInstance()->sellerInfo;
    return seller ? seller->seller_id.toString() : QString();
}

void MineView::requestLoadData()
{
    QVariantMap params { { QStringLiteral("sellerAction"), QStringLiteral("seller_basic_info") } };
    const QString phone = Kit::defaults().stringForKey(QStringLiteral("mall_phone"));
    // The "mobile" parameter is left out entirely when no phone is stored, rather than sent empty.
    if (!phone.isEmpty())
        params.insert(QStringLiteral("mobile"), phone);
    auto *net = new X_Net(this);
    net->showLoading = false;
    net->completion = [this](const QVariant &data, bool succ, bool) {
        const auto info = data.value<std::shared_ptr<MineInfo>>();
        if (!succ) {
            // A failed request still redraws the page from the record already held, so earlier
            // data stays visible next to the toast, and the pull-down header is released here
            // because GetHBYHJData is not reached on this path.
            loadAndRefreshData();
            endRefreshing();
            Kit::Toast::show(kPoseWrong);
            return;
        }
        if (!info)
            return;
        // The new record must be in place before the calls below: loadAndRefreshData draws from
        // it, and GetHBYHJData and getOrderData take their seller id from it.
        Singleton::shareInstance()->sellerInfo = info;
        Kit::defaults().setObject(info->mobile, QStringLiteral("mall_phone"));
        // A type 1 seller has a certification text in its rows, so the record is loaded first and
        // the redraw follows in that reply. Other types can redraw straight away.
        if (sellerTypeStoredAs(1))
            GetShopInfo();
        else
            loadAndRefreshData();
        GetHBYHJData();
        getOrderData();
    };
    net->RequestData(52, params);
}

void MineView::GetShopInfo()
{
    // Without an answer the record held stays, but the summary still shows: a merchant's
    // refill waits for this reply and must not wait for ever.
    CertificationRecordLoader::loadShopRecord(this, false, [this](const QVariant &, bool) { loadAndRefreshData(); });
}

void MineView::GetHBYHJData()
{
    auto *net = new X_Net(this);
    net->showLoading = false;
    net->completion = [this](const QVariant &data, bool succ, bool) {
        const auto list = data.value<HBCountModelList>();
        // The reply is a list of which just the first entry is used. A failed or empty reply
        // leaves the amounts and the dot as they are.
        if (succ && !list.isEmpty() && list.first()) {
            const auto &counts = list.first();
            HBMoney->setText(Money::fromDouble(counts->use_amount).value_or(Money()).toString());
            YHJMoney->setText(QString::number(counts->coupons_count));
            if (counts->no_open < 1)
                HBCountLab->setHidden(true);
        }
        // Outside the condition on purpose: this completion is what stops the pull-down header
        // after a successful seller request, so it has to run for a failed count request as well.
        endRefreshing();
    };
    net->RequestData(99,
                     { { QStringLiteral("ActivityAction"), QStringLiteral("get_redall") },
                       { QStringLiteral("user_id"), sellerIdText() },
                       { QStringLiteral("user_type"), QStringLiteral("0") } });
    // Sent without waiting for the reply above; the two results do not depend on each other.
    searchGouWuChe();
}

void MineView::searchGouWuChe()
{
    auto *net = new X_Net(this);
    net->showLoading = false;
    net->completion = [this](const QVariant &data, bool, bool) {
        // A reply that is not a filled map keeps the previous cart count, while a filled map
        // without a usable cart sets it to 0 through cartQuantity.
        if (data.typeId() != QMetaType::QVariantMap || ShareMethod::isEmpty(data))
            return;
        GWCNum = MineBadgeRules::cartQuantity(data.toMap());
    };
    net->RequestData(8,
                     { { QStringLiteral("orderAction"), QStringLiteral("getcart_info") },
                       { QStringLiteral("user_id"), sellerIdText() } });
}

void MineView::getOrderData()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool) {
        const QVariantMap reply = data.toMap();
        // Success is judged by the reply's own "Code", not by the completion flag. A reply that is
        // no map converts to an empty one, so its code is an empty text and it ends in the toast
        // branch too.
        if (reply.value(QStringLiteral("Code")).toString() != u"0000") {
            Kit::Toast::show(kPoseWrong);
            return;
        }
        const QVariantMap counts = reply.value(QStringLiteral("Data")).toMap();
        const char *keys[] = { "pay_num", "send_num", "shipped_num" };
        for (int i = 0; i < 3; ++i) {
            // The badges are not kept as members; they are found by the tags given in
            // buildOrderStrip. The cast and the null check skip a tag that finds no label.
            auto *badge = qobject_cast<Kit::Label *>(viewWithTag(900900 + i));
            if (!badge)
                continue;
            const auto text
                = MineBadgeRules::orderBadge(counts.value(QString::fromLatin1(keys[i])));
            // Visibility is set on each reply, so a count that drops from 3 to 0 hides a badge
            // shown earlier.
            badge->setHidden(!text);
            if (text)
                badge->setText(*text);
        }
        // A missing "virtual_point" reads as 0 and hides the dot.
        SFCountLab->setHidden(
            !MineBadgeRules::showsPocketMoneyDot(counts.value(QStringLiteral("virtual_point"))));
    };
    net->RequestData(15,
                     { { QStringLiteral("orderAction"), QStringLiteral("get_order_num") },
                       { QStringLiteral("seller_id"), sellerIdText() } });
}

void MineView::getShopData()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool succ, bool) {
        const auto list = data.value<ShopPreviewInfoList>();
        if (!succ || list.isEmpty() || !list.first())
            return;
        shopPreviewInfo = list.first();
        // Kept off screen: the shop-settings page receives their pictures.
        delete shopImageViewIcon;
        // Replaces the pictures of an earlier reply, which would otherwise pile up as hidden
        // children of the page. On the first reply the pointers are null, and deleting null does
        // nothing.
        delete pageViewIMG;
        shopImageViewIcon = new Kit::ImageView(QRectF(0, 0, 60, 60), nullptr);
        shopImageViewIcon->setParent(this);
        shopImageViewIcon->setHidden(true);
        shopImageViewIcon->setImageWithURL(QUrl(shopPreviewInfo->zshoplogo),
                                           QStringLiteral("xx_shop_icon"));
        pageViewIMG = new Kit::ImageView(QRectF(0, 0, 60, 60), nullptr);
        pageViewIMG->setParent(this);
        pageViewIMG->setHidden(true);
        pageViewIMG->setImageWithURL(QUrl(shopPreviewInfo->paper_img),
                                     QStringLiteral("xx_shop_icon"));
    };
    net->RequestData(28,
                     { { QStringLiteral("goodAction"), QStringLiteral("get_seller") },
                       { QStringLiteral("seller_id"), sellerIdText() } });
}

void MineView::loadShakeShakeData()
{
    auto *net = new X_Net(this);
    net->showLoading = false;
    net->completion = [this](const QVariant &data, bool succ, bool) {
        if (!succ)
            return;
        const auto tasks
            = WealthTask::listFromData(data.toMap().value(QStringLiteral("Data")));
        if (!tasks)
            return;
        for (const auto &task : *tasks) {
            // Looks for the first task with type_id 5 and asks for its details in a second
            // request. The return after that request ends the search, so one list reply starts at
            // most one detail request; without a matching task the shake fields keep their values.
            if (!task || task->type_id != 5)
                continue;
            auto *detail = new X_Net(this);
            detail->showLoading = false;
            detail->completion = [this](const QVariant &reply, bool, bool) {
                const auto details = WealthTaskDetail::listFromData(
                    reply.toMap().value(QStringLiteral("Data")));
                if (!details || details->isEmpty() || !details->first())
                    return;
                // The link, picture and type are set together, and only from a detail that exists,
                // so they describe the same task.
                shakeShakeURL = details->first()->linkurl;
                shakeShakeImgURL = details->first()->imgurl;
                shakeType = 5555;
            };
            detail->RequestData(
                110,
                { { QStringLiteral("ActivityAction"), QStringLiteral("get_wealth_detail_task") },
                  { QStringLiteral("seller_id"), sellerIdText() },
                  { QStringLiteral("wealthTask_id"), task->Id } });
            return;
        }
    };
    net->RequestData(109,
                     { { QStringLiteral("ActivityAction"), QStringLiteral("get_wealth_task") },
                       { QStringLiteral("seller_id"), sellerIdText() } });
}

void MineView::endRefreshing()
{
    // The constructor sends its requests before it attaches the refresh header, so the header can
    // still be absent here.
    if (mainScrollView->refreshHeader())
        mainScrollView->refreshHeader()->endRefreshing();
}

// ---- Refill ----

void MineView::loadAndRefreshData()
{
    const auto &seller = Singleton::shareInstance()->sellerInfo;
    // Works on a copy, or on a blank record when no seller is known, so the lines below need no
    // null checks and show default values instead.
    const MineInfo info = seller ? *seller : MineInfo();
    refillLevelStrip();
    imageViewIcon->setImageWithURL(QUrl(info.logo_url), QStringLiteral("myself_head"));
    // The phone number stands in for a seller without a name.
    topLabel->setText(info.seller_name.isEmpty() ? info.mobile : info.seller_name);
    applySignInPill();
    BalanceLab->setText(MineAmountText::yuan(info.balance_amount));
    NoBalanceLab->setText(MineAmountText::yuan(info.no_settlement_amount));
    scoreLabel->setText(QStringLiteral("积分:%1").arg(MineAmountText::whole(info.score)));
    prestigeLabel->setText(QStringLiteral("声望:%1").arg(MineAmountText::whole(info.prestige)));
    BTMoney->setText(MineAmountText::plain(info.gold_amount));
    YSMoney->setText(MineAmountText::plain(info.all_virtual_amount));
    NoLab->setText(QStringLiteral("(No.%1)").arg(info.seller_id.toString()));
    // Has to follow the new text of NoLab, because the frame is computed from the measured width
    // of that text.
    layoutNumber();
    // Writes the default type back to the store, so that sellerTypeStoredAs(0) also holds from now
    // on. Up to this point a missing type and type 0 are different there.
    if (ShareMethod::isEmpty(Kit::defaults().objectForKey(QStringLiteral("seller_type"))))
        Kit::defaults().setObject(0, QStringLiteral("seller_type"));
    DataSource = MineRowModel::build(storedSellerType(), info.can_total_amount,
                                     Singleton::shareInstance()->ShopRenZhenModel);
}

void MineView::layoutNumber()
{
    const double W = Kit::Screen::width();
    const double width
        = ShareMethod::sizeWithString(NoLab->text(), NoLab->font(), 1000, 20).width();
    const QRectF avatar = imageViewIcon->frame();
    // Keeps the right edge 10 units from the screen edge and lets the label grow to the left. With
    // W = 360 and a text 60 wide it starts at 290.
    NoLab->setFrame(QRectF(W - 10 - width, avatar.center().y() + 5, width, 20));
}

void MineView::refillLevelStrip()
{
    // deleteLater postpones the removal to the event loop, so no child disappears while the list
    // is being walked.
    for (QWidget *child : djView->subviews())
        child->deleteLater();
    const auto &seller = Singleton::shareInstance()->sellerInfo;
    // The rule object computes all frames from the strip's width; this method just turns them into
    // widgets. Without a caption nothing is added and the strip ends up empty.
    const LevelStripRule::Layout strip = LevelStripRule::layout(
        storedSellerType(), seller ? seller->leveldis : QString(), djView->frame().width(), true);
    if (!strip.hasCaption)
        return;
    Kit::Label *caption = label(djView, strip.caption, 12, Qt::white);
    caption->setText(QStringLiteral("等级:"));
    for (const LevelStripRule::Icon &icon : strip.icons) {
        auto *image = new Kit::ImageView(icon.frame);
        image->setImageNamed(icon.name);
        image->setObjectName(icon.name);
        djView->addSubview(image);
    }
    if (!strip.gradeFrame.isNull()) {
        Kit::Label *grade = label(djView, strip.gradeFrame, 12, Qt::white);
        grade->setText(strip.grade);
        grade->setObjectName(QStringLiteral("grade"));
    }
}

void MineView::applySignInPill()
{
    // Sellers of other types have no pill, yet the constructor and loadAndRefreshData call this
    // for everyone.
    if (!DQControl)
        return;
    const auto &seller = Singleton::shareInstance()->sellerInfo;
    // Without a seller record the pill is worked out as for status 0 with no sign-in time.
    const SignInRules::Pill pill = SignInRules::pill(seller ? seller->sign_statu : 0,
                                                     seller ? seller->sign_time : QVariant());
    const double W = Kit::Screen::width();
    QDImageView->setHidden(!pill.iconShown);
    DQControl->setBackgroundColor(pill.background);
    QDLabel->setFont(Kit::systemFont(pill.fontSize));
    // After signing in the text moves right of the 30 wide icon; with W = 360 the pill is 120 wide
    // and the text gets 30 to 120. Otherwise the text is centred over the whole pill.
    QDLabel->setFrame(pill.signedIn ? QRectF(30, 0, W / 3 - 30, 30) : DQControl->bounds());
    QDLabel->setText(pill.text);
}

void MineView::showPushNoticelab()
{
    const QString seller = sellerIdText();
    // The three counts come from different places: the app badge, the unread chat records of this
    // seller, and the offline count kept in the defaults. Whoever changes one of them has to
    // trigger this method, for instance through one of the two push notice notifications, since
    // the label does not follow them by itself.
    const auto text = MineBadgeRules::unreadBadge(
        ShareMethod::getBadge(), ReceiveMessage::getUnreadMessage(seller),
        Kit::defaults().integerForKey(QStringLiteral("LiXianCount")));
    MessageLab->setHidden(!text);
    if (text)
        MessageLab->setText(*text);
}

void MineView::HideHBBadge()
{
    HBCountLab->setHidden(true);
}

void MineView::phoneNumberChange()
{
    requestLoadData();
}
