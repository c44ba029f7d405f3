/*
 * Shows the seller's profile cell and, below it, rows of settings that open other pages. The row
 * titles in DataSource are also the keys by which valueForRow() finds a value and selectRow()
 * finds a page. The constructor fills DataSource from the stored seller type, builds the table and
 * then starts the requests. Their handlers update the page's state and call reload(), and the
 * cells are filled again from the members, the shared Singleton and the stored defaults. Several
 * of the opened pages get a block that repeats the matching request when they report back.
 */
#include "Account/AccountSettingView.h"

#include "Account/AccreditView.h"
#include "Account/CertificationStatus.h"
#include "Account/LevelStripRule.h"
#include "Account/MineAmountText.h"
#include "Account/MyErWeiMaView.h"
#include "Account/NickNameView.h"
#include "Account/ShopLinkRule.h"
#include "Account/UpdatePWView.h"
#include "Activities/Lottery/SpringPartyCertificateView.h"
#include "Cart/SelectAddressView.h"
#include "Common/CaptureViewController.h"
#include "Common/PhotoEncoding.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/Control.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/PhotoPicker.h"
#include "Kit/QRCodeEncoder.h"
#include "Kit/Screen.h"
#include "Kit/TableViewCell.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Network/X_Net.h"
#include "Shop/Setup/Models/ShopInfoModel.h"
#include "Shop/Setup/CertificationRecordLoader.h"
#include "Shop/Setup/ShopRenZhenXiuGaiView.h"
#include "Shop/Setup/ShoperRenZhen.h"
#include "Shop/Setup/ShowTuiGuangView.h"
#include "Shop/Setup/TuiGuangRenZhenView.h"

#include <QPixmap>
#include <QPointer>
#include <QUrl>
#include <cmath>

namespace {

// The grey shared by the level strip, the badge text and the row values.
const QColor kValueGrey(116, 116, 116);

// Reused cells find their subviews by these tags. The profile cell uses 11 to 17 and the plain
// rows 21 and 22, so a tag belongs to one kind of cell.
enum CellTag {
    AvatarTag = 11,
    NameTag,
    BadgeTag,
    BadgeIconTag,
    BadgeTextTag,
    LevelTag,
    QRTag,
    TitleTag = 21,
    ValueTag,
};


// Read from the defaults at each call, so the badge and level strip follow a change at the next
// reload. The list of sections does not: the constructor settles it once.
int sellerType()
{
    return int(Kit::defaults().integerForKey(QStringLiteral("seller_type")));
}


// Gives a copy, or a default MineInfo when no seller is set, so the cell code needs no null check.
// Writing to the copy changes nothing shared; nickChanged() shows the way to do that.
MineInfo sellerInfo()
{
    const auto &seller = Singleton::shareInstance()->sellerInfo;
    return seller ? *seller : MineInfo();
}

// Section 1 is built from this list twice: in the constructor, and again in GetSpringStats() when
// two more rows are added.
QStringList firstRows()
{
    return { QStringLiteral("系统ID"), QStringLiteral("昵称"), QStringLiteral("修改手机号"),
             QStringLiteral("第三方账号授权"), QStringLiteral("修改密码") };
}

} // namespace

