/*
 * Lists the user's delivery addresses and turns a tap on a row into a chain of requests that ends
 * in the opener's callback. loadAndRefreshData fills addresses, and the table methods, the edit
 * buttons and the tap handler look records up there by row index. A tap first makes the address
 * the default on the server, then in prize mode claims the prize with it, and after success
 * reaches picked, which reports the address and removes the view. Adding and editing go through
 * one button handler that opens the address editor and passes its result on to callback.
 */
#include "Cart/UserAddressView.h"

#include "App/CodeAwareNet.h"
#include "Cart/AddNewAddressView.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"

#include <QPointer>

namespace {

const QColor userAddressGrey(116, 116, 116);
const QColor userAddressRed(255, 61, 0);

// These tags find a row's labels again after it is reused, so they must stay unique within the
// content view, which also holds the edit button tagged 10000 plus the row.
enum UserAddressTag { nameTag = 5100, phoneTag = 5101, regionTag = 5102, streetTag = 5103, badgeTag = 5105 };
constexpr int changeTagBase = 10000;
// Edit buttons count up from changeTagBase, so a button's tag stays distinct from this one as long
// as the list has no more than 11000 rows.
constexpr int addTag = 21000;

class UserAddressRow : public Kit::TableViewCell
{
public:
    explicit UserAddressRow(const QString &identifier)
        : Kit::TableViewCell(Kit::TableViewCellStyle::Default, identifier)
    {
        const double w = Kit::Screen::width();
        setSelectionStyle(Kit::TableViewCellSelectionStyle::Gray);
        auto label = [this](const QRectF &frame, int tag) {
            auto *l = new Kit::Label(frame, contentView());
            l->setTag(tag);
            l->setTextColor(userAddressGrey);
            l->setFont(Kit::systemFont(12));
            l->setBackgroundColor(Qt::transparent);
            return l;
        };
        label(QRectF(10, 0, 80, 40), nameTag);
        auto *badge = label(QRectF(10, 0, 20, 20), badgeTag);
        badge->setText(QStringLiteral("默认"));
        badge->setTextAlignment(Qt::AlignCenter);
        badge->setTextColor(Qt::red);
        badge->setFont(Kit::systemFont(8));
        double y = 5;
        // The three lines start at y 5, 20 and 35 and end at 50, inside the row height of 60.
        // Their width ends them 20 points before the edit button.
        for (int tag : { phoneTag, regionTag, streetTag }) {
            label(QRectF(80, y, w - 150, 15), tag);
            y += 15;
        }
        change = new Kit::Button(QRectF(w - 50, 5, 40, 40), contentView());
        change->setTitle(QStringLiteral("修改"));
        change->setBackgroundColor(userAddressRed);
        change->setTitleColor(Qt::white);
        change->titleLabel()->setFont(Kit::boldSystemFont(14));
    }
    Kit::Label *text(int tag) { return qobject_cast<Kit::Label *>(contentView()->viewWithTag(tag)); }
    Kit::Button *change = nullptr;
};

// Whether the services answered; a failure is told (the server's "Message" or "网络异常").
bool answered(const CodeAwareNet *net, bool networkError)
{
    const ListLoadRules::Verdict verdict = net->loadVerdict(networkError);
    if (!verdict.answered && verdict.notice)
        Kit::Toast::show(*verdict.notice);
    return verdict.answered;
}

// The flag is compared as a number read from its text, so both a numeric 1 and the string "1"
// count as default. Empty or non-numeric text converts to 0 with ok false and shows no badge.
bool isDefault(const AddressInfo &address)
{
    bool ok = false;
    return address.address_default.toString().toInt(&ok) == 1 && ok;
}

} // namespace

