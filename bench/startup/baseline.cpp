// The baseline side of bench_startup: the least a client with the mall's start order can do.
// Linked as the mall program is, it reads the font configuration early as the mall does, sends
// the start's three requests (the services check, the guest's login, the splash ad) in that
// order through plain QNetworkAccessManager posts, each after the previous answer, and then
// shows one window with one line of Chinese text in the mall's regular and bold fonts.
#include "FirstFrame.h"

#include "Kit/Bundle.h"
#include "Kit/FontSetup.h"
#include "Kit/Font.h"
#include "Kit/Settings.h"
#include "Network/RequestTable.h"
#include "Network/ShareHeaderInfo.h"
#include "Network/SoapEnvelope.h"

#include <QApplication>
#include <QDateTime>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QWidget>
#include <functional>
#include <memory>

namespace {

// One line of Chinese text, its first words regular and the rest bold, as the home tab's texts
// and the tab bar's titles are.
class TextLine : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(240, 240, 240));
        painter.setFont(Kit::systemFont(15));
        const QString regular = QStringLiteral("欢迎来到商城，");
        painter.drawText(QPointF(20, 40), regular);
        const int width = painter.fontMetrics().horizontalAdvance(regular);
        painter.setFont(Kit::boldSystemFont(15));
        painter.drawText(QPointF(20 + width, 40), QStringLiteral("首页 广场 玩赚 购物车 我的"));
    }
};

struct Request
{
    int type;
    QVariantMap params;
    bool withCredentials;
};

} // namespace

int main(int argc, char **argv)
{
    startupMark("main");
    Kit::FontSetup::startEarly();
    QApplication app(argc, argv);
    startupMark("qt");
    Kit::Settings &settings = Kit::Settings::instance();
    settings.load(QApplication::arguments());
    const QString ns = settings.text(QStringLiteral("servicesNamespace"));
    QString base = settings.text(QStringLiteral("servicesUrl"));
    while (base.endsWith(u'/'))
        base.chop(1);
    const QString key = Kit::Bundle::appSetValue(QStringLiteral("SecrectKey"));
    const std::shared_ptr<ShareHeaderInfo> guest = ShareHeaderInfo::forLogin(
        ShareHeaderInfo::PhoneLogin,
        { settings.text(QStringLiteral("guestPhone")),
          settings.text(QStringLiteral("guestPasswordMd5")), QString(), QString() });
    guest->key = ShareHeaderInfo::clientKey();

    const QList<Request> requests {
        { 115, {}, false },
        { 52,
          { { QStringLiteral("sellerAction"), QStringLiteral("seller_basic_info") },
            { QStringLiteral("seller_id"), 10 } },
          true },
        { 100,
          { { QStringLiteral("addressAction"), QStringLiteral("get_advertising") },
            { QStringLiteral("seller_id"), QStringLiteral("10") },
            { QStringLiteral("is_home"), 1 } },
          true },
    };
    QNetworkAccessManager manager;
    TextLine window;
    window.resize(375, 667);
    FirstFrame watcher;
    window.installEventFilter(&watcher);

    std::function<void(int)> send = [&](int index) {
        if (index == requests.size()) {
            startupMark("replies");
            window.show();
            return;
        }
        const Request &r = requests.at(index);
        const RequestRoute route = *RequestTable::route(r.type);
        QNetworkRequest request(QUrl(base + u'/' + route.service + QStringLiteral(".asmx")));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("text/xml;charset=utf-8"));
        request.setRawHeader("SOAPAction", QString(ns + route.method).toUtf8());
        const QByteArray body = SoapEnvelope::signedEnvelope(
            ns, route.method, r.params, r.withCredentials ? guest.get() : nullptr,
            QDateTime::currentMSecsSinceEpoch(), key);
        QNetworkReply *reply = manager.post(request, body);
        QObject::connect(reply, &QNetworkReply::finished, &manager, [&send, reply, index] {
            const QByteArray answer = reply->readAll();
            reply->deleteLater();
            if (answer.isEmpty()) {
                std::fprintf(stderr, "no answer to request %d\n", index);
                QCoreApplication::exit(1);
                return;
            }
            send(index + 1);
        });
    };
    send(0);
    return app.exec();
}