AccountSettingView::AccountSettingView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    const double W = frame.width();
    setTitleName(QStringLiteral("个人中心"));
    auto *back = new Kit::Button(QRectF(5, 5, 30, 30));
    back->setImage(QStringLiteral("ic_menu_back"));
    back->setObjectName(QStringLiteral("back"));
    back->addTarget(this, [this] { ViewBack(); });
    topImageView->addSubview(back);

    // Section 0 is the profile and section 1 the common rows; a section 2 exists for seller types
    // 1 and 3 alone. GetSpringStats() replaces DataSource[1] by index, so no section may be put in
    // before it.
    DataSource = { { QStringLiteral("我的头像") }, firstRows() };
    if (sellerType() == 1)
        DataSource.append({ QStringLiteral("商户认证") });
    else if (sellerType() == 3)
        DataSource.append({ QStringLiteral("推广认证") });

    // The table takes the height left below the first 60 units: in a frame 667 high it gets 607.
    ASTableView
        = new Kit::TableView(QRectF(0, 60, W, frame.height() - 60), Kit::TableViewStyle::Grouped);
    ASTableView->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::SingleLine);
    ASTableView->setShowsVerticalScrollIndicator(false);
    ASTableView->setDataSource(this);
    ASTableView->setDelegate(this);
    addSubview(ASTableView);

    // Two sources exist for the link behind the QR code, and the seller type picks one. Both end
    // in SellerUrl, so the rest of the page need not know which was asked.
    if (sellerType() == 1)
        SeeShop();
    else
        GetSellUrl();
    // Type 3 asks for its certification record at once. For type 1 no such request starts here,
    // and its row shows what the Singleton already holds.
    if (sellerType() == 3)
        GetTuiGuangStats();
    GetSpringStats();
    GetSpringIsRenZhen();
    // A changed nickname arrives by this notification, with the new name under "nick_name" in its
    // userInfo.
    Kit::NotificationCenter::defaultCenter().addObserver(
        this, QStringLiteral("nickChanged"),
        [this](const Kit::Notification &n) { nickChanged(n.userInfo); });
}

void AccountSettingView::reload()
{
    ASTableView->reloadData();
}

// Slides the page out to the right by its own width, then takes it off its parent. In a frame 375
// wide and placed at x 0, the centre goes from 187.5 to 562.5.
void AccountSettingView::ViewBack()
{
    QPointer<AccountSettingView> self(this);
    const QPointF target = center() + QPointF(frame().width(), 0);
    Kit::animate(
        0.3, [this, target] { setCenter(target); },
        [self](bool) {
            // The page may be destroyed while the animation runs, so the end handler goes through
            // the guarded pointer and not through this.
            if (self)
                self->removeFromSuperview();
        });
}

// Writes the name into the shared seller object, so other readers of the Singleton get it too. A
// notification without "nick_name" empties the name, and the profile cell then shows the mobile
// number instead.
void AccountSettingView::nickChanged(const QVariantMap &userInfo)
{
    if (const auto &seller = Singleton::shareInstance()->sellerInfo)
        seller->seller_name = userInfo.value(QStringLiteral("nick_name")).toString();
    reload();
}

// ---- Loaders ----

void AccountSettingView::GetSellUrl()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool succ, bool) {
        if (!succ || ShareMethod::isEmpty(data))
            return;
        // A missing level gives an empty map or string and not an error. SellerUrl then becomes
        // empty, and the reload clears the QR picture.
        SellerUrl = data.toMap()
                        .value(QStringLiteral("Data"))
                        .toMap()
                        .value(QStringLiteral("url"))
                        .toString();
        reload();
    };
    net->RequestData(101,
                     { { QStringLiteral("addressAction"), QStringLiteral("get_share_url") },
                       { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerIdText() } });
}

void AccountSettingView::SeeShop()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool) {
        // This request is answered with a bare string, not a dictionary. Any other type is dropped
        // and SellerUrl keeps its value.
        if (data.typeId() != QMetaType::QString)
            return;
        // The answer is not yet the seller's own link: ShopLinkRule makes that from the answer and
        // the seller's ID.
        SellerUrl = ShopLinkRule::sellerUrl(data.toString(), Singleton::shareInstance()->sellerIdText());
        reload();
    };
    net->RequestData(48, { { QStringLiteral("key"), QStringLiteral("shopurl") } });
}

void AccountSettingView::GetTuiGuangStats()
{
    // The handler takes nothing from the reply except whether it counts as an answer. The status
    // text is worked out later, when valueForRow() reads the record in the Singleton.
    CertificationRecordLoader::loadPromoterRecord(this, true, [this](const QVariant &reply, bool) {
        if (CertificationRecordLoader::answered(reply))
            reload();
    });
}

// openRecordPage() hands this to the shop record pages as their way of reporting back, so the row
// is redrawn after a visit there.
void AccountSettingView::GetShopInfo()
{
    CertificationRecordLoader::loadShopRecord(this, true, [this](const QVariant &reply, bool) {
        if (CertificationRecordLoader::answered(reply))
            reload();
    });
}

