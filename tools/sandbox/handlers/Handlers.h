#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace Sandbox {

class Context;
class Dispatcher;
class FaultList;
struct Reply;
class Store;
struct HttpRequest;
struct HttpResponse;

// The actions of the sandbox, one register function per subsystem folder. To add actions, write
// them in handlers/<Folder>.cpp and call that folder's register function from registerAll.
namespace Handlers {

// Every service and method of the mall's request-type table with its action key.
void declareMallServices(Dispatcher &dispatcher);
// declareMallServices and every folder's actions.
void registerAll(Dispatcher &dispatcher);

void registerApp(Dispatcher &dispatcher);
void registerAccount(Dispatcher &dispatcher);
void registerAccountRegistration(Dispatcher &dispatcher);
void registerAccountOutside(Dispatcher &dispatcher);
void registerGoodsDetail(Dispatcher &dispatcher);
void registerMessages(Dispatcher &dispatcher);
// The control call "push": adds a message for a seller ("seller", 0 for everyone; "type",
// "title", "desc", "message" optional) and answers the push payload that announces it
// ({"extras": {"Msg_id", "Typeid"}, "title"}), or sets *refused.
QJsonObject pushMessage(Store &store, const QJsonObject &request, const QDateTime &now, QString *refused);
// A seller's messages of a message-centre category (3 system, 4 order, 5 account), newest
// first, and what one of them points to, as "GetMsgInfo" answers it ({} for nothing).
QList<QVariantMap> categoryMessages(Store &store, int category, qint64 seller);
QJsonObject messageTargetOf(const QVariantMap &message);
// A category page's address for one seller (a web address gets "?uid=" and the seller's reader
// token), and that token ("<seller>.<key>").
QString messagePageAddress(Store &store, const QString &link, qint64 seller);
QString messagePageKey(Store &store, qint64 seller);
// The message-centre category pages (/msg_system.html, /msg_order.html, /msg_account.html,
// handlers/MessageWebPages.cpp): the messages of the seller the address names, each one the
// client can follow a link "?gid=&type=".
bool isMessageWebPage(Store &store, const HttpRequest &request);
HttpResponse messageWebPage(Store &store, const HttpRequest &request);
void registerPromotion(Dispatcher &dispatcher);
// The down-line merchant's shop details that "get_shops_details" answers a promoter.
Reply downLineShopDetails(Context &context, qint64 shopSellerId);
// Wealth tasks, novice steps and share tasks (handlers/ShareTasks.cpp).
void registerShareTasks(Dispatcher &dispatcher);
void registerPartners(Dispatcher &dispatcher);
void registerWallet(Dispatcher &dispatcher);
void registerWalletStatements(Dispatcher &dispatcher);
void registerWalletCommission(Dispatcher &dispatcher);
// The gift account, its quota packs and its statement (handlers/WalletGifts.cpp).
void registerWalletGifts(Dispatcher &dispatcher);
void registerOrders(Dispatcher &dispatcher);
void registerShop(Dispatcher &dispatcher);
// The merchants' shelves (handlers/Shelf.cpp).
void registerShelf(Dispatcher &dispatcher);
// What a buyer pays in a shop for a goods on its shelf: the lowest of its products' shop prices
// (the mall's price where the shop set none), in fen.
qint64 shelfLowestPrice(Store &store, qint64 shelfId, qint64 goodsId);
// The shop's sell price of one product (a goods_products row) of a shelf goods, in fen.
qint64 shelfSellPrice(Store &store, qint64 shelfId, const QVariantMap &product);
// What the seller pays the mall for that product (the supply price), in fen: its profit on a
// sale is the sell price less this.
qint64 shelfSupplyPrice(const QVariantMap &product);
// A seller's shop as buyers see it (/shop.html?seller_id=, handlers/ShopWebPage.cpp): its name,
// logo, sign board and notice over the goods on its shelf in the shelf's order, each a goods
// link; data/web/shop.html is its frame.
bool isShopWebPage(const HttpRequest &request);
HttpResponse shopWebPage(Store &store, const QString &dataDir, const HttpRequest &request, const QString &base);
void registerActivities(Dispatcher &dispatcher);
// The annual-meeting activity (handlers/AnnualMeeting.cpp); its files under /mrv2016/.
void registerAnnualMeeting(Dispatcher &dispatcher);
HttpResponse annualMeetingFile(Store &store, const QStringList &parts);
void registerAccountCentre(Dispatcher &dispatcher);
void registerSearch(Dispatcher &dispatcher);
// "get_category" with "is_choose" 43 (the points mall's handler of the action hands it on).
Reply topCategories(Context &c);
void registerHome(Dispatcher &dispatcher);
void registerCart(Dispatcher &dispatcher);
void registerPlaza(Dispatcher &dispatcher);
// The points mall (handlers/Points.cpp).
void registerPoints(Dispatcher &dispatcher);
// Bounty tasks as a taker sees them: the hall's list, one task, its participants.
void registerBounty(Dispatcher &dispatcher);
// Taking part in bounty tasks: proof, its review history, the taker's records, the publisher's review.
void registerBountyTaking(Dispatcher &dispatcher);
// Bounty tasks as their publisher handles them: the publishing options and the cancellation.
void registerBountyPublish(Dispatcher &dispatcher);
// Bounty tasks as their publisher follows them: the own task list and a task's participations.
void registerBountyPublisher(Dispatcher &dispatcher);
// Pocket money: the account, its statement and the read report (handlers/PocketMoney.cpp).
void registerPocketMoney(Dispatcher &dispatcher);
// Won prizes (handlers/Prizes.cpp); shipPrize ships a goods prize waiting to ship (the control
// call "prizes/ship"), or answers why not.
void registerPrizes(Dispatcher &dispatcher);
void registerTopUp(Dispatcher &dispatcher); // phone top-up (handlers/PhoneTopUp.cpp)
// The provider has topped up a paid top-up order (control "topup/complete"): it becomes state 5.
// Answers why not, or the empty text.
QString completeTopUp(Store &store, const QString &orderNo);
QString shipPrize(Store &store, qint64 drawId, const QString &companyCode, const QString &deliveryCode,
                  const QDateTime &at);
// The level challenge (handlers/PlayEarn.cpp); advanceChallenge adds task progress to the
// seller's open stage (the control call "challenge/advance"), or answers why not.
void registerPlayEarn(Dispatcher &dispatcher);
QString advanceChallenge(Store &store, qint64 sellerId, int count, const QDateTime &now);
// Cross-border goods lists: the shelf of a category and the search results (handlers/CrossBorder.cpp).
void registerCrossBorder(Dispatcher &dispatcher);
// The ORDER BY of a goods list (goods `g`, `search_goods` `s`) for the sort codes the lists send:
// 1 sales, 3 price high to low, 4 price low to high, 5 profit; anything else the shelf's order.
QString crossBorderOrder(qint64 sort);
// The discovery page's feed, likes and shares (handlers/Discovery.cpp).
void registerDiscovery(Dispatcher &dispatcher);

// Pages whose replies carry their lists at the top level beside "Code" (home, shop fronts): a
// success with `lists`, and a list or object stored as JSON text (anything else: null).
Reply topLevelReply(const QJsonObject &lists);
QJsonValue jsonFromText(const QVariant &text);

// WeChat's OAuth token service (GET /sns/oauth2/access_token): a code of the sandbox's WeChat
// sheet gives a token and an open id; anything else WeChat's error object.
HttpResponse weChatAccessToken(const HttpRequest &request);
// The chat service's HTTP calls (handlers/ChatSocket.cpp): POST /ichat/cgi/message_send.api stores
// the form's message and answers {"code": 200, "data": {"id", "createTime"}};
// /ichat/cgi/message_received.api records "gid". A fault of service "ichat", method the path's
// last piece, plays instead.
HttpResponse chatMessageSend(Store &store, FaultList &faults, const HttpRequest &request, const QDateTime &now);
HttpResponse chatMessageReceived(Store &store, FaultList &faults, const HttpRequest &request);
void registerChatSocket(Dispatcher &dispatcher); // 147 "get_seller_chatinfo"

// The goods web detail (GET /m/json/product_demo.json and /json/product_demo.json, "id" the
// goods): {"product": {"pIntro", "introImage"}}, 404 for goods without one.
HttpResponse goodsWebDetail(Store &store, const HttpRequest &request, const QString &base);
// The goods web pages (/goods.html, /shop_goods.html?pid=) drawn from the catalogue, and the
// topic pages (/topic.html?id=<play-and-earn item>) that list catalogue goods as goods links.
bool isGoodsWebPage(const HttpRequest &request);
HttpResponse goodsWebPage(Store &store, const QString &dataDir, const HttpRequest &request, const QString &base);
// A web page of the mall in its one frame and style: the title and the body's HTML.
HttpResponse mallWebPage(int status, const QString &title, const QString &body);

// The web pages drawn from the mall's state (handlers/StateWebPages.cpp): the parcel tracking
// page (/express.html?fcode=&fname=&dCode=, the carrier and the waybill's history, or that there
// is none yet), the pocket-money feast (/pocket_feast.html: the goods that take pocket money,
// each a goods link) and the pocket-money ranking (/pocket_ranking.html: shop owners by the
// pocket money they grabbed).
bool isStateWebPage(const HttpRequest &request);
HttpResponse stateWebPage(Store &store, const HttpRequest &request, const QString &base);
// A parcel's history grows by one event ("at" Beijing "yyyy-MM-dd HH:mm:ss").
void addParcelEvent(Store &store, const QString &freightCode, const QString &deliveryCode, const QDateTime &at,
                    const QString &text);

void registerCartCoupons(Dispatcher &dispatcher);
void registerCartAddresses(Dispatcher &dispatcher);

// Every change of a seller's points goes through here: the score moves by `num` and the points
// ledger (points_entries) gets the entry, at `at` in Beijing time with its month.
void changePoints(Store &store, qint64 sellerId, qint64 num, const QString &txt, const QString &stateTxt,
                  const QString &orderNo, const QDateTime &at);
// The points statement and the coupons offered for points with their exchange.
void registerPointsEarn(Dispatcher &dispatcher);
} // namespace Handlers

