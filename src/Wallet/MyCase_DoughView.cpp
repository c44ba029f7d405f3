/*
 * Builds the pocket-money page: an account card as table header, a menu of two sections and a help
 * link as footer. The constructor lays all this out and then sends two requests, one whose reply
 * fills the card and stores three page addresses, and one whose reply is ignored. The help link,
 * the feast and the ranking each need their stored address and do nothing while it is empty.
 * Leaving goes through back(), which tells the rest of the program before the page closes.
 */
#include "Wallet/MyCase_DoughView.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "Common/UseTipWebView.h"
#include "Home/TopicWebView.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/TableViewCell.h"
#include "Network/X_Net.h"
#include "Wallet/MyCase_DoughListView.h"
#include "Wallet/NewCaseDoughView.h"
#include "Wallet/PocketMoneyRules.h"
#include "Wallet/WalletViews.h"

namespace {

// cellForRowAtIndexPath finds the icon and the text of a reused cell again by these tags, so the
// two must differ.
constexpr int menuIconTag = 101;
constexpr int menuTextTag = 102;

// Sets only the two fields that the menu cells read.
std::shared_ptr<ZJInfo> menuItem(const QString &imageName, const QString &name)
{
    auto item = std::make_shared<ZJInfo>();
    item->imageName = imageName;
    item->name = name;
    return item;
}

} // namespace

MyCase_DoughView::MyCase_DoughView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    const double w = Kit::Screen::width();
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("私房钱"));
    auto *backButton = new Kit::Button(QRectF(0, 5, 44, 34));
    backButton->setImage(QStringLiteral("back"));
    backButton->addTarget(this, [this] { ViewBack(); });
    topImageView->addSubview(backButton);
    auto *detail = new Kit::Button(QRectF(w - 50, 10, 40, 20));
    detail->setTag(4000);
    detail->setTitle(QStringLiteral("明细"));
    detail->setTitleColor(Qt::white);
    detail->titleLabel()->setFont(Kit::systemFont(14));
    detail->addTarget(this, [this] { BtnClicked(); });
    topImageView->addSubview(detail);

    // The outer list holds the sections, the inner ones their rows: one row, then two.
    // didSelectRowAtIndexPath chooses its target by these positions, so a new order here needs the
    // same change there. The list is filled before CreatUI, which reloads the table from it.
    DataSource = { { menuItem(QStringLiteral("ico_moneybag"), QStringLiteral("私房钱抢兑")) },
                   { menuItem(QStringLiteral("ico_ttsy"), QStringLiteral("饕餮盛宴")),
                     menuItem(QStringLiteral("ico_sfqphb"), QStringLiteral("私房钱排行榜")) } };
    CreatUI();
    setAccentTopBar(WalletViews::accent());
}

