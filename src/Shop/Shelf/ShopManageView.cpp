/*
 * Shows the shop's goods and an edit mode for selecting, recommending and reordering them. The
 * list part handles the rows and reports taps, drags and replies through three hooks. This page
 * keeps the selection as goods in SelectData, and showSelection marks the rows again from it after
 * the order or the list changes. Reordering changes the data array and the table together and sets
 * IsHaveChange; Save then sends the order as the array holds it at that moment.
 */
#include "Shop/Shelf/ShopManageView.h"

#include "Common/Singleton.h"
#include "Home/HouseVC.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"
#include "Shop/Shelf/ShopGoodsListPart.h"
#include "Shop/Shelf/ShopManageRules.h"
#include "Shop/Shelf/ShopManageSearchView.h"

#include <QPointer>

namespace {

// The tag matters only for buttons that go through AddOrPXGoods; the others pass 0 and call their
// own methods.
Kit::Button *shelfManageButton(const QRectF &frame, QWidget *parent, int tag)
{
    auto *button = new Kit::Button(frame, parent);
    button->setTag(tag);
    button->show();
    return button;
}

// The "Message" of a reply object; nothing for a reply that is no object or an empty one.
std::optional<QString> shelfReplyMessage(const QVariant &reply)
{
    const QVariantMap map = reply.toMap();
    if (reply.typeId() != QMetaType::QVariantMap || map.isEmpty())
        return std::nullopt;
    // A filled object without a "Message" gives an empty text, which the callers neither take for
    // success nor show.
    return map.value(QStringLiteral("Message")).toString();
}

} // namespace

ShopManageView::ShopManageView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    const double W = frame.width();
    const double H = frame.height();
    setTitleName(QStringLiteral("店铺商品"));
    setIsBackBtn(true);

    SearchBtn = shelfManageButton(QRectF(W - 90, 5, 30, 30), topImageView, 0);
    SearchBtn->setImage(QStringLiteral("ico_search"));
    SearchBtn->addTarget(this, [this] { Search(); });
    AddBtn = shelfManageButton(QRectF(W - 130, 5, 30, 30), topImageView, 0);
    AddBtn->setImage(QStringLiteral("ico_add"));
    AddBtn->addTarget(this, [this] { AddGoods(); });
    Editbtn = shelfManageButton(QRectF(W - 50, 0, 44, 40), topImageView, 230);
    Editbtn->setTitle(QStringLiteral("编辑"));
    Editbtn->setTitleColor(Qt::black);
    Editbtn->titleLabel()->setFont(Kit::systemFont(12));
    Editbtn->addTarget(this, [this] { AddOrPXGoods(Editbtn); });
    // Takes the same place as the edit button; enterEditing and Save swap the two, so one of them
    // is visible at a time.
    SaveBtn = shelfManageButton(QRectF(W - 50, 0, 44, 40), topImageView, 0);
    SaveBtn->setTitle(QStringLiteral("完成"));
    SaveBtn->setTitleColor(Qt::black);
    SaveBtn->titleLabel()->setFont(Kit::systemFont(12));
    SaveBtn->addTarget(this, [this] { Save(); });
    SaveBtn->setHidden(true);

    const double top = topImageView->frame().bottom() + 3;
    list = new ShopGoodsListPart(this, QRectF(0, top, W, H - top), QString());
    // Copied once here; a later change of this page's state does not reach the list by itself.
    list->state = state;
    list->editTap = [this](int row, bool selected) {
        const auto goods = list->goodsAt(row);
        if (!goods)
            return;
        // Goods are added once only, so that a repeated tap does not count twice towards the limit
        // of a recommend.
        if (selected && !SelectData.contains(goods))
            SelectData.append(goods);
        else if (!selected)
            SelectData.removeAll(goods);
    };
    list->dragged = [this](int from, int to) {
        // The table has moved the row's cell itself.
        ShopManageRules::move(list->data.m_dataArray, from, to);
        IsHaveChange = true;
        // The selection follows the goods, so the marks have to be set again at the new row
        // positions.
        showSelection();
    };
    list->listChanged = [this](ShopGoodsListData::Outcome outcome) {
        // A replaced list drops the selection; after other outcomes it is kept and marked again.
        if (outcome == ShopGoodsListData::Outcome::Replaced)
            SelectData.clear();
        showSelection();
    };

    EditView = new Kit::View(QRectF(0, H - 50, W, 50), this);
    EditView->setBackgroundColor(Qt::white);
    TopAll = shelfManageButton(QRectF(0, 10, 100, 30), EditView, 0);
    TopAll->setTitle(QStringLiteral("全选"));
    TopAll->setTitle(QStringLiteral("取消全选"), Kit::ControlState::Selected);
    TopAll->setTitleColor(Qt::black);
    TopAll->addTarget(this, [this] { SeleCtAll(TopAll); });
    CommendBtn = shelfManageButton(QRectF(W / 2 - 15, 10, 30, 30), EditView, 109);
    CommendBtn->setImage(QStringLiteral("product_manage_bicon_like"));
    CommendBtn->addTarget(this, [this] { AddOrPXGoods(CommendBtn); });
    GoTopBtn = shelfManageButton(QRectF(W * 3 / 4 - 15, 10, 30, 30), EditView, 110);
    GoTopBtn->setImage(QStringLiteral("product_manage_bicon_gototop"));
    GoTopBtn->addTarget(this, [this] { AddOrPXGoods(GoTopBtn); });
    EditView->setHidden(true);
}

