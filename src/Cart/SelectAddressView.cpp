/*
 * Shows the address list and runs its requests: 21 loads, 20 makes a picked address the default,
 * 18 claims a prize with it and 19 deletes. Rows report a tap by index, and the index is looked up
 * in `DataSource` at that moment. Picking goes through a guard that holds further taps until the
 * replies are in; deleting goes through a question first and reloads the list on success. Adding
 * and editing share one editor page, which differs by whether it is given an address.
 */
#include "Cart/SelectAddressView.h"

#include "Cart/AddNewAddressView.h"
#include "Cart/SelectAddressCell.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"

// The cast selects the other constructor; a plain 1 would be ambiguous between bool and qint64.
// The flag is set after the first request has gone out, which is fine because the list request
// does not read it.
SelectAddressView::SelectAddressView(const QRectF &frame, bool fromSea)
    : SelectAddressView(frame, qint64(1))
{
    isFromSea = fromSea;
}

SelectAddressView::SelectAddressView(const QRectF &frame, qint64)
    : ShareView(frame, qint64(1))
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("地址管理"));
    setIsBackBtn(true);
    // The completion uses `TableView`, which CreatUI makes next, so the reply has to arrive after
    // this constructor has moved on.
    GetDataFromNet();
    CreatUI();
    Kit::NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("refreshData"),
                                                         [this](const Kit::Notification &) { GetDataFromNet(); });
}

void SelectAddressView::CreatUI()
{
    const double w = Kit::Screen::width();
    const double h = Kit::Screen::height();
    const double b = topImageView ? topImageView->frame().bottom() : 60;
    TableView = new Kit::TableView(QRectF(0, b, w, h - b), Kit::TableViewStyle::Grouped, this);
    TableView->setDataSource(this);
    TableView->setDelegate(this);
    // cellForRowAtIndexPath casts the dequeued cell without a check and relies on this
    // registration under the same identifier.
    TableView->registerClass<SelectAddressCell>(QStringLiteral("cell"));
    TableView->reloadData();
}

void SelectAddressView::GetDataFromNet()
{
    // The shown rows stay until the reply: a row action during a reload acts on what the user sees.
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool succ, bool) {
        // The list is replaced whatever the outcome; a reply that holds no address list converts
        // to an empty one and clears the table.
        DataSource = data.value<AddressInfoList>();
        // An empty list after a failure does not prove that the user has no address, so the flag
        // keeps its last value then.
        if (succ)
            receivedNoAddress = DataSource.isEmpty();
        TableView->reloadData();
    };
    net->RequestData(21, { { QStringLiteral("addressAction"), QStringLiteral("getuser_address") },
                           { QStringLiteral("user_id"), Singleton::shareInstance()->sellerId() } });
}

void SelectAddressView::Viewback()
{
    back();
}

void SelectAddressView::back()
{
    if (callback)
        callback(QVariant());
    ShareView::back();
}

int SelectAddressView::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(DataSource.size());
}

Kit::TableViewCell *SelectAddressView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    auto *cell = static_cast<SelectAddressCell *>(tableView->dequeueReusableCellWithIdentifier(QStringLiteral("cell"), indexPath));
    // value() gives a null pointer for a row out of range, and the cell shows that as an empty
    // record.
    cell->FillCellWithModel(DataSource.value(indexPath.row));
    cell->setSelectionStyle(isFromMine ? Kit::TableViewCellSelectionStyle::None
                                       : Kit::TableViewCellSelectionStyle::Default);
    const int row = indexPath.row;
    // Cells are reused, so the action is bound anew on each fill; a leftover one would edit or
    // delete the address of an earlier row.
    cell->ActionBlock = [this, row](int action) {
        if (action == 1) {
            EditAddress(row);
        } else if (action == 2) {
            deleterow = row;
            BtnDeleteClicked();
        }
    };
    return cell;
}

double SelectAddressView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    // A filled cell's content ends at 111, which leaves 29 below the button strip.
    return 140;
}

double SelectAddressView::heightForHeaderInSection(Kit::TableView *, int)
{
    return 5;
}

double SelectAddressView::heightForFooterInSection(Kit::TableView *, int)
{
    return 40;
}

QWidget *SelectAddressView::viewForFooterInSection(Kit::TableView *, int)
{
    const double w = Kit::Screen::width();
    auto *footer = new Kit::View(QRectF(0, 0, w, 40));
    footer->setBackgroundColor(Qt::transparent);
    auto *add = new Kit::Button(QRectF(100, 0, w - 200, 40), footer);
    add->setTag(21000);
    add->setTitle(QStringLiteral("增加收货人地址"));
    add->setTitleColor(Qt::white);
    add->titleLabel()->setFont(Kit::boldSystemFont(14));
    add->setCornerRadius(7);
    add->setBackgroundColor(Kit::RGBColor(255, 61, 0));
    add->addTarget(this, [this] { AddAddress(); });
    return footer;
}

bool SelectAddressView::shouldHighlightRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return !isFromMine;
}

