// The cart page's requests and the pages it opens: loading, quantity changes, deletion,
// checkout, customer service, login and the goods of the grid.
#include "Cart/MyShoppingCartView.h"

#include "Account/LoginView.h"
#include "App/AppDelegate.h"
#include "App/CodeAwareNet.h"
#include "App/ViewController.h"
#include "Cart/MyShoppingCartRules.h"
#include "Checkout/MySubmitOrderView.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Community/ShareMethodGoods.h"
#include "Common/Models/PMInfo.h"
#include "Common/Models/ScrollGoodsModel.h"
#include "Common/Singleton.h"
#include "GoodsDetail/BuyView.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "GoodsDetail/GuessLikeCollectView.h"
#include "Kit/Button.h"
#include "Kit/Clock.h"
#include "Kit/Screen.h"
#include "Kit/TextField.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Messages/KeFuOpener.h"
#include "Network/JsonRecordMapper.h"
#include "Network/ReplyValue.h"
#include "Network/SynchronousRequest.h"
#include "Network/X_Net.h"
#include "Platform/AnalyticsClient.h"
#include "Points/ScoreGoodsBuy.h"
#include "Points/ScoreGoodsInfo.h"

#include <QJsonValue>

namespace {

// Requests 8, 9, 10 and 46 all take their user_id from here, read when the request is made, so a
// change of seller takes effect with the next request.
QVariant cartSellerId()
{
    return Singleton::shareInstance()->sellerId();
}

// The code is compared as text: a Code sent as the number 0 reads "0" and does not pass, and a
// reply without a Code counts as refused.
bool cartReplyOk(const QVariantMap &reply)
{
    return reply.value(QStringLiteral("Code")).toString() == u"0000";
}

} // namespace

// Only an answered reply without goods leads to showEmptyCart(); an unanswered or unreadable one
// leaves the page as it is, and groups go on to showCart().
void MyShoppingCartView::searchGouWuChe()
{
    if (!TableView)
        return;
    // The flag starts at 1 for each load and drops to 0 only when the reply shows an empty cart,
    // so a failed load leaves it at 1.
    Kit::defaults().setObject(1, QStringLiteral("EmptyShoppingCart"));
    auto *net = new CodeAwareNet(this);
    net->showLoading = false;
    QPointer<MyShoppingCartView> self(this);
    net->completion = [self, net](const QVariant &data, bool, bool networkError) {
        // The reply can come after the page is deleted. The pointer is null by then, so this test
        // has to stay ahead of every other step here.
        if (!self)
            return;
        const QVariantMap reply = data.toMap();
        const ListLoadRules::Verdict verdict = net->loadVerdict(networkError);
        if (!verdict.answered || ShareMethod::isEmpty(data)) {
            // A failed load is no empty cart: what is shown stays. A cart that shows nothing
            // yet says why instead of standing blank.
            self->endListRefreshing();
            if (verdict.notice && self->DataSource.isEmpty() && !self->BGView)
                Kit::Toast::show(*verdict.notice);
            return;
        }
        const QVariant cart = reply.value(QStringLiteral("Data"));
        if (ShareMethod::isEmpty(cart)) {
            Kit::defaults().setObject(0, QStringLiteral("EmptyShoppingCart"));
            self->showEmptyCart();
            return;
        }
        // No value means the data could not be read as a cart, while an empty list means a
        // readable cart without groups. Keep the two apart, as only the second may replace what is
        // shown.
        const auto groups = MyShoppingCartRules::groupsFromReply(cart);
        if (!groups) {
            // Not a cart: what is shown stays.
            self->endListRefreshing();
            return;
        }
        if (groups->isEmpty()) {
            Kit::defaults().setObject(0, QStringLiteral("EmptyShoppingCart"));
            self->showEmptyCart();
            return;
        }
        // The empty-cart view has to go before the lines are shown. BGView is a plain pointer that
        // does not clear itself, and the notice test above reads it, so it is reset by hand.
        if (self->BGView) {
            self->BGView->removeFromSuperview();
            self->BGView = nullptr;
            self->collectView2 = nullptr;
        }
        self->showCart(*groups);
    };
    net->RequestData(8, { { QStringLiteral("orderAction"), QStringLiteral("getcart_prostage_info") },
                          { QStringLiteral("user_id"), cartSellerId() } });
}