// Asks whether the activity rows should appear. Until a positive answer comes, section 1 has its
// five basic rows.
void AccountSettingView::GetSpringStats()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool) {
        if (ShareMethod::isEmpty(data) || data.typeId() != QMetaType::QVariantMap)
            return;
        const QVariantMap reply = data.toMap();
        // A refusal shows the server's message and leaves the rows as they are.
        if (reply.value(QStringLiteral("Code")).toString() != u"0000") {
            Kit::Toast::show(reply.value(QStringLiteral("Message")).toString());
            return;
        }
        const QVariant opened
            = reply.value(QStringLiteral("Data")).toMap().value(QStringLiteral("is_auth_opened"));
        // The list is rebuilt from firstRows() and not extended in place, which gives 5 + 2 = 7
        // rows. m_grown makes this happen once, so a repeated answer would cause no further
        // reload.
        if (MineAmountText::whole(opened) == 1 && !m_grown) {
            m_grown = true;
            DataSource[1] = firstRows()
                + QStringList { QStringLiteral("收货地址"), QStringLiteral("活动认证") };
            reload();
        }
    };
    net->RequestData(
        174,
        { { QStringLiteral("AnnualMeetingAction"), QStringLiteral("is_morvik_account_opened") },
          { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerIdText() } });
}

// Runs at the start and again when the activity certification page reports back. It can only raise
// IsRenZhen: no answer handled here sets the flag back to false.
void AccountSettingView::GetSpringIsRenZhen()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool) {
        if (ShareMethod::isEmpty(data) || data.typeId() != QMetaType::QVariantMap)
            return;
        const QVariantMap reply = data.toMap();
        if (reply.value(QStringLiteral("Code")).toString() != u"0000") {
            Kit::Toast::show(reply.value(QStringLiteral("Message")).toString());
            return;
        }
        const QVariant body = reply.value(QStringLiteral("Data"));
        // The body is tested for being empty first, so a successful reply without data leaves the
        // flag alone.
        if (!ShareMethod::isEmpty(body)
            && MineAmountText::whole(body.toMap().value(QStringLiteral("is_auth"))) == 1) {
            IsRenZhen = true;
            reload();
        }
    };
    net->RequestData(
        174,
        { { QStringLiteral("AnnualMeetingAction"), QStringLiteral("get_morvik_account") },
          { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerIdText() },
          { QStringLiteral("authtype"), 1 } });
}

// ---- Table ----

int AccountSettingView::numberOfSectionsInTableView(Kit::TableView *)
{
    return int(DataSource.size());
}

int AccountSettingView::numberOfRowsInSection(Kit::TableView *, int section)
{
    // A section outside the list has 0 rows, which avoids an index past the end.
    return section >= 0 && section < DataSource.size() ? int(DataSource.at(section).size()) : 0;
}

double AccountSettingView::heightForRowAtIndexPath(Kit::TableView *,
                                                   const Kit::IndexPath &indexPath)
{
    // 120 fits the avatar of 100 with a margin of 10 above and below; the other rows match the
    // height of 50 their labels are built with.
    return indexPath.section == 0 ? 120 : 50;
}

double AccountSettingView::heightForHeaderInSection(Kit::TableView *, int)
{
    return 1;
}

// Makes a new strip at each call and leaves it without a parent, so the caller must add it to a
// view.
Kit::View *AccountSettingView::GetLevel()
{
    auto *strip = new Kit::View(QRectF(0, 0, 100, 30));
    const LevelStripRule::Layout layout
        = LevelStripRule::layout(sellerType(), sellerInfo().leveldis, 100, false);
    // No caption means there is no level to show. An empty strip is still returned, so the caller
    // can add the result without a test.
    if (!layout.hasCaption)
        return strip;
    auto *caption = new Kit::Label(layout.caption);
    caption->setFont(Kit::systemFont(12));
    caption->setTextColor(kValueGrey);
    caption->setText(QStringLiteral("等级:"));
    strip->addSubview(caption);
    for (const LevelStripRule::Icon &icon : layout.icons) {
        auto *image = new Kit::ImageView(icon.frame);
        image->setImageNamed(icon.name);
        image->setObjectName(icon.name);
        strip->addSubview(image);
    }
    // A null frame, with width and height both 0, stands for a layout without grade text.
    if (!layout.gradeFrame.isNull()) {
        auto *grade = new Kit::Label(layout.gradeFrame);
        grade->setFont(Kit::systemFont(12));
        grade->setTextColor(kValueGrey);
        grade->setText(layout.grade);
        grade->setObjectName(QStringLiteral("grade"));
        strip->addSubview(grade);
    }
    return strip;
}