class Context;

namespace Handlers {

// The coupons of a seller by state: usable now, expired unused, and used.
struct CouponCounts
{
    qint64 usable = 0;
    qint64 expired = 0;
    qint64 used = 0;
};
CouponCounts couponCounts(Context &context, qint64 sellerId);

// Order moves of the back office, for tests and scripts (POST /sandbox/orders/ship and
// /sandbox/orders/return): a paid, unshipped order ships with "freight_name", "freight_code"
// and "delivery_code" (the parcel's first event at `at`); a paid or completed order is returned,
// and everything it took from the buyer given back (at `now`) as a cancel gives it back. Each
// answers an error text, empty on success.
QString shipOrder(Store &store, const QString &orderNo, const QString &freightName, const QString &freightCode,
                  const QString &deliveryCode, const QDateTime &at);
QString returnOrder(Store &store, const QString &orderNo, const QDateTime &now);
// The back office completes a shipped order (POST /sandbox/orders/complete {"order_no"}), as
// the buyer's receipt does: the order is completed and a customer order's profit settled.
QString completeShippedOrder(Store &store, const QString &orderNo);
// Completes a shipped order in one step with the settling of its seller's profit.
void finishOrder(Store &store, const QVariantMap &order);
// What an order took comes back to its buyer when it is cancelled or returned: the ledger lines
// (balance, pocket money), the gold tickets' parts, the coupon, the points (a points line with
// `pointsText`) and the stock with the pieces counted towards purchase limits. Runs inside the
// caller's transaction, after the order's new state is written.
void giveOrderBack(Store &store, const QVariantMap &order, const QDateTime &now, const QString &pointsText);

// Whether a coupon row applies to an order of that amount (fen) and those products.
bool couponFitsOrder(const QVariantMap &coupon, qint64 orderFen, const QSet<qint64> &products);

void registerCheckout(Dispatcher &dispatcher);
// What a payment did to its pay order.
struct PayMarking
{
    enum Outcome {
        Paid,          // the pay order's unpaid orders are paid now
        Repeated,      // the same provider trade again, or the mall's own page on a paid order: nothing changes
        DoublePayment, // another trade for a pay order paid already: recorded for a refund
        LatePayment,   // a trade for a pay order cancelled, closed, no longer due or of another amount than
                       // due: recorded for a refund, the pay order as it was
        Refused,       // nothing changes; why says why
    };
    Outcome outcome = Refused;
    QString why;
    bool refused() const { return outcome == Refused; }
};
// Marks every unpaid order of a pay order paid by the channel, with its pay rows, when the
// notified amount in fen equals the amount to pay. A provider's trade number (tradeNo) is
// recorded in pay_notices, so that the same trade noticed again changes nothing and another
// trade for a pay order paid already is kept as a double payment to refund; `at` is when.
PayMarking markPayOrderPaid(Store &store, const QString &payOrderId, qint64 notifiedFen, int paymentId,
                            const QString &tradeNo = QString(), const QString &at = QString());
// The providers' notices, each signed with its provider's key (the sandbox settings
// "alipay_notify_key" and "wxpay_notify_key"; see NoticeSignature.h): Alipay (POST
// /pay/alipay/notify: out_trade_no, trade_no, total_fee, trade_status) and WeChat Pay (POST
// /pay/wxpay/notify: prepay_id, transaction_id, result_code; the amount is the one recorded with
// the prepay id). 2xx when taken, 4xx when refused; what is refused or kept for a refund is
// written to the log, without the key or the sign.
using NoticeLog = std::function<void(const QString &)>;
HttpResponse alipayNotice(Store &store, const HttpRequest &request, const QDateTime &now, const NoticeLog &log);
HttpResponse weChatPayNotice(Store &store, const HttpRequest &request, const QDateTime &now, const NoticeLog &log);
void registerPayment(Dispatcher &dispatcher);

} // namespace Handlers