void ShopManageView::loadAndRefreshData()
{
    list->loadAndRefreshData();
}

void ShopManageView::refreshViewBeginRefreshing(bool pullDown)
{
    list->refreshViewBeginRefreshing(pullDown);
}

void ShopManageView::layoutTable(bool editing)
{
    const QRectF f = list->table->frame();
    // Leaves room for the edit bar: on a 600-high page with the table at 47, the table is 553 high
    // normally and 503 while editing, so the bar does not cover the last rows.
    list->table->setFrame(QRectF(f.x(), f.y(), f.width(), frame().height() - f.y() - (editing ? 50 : 0)));
}

void ShopManageView::AddOrPXGoods(Kit::Button *button)
{
    if (!button)
        return;
    switch (button->tag()) {
    case 230:
        enterEditing();
        break;
    case 109:
        recommend();
        break;
    case 110:
        moveToTop();
        break;
    default:
        break;
    }
}

void ShopManageView::enterEditing()
{
    // Has to come before showSelection, which marks no rows while the table is not editing.
    list->table->setEditing(true, true);
    SaveBtn->setHidden(false);
    Editbtn->setHidden(true);
    EditView->setHidden(false);
    bringSubviewToFront(EditView);
    layoutTable(true);
    showSelection();
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("HideTip"));
}

void ShopManageView::showSelection()
{
    Kit::TableView *table = list->table;
    // All marks are removed first and then rebuilt, so rows whose goods moved or left the
    // selection keep no stale mark.
    for (const Kit::IndexPath &ip : table->indexPathsForSelectedRows())
        table->deselectRowAtIndexPath(ip, false);
    // Outside the edit mode no row stays marked, but SelectData is untouched, so goods still
    // selected are marked again on the next entry.
    if (!table->isEditing())
        return;
    // Select-all marks the rows loaded so far without putting their goods into SelectData; the
    // batch actions therefore test the toggle itself.
    if (TopAll->isSelected()) {
        for (int row = 0; row < list->data.m_dataArray.size(); ++row)
            table->selectRowAtIndexPath({ 0, row }, false);
        return;
    }
    for (const auto &goods : SelectData) {
        const int row = int(list->data.m_dataArray.indexOf(goods));
        // Selected goods that are not in the list have no row to mark.
        if (row >= 0)
            table->selectRowAtIndexPath({ 0, row }, false);
    }
}

void ShopManageView::SeleCtAll(Kit::Button *toggle)
{
    if (!toggle)
        return;
    // Switching on keeps the goods tapped before; switching off clears them too, so no row stays
    // selected.
    if (!toggle->isSelected()) {
        toggle->setSelected(true);
    } else {
        toggle->setSelected(false);
        SelectData.clear();
    }
    showSelection();
}