// Creates the cell's views when no reusable cell is at hand, then fills them from the current
// state. Reloads come through here repeatedly, so data must be set in the second half and not
// where the views are made.
Kit::TableViewCell *AccountSettingView::profileCell(Kit::TableView *tableView)
{
    const double W = tableView->frame().width();
    Kit::TableViewCell *cell
        = tableView->dequeueReusableCellWithIdentifier(QStringLiteral("AccountProfile"));
    if (!cell) {
        cell = new Kit::TableViewCell(Kit::TableViewCellStyle::Default,
                                      QStringLiteral("AccountProfile"));
        cell->setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
        Kit::View *content = cell->contentView();
        auto *avatar = new Kit::ImageView(QRectF(10, 10, 100, 100));
        avatar->setTag(AvatarTag);
        avatar->setCornerRadius(50);
        avatar->setClipsToBounds(true);
        content->addSubview(avatar);
        // A Control with the same frame is laid over the picture to take the taps. It is added
        // after the picture so that it lies on top.
        auto *avatarTap = new Kit::Control(avatar->frame());
        avatarTap->setObjectName(QStringLiteral("avatarTap"));
        avatarTap->addTarget(this, [this] { ChageIcon(); });
        content->addSubview(avatarTap);
        // The width stops short of the QR picture: at W = 375 the name ends at 120 + 175 = 295 and
        // the picture starts at 305.
        auto *name = new Kit::Label(QRectF(120, 20, W - 200, 25));
        name->setTag(NameTag);
        name->setFont(Kit::systemFont(18));
        content->addSubview(name);
        auto *badge = new Kit::View(QRectF(120, 80, 70, 30));
        badge->setTag(BadgeTag);
        auto *badgeIcon = new Kit::ImageView(QRectF(0, 5, 20, 20));
        badgeIcon->setTag(BadgeIconTag);
        badge->addSubview(badgeIcon);
        auto *badgeText = new Kit::Label(QRectF(20, 5, 60, 20));
        badgeText->setTag(BadgeTextTag);
        badgeText->setFont(Kit::systemFont(12));
        badgeText->setTextColor(kValueGrey);
        badge->addSubview(badgeText);
        content->addSubview(badge);
        // The strip from GetLevel() changes with the data, so the cell keeps this lasting holder
        // and swaps what is inside.
        auto *holder = new Kit::View(QRectF(120, 80, 100, 30));
        holder->setTag(LevelTag);
        content->addSubview(holder);
        auto *qr = new Kit::ImageView(QRectF(W - 70, 30, 50, 50));
        qr->setTag(QRTag);
        content->addSubview(qr);
        auto *qrTap = new Kit::Control(qr->frame());
        qrTap->setObjectName(QStringLiteral("qrTap"));
        qrTap->addTarget(this, [this] { GoMyErWeiMa(); });
        content->addSubview(qrTap);
    }
    const MineInfo info = sellerInfo();
    Kit::View *content = cell->contentView();
    // The four view members are set again at each fill, since the table may hand out another cell
    // than last time. passImage() later relies on avatarView.
    avatarView = qobject_cast<Kit::ImageView *>(content->viewWithTag(AvatarTag));
    avatarView->setImageWithURL(QUrl(info.logo_url), QStringLiteral("我的默认头像"));
    // A seller without a nickname is shown by mobile number.
    qobject_cast<Kit::Label *>(content->viewWithTag(NameTag))
        ->setText(info.seller_name.isEmpty() ? info.mobile : info.seller_name);

    const int type = sellerType();
    badgeView = content->viewWithTag(BadgeTag);
    // Type 0 has no badge. The level strip then moves into its place further down.
    badgeView->setHidden(type == 0);
    const bool passed = Kit::defaults().integerForKey(QStringLiteral("is_pass")) == 1;
    qobject_cast<Kit::ImageView *>(badgeView->viewWithTag(BadgeIconTag))
        ->setImageNamed(passed ? QStringLiteral("ico_verified")
                               : QStringLiteral("ico_not-verified"));
    qobject_cast<Kit::Label *>(badgeView->viewWithTag(BadgeTextTag))
        ->setText(passed ? QStringLiteral("已认证") : QStringLiteral("未认证"));

    levelHolder = content->viewWithTag(LevelTag);
    // The badge is 70 wide and starts at 120, so the strip follows it at 190, or starts at 120
    // when the badge is hidden.
    levelHolder->setFrame(QRectF(type == 0 ? 120 : 190, 80, 100, 30));
    // Without this the strips of earlier fills would pile up in a reused cell. deleteLater() keeps
    // the old one alive until control is back in the event loop.
    for (QWidget *old : levelHolder->subviews())
        old->deleteLater();
    levelHolder->addSubview(GetLevel());

    qrView = qobject_cast<Kit::ImageView *>(content->viewWithTag(QRTag));
    // With no link yet, an empty pixmap is set on purpose: it clears a code left from an earlier
    // fill.
    qrView->setImage(SellerUrl.isEmpty()
                         ? QPixmap()
                         : QPixmap::fromImage(Kit::QRCodeEncoder::imageForText(SellerUrl, 50)));
    return cell;
}

