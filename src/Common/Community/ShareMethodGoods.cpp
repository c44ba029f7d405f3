// Opening a goods page by goods id or number.
#include "Common/Community/ShareMethodGoods.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Models/MineInfo.h"
#include "Common/Models/PMInfo.h"
#include "Common/Models/ScrollGoodsModel.h"
#include "Common/Singleton.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "GoodsDetail/GoodsManageView.h"
#include "Kit/Screen.h"
#include "GoodsDetail/BuyView.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Kit/WebAddress.h"
#include "Network/JsonRecordMapper.h"
#include "Network/ReplyValue.h"
#include "Network/X_Net.h"
#include "Platform/AnalyticsClient.h"
#include "Points/ScoreGoodsBuy.h"
#include "Points/ScoreGoodsInfo.h"

#include <QJsonValue>
#include <QPointer>

namespace {

// The hash signs are replaced before the id goes in, so an id is never altered by that step. With
// replaceHash, "page#id={pid}" and id 15 give "page&id=15". The template is a copy, and the
// caller's text stays as it was.
QString goodsOpenAddress(QString address, const GoodsOpening &options, const QString &goodsId)
{
    if (options.replaceHash)
        address.replace(QLatin1Char('#'), QLatin1Char('&'));
    return address.replace(QStringLiteral("{pid}"), goodsId);
}

// The goods-page address template, then `done` with it (not called without one).
void goodsOpenWithAddress(QObject *context, std::function<void(const QString &)> done, bool mustBeLink = false)
{
    auto *config = new X_Net(context);
    config->completion = [done, mustBeLink](const QVariant &value, bool, bool) {
        // Only a text is an address template; a reply object (the fallback of a failed
        // exchange) is none.
        if (value.typeId() != QMetaType::QString || value.toString().isEmpty())
            return;
        // With mustBeLink a text that is no web address ends here silently, just as an empty one
        // does. Callers must not count on done being called.
        if (!mustBeLink || Kit::WebAddress::isWebAddress(value.toString()))
            done(value.toString());
    };
    config->RequestData(48, { { QStringLiteral("key"), QStringLiteral("produbasecturl") } });
}

// Reads the reply of request 26 and picks the page. Type 0 is mall goods, mapped to PMInfo, and
// type 1 is points goods, mapped to ScrollGoodsModel. The address is present only when openGoods
// fetched it first; otherwise the branches that need one ask for it themselves.
void goodsOpenFromSummary(const QVariant &reply, const GoodsOpening &options, const QString &number,
                          const std::optional<QString> &address, QObject *context)
{
    const QVariantMap map = reply.toMap();
    const QString message = map.value(QStringLiteral("Message")).toString();
    // The code is compared as text, so a reply without "Code" counts as refused too. Callers that
    // leave testCode off go on to look at "Data" alone.
    if (options.testCode && map.value(QStringLiteral("Code")).toString() != u"0000") {
        if (!message.isEmpty())
            Kit::Toast::show(message);
        return;
    }
    const QVariant dataValue = map.value(QStringLiteral("Data"));
    if (dataValue.typeId() != QMetaType::QVariantMap || !ShareMethod::getRootView()) {
        if (options.messageWithoutData && !message.isEmpty())
            Kit::Toast::show(message);
        return;
    }
    const QVariantMap data = dataValue.toMap();
    const QJsonValue model = QJsonValue::fromVariant(data.value(QStringLiteral("good_model")));
    const QVariant type = data.value(QStringLiteral("good_type"));
    // A missing or null type counts as 0, and so does a text that is no number: such goods are
    // treated as mall goods.
    const int goodType = type.isNull() ? 0 : type.toInt();
    if (goodType == 0) {
        auto info = JsonRecordMapper::map<PMInfo>(model);
        if (!info)
            return;
        // Runs either at once or as the callback of the address request, which is why it takes a
        // text it does not read. It copies all it needs, since this function has returned by the
        // time a later reply comes.
        auto open = [info, options, number, address](const QString &) {
            Kit::View *root = ShareMethod::getRootView();
            // The root view is fetched again because time may have passed since the first test.
            // The gate comes last since it shows a toast when it refuses.
            if (!root || (options.merchantGate && ShareMethodGoods::merchantGateRefuses(*info)))
                return;
            if (!options.mallDetail) {
                auto *buy = new BuyView(Kit::Screen::bounds(), info, 0);
                buy->loadAndRefreshData();
                buy->present(root);
                return;
            }
            // This page is built with the address, so without one nothing opens. It returns ahead
            // of the event below; openGoods sends that event for this page when the address was
            // fetched first.
            if (options.manageView) {
                if (address)
                    (new GoodsManageView(Kit::Screen::bounds(), goodsOpenAddress(*address, options, number), info))
                        ->present(root);
                return;
            }
            if (options.reportEvent) {
                const QVariantMap attributes { { QStringLiteral("good_id"), QString::number(info->good_id) } };
                Platform::AnalyticsClient::first().event(QStringLiteral("GoodsDetail-PickShopping"), attributes);
                Platform::AnalyticsClient::second().event(QStringLiteral("GoodsDetail-PickShopping"),
                                                          attributes, QStringLiteral("PickShopping"));
            }
            (new GoodsDetailView(Kit::Screen::bounds(), info))->present(root);
        };
        // Opens at once when the address is already there or not asked for. Otherwise the page
        // waits for request 48, and a reply without a usable template opens nothing.
        if (!options.addressBeforeMall || address)
            open(address.value_or(QString()));
        else
            goodsOpenWithAddress(context, open, options.addressMustBeLink);
        return;
    }
    if (goodType != 1)
        return;
    auto info = JsonRecordMapper::map<ScrollGoodsModel>(model);
    if (!info)
        return;
    // The points buy panel is made without an address, so it skips the template request that the
    // detail page below needs.
    if (!options.pointsDetail) {
        auto *panel = new ScoreGoodsBuy(Kit::Screen::bounds(), info, 0);
        panel->loadAndRefreshData();
        panel->present(ShareMethod::getRootView());
        return;
    }
    auto show = [info, options, number](const QString &tmpl) {
        if (!ShareMethod::getRootView())
            return;
        // The id in the address comes from the mapped model or is the number the caller asked
        // with, as pidFromModel says.
        const QString url
            = goodsOpenAddress(tmpl, options, options.pidFromModel ? info->good_id : number);
        (new ScoreGoodsInfo(Kit::Screen::bounds(), url, info))->present(ShareMethod::getRootView());
    };
    // An address fetched before the summary is used again, which saves a second request 48.
    if (address)
        show(*address);
    else
        goodsOpenWithAddress(context, show, options.addressMustBeLink);
}

void goodsOpenSummary(const QVariant &goodsId, const GoodsOpening &options,
                      const std::optional<QString> &address, QObject *context)
{
    Singleton *state = Singleton::shareInstance();
    // Without seller information the request goes out with an invalid QVariant as seller id.
    const QVariant seller = state->sellerInfo ? state->sellerInfo->seller_id : QVariant();
    // The text form fills the address later, while the request below sends the caller's value in
    // its own type.
    const QString number = goodsId.toString();
    // The page behind context may be deleted while the request runs. The QPointer then turns null,
    // and the reply opens nothing.
    QPointer<QObject> guard(context);
    auto *goods = new X_Net(context);
    goods->completion = [options, number, address, guard](const QVariant &reply, bool, bool) {
        if (guard)
            goodsOpenFromSummary(reply, options, number, address, guard);
    };
    goods->RequestData(26, { { QStringLiteral("goodAction"), QStringLiteral("get_good_showmodel") },
                             { QStringLiteral("seller_id"), seller },
                             { QStringLiteral("good_id"), goodsId } });
}

} // namespace