// Builds the page without requesting anything itself: the table stays empty until
// loadAndRefreshData runs, called directly or through the "refreshData" notification.
UserAddressView::UserAddressView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    const double w = Kit::Screen::width();
    const double h = Kit::Screen::height();
    setBackgroundColor(Qt::white);
    auto *backButton = new Kit::Button(QRectF(5, 5, 30, 30), topImageView);
    backButton->setImage(QStringLiteral("ic_menu_back"));
    backButton->setBackgroundColor(Qt::transparent);
    backButton->addTarget(this, [this] { Viewback(); });
    backButton->show();
    setTitleName(QStringLiteral("地址管理"));

    const double b = topImageView->frame().bottom();
    UATableView = new Kit::TableView(QRectF(0, b + 10, w, h - b - 20), Kit::TableViewStyle::Plain, this);
    UATableView->setShowsVerticalScrollIndicator(false);
    UATableView->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::SingleLine);
    UATableView->registerCellFactory(QStringLiteral("indentifier2"),
                                     [](const QString &id) { return new UserAddressRow(id); });
    auto *footer = new Kit::View(QRectF(0, 0, w, 40));
    footer->setBackgroundColor(Qt::transparent);
    addButton = new Kit::Button(QRectF(100, 0, w - 200, 40), footer);
    addButton->setTag(addTag);
    addButton->setTitle(QStringLiteral("增加收货人地址"));
    addButton->setTitleColor(Qt::white);
    addButton->titleLabel()->setFont(Kit::boldSystemFont(14));
    addButton->setCornerRadius(7);
    addButton->setBackgroundColor(userAddressRed);
    addButton->addTarget(this, [this] { BtnClicked(addButton); });
    UATableView->setTableFooterView(footer);
    UATableView->setDataSource(this);
    UATableView->setDelegate(this);
    // The observer's lambda holds a bare this, so the destructor has to unregister it before the
    // object goes away.
    Kit::NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("refreshData"),
                                                         [this](const Kit::Notification &) { loadAndRefreshData(); });
}

UserAddressView::~UserAddressView()
{
    Kit::NotificationCenter::defaultCenter().removeObserver(this);
}

void UserAddressView::loadAndRefreshData()
{
    // Clearing before the request means a failed load ends with an empty list, not the previous
    // one. Until the reply reloads the table, a tap on a row still on screen finds no address and
    // does nothing.
    addresses.clear();
    auto *net = new CodeAwareNet(this);
    net->completion = [this, net](const QVariant &data, bool, bool networkError) {
        const ListLoadRules::Verdict verdict = net->loadVerdict(networkError);
        if (verdict.notice)
            Kit::Toast::show(*verdict.notice);
        // Entries that are no address records never reach the list.
        const AddressInfoList received = data.value<AddressInfoList>();
        if (verdict.answered && !received.isEmpty())
            addresses = received;
        // Runs after a failure too, so that the table matches the list that was cleared above.
        UATableView->reloadData();
    };
    net->RequestData(21, { { QStringLiteral("addressAction"), QStringLiteral("getuser_address") },
                           { QStringLiteral("user_id"), Singleton::shareInstance()->sellerId() } });
}

// With an empty list the opener gets an empty value through callback, so it learns that there is
// no address to use; otherwise the view closes without a word.
void UserAddressView::Viewback()
{
    if (addresses.isEmpty() && callback)
        callback(QVariant());
    back();
}

// Serves the add button and the edit buttons alike and tells them apart by tag: 21000 opens an
// empty editor, while 10002 opens the address in row 2.
void UserAddressView::BtnClicked(Kit::Button *button)
{
    const std::shared_ptr<AddressInfo> address
        = button->tag() == addTag ? nullptr : addresses.value(button->tag() - changeTagBase);
    // A null address is normal for the add button. For an edit button it means the row is no
    // longer in the list, so nothing opens.
    if (button->tag() != addTag && !address)
        return;
    auto *editor = new AddNewAddressView(Kit::Screen::bounds(), QVariantList { 1, 1 }, false);
    editor->Address = address;
    editor->isFromMine = isFromMine;
    editor->isFromSubmitOrder = false;
    editor->isFromUserAddress = true;
    editor->isFirstAddress = addresses.isEmpty();
    // The editor may still be alive when this view is gone; the guarded pointer then turns the
    // callback into a no-op.
    QPointer<UserAddressView> self(this);
    editor->BackBlock = [self](const QVariant &value) {
        if (self && self->callback)
            self->callback(value);
    };
    // The editor's fields are set before this call, so its loading can already rely on the address
    // and the mode flags.
    editor->loadAndRefreshData();
    editor->present();
}