void SelectAddressView::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    // Clearing the selection first means the row does not stay marked if the server refuses the
    // pick.
    tableView->deselectRowAtIndexPath(indexPath, false);
    if (isFromMine)
        return;
    pick(indexPath.row);
}

// Makes the address the default on the server, then either claims the prize or hands the address
// over and closes the page. Each path has to call `done` once its last reply is in, or the guard
// would keep holding back later picks.
void SelectAddressView::pick(int row)
{
    const std::shared_ptr<AddressInfo> address = DataSource.value(row);
    if (!address)
        return;
    m_picking.run([this, address, row](OneAction::Done done) {
        const QVariant seller = Singleton::shareInstance()->sellerId();
        // The completion holds the record itself, so a reload that replaces `DataSource` meanwhile
        // cannot change which address is handed over.
        auto *net = new X_Net(this);
        // The opener gets the address only once the server has made it the default.
        net->completion = [this, address, row, done](const QVariant &data, bool, bool) {
            const QVariantMap reply = data.toMap();
            // The code in the reply decides, not the success flag. A reply without a map yields an
            // empty code and so counts as refused.
            if (reply.value(QStringLiteral("Code")).toString() != u"0000") {
                done();
                showRefusal(reply);
                return;
            }
            if (isFromPrize) {
                // The prize is claimed once: the pick holds its taps until the claim answered.
                claimPrize(address, row, done);
                return;
            }
            done();
            if (callbackm)
                callbackm(address, row);
            removeFromSuperview();
        };
        net->RequestData(20, { { QStringLiteral("addressAction"), QStringLiteral("updateuser_address") },
                               { QStringLiteral("seller_id"), seller },
                               { QStringLiteral("Address"), AddressObject::forPick(seller.toString(), *address) } });
    });
}

// Runs after the address has already become the default. If the claim is refused, that change
// stands, the page stays open and the guard is released, so the user can pick again.
void SelectAddressView::claimPrize(const std::shared_ptr<AddressInfo> &address, int row, const OneAction::Done &done)
{
    auto *net = new X_Net(this);
    net->completion = [this, address, row, done](const QVariant &data, bool, bool) {
        done();
        if (data.toMap().value(QStringLiteral("Code")).toString() != u"0000")
            return;
        if (callbackm)
            callbackm(address, row);
        removeFromSuperview();
    };
    net->RequestData(18, AddressObject::prizeParameters(Singleton::shareInstance()->sellerId(), *address, draw_id,
                                                        activity_id, true));
}

void SelectAddressView::AddAddress()
{
    openEditor(nullptr);
}

void SelectAddressView::EditAddress(int row)
{
    openEditor(DataSource.value(row));
}

// A null address opens the editor for a new one; an existing address also gets a callback that
// passes the edited result on.
void SelectAddressView::openEditor(const std::shared_ptr<AddressInfo> &address)
{
    auto *editor = new AddNewAddressView(Kit::Screen::bounds(), QVariantList { 1, 1 }, isFromSea);
    editor->Address = address;
    editor->isFromMine = isFromMine;
    editor->isFromSubmitOrder = false;
    editor->isFromUserAddress = true;
    editor->isFirstAddress = receivedNoAddress;
    if (address) {
        // The editor is a page of its own and may outlive this one, so its callback checks a
        // guarded pointer. Null or empty values are not forwarded.
        QPointer<SelectAddressView> self(this);
        editor->BackBlock = [self](const QVariant &value) {
            if (self && self->callback && !value.isNull() && !value.toString().isEmpty())
                self->callback(value);
        };
    }
    editor->loadAndRefreshData();
    editor->present();
}

void SelectAddressView::showRefusal(const QVariantMap &reply)
{
    // A transport failure has already been told by the service client.
    const QString message = reply.value(QStringLiteral("Message")).toString();
    if (!message.isEmpty())
        Kit::Toast::show(message);
}

void SelectAddressView::BtnDeleteClicked()
{
    // The record itself, not its row: a reload while the question is open may move the rows.
    deleteAddress = DataSource.value(deleterow);
    auto *alert = new Kit::AlertView(QStringLiteral("确定删除该地址吗？"), QString(), this, QStringLiteral("取消"),
                                     { QStringLiteral("确定") });
    alert->show();
}

void SelectAddressView::clickedButtonAtIndex(Kit::AlertView *, int buttonIndex)
{
    // Taking the record out clears it for either answer, so a cancelled question leaves nothing
    // behind that a later answer could delete.
    const std::shared_ptr<AddressInfo> address = std::exchange(deleteAddress, nullptr);
    // Index 1 is the confirming button; cancel comes before it.
    if (buttonIndex != 1 || !address)
        return;
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool) {
        const QVariantMap reply = data.toMap();
        // Success is recognised here by the message text, unlike a pick, which compares the code.
        if (reply.value(QStringLiteral("Message")).toString() == u"成功")
            GetDataFromNet();
        else
            showRefusal(reply);
    };
    net->RequestData(19, { { QStringLiteral("addressAction"), QStringLiteral("deluser_address") },
                           { QStringLiteral("id"), address->address_id },
                           { QStringLiteral("user_id"), Singleton::shareInstance()->sellerIdText() } });
}