namespace ShareMethodGoods {

QString goodsAddress(QString addressTemplate, const QString &goodsId)
{
    return pointsGoodsAddress(std::move(addressTemplate), goodsId);
}

QString pointsGoodsAddress(QString addressTemplate, const QString &goodsId)
{
    // Of these options only replaceHash is read when the address is built; the others keep their
    // defaults.
    GoodsOpening options;
    options.replaceHash = true;
    return goodsOpenAddress(std::move(addressTemplate), options, goodsId);
}

void openPointsGoodsPage(const std::shared_ptr<ScrollGoodsModel> &info, QObject *context)
{
    if (!info)
        return;
    // Only a web address is a template: a broken reply's text opens no page.
    goodsOpenWithAddress(
        context,
        [info](const QString &addressTemplate) {
            // The root view is looked up when the address arrives, not when it is asked for. The
            // captured shared pointer keeps the goods model alive until then.
            if (Kit::View *root = ShareMethod::getRootView())
                (new ScoreGoodsInfo(Kit::Screen::bounds(), pointsGoodsAddress(addressTemplate, info->good_id), info))
                    ->present(root);
        },
        true);
}

void openGoods(const QVariant &goodsId, const GoodsOpening &options, QObject *context)
{
    // The context also serves as the guard of the replies. With neither a context nor a root view
    // the guard is null, and a reply opens nothing.
    if (!context)
        context = ShareMethod::getRootView();
    // There are two orders. By default the summary (request 26) goes first and an address is
    // fetched only if the goods need one. With configFirst the address (request 48) goes first,
    // and without a usable one the summary is not requested at all.
    if (!options.configFirst) {
        goodsOpenSummary(goodsId, options, std::nullopt, context);
        return;
    }
    QPointer<QObject> guard(context);
    goodsOpenWithAddress(
        context,
        [goodsId, options, guard](const QString &address) {
            if (!guard)
                return;
            // Reported before the summary is asked for, so the event carries the requested id and
            // is sent even if the summary then opens nothing.
            if (options.manageView && options.reportEvent) {
                const QVariantMap attributes { { QStringLiteral("good_id"), goodsId.toString() } };
                Platform::AnalyticsClient::first().event(QStringLiteral("GoodsDetail-PickShopping"), attributes);
                Platform::AnalyticsClient::second().event(QStringLiteral("GoodsDetail-PickShopping"), attributes,
                                                          QStringLiteral("PickShopping"));
            }
            goodsOpenSummary(goodsId, options, address, guard);
        },
        options.addressMustBeLink);
}

GoodsOpening hotGoodsOpening(bool detail)
{
    // With detail true, mall and points goods open their pages and the mall page reports its
    // event. With false, both open their buy panels. Either way mall goods wait for the address
    // and pass the merchant gate.
    GoodsOpening options;
    options.addressBeforeMall = true;
    options.merchantGate = true;
    options.mallDetail = detail;
    options.pointsDetail = detail;
    options.reportEvent = detail;
    return options;
}

bool merchantGateRefuses(const PMInfo &info)
{
    const QVariant sellerType = Kit::defaults().objectForKey(QStringLiteral("seller_type"));
    const QVariant isPass = Kit::defaults().objectForKey(QStringLiteral("is_pass"));
    // Refuses only when all three values are numbers and match: seller type 1, is_pass 0 and
    // is_show_price 0. A setting that is missing, or an is_show_price of 1, lets the goods
    // through.
    const bool refused = ReplyValue::isNumber(sellerType) && sellerType.toInt() == 1 && ReplyValue::isNumber(isPass)
        && isPass.toInt() == 0 && ReplyValue::isNumber(info.is_show_price) && info.is_show_price.toInt() == 0;
    // The test itself shows the message, so calling it twice for one tap would show it twice.
    if (refused)
        Kit::Toast::show(QStringLiteral("完成商户认证后可查看更多信息!"));
    return refused;
}

} // namespace ShareMethodGoods

void ShareMethod::GoGoodsInfoWithGoodsNo(const QVariant &goodsNo)
{
    // Cleared before any request is sent, so the number is gone even if the opening fails later.
    Singleton::shareInstance()->GoodsNo = QVariant();
    GoodsOpening options;
    // With these options the address comes first, a reply code other than "0000" stops the opening
    // with its message, and a points page gets the number passed in here, not the model's id.
    options.configFirst = true;
    options.replaceHash = true;
    options.testCode = true;
    options.pidFromModel = false;
    ShareMethodGoods::openGoods(goodsNo.toString(), options, getRootView());
}