int UserAddressView::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(addresses.size());
}

Kit::TableViewCell *UserAddressView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    auto *row = static_cast<UserAddressRow *>(
        tableView->dequeueReusableCellWithIdentifier(QStringLiteral("indentifier2"), indexPath));
    const std::shared_ptr<AddressInfo> address = addresses.value(indexPath.row);
    if (!address)
        return row;
    row->text(nameTag)->setText(address->accept_name);
    row->text(phoneTag)->setText(QStringLiteral("手机:%1").arg(address->mobile));
    row->text(regionTag)->setText(address->regionLine());
    row->text(streetTag)->setText(QStringLiteral("详细地址:%1").arg(address->address));
    // Set in both directions on purpose, since a reused row may still have the badge state of
    // another address.
    row->text(badgeTag)->setHidden(!isDefault(*address));
    Kit::Button *change = row->change;
    change->setTag(changeTagBase + indexPath.row);
    // Without removing the earlier target, a reused row would collect one handler per use and a
    // single click would open several editors. The handler reads the tag at click time, so it
    // follows the row set just above.
    change->removeTarget(this);
    change->addTarget(this, [this, change] { BtnClicked(change); });
    return row;
}

double UserAddressView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return 60;
}

void UserAddressView::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    const std::shared_ptr<AddressInfo> address = addresses.value(indexPath.row);
    if (!address)
        return;
    const int row = indexPath.row;
    // Every path through the requests has to call done once, or the page would stay in its picking
    // state and ignore later taps. The shared pointer keeps the tapped record alive even if the
    // list is reloaded meanwhile; row stays the index at the time of the tap.
    m_picking.run([this, address, row](OneAction::Done done) {
        const QVariant seller = Singleton::shareInstance()->sellerId();
        auto *net = new CodeAwareNet(this);
        net->completion = [this, net, address, row, done](const QVariant &, bool, bool networkError) {
            // Only an address the server has made the default goes to the opener.
            if (!answered(net, networkError)) {
                done();
                return;
            }
            if (isFromMine) {
                claimPrize(address, row, done);
                return;
            }
            // The action ends before picked, which runs the opener's code and takes this view off
            // its parent.
            done();
            picked(address, row);
        };
        net->RequestData(20, { { QStringLiteral("addressAction"), QStringLiteral("updateuser_address") },
                               { QStringLiteral("seller_id"), seller },
                               { QStringLiteral("Address"),
                                 AddressObject::forManagementPick(seller.toString(), *address) } });
    });
}

// Second step of a pick in prize mode, started once the default change has succeeded. If the claim
// fails, the address is still the default on the server, but the view stays open and the opener is
// not told, so the user can tap again.
void UserAddressView::claimPrize(const std::shared_ptr<AddressInfo> &address, int row, const OneAction::Done &done)
{
    auto *net = new CodeAwareNet(this);
    net->completion = [this, net, address, row, done](const QVariant &, bool, bool networkError) {
        done();
        if (answered(net, networkError))
            picked(address, row);
    };
    net->RequestData(18, AddressObject::prizeParameters(Singleton::shareInstance()->sellerId(), *address, draw_id,
                                                        activity_id, false));
}

// Final step of both pick paths. It leaves by removeFromSuperview and not through Viewback, so
// callback is not involved here.
void UserAddressView::picked(const std::shared_ptr<AddressInfo> &address, int row)
{
    if (callbackm)
        callbackm(address, row);
    removeFromSuperview();
}