void MyCase_DoughView::CreatUI()
{
    const double w = Kit::Screen::width();
    const QColor accent = WalletViews::accent();
    // Header and card start with height 0 and get their real height further down, because each
    // part is placed from the bottom edge of the one above it.
    auto *header = new Kit::View(QRectF(0, 0, w, 0));
    auto *card = new Kit::View(QRectF(0, 0, w, 0));
    card->setBackgroundColor(accent);
    header->addSubview(card);
    WalletViews::label(card, QRectF(20, 10, w - 20, 20), QStringLiteral("私房钱余额（元）："), 12, Qt::white);
    YSLab = WalletViews::label(card, QRectF(20, 50, w - 20, 40), QString(), 40, Qt::white);
    auto *line = new Kit::View(QRectF(10, YSLab->frame().bottom() + 5, w - 20, 1));
    line->setBackgroundColor(Qt::white);
    card->addSubview(line);
    can_total_Lab = WalletViews::label(card, QRectF(20, line->frame().bottom() + 5, (w - 1) / 2, 40), QString(), 12,
                                       Qt::white);
    can_total_Lab->setNumberOfLines(0);
    auto *line2 = new Kit::View(QRectF(10, can_total_Lab->frame().bottom() + 5, w - 20, 1));
    line2->setBackgroundColor(Qt::white);
    card->addSubview(line2);
    frozen_Lab = WalletViews::label(card, QRectF(20, line2->frame().bottom() + 5, (w - 1) / 2, 40), QString(), 12,
                                    Qt::white);
    frozen_Lab->setNumberOfLines(0);
    // With the frames given here the balance ends at 90, the first line at 96, the usable amount
    // at 141, the second line at 147 and the frozen amount at 192, so the card becomes 197 high.
    card->setFrame(QRectF(0, 0, w, frozen_Lab->frame().bottom() + 5));

    auto *strip = new Kit::View(QRectF(0, card->frame().bottom(), w, 40));
    strip->setBackgroundColor(Kit::RGBColor(220, 220, 220));
    header->addSubview(strip);
    shop_clearing_Lab = WalletViews::label(strip, QRectF(20, 0, w / 2 - 20, 40), QString(), 12, Qt::black);
    shop_clearing_Lab->setNumberOfLines(0);
    mention_Lab = WalletViews::label(strip, QRectF(w / 2 + 20, 0, w / 2 - 20, 40), QString(), 12, Qt::black);
    mention_Lab->setNumberOfLines(0);
    auto *gap = new Kit::View(QRectF(0, strip->frame().bottom(), w, 10));
    gap->setBackgroundColor(Kit::RGBColor(240, 240, 240));
    header->addSubview(gap);
    // The strip runs from 197 to 237 and the gap from there to 247, which is the height of the
    // whole header. It is set before the table takes the header over.
    header->setFrame(QRectF(0, 0, w, gap->frame().bottom()));

    const double top = topImageView->frame().bottom();
    TableView = new Kit::TableView(QRectF(0, top, w, Kit::Screen::height() - top), Kit::TableViewStyle::Grouped);
    TableView->setDataSource(this);
    TableView->setDelegate(this);
    TableView->setTableHeaderView(header);

    // The help link centred under the menu: icon and a button as wide as its text.
    auto *footer = new Kit::View(QRectF(0, 0, w, 40));
    const QString helpText = QStringLiteral("什么是私房钱");
    // Measured with the same font size, 12, that the button gets below; with different sizes the
    // button's width would no longer fit its text.
    const double textWidth = ShareMethod::sizeWithString(helpText, Kit::systemFont(12), 10000, 20).width();
    // textWidth + 30 counts the icon of 20, the gap of 5 before the text and 5 more. On a width of
    // 375 with a text 84 wide, iconX is 187.5 - 57 = 130.5 and the button starts at 155.5.
    const double iconX = w / 2 - (textWidth + 30) / 2;
    auto *icon = new Kit::ImageView(QRectF(iconX, 10, 20, 20));
    icon->setImageNamed(QStringLiteral("ico_smssfq"));
    footer->addSubview(icon);
    auto *help = new Kit::Button(QRectF(iconX + 25, 10, textWidth, 20));
    help->setTitle(helpText);
    help->setTitleColor(accent);
    help->titleLabel()->setFont(Kit::systemFont(12));
    help->addTarget(this, [this] { GoHelp(); });
    footer->addSubview(help);
    TableView->setTableFooterView(footer);
    addSubview(TableView);
    TableView->reloadData();

    // Requested only after CreatUI, because the reply writes to the labels created there.
    GetDataFromNet();
    getSFTypeData();
}

void MyCase_DoughView::GetDataFromNet()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &reply, bool, bool) {
        // "Code" is not read: any non-empty "Data" object fills the card.
        const auto account = PocketMoneyRules::account(reply);
        // Without an account the labels and the stored addresses stay as they are.
        if (!account)
            return;
        YSLab->setText(account->balance);
        can_total_Lab->setText(account->usable);
        frozen_Lab->setText(account->frozen);
        shop_clearing_Lab->setText(account->cumulative);
        mention_Lab->setText(account->used);
        // An address is taken over only when the reply has one, so an empty value does not wipe
        // out an address stored earlier.
        if (!account->rankingUrl.isEmpty())
            PaiHangBangUrl = account->rankingUrl;
        if (!account->feastUrl.isEmpty())
            ZhuanTiUrl = account->feastUrl;
        if (!account->helpUrl.isEmpty())
            HelpUrl = account->helpUrl;
    };
    // The statement list sends request 152 as well; VirtualAction tells the two apart. offset_id
    // is fixed at 1 here, as the account has no further pages to load.
    net->RequestData(152, { { QStringLiteral("user_type"), QStringLiteral("0") },
                            { QStringLiteral("user_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("VirtualAction"), QStringLiteral("get_virtual_water") },
                            { QStringLiteral("offset_id"), 1 } });
}

void MyCase_DoughView::getSFTypeData()
{
    auto *net = new X_Net(this);
    // The loading display is switched off for this request alone, and the empty handler drops the
    // reply, so neither success nor failure changes the page.
    net->showLoading = false;
    net->completion = [](const QVariant &, bool, bool) {};
    net->RequestData(148, { { QStringLiteral("VirtualAction"), QStringLiteral("set_read_water") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("type"), 1 } });
}

void MyCase_DoughView::BtnClicked()
{
    open<MyCase_DoughListView>(Kit::Screen::bounds(), qint64(1));
}

void MyCase_DoughView::GoHelp()
{
    // Until the account reply names the page there is nothing to open.
    if (HelpUrl.isEmpty())
        return;
    auto *page = open<UseTipWebView>(Kit::Screen::bounds(), HelpUrl, QStringLiteral("私房钱介绍"));
    page->setIsNeedChangeColor(true);
}

// Works in two steps: the configuration text is requested first, and its reply opens the page with
// that text and the stored address. Without an address the request is not sent at all.
void MyCase_DoughView::openFeast()
{
    if (ZhuanTiUrl.isEmpty())
        return;
    auto *net = new X_Net(this);
    // ZhuanTiUrl is read through this when the reply comes, not copied when the request is sent,
    // so the page opens with the address stored at that moment.
    net->completion = [this](const QVariant &value, bool, bool) {
        // Only a configuration text opens the feast; an empty or failed reply opens nothing.
        if (value.typeId() != QMetaType::QString || value.toString().isEmpty())
            return;
        auto *page = open<TopicWebView>(Kit::Screen::bounds(), value.toString(), ZhuanTiUrl, QStringLiteral("饕餮盛宴"));
        page->setIsNeedChangeColor(true);
    };
    net->RequestData(48, { { QStringLiteral("key"), QStringLiteral("produbasecturl") } });
}

void MyCase_DoughView::ViewBack()
{
    back();
}

void MyCase_DoughView::back()
{
    // A second call, from the button or from another caller of this override, ends here, so the
    // notification is posted once and the base class closes the page once.
    if (m_leaving)
        return;
    // Set before the post and the base call, so that a call coming back in during either of them
    // already stops at the check above. Nothing sets it back to false.
    m_leaving = true;
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("RefreshMineView"));
    ShareView::back();
}

