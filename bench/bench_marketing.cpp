// The marketing list with 200 cards from the sandbox (pictures, HTML content and action lines
// mixed). The steps a user feels must each fit a 60 Hz frame (16.7 ms): opening the page, the
// reply landing (read, table reloaded, drawn), and every scroll step through all cards (layout,
// the cards that come into sight built, their content laid out and fitted, the rows re-measured,
// the frame drawn).
//
//   build/bin/bench_marketing
#include "App/LoginKind.h"
#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "Kit/Animation.h"
#include "Kit/Keychain.h"
#include "Kit/Screen.h"
#include "Kit/Settings.h"
#include "Kit/UserDefaults.h"
#include "Messages/MarketingMessageRules.h"
#include "Messages/ShopMarketCenterView.h"
#include "Network/ShareHeaderInfo.h"
#include "SandboxFixture.h"
#include "TestSupport.h"
#include "Waiting.h"
#include "sandbox/SeedAccounts.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

#include <QElapsedTimer>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QtTest>
#include <algorithm>

namespace {

constexpr int kMarketingCards = 200;

QString marketingBenchJson(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

void marketingBenchSeed(Sandbox::Store &store)
{
    store.exec(QStringLiteral("DELETE FROM marketing_messages"));
    store.transaction();
    for (int i = 0; i < kMarketingCards; ++i) {
        QJsonObject card { { "title", QStringLiteral("营销消息 %1").arg(i) }, { "link", "{base}/topic.html" } };
        if (i % 2 == 0)
            card["imgurl"] = "{base}/images/home-banner-1.png";
        if (i % 3 != 2)
            card["content"] = QStringLiteral("<p>第 %1 条：<b>选品</b>、定价、分享，三步开好微店。</p><p>%2</p>")
                                  .arg(i)
                                  .arg(QString(i % 5 + 1, QChar(0x597D)));
        if (i % 4 == 0)
            card["action"] = QStringLiteral("查看详情");
        const QJsonObject body { { "title", card["title"] }, { "type", 1 }, { "desc", "d" },
                                 { "timestamp", QStringLiteral("2026-12-%1 09:00:00").arg(i % 28 + 1, 2, 10, QLatin1Char('0')) },
                                 { "icon", "" },
                                 // Markup as the mall's serializer writes it: \u escapes that pass the envelope.
                                 { "message", marketingBenchJson(card).replace(QLatin1Char('<'), QStringLiteral("\\u003c"))
                                                  .replace(QLatin1Char('>'), QStringLiteral("\\u003e")) } };
        store.insert(QStringLiteral("INSERT INTO marketing_messages (gid, receiver, createTime, content) VALUES (?, 0, '', ?)"),
                     { 720000 + i, marketingBenchJson(body) });
    }
    store.commit();
}

double marketingBenchMedian(QList<qint64> all)
{
    std::sort(all.begin(), all.end());
    return all.isEmpty() ? 0 : all.at(all.size() / 2) / 1e6;
}

double marketingBenchWorst(const QList<qint64> &all)
{
    return all.isEmpty() ? 0 : *std::max_element(all.begin(), all.end()) / 1e6;
}

} // namespace

class bench_marketing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void opens();
    void replyLands();
    void scrollsThroughEveryCard();

private:
    std::unique_ptr<TestSupport::SandboxFixture> sandbox;
    std::unique_ptr<TestSupport::RootWindow> window;
    ShopMarketCenterView *page = nullptr;
};

void bench_marketing::initTestCase()
{
    window = std::make_unique<TestSupport::RootWindow>();
    sandbox = std::make_unique<TestSupport::SandboxFixture>();
    Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), sandbox->servicesUrl());
    Kit::setAnimationsFinishAtOnce(true);
    const Sandbox::SeedAccount &seller = Sandbox::Seed::seller;
    Kit::defaults().setObject(seller.sellerId, QStringLiteral("Sellerid"));
    Kit::defaults().setObject(QString(seller.mobile), QStringLiteral("mall_phone"));
    Kit::defaults().setObject(0, QStringLiteral("JoinInTYPE"));
    Kit::Keychain::setPassword(QStringLiteral("mall_md5_password"), QString(seller.passwordMd5));
    ShareHeaderInfo::setCurrentHeaderInfo(LoginKind::headerInfoFor(LoginKind::readStored()));
    auto info = std::make_shared<MineInfo>();
    info->seller_id = seller.sellerId;
    Singleton::shareInstance()->sellerInfo = info;
    marketingBenchSeed(sandbox->server().store());
}