namespace Handlers {

// The Alipay transfer channel: the transfer information and the buyer's trade-number report.
void registerAliTransfer(Dispatcher &dispatcher);
// The back office handles a reported transfer (POST /sandbox/orders/transfer-handled,
// "order_no"): the order becomes paid by channel 20 with its own amount and the report handled.
// Answers why not, or the empty text.
QString handleAliTransfer(Store &store, const QString &orderNo, const QDateTime &now);

} // namespace Handlers
} // namespace Sandbox

namespace Sandbox::Handlers {

// The payment web pages (GET): the card and partner page /pay/web/<channel>?pay_orderid=
// with its pay link /pay/web/pay and the addresses /pay/web/success (moves on to
// /pay/web/back), /pay/web/back, /pay/web/fail (partner) and /pay/web/error (card gateway);
// the installment page /fundshare/FundShareOrderPay.aspx?orderpayid= leading to an address with
// "respCode=0000" when paid or "respCode=1001". Pay links mark the pay order paid through
// markPayOrderPaid with the amount the page showed; an unknown or paid pay order gets a plain
// error page and nothing is marked.
bool isPayPage(const HttpRequest &request);
HttpResponse payPage(Store &store, const HttpRequest &request, const QString &base);

} // namespace Sandbox::Handlers

namespace Sandbox::Handlers {

// Gold tickets: the tabs, the fee terms, the buyer lookup and the trades between users.
void registerGoldTickets(Dispatcher &dispatcher);
// markPayOrderPaid for a gold trade's pay order: paid to the fen once, the ticket then the
// buyer's and the receivable the seller's balance; nothing when the pay order is no gold trade.
std::optional<PayMarking> markGoldTradePaid(Store &store, const QString &payOrderId, qint64 notifiedFen, int paymentId,
                                            const QString &tradeNo, const QString &at);
// A provider's trade noticed for a pay order (refund: paid twice, to give back), so that the same
// trade noticed again changes nothing.
void recordPayNotice(Store &store, int paymentId, const QString &tradeNo, const QString &payOrderId, qint64 fen,
                     bool refund, const QString &at);
// The signed fields of a provider (7 Alipay, 9 WeChat Pay, with its prepay record) for a pay
// order of that amount; empty for another channel.
QJsonObject providerPayFields(Context &context, const QString &payOrderId, qint64 fen, int paymentId,
                              const QString &body);
// The web payment's fields (card 16, partners 17 and 24): its page, back and success addresses.
QJsonObject webPayFields(const QString &base, const QString &payOrderId, int paymentId);
// markPayOrderPaid for a bounty task's pay order: paid to the fen once, the task then under
// review with its escrow held; nothing when the pay order is no bounty pay order.
std::optional<PayMarking> markBountyPayOrderPaid(Store &store, const QString &payOrderId, qint64 notifiedFen, int paymentId,
                                                 const QString &tradeNo, const QString &at);
// What a bounty pay order still asks, in fen; nothing when it is unknown or paid.
std::optional<qint64> bountyPayOrderDue(Store &store, const QString &payOrderId);
// The reviewer of a task under review (POST /sandbox/bounty/review {"t_id", "pass" or "reject",
// "reason"}): passed goes to 4 (running at once when it goes online by itself), rejected to 3
// with the reason. Answers why not, or the empty text.
QString reviewBountyTask(Store &store, qint64 taskId, const QString &verdict, const QString &reason);

// A provider's payment for a pay order paid already: without a trade number, or the same trade
// again, nothing changes; another trade is recorded as a double payment to refund.
PayMarking payOrderPaidAlready(Store &store, const QString &payOrderId, qint64 notifiedFen, int paymentId,
                               const QString &tradeNo, const QString &at);
// A provider's payment for a known pay order that takes none any more (its order cancelled, its
// trade closed, its task no longer waiting for it): the provider took the buyer's money, so the
// trade is recorded to refund and no seller's money changes. Without a trade number (the mall's
// own pay page) nothing was taken: refused with `why`.
PayMarking payOrderClosed(Store &store, const QString &payOrderId, qint64 notifiedFen, int paymentId,
                          const QString &tradeNo, const QString &at, const QString &why);
// A provider's payment of another amount than a still unpaid pay order is due: it pays nothing
// (the pay order stays unpaid), and as the provider took it, it is kept to refund the same way.
PayMarking payOrderWrongAmount(Store &store, const QString &payOrderId, qint64 notifiedFen, qint64 dueFen, int paymentId,
                               const QString &tradeNo, const QString &at);
// The brand goods list and a shop's goods lists (handlers/ResultLists.cpp).
void registerResultLists(Dispatcher &dispatcher);
// One-yuan draw orders: the signed pay fields of a buyer's draw order (handlers/OneYuan.cpp).
void registerOneYuan(Dispatcher &dispatcher);
// markPayOrderPaid for a draw order's pay order: paid to the fen once; nothing when the pay
// order is no draw order.
// Whether a one-yuan draw order is paid, for its result page (GET /b_baby/pay_state/<id>):
// {"paid": 0|1}; 404 for an order nobody has.
HttpResponse oneYuanPayState(Store &store, const QString &orderId);
std::optional<PayMarking> markOneYuanOrderPaid(Store &store, const QString &payOrderId, qint64 notifiedFen,
                                               int paymentId, const QString &tradeNo, const QString &at);

} // namespace Sandbox::Handlers

namespace Sandbox::Handlers {

// The points lottery wheel (LuckyDrawService) and the shake draw ("set_seller_rocktask").
void registerLottery(Dispatcher &dispatcher);
void registerRedPackets(Dispatcher &dispatcher); // red packets and hand-outs (handlers/RedPackets.cpp)
// The wheel's pictures drawn from its prizes: "turnplate.png" and "needle.png" (GET
// /lottery/<name>); 404 for another name.
HttpResponse lotteryPicture(Store &store, const QString &name);

} // namespace Sandbox::Handlers
