#pragma once

// Shared pieces of the sandbox's tests: a fresh server per test and signed calls as a seeded
// account, as the guest or without credentials.
#include "WaitLimit.h"
#include "sandbox/RequestEnvelope.h"
#include "sandbox/SeedAccounts.h"
#include "sandbox/Server.h"
#include "sandbox/SoapClient.h"
#include "sandbox/Store.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QUrlQuery>
#include <QTimeZone>
#include <QtTest>
#include <memory>

namespace SandboxTest {

inline Sandbox::RequestEnvelope signedAs(const QString &method, const QJsonObject &params,
                                         const Sandbox::SeedAccount &account)
{
    Sandbox::RequestEnvelope envelope(method, params);
    envelope.credentials(QString(account.mobile), QString(account.passwordMd5));
    return envelope;
}

inline Sandbox::RequestEnvelope anonymous(const QString &method, const QJsonObject &params)
{
    Sandbox::RequestEnvelope envelope(method, params);
    envelope.credentials(QString(), QString());
    return envelope;
}

// A running sandbox with its own fresh state and a client pointed at it.
struct Fixture
{
    // The sandbox's own day for these tests, whatever the date they run on: noon of 2026-12-17
    // in Beijing, when every seeded window but the 2027 special price is open. The seeds are
    // dated from it too. A test that needs another moment sets it.
    static QDateTime fixtureMoment() { return QDateTime(QDate(2026, 12, 17), QTime(4, 0), QTimeZone::utc()); }
    static Sandbox::Server::Options onTheFixturesDay()
    {
        Sandbox::Server::Options options;
        options.clock = [] { return fixtureMoment(); };
        return options;
    }

    Fixture()
    {
        server.setNow(fixtureMoment());
        port = server.start(0);
        client = std::make_unique<Sandbox::SoapClient>(server.baseUrl());
    }

    Sandbox::SoapClient::Result call(const QString &service, const Sandbox::RequestEnvelope &envelope,
                                     int timeoutMs = TestSupport::waitLimitMs)
    {
        return client->call(service, envelope, timeoutMs);
    }
    Sandbox::SoapClient::Result asSeller(const QString &service, const QString &method, const QJsonObject &params,
                                         const Sandbox::SeedAccount &account = Sandbox::Seed::seller)
    {
        return call(service, signedAs(method, params, account));
    }

    Sandbox::Server server { onTheFixturesDay() };
    quint16 port = 0;
    std::unique_ptr<Sandbox::SoapClient> client;
};

// A delivery address of seller 1001 (on the fixture's day, noon of 2026-12-17 in Beijing).
inline void checkoutPrepare(Fixture &f)
{
    f.server.store().exec(QStringLiteral("INSERT INTO addresses (id, user_id, accept_name, zip, province, city, area,"
                                         " address, mobile, is_default, card_no) VALUES (200001, 1001, '李四', '310000',"
                                         " 330000, 330100, 330106, '文一路 1 号', '13800000001', 1, '330106199001010011')"));
}

// The order fields of seller 1001 to that address, with its amounts.
inline QJsonObject checkoutOrder(const QString &goods, const QString &freight, const QString &toPay)
{
    return QJsonObject {
        { QStringLiteral("user_id"), 1001 },          { QStringLiteral("accept_name"), QStringLiteral("李四") },
        { QStringLiteral("pay_type"), 1 },            { QStringLiteral("postcode"), QStringLiteral("310000") },
        { QStringLiteral("province"), QStringLiteral("330000") }, { QStringLiteral("city"), QStringLiteral("330100") },
        { QStringLiteral("area"), QStringLiteral("330106") }, { QStringLiteral("address"), QStringLiteral("文一路 1 号") },
        { QStringLiteral("mobile"), QStringLiteral("13800000001") },
        { QStringLiteral("card_no"), QStringLiteral("330106199001010011") },
        { QStringLiteral("payable_amount"), goods.toDouble() }, { QStringLiteral("real_amount"), toPay.toDouble() },
        { QStringLiteral("payable_freight"), freight.toDouble() }, { QStringLiteral("real_freight"), freight.toDouble() },
        { QStringLiteral("order_amount"), toPay.toDouble() }, { QStringLiteral("virtual_amount"), 0 },
        { QStringLiteral("invoice"), 0 },             { QStringLiteral("distribution"), 0 },
        { QStringLiteral("takeself"), 1 },            { QStringLiteral("zseller_id"), 1001 },
        { QStringLiteral("usertype"), 0 },            { QStringLiteral("integral_type"), 0 },
        { QStringLiteral("share_id"), 0 },
    };
}

// A plain GET of one address on the sandbox: its HTTP status and its body as text.
struct Fetched
{
    int status = 0;
    QString body;
};

inline Fetched httpGet(const QString &address)
{
    QNetworkAccessManager manager;
    std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(QUrl(address))));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    return { reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), QString::fromUtf8(reply->readAll()) };
}

// Order bodies as the order confirmation sends them, the unit prices from the catalogue.
using CheckoutLines = QList<QPair<qint64, qint64>>; // product (or goods without products), quantity

// Goods of a product id; a points goods without products is named by its goods id.
inline qint64 checkoutGoodsOf(Sandbox::Store &store, qint64 product)
{
    const QVariant goods = store.value(QStringLiteral("SELECT goods_id FROM goods_products WHERE id = ?"), { product });
    return goods.isValid() ? goods.toLongLong() : product;
}