// Finds the text at the right of a row by its exact title. A title that matches nothing, such as
// "修改密码" or "收货地址", gets an empty value. Renaming a title means changing it in the list, here and
// in selectRow() together.
QString AccountSettingView::valueForRow(const QString &title)
{
    const MineInfo info = sellerInfo();
    if (title == u"系统ID")
        return QString::number(MineAmountText::whole(info.seller_id));
    if (title == u"昵称")
        return info.seller_name;
    if (title == u"修改手机号")
        return Kit::defaults().stringForKey(QStringLiteral("mall_phone"));
    if (title == u"第三方账号授权")
        return QStringLiteral("微信、QQ");
    if (title == u"活动认证")
        return IsRenZhen ? QStringLiteral("已认证") : QString();
    // Both titles read the same record. The constructor adds at most one of them, so they do not
    // compete for it.
    if (title == u"商户认证" || title == u"推广认证") {
        // A status of no known state leaves the value as it was.
        if (const auto text
            = CertificationStatus::text(Singleton::shareInstance()->ShopRenZhenModel))
            m_certificationText = *text;
        return m_certificationText;
    }
    return QString();
}

Kit::TableViewCell *AccountSettingView::cellForRowAtIndexPath(Kit::TableView *tableView,
                                                              const Kit::IndexPath &indexPath)
{
    if (indexPath.section == 0)
        return profileCell(tableView);
    const double W = tableView->frame().width();
    Kit::TableViewCell *cell
        = tableView->dequeueReusableCellWithIdentifier(QStringLiteral("AccountRow"));
    // Just the fixed look of a row is set here. Title, value, mark and selection style depend on
    // the row and are set below at each use.
    if (!cell) {
        cell = new Kit::TableViewCell(Kit::TableViewCellStyle::Default,
                                      QStringLiteral("AccountRow"));
        auto *title = new Kit::Label(QRectF(15, 0, W - 60, 50));
        // The tags matter because a reused cell gives no other handle on its labels.
        title->setTag(TitleTag);
        title->setFont(Kit::systemFont(18));
        title->setUserInteractionEnabled(false);
        cell->contentView()->addSubview(title);
        // On the cell itself: the disclosure mark narrows the content view.
        auto *value = new Kit::Label(QRectF(W - 230, 0, 200, 50));
        value->setTag(ValueTag);
        value->setFont(Kit::systemFont(12));
        value->setTextColor(kValueGrey);
        value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setUserInteractionEnabled(false);
        cell->addSubview(value);
    }
    // value() answers an empty list or string for an index that does not exist, so an outdated
    // path gives a blank row and not a crash.
    const QString title = DataSource.value(indexPath.section).value(indexPath.row);
    // The ID row leads nowhere, as selectRow() has no branch for it, so it gets no mark and no
    // highlight. Both styles are set in either case because a reused cell may come from a row of
    // the other kind.
    const bool plain = title == u"系统ID";
    cell->setAccessoryType(plain ? Kit::TableViewCellAccessoryType::None
                                 : Kit::TableViewCellAccessoryType::DisclosureIndicator);
    cell->setSelectionStyle(plain ? Kit::TableViewCellSelectionStyle::None
                                  : Kit::TableViewCellSelectionStyle::Gray);
    qobject_cast<Kit::Label *>(cell->contentView()->viewWithTag(TitleTag))->setText(title);
    // Looked up from the cell and not from its content view, because that is where the label was
    // added.
    qobject_cast<Kit::Label *>(cell->viewWithTag(ValueTag))->setText(valueForRow(title));
    return cell;
}