void ShopManageView::recommend()
{
    if (const auto refusal = ShopManageRules::recommendRefusal(TopAll->isSelected(), SelectData.size())) {
        Kit::Toast::show(*refusal);
        return;
    }
    // A copy, because the selection can change while the request is under way; the reply must move
    // the goods that were sent.
    const ShopInfoList chosen = SelectData;
    auto *net = new X_Net(this);
    net->completion = [this, chosen](const QVariant &reply, bool, bool) {
        const auto message = shelfReplyMessage(reply);
        if (message && *message == u"成功") {
            Kit::Toast::show(QStringLiteral("推荐成功"));
            // Rows move only after the service agreed. The array is reordered first, and the table
            // then repeats the same moves one by one, since each position assumes the moves before
            // it.
            const auto moves = ShopManageRules::moveToTop(list->data.m_dataArray, chosen);
            for (const auto &[from, to] : moves)
                list->table->moveRowAtIndexPath({ 0, from }, { 0, to });
            SelectData.clear();
            // Set before Save, which otherwise sends nothing and never runs the callback that
            // reloads the list.
            IsHaveChange = true;
            // The list is loaded again once the order is saved, so that it shows that order.
            QPointer<ShopManageView> self(this);
            Save([self] {
                if (self)
                    self->loadAndRefreshData();
            });
        } else if (message && !message->isEmpty()) {
            Kit::Toast::show(*message);
        }
        IsHaveChange = true;
        SelectData.clear();
        showSelection();
    };
    net->RequestData(32, { { QStringLiteral("goodAction"), QStringLiteral("one_key") },
                           { QStringLiteral("state"), QStringLiteral("99") },
                           { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                           { QStringLiteral("goods"), ShopManageRules::goodsIds(chosen) } });
}

void ShopManageView::moveToTop()
{
    if (const auto refusal = ShopManageRules::moveToTopRefusal(TopAll->isSelected(), SelectData.size())) {
        Kit::Toast::show(*refusal);
        return;
    }
    // Reorders the array and hands back the moves for the table: goods in rows 2 and 4 give 2 to
    // 0, then 4 to 1.
    const auto moves = ShopManageRules::moveToTop(list->data.m_dataArray, SelectData);
    for (const auto &[from, to] : moves)
        list->table->moveRowAtIndexPath({ 0, from }, { 0, to });
    list->table->reloadData();
    SelectData.clear();
    // Nothing is sent here; the flag makes the next Save send the new order.
    IsHaveChange = true;
    showSelection();
}

void ShopManageView::Save(std::function<void()> saved)
{
    // The edit mode ends at once, whether or not there is an order to send and without waiting for
    // the reply.
    list->table->setEditing(false, true);
    SaveBtn->setHidden(true);
    Editbtn->setHidden(false);
    EditView->setHidden(true);
    // Reset so that the next edit does not start with every row marked.
    TopAll->setSelected(false);
    layoutTable(false);
    showSelection();
    if (!IsHaveChange)
        return;
    auto *net = new X_Net(this);
    net->completion = [this, saved](const QVariant &reply, bool, bool) {
        const auto message = shelfReplyMessage(reply);
        if (message && *message == u"成功") {
            Kit::Toast::show(QStringLiteral("修改成功"));
            list->table->reloadData();
        } else if (message && !message->isEmpty()) {
            Kit::Toast::show(*message);
        }
        // Runs after any reply, also a refused or empty one, so a caller cannot take it as proof
        // that the order was stored.
        if (saved)
            saved();
    };
    // Sends the ids of all goods loaded so far in array order, not just the moved ones; pages not
    // yet loaded are not included.
    net->RequestData(47, { { QStringLiteral("goodAction"), QStringLiteral("goods_sort") },
                           { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                           { QStringLiteral("goods"), ShopManageRules::goodsIds(list->data.m_dataArray) } });
}

void ShopManageView::Search()
{
    ShareView::open<ShopManageSearchView>(Kit::Screen::bounds(), qint64(1));
}

void ShopManageView::AddGoods()
{
    // The reload hangs on the catalogue being destroyed, so it also happens when nothing was added
    // there. With this page as the context, the connection ends if the page goes first.
    HouseVC *catalogue = HouseVC::openForShelf();
    // Whatever went on the shelf there (one goods or a category at once) shows here.
    connect(catalogue, &QObject::destroyed, this, [this] { loadAndRefreshData(); });
}