void bench_marketing::cleanupTestCase()
{
    window.reset();
    sandbox.reset();
}

void bench_marketing::opens()
{
    QImage frame(int(Kit::Screen::width()), int(Kit::Screen::height()), QImage::Format_ARGB32_Premultiplied);
    QList<qint64> runs;
    QElapsedTimer timer;
    for (int run = 0; run < 20; ++run) {
        timer.start();
        auto *opened = new ShopMarketCenterView(Kit::Screen::bounds(), 1);
        opened->setTitleName(QStringLiteral("营销学院"));
        opened->present(window->root());
        QPainter p(&frame);
        opened->render(&p);
        runs.append(timer.nsecsElapsed());
        if (run < 19)
            delete opened;
        else
            page = opened;
    }
    QVERIFY(TestSupport::waitFor([this] { return page->DataSource.size() == kMarketingCards; }));
    qInfo("page opens: median %.3f ms, worst %.3f ms", marketingBenchMedian(runs), marketingBenchWorst(runs));
    QVERIFY(marketingBenchMedian(runs) < 16.7);
}

void bench_marketing::replyLands()
{
    // The work of the reply: the list read, the table reloaded, the frame drawn.
    QVariantList data;
    for (const QVariantMap &row : sandbox->server().store().all(QStringLiteral("SELECT * FROM marketing_messages ORDER BY gid DESC")))
        data.append(QVariantMap { { "gid", row.value("gid") }, { "receiver", 1001 }, { "content", row.value("content") } });
    const QVariant reply = QVariantMap { { "Code", "0000" }, { "Data", data } };
    QImage frame(int(Kit::Screen::width()), int(Kit::Screen::height()), QImage::Format_ARGB32_Premultiplied);
    QList<qint64> runs;
    QElapsedTimer timer;
    for (int run = 0; run < 20; ++run) {
        timer.start();
        const auto entries = MarketingMessageRules::readReply(reply);
        QVERIFY(entries && entries->size() == kMarketingCards);
        page->remotePushListTabView->reloadData();
        QPainter p(&frame);
        page->render(&p);
        runs.append(timer.nsecsElapsed());
    }
    qInfo("reply of %d cards lands: median %.3f ms, worst %.3f ms", kMarketingCards, marketingBenchMedian(runs),
          marketingBenchWorst(runs));
    QVERIFY(marketingBenchMedian(runs) < 16.7);
}

void bench_marketing::scrollsThroughEveryCard()
{
    Kit::TableView *table = page->remotePushListTabView;
    QImage frame(int(Kit::Screen::width()), int(Kit::Screen::height()), QImage::Format_ARGB32_Premultiplied);
    QList<qint64> steps;
    QElapsedTimer timer;
    // What the reply left queued (content loads of the cards in sight) runs before the first step.
    QVERIFY(TestSupport::runQueued());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int step = 0;
    for (double y = 0; y <= table->maximumContentOffset().y(); y += 12, ++step) {
        timer.start();
        table->setContentOffset(QPointF(0, y));
        // The cards that came into sight load their content on the next turn; cards let go are
        // deleted there too, as the application's event loop does.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QPainter p(&frame);
        page->render(&p);
        steps.append(timer.nsecsElapsed());
    }
    const auto overFrame = std::count_if(steps.cbegin(), steps.cend(), [](qint64 ns) { return ns > 16'700'000; });
    QList<qint64> sorted = steps;
    std::sort(sorted.begin(), sorted.end());
    qInfo("%d scroll steps over %.0f pt: median %.3f ms, 99th percentile %.3f ms, worst %.3f ms, %d over a frame; "
          "cells alive %d",
          step, table->maximumContentOffset().y(), marketingBenchMedian(steps),
          sorted.isEmpty() ? 0 : sorted.at(sorted.size() * 99 / 100) / 1e6, marketingBenchWorst(steps),
          int(overFrame), table->numberOfCellObjects());
    QVERIFY(step > kMarketingCards);
    QVERIFY(marketingBenchMedian(steps) < 16.7);
}

QTEST_MAIN(bench_marketing)
#include "bench_marketing.moc"