void AccountSettingView::didSelectRowAtIndexPath(Kit::TableView *tableView,
                                                 const Kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    // The profile cell answers taps through its own two Controls, so selecting the row itself does
    // nothing.
    if (indexPath.section == 0)
        return;
    selectRow(DataSource.value(indexPath.section).value(indexPath.row));
}

// Opens the certification page that fits the record held in the Singleton, and passes it a block
// that requests the record again. The choice is made at the moment of the tap, so it depends on
// what has been loaded by then.
void AccountSettingView::openRecordPage(bool promoter)
{
    // The opened page keeps the block and may outlive this one, so the block holds a guarded
    // pointer.
    QPointer<AccountSettingView> self(this);
    const auto &record = Singleton::shareInstance()->ShopRenZhenModel;
    if (promoter) {
        // This local name hides the member reload(). It asks the server again, and the redraw
        // follows when the answer comes.
        auto reload = [self](int) {
            if (self)
                self->GetTuiGuangStats();
        };
        // For a promoter the status decides: a record without one leads to the same page as no
        // record at all.
        if (CertificationStatus::hasStatus(record)) {
            auto *page = new ShowTuiGuangView(Kit::Screen::bounds(), 1);
            page->setBackBlock(reload);
            page->present();
        } else {
            auto *page = new TuiGuangRenZhenView(Kit::Screen::bounds(), 1);
            page->setBackBlock(reload);
            page->present();
        }
        return;
    }
    auto reload = [self](int) {
        if (self)
            self->GetShopInfo();
    };
    // For a shop the presence of a record is enough, whatever its status.
    if (record) {
        auto *page = new ShopRenZhenXiuGaiView(Kit::Screen::bounds(), 1);
        page->setBackBlock(reload);
        page->present();
    } else {
        auto *page = new ShoperRenZhen(Kit::Screen::bounds(), true);
        page->setBackBlock(reload);
        page->present();
    }
}

// Matches the exact title, so a title without a branch does nothing when tapped.
void AccountSettingView::selectRow(const QString &title)
{
    const QRectF screen = Kit::Screen::bounds();
    // The nickname and phone rows open the same class and differ in the second number alone, 1 or
    // 3.
    if (title == u"昵称") {
        (new NickNameView(screen, QVariantList { 1, 1 }))->present(this);
    } else if (title == u"修改手机号") {
        (new NickNameView(screen, QVariantList { 1, 3 }))->present(this);
    } else if (title == u"第三方账号授权") {
        ShareView::open<AccreditView>(screen, qint64(1));
    } else if (title == u"修改密码") {
        (new UpdatePWView(screen, 1))->present(this);
    } else if (title == u"收货地址") {
        // The page's two flags are set first, before it is shown and told to load its data.
        auto *page = new SelectAddressView(screen, false);
        page->setIsFromMine(true);
        page->setIsFromSea(false);
        page->present();
        page->loadAndRefreshData();
    } else if (title == u"活动认证") {
        // Once certified there is nothing to open, so the tap ends with a toast.
        if (IsRenZhen) {
            Kit::Toast::show(QStringLiteral("已认证"));
            return;
        }
        auto *page = new SpringPartyCertificateView(screen, 1);
        QPointer<AccountSettingView> self(this);
        // When the page reports back, the state is requested again. If the answer is positive,
        // IsRenZhen is set, the row reads "已认证" and the next tap stops at the toast above.
        page->setRenZhenBlock([self](int) {
            if (self)
                self->GetSpringIsRenZhen();
        });
        page->present();
    } else if (title == u"商户认证") {
        openRecordPage(false);
    } else if (title == u"推广认证") {
        openRecordPage(true);
    }
}