inline QJsonObject checkoutBody(Fixture &f, const CheckoutLines &lines, const QJsonObject &order, const QJsonObject &pay,
                         const QString &unitPriceOverride = QString())
{
    QJsonArray goods;
    QJsonArray invoices;
    QList<qint64> vendors;
    for (const auto &line : lines) {
        Sandbox::Store &store = f.server.store();
        const qint64 goodsId = checkoutGoodsOf(store, line.first);
        const QVariant fen = store.value(QStringLiteral("SELECT cost_price FROM goods_products WHERE id = ?"), { line.first });
        const QString price = unitPriceOverride.isEmpty()
            ? QString::number(fen.toLongLong() / 100.0, 'f', 2)
            : unitPriceOverride;
        goods.append(QJsonObject { { QStringLiteral("product_id"), QString::number(fen.isValid() ? line.first : 0) },
                                   { QStringLiteral("goods_id"), QString::number(goodsId) },
                                   { QStringLiteral("goods_price"), price },
                                   { QStringLiteral("real_price"), price },
                                   { QStringLiteral("goods_nums"), QString::number(line.second) } });
        const qint64 vendor = store.value(QStringLiteral("SELECT COALESCE(vendor_id, 0) FROM goods_products WHERE id = ?"),
                                          { line.first }).toLongLong();
        if (!vendors.contains(vendor)) {
            vendors.append(vendor);
            invoices.append(QJsonObject { { QStringLiteral("vendor_id"), vendor },
                                          { QStringLiteral("invoice_title"), vendor == 2 ? QStringLiteral("某某科技有限公司") : QString() },
                                          { QStringLiteral("zinvoice_type"), QStringLiteral("手机及配件") },
                                          { QStringLiteral("note"), QString() } });
        }
    }
    return QJsonObject { { QStringLiteral("order"), order }, { QStringLiteral("goods"), goods },
                         { QStringLiteral("pay"), pay }, { QStringLiteral("invoice_list"), invoices } };
}

inline QJsonObject checkoutSend(Fixture &f, const QJsonObject &body, const Sandbox::SeedAccount &account = Sandbox::Seed::seller)
{
    return f.asSeller(QStringLiteral("OrderService"), QStringLiteral("InsertOrderInfo"), body, account).reply();
}

// ---- A customer of a seller's shop, on the shop's web pages -----------------------------------

// An answer of the sandbox's web side with its status, redirect and body.
struct WebAnswer
{
    int status = 0;
    QString location;
    QString body;
};

inline WebAnswer webSend(const QString &address, const QByteArray &form = QByteArray(), bool post = false)
{
    QNetworkAccessManager manager;
    QNetworkRequest request { QUrl(address) };
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    std::unique_ptr<QNetworkReply> reply(post ? manager.post(request, form) : manager.get(request));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    return { reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
             QString::fromUtf8(reply->rawHeader("Location")), QString::fromUtf8(reply->readAll()) };
}

// What a customer types into a shop goods page's buy form (the tea box 110001 by default).
struct Buyer
{
    QString name = QStringLiteral("赵六");
    QString mobile = QStringLiteral("13900000066");
    QString address = QStringLiteral("杭州市西湖区文二路 8 号");
    QString quantity = QStringLiteral("2");
    qint64 product = 11000101;
    qint64 shop = 1001;
};

inline QByteArray buyForm(qint64 shelfId, const Buyer &buyer)
{
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("shop"), QString::number(buyer.shop));
    form.addQueryItem(QStringLiteral("id"), QString::number(shelfId));
    form.addQueryItem(QStringLiteral("product_id"), QString::number(buyer.product));
    form.addQueryItem(QStringLiteral("quantity"), buyer.quantity);
    form.addQueryItem(QStringLiteral("accept_name"), buyer.name);
    form.addQueryItem(QStringLiteral("mobile"), buyer.mobile);
    form.addQueryItem(QStringLiteral("address"), buyer.address);
    return form.toString(QUrl::FullyEncoded).toUtf8();
}

// A customer's buy through the shop's form; answers the pay order it leads to (empty when refused).
inline QString buyAt(Fixture &f, qint64 shelfId, const Buyer &buyer = Buyer())
{
    const WebAnswer answer = webSend(f.server.baseUrl() + QStringLiteral("/shop/buy"), buyForm(shelfId, buyer), true);
    if (answer.status != 303)
        return QString();
    return QUrlQuery(QUrl(answer.location).query()).queryItemValue(QStringLiteral("pay_orderid"));
}

// The card pay page's pay link, with the amount it shows; false when the page offers none.
inline bool payAt(Fixture &f, const QString &payOrderId)
{
    const WebAnswer page = webSend(f.server.baseUrl() + QStringLiteral("/pay/web/16?pay_orderid=") + payOrderId);
    const QRegularExpressionMatch link = QRegularExpression(QStringLiteral("href=\"([^\"]*/pay/web/pay[^\"]*)\"")).match(page.body);
    if (page.status != 200 || !link.hasMatch())
        return false;
    return webSend(link.captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&"))).status == 302;
}

} // namespace SandboxTest