// newNum is the whole quantity wanted, not a difference: going from 2 to 3 sends 3. Nothing is
// written to the line until the server has accepted it.
void MyShoppingCartView::ChangeGoodsNumWithNum(int newNum, int oldNum, const QVariant &lineId,
                                               const std::shared_ptr<MyShoppingCartModel> &line)
{
    if (!line)
        return;
    // The line's `number` is the quantity of the last accepted reply; the cell's field may run
    // ahead of it while steps are under way, and a refusal brings the field back to it.
    Q_UNUSED(oldNum);
    // The stock itself may still be bought: with 5 in stock, 5 is sent and 6 is turned down here
    // without a request.
    if (ReplyValue::intValue(line->store_nums) < newNum) {
        // The reload is queued so that it runs after this call has returned. A cell's step or end
        // of typing that led here is then finished before its row is refilled.
        QMetaObject::invokeMethod(this, [self = QPointer<MyShoppingCartView>(this)] {
            if (self)
                self->TableView->reloadData();
        }, Qt::QueuedConnection);
        Kit::Toast::show(QStringLiteral("超出购买数量"));
        return;
    }
    auto *net = new X_Net(this);
    QPointer<MyShoppingCartView> self(this);
    // The block holds the line by shared pointer, so an accepted quantity is recorded even when
    // the page has gone; that is why self is tested only after the reply has been dealt with.
    net->completion = [self, line, newNum](const QVariant &data, bool, bool) {
        const QVariantMap reply = data.toMap();
        if (!ShareMethod::isEmpty(data) && cartReplyOk(reply)) {
            line->number = newNum;
        } else {
            // Refused or unanswered: the line keeps the last accepted quantity (an earlier step
            // may have been accepted after this one was sent).
            const QString message = reply.value(QStringLiteral("Message")).toString();
            if (!message.isEmpty())
                Kit::Toast::show(message);
        }
        if (!self)
            return;
        // This runs after a refusal too. With 3 accepted and 4 refused, the reload puts 3 back
        // into the field, and the total is worked out from the lines again.
        self->TableView->reloadData();
        self->GetAllPrize();
    };
    net->RequestData(10, { { QStringLiteral("orderAction"), QStringLiteral("update_cart") },
                           { QStringLiteral("car"),
                             QVariantList { QVariantMap { { QStringLiteral("id"), lineId }, { QStringLiteral("num"), newNum } } } },
                           { QStringLiteral("user_id"), ReplyValue::text(cartSellerId()) } });
}

void MyShoppingCartView::Delele()
{
    DelectGoods(MyShoppingCartRules::selectedIds(DataSource));
}

// The server deletes first, and the lines leave DataSource only after it accepts. The block keeps
// its own copy of the ids, so a selection changed meanwhile does not alter which lines go.
void MyShoppingCartView::DelectGoods(const QVariantList &ids)
{
    auto *net = new X_Net(this);
    QPointer<MyShoppingCartView> self(this);
    net->completion = [self, ids](const QVariant &data, bool, bool) {
        if (!self || ShareMethod::isEmpty(data))
            return;
        const QVariantMap reply = data.toMap();
        if (!cartReplyOk(reply)) {
            const QString message = reply.value(QStringLiteral("Message")).toString();
            if (!message.isEmpty())
                Kit::Toast::show(message);
            return;
        }
        MyShoppingCartRules::removeLines(self->DataSource, ids);
        // With the last line gone the cart is loaded again instead of being cleared here, so the
        // empty page and its flag come from the same path as after any other load.
        if (self->DataSource.isEmpty()) {
            self->searchGouWuChe();
            return;
        }
        self->TableView->reloadData();
        // The select-all mark and the total both depend on the lines that are left, so they follow
        // removeLines().
        self->iSSelectAll();
        self->GetAllPrize();
    };
    net->RequestData(9, { { QStringLiteral("orderAction"), QStringLiteral("delcart_info") },
                          { QStringLiteral("id"), ids },
                          { QStringLiteral("user_id"), cartSellerId() } });
}