int MyCase_DoughView::numberOfSectionsInTableView(Kit::TableView *)
{
    return int(DataSource.size());
}

int MyCase_DoughView::numberOfRowsInSection(Kit::TableView *, int section)
{
    // value() gives an empty list, and so 0 rows, for a section outside the menu.
    return int(DataSource.value(section).size());
}

double MyCase_DoughView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    // Leaves equal space above and below the cell's parts: the icon takes 10 to 40 and the text 15
    // to 35.
    return 50;
}

double MyCase_DoughView::heightForFooterInSection(Kit::TableView *, int)
{
    return 1;
}

Kit::TableViewCell *MyCase_DoughView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    const QString identifier = QStringLiteral("Cell");
    auto *cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    // The parts that are the same for every row are built once per cell; image and text are set
    // below on each use, since a reused cell may come from another row.
    if (!cell) {
        cell = new Kit::TableViewCell(Kit::TableViewCellStyle::Default, identifier);
        cell->setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
        cell->setAccessoryType(Kit::TableViewCellAccessoryType::DisclosureIndicator);
        auto *icon = new Kit::ImageView(QRectF(20, 10, 30, 30));
        icon->setTag(menuIconTag);
        cell->contentView()->addSubview(icon);
        auto *text = new Kit::Label(QRectF(70, 15, 200, 20));
        text->setTag(menuTextTag);
        text->setFont(Kit::systemFont(15));
        text->setTextColor(Qt::black);
        cell->contentView()->addSubview(text);
    }
    // Both value() calls accept an index outside the menu: the result is then a null item, and the
    // cell is returned without being filled.
    const auto item = DataSource.value(indexPath.section).value(indexPath.row);
    if (!item)
        return cell;
    if (auto *icon = qobject_cast<Kit::ImageView *>(cell->contentView()->viewWithTag(menuIconTag)))
        icon->setImageNamed(item->imageName);
    if (auto *text = qobject_cast<Kit::Label *>(cell->contentView()->viewWithTag(menuTextTag)))
        text->setText(item->name);
    return cell;
}

void MyCase_DoughView::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    // Section 0 has a single row, so the row is not checked. In the other section row 0 is the
    // feast, and what remains is the ranking.
    if (indexPath.section == 0) {
        // The seller may be missing; the page then opens with an empty logo address and name.
        const auto seller = Singleton::shareInstance()->sellerInfo;
        open<NewCaseDoughView>(Kit::Screen::bounds(), seller ? seller->logo_url : QString(),
                               seller ? seller->seller_name : QString());
        return;
    }
    if (indexPath.row == 0) {
        openFeast();
        return;
    }
    if (PaiHangBangUrl.isEmpty())
        return;
    auto *page = open<UseTipWebView>(Kit::Screen::bounds(), PaiHangBangUrl, QStringLiteral("私房钱排行榜"));
    page->setIsNeedChangeColor(true);
}