void AccountSettingView::GoMyErWeiMa()
{
    // Hands over the link as it is now. Before the link request is answered this is an empty text,
    // and the open page is not updated from here afterwards.
    auto *page = new MyErWeiMaView(Kit::Screen::bounds(), SellerUrl);
    page->SellerUrl = SellerUrl;
    page->present();
}

// ---- Avatar ----

void AccountSettingView::ChageIcon()
{
    CaptureViewController::askForSquare(this, this);
}

// Shows the chosen picture at once and then uploads it, so the user does not wait for the server.
// If the upload fails, uploadAvatar() reloads the table and the stored picture returns.
void AccountSettingView::passImage(const QPixmap &image)
{
    if (image.isNull())
        return;
    // No avatar view exists until the profile cell has been made. The upload goes ahead without
    // it.
    if (avatarView)
        avatarView->setImage(image);
    uploadAvatar(image);
}

void AccountSettingView::uploadAvatar(const QPixmap &image)
{
    // An image that cannot be encoded sends no request. The reload undoes the early display done
    // by passImage().
    const std::optional<QString> jpeg = PhotoEncoding::jpegBase64(image.toImage());
    if (!jpeg) {
        Kit::Toast::show(QStringLiteral("图片格式不正确"));
        reload();
        return;
    }
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool networkError) {
        const QVariantMap reply = data.toMap();
        // Success is judged by the text of "Message" and not by "Code", unlike the two activity
        // requests above.
        if (!ShareMethod::isEmpty(data)
            && reply.value(QStringLiteral("Message")).toString() == u"成功") {
            Kit::Toast::show(QStringLiteral("上传成功!"));
            // No reload is needed on success, as the new picture is already on show. The
            // notification lets other listeners refresh theirs.
            Kit::NotificationCenter::defaultCenter().postNotificationName(
                QStringLiteral("UpdateIconSuccess"));
            return;
        }
        // The new picture was not kept: show the stored one again and say why.
        reload();
        // The toast is kept for a reason given by the server: a network error or an empty message
        // restores the picture without one.
        const QString message = reply.value(QStringLiteral("Message")).toString();
        if (!networkError && !message.isEmpty())
            Kit::Toast::show(message);
    };
    net->RequestData(37,
                     { { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerIdText() },
                       { QStringLiteral("UploadAction"), QStringLiteral("seller_add_logo") },
                       { QStringLiteral("logoName"), QStringLiteral("xx_tabbar_s3.png") },
                       { QStringLiteral("logofile"), *jpeg } });
}

QPixmap AccountSettingView::scaleImage(const QPixmap &image, double scale)
{
    // Written as !(scale > 0) so that NaN is refused along with zero and negative values; scale <=
    // 0 would let NaN through.
    if (image.isNull() || !(scale > 0))
        return QPixmap();
    // Rounding could bring a thin side down to 0, so each side is kept at 1 or more: 3 x 100 at
    // scale 0.1 gives 1 x 10.
    const QSize size(qMax(1, int(std::lround(image.width() * scale))),
                     qMax(1, int(std::lround(image.height() * scale))));
    // The size already holds the proportions, so the aspect ratio is ignored here to get exactly
    // that size.
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Qt leaves "~" unescaped by default, so it is named as a character to escape: "a b~" becomes
// "a%20b%7E". Other text is escaped byte by byte from its UTF-8 form, so the result is plain
// ASCII.
QString AccountSettingView::encodeURL(const QString &text)
{
    // Everything but letters, digits, "-", "." and "_" is escaped.
    return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArray(), QByteArrayLiteral("~")));
}
