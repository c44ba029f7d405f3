#pragma once

#include <QVariant>
#include <memory>

class QObject;

// Opening a goods from its id or number: request 26 for its summary, then the goods page for
// mall goods or, for points goods, the points-goods web page (with the goods-page address of
// request 48) or the points buy panel. Callers differ in a few steps, which the options name.
struct GoodsOpening
{
    // Request 48 before request 26 (the address is known before the goods), or only after it
    // and only where the web page needs it.
    bool configFirst = false;
    // "#" in the address template stands for "&".
    bool replaceHash = true;
    // A reply whose "Code" is not "0000" shows its "Message" and opens nothing; otherwise only
    // a missing or unusable "Data" stops.
    bool testCode = false;
    // Report "GoodsDetail-PickShopping" (attribute "good_id") to both analytics clients when
    // a mall goods opens.
    bool reportEvent = false;
    // Points goods: the web page (true) or the buy panel (false).
    bool pointsDetail = true;
    // "{pid}" takes the opened goods' own id (true) or the id or number the caller gave.
    bool pidFromModel = true;
    // Mall goods open only once the goods-page address has come (request 48 after request 26).
    bool addressBeforeMall = false;
    // Mall goods: the goods page (true) or the buy panel (false).
    bool mallDetail = true;
    // Mall goods pass the merchant gate first (see merchantGateRefuses).
    bool merchantGate = false;
    // A reply without usable "Data" shows its "Message" (a refusal says why).
    bool messageWithoutData = false;
    // Only an http(s) address counts as the goods-page address.
    bool addressMustBeLink = false;
    // Mall goods open as the goods-manage page with the filled address (needs configFirst);
    // the event (reportEvent, with the given id) goes out as the address comes, before request 26.
    bool manageView = false;
};

class PMInfo;
class ScrollGoodsModel;

namespace ShareMethodGoods {

// Opens the goods; replies are dropped once `context` is gone (none: the root view).
void openGoods(const QVariant &goodsId, const GoodsOpening &options, QObject *context = nullptr);

// A goods page's address: the template with every "#" made "&" and every "{pid}" made the id.
QString goodsAddress(QString addressTemplate, const QString &goodsId);
// The points goods page's address: the goods-page template with every "#" made "&" and every
// "{pid}" made the goods id.
QString pointsGoodsAddress(QString addressTemplate, const QString &goodsId);
// Asks for the goods-page template (request 48 "produbasecturl") and opens the points goods
// page of `info` with its address on the root view; nothing opens without a template that is
// an http(s) address, or once `context` is gone.
void openPointsGoodsPage(const std::shared_ptr<ScrollGoodsModel> &info, QObject *context);

// The merchant gate: a merchant ("seller_type" 1) whose certification has not passed
// ("is_pass" 0) may not open goods whose price is hidden from them (`is_show_price` 0; an
// absent one lets them through). Refusing shows "完成商户认证后可查看更多信息!" and answers true.
bool merchantGateRefuses(const PMInfo &info);

// A tapped hot goods (detail true) or its buy button (false): mall goods wait for the address,
// pass the merchant gate and open their page (reported) or buy panel; points goods open their
// web page or, at once, their buy panel.
GoodsOpening hotGoodsOpening(bool detail);

} // namespace ShareMethodGoods