void MyShoppingCartView::Submit()
{
    // The check ends when it returns, or with the cart gone meanwhile.
    m_submitting.run([this](OneAction::Done) { submitChecked(); });
}

// The checks run from local to remote: a selection, then ended activities, then purchase limits,
// which ask the server. The first one that fails shows its notice and ends the checkout.
void MyShoppingCartView::submitChecked()
{
    // The page can be deleted while the counts are waited for, so after that wait the code relies
    // on self and on local values, not on members.
    QPointer<MyShoppingCartView> self(this);
    HideKeyBoard();
    const MyAllShopChatModelList groups = MyShoppingCartRules::checkoutGroups(DataSource);
    if (groups.isEmpty()) {
        Kit::Toast::show(QStringLiteral("请选择商品"));
        return;
    }
    // Only what is bought is checked.
    if (const auto ended = MyShoppingCartRules::GetExpriedGood(groups, Kit::Clock::now())) {
        Kit::Toast::show(QStringLiteral("%1活动已经结束,不能购买").arg(*ended));
        return;
    }
    const QVariant seller = cartSellerId();
    // The counts are waited for one after another: once the cart went meanwhile none is asked.
    const auto refusal = MyShoppingCartRules::GetXGGood(groups, Kit::Clock::now(), [self, seller](const MyShoppingCartModel &line) {
        if (!self)
            return std::optional<QString>();
        return SynchronousRequest::run(self, 46, { { QStringLiteral("goodAction"), QStringLiteral("get_quota_num") },
                                                   { QStringLiteral("goods_id"), line.goods_id },
                                                   { QStringLiteral("user_id"), seller },
                                                   { QStringLiteral("products_id"), line.products_id },
                                                   { QStringLiteral("user_type"), 0 } })
            .reply();
    });
    // This comes before the refusal is looked at, so a cart that went during the wait neither
    // shows a notice nor opens an order page.
    if (!self)
        return;
    if (refusal) {
        Kit::Toast::show(*refusal);
        return;
    }
    // The order page receives the very groups that were checked above, not DataSource, which also
    // holds the unselected lines.
    auto *order = new MySubmitOrderView(Kit::Screen::bounds(), groups, 1);
    order->setIsFromGouWuChe(true);
    order->present(ShareMethod::getRootView());
}

// The block captures nothing of the cart, so it still works if this page has gone by the time the
// login ends. Results other than 1 change nothing.
void MyShoppingCartView::openLogin()
{
    auto *login = new ::LoginView(Kit::Screen::bounds(), 0);
    login->setLoginViewBackBlock([](int result) {
        if (result != 1)
            return;
        AppDelegate *app = AppDelegate::sharedDelegate();
        ViewController *root = app ? app->rootViewController() : nullptr;
        // at(3) is the fourth button and needs a list of at least four, hence the size test before
        // it.
        if (root && root->homeBtnArray.size() > 3)
            root->tabBarSelect(root->homeBtnArray.at(3));
    });
    login->present(ShareMethod::getRootView());
}

void MyShoppingCartView::KFbuttonAction()
{
    const QVariant seller = cartSellerId();
    // The type is tested before the conversion, so only a numeric id equal to 10 leads to the
    // login page; other ids open customer service.
    if (ReplyValue::isNumber(seller) && seller.toLongLong() == 10) {
        openLogin();
        return;
    }
    KeFuOpener::open(this);
}

void MyShoppingCartView::loginButtonAction()
{
    openLogin();
}

// isDetail only shapes the base options; the two settings of the cart are put on top of them for
// either value.
void MyShoppingCartView::CollectViewClickWithGoodsID(const QVariant &goodsId, bool isDetail)
{
    // The cart also says why a goods is refused, and takes only a link as the address.
    GoodsOpening options = ShareMethodGoods::hotGoodsOpening(isDetail);
    options.messageWithoutData = true;
    options.addressMustBeLink = true;
    ShareMethodGoods::openGoods(goodsId, options, this);
}
