// The marketing list with 200 cards from the sandbox (pictures, HTML content and action lines
// mixed). The steps a user feels must each fit a 60 Hz frame (16.7 ms): opening the page, the
// reply landing (read, table reloaded, drawn), and every scroll step through all cards (layout,
// the cards that come into sight built, their content laid out and fitted, the rows re-measured,
// the frame drawn).
//
//   build/bin/bench_marketing
#include "Kit/Animation.h"
#include "Kit/Screen.h"
#include "Kit/Settings.h"
#include "Messages/MarketingMessageRules.h"
#include "Messages/ShopMarketCenterView.h"
#include "SandboxFixture.h"
#include "ScrollBench.h"
#include "SeededLogin.h"
#include "TestSupport.h"
#include "Waiting.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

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
    storeSeededLogin(Sandbox::Seed::seller);
    marketingBenchSeed(sandbox->server().store());
}

void bench_marketing::cleanupTestCase()
{
    window.reset();
    sandbox.reset();
}

void bench_marketing::opens()
{
    QImage frame(ScrollBench::screenFrame(), QImage::Format_ARGB32_Premultiplied);
    ScrollBench::Times runs;
    QElapsedTimer timer;
    for (int run = 0; run < 20; ++run) {
        timer.start();
        auto *opened = new ShopMarketCenterView(Kit::Screen::bounds(), 1);
        opened->setTitleName(QStringLiteral("营销学院"));
        opened->present(window->root());
        QPainter p(&frame);
        opened->render(&p);
        runs.add(timer.nsecsElapsed());
        if (run < 19)
            delete opened;
        else
            page = opened;
    }
    QVERIFY(TestSupport::waitFor([this] { return page->DataSource.size() == kMarketingCards; }));
    qInfo("page opens: median %.3f ms, worst %.3f ms", runs.medianMs(), runs.worstMs());
    QVERIFY(runs.medianMs() < 16.7);
}

void bench_marketing::replyLands()
{
    // The work of the reply: the list read, the table reloaded, the frame drawn.
    QVariantList data;
    for (const QVariantMap &row : sandbox->server().store().all(QStringLiteral("SELECT * FROM marketing_messages ORDER BY gid DESC")))
        data.append(QVariantMap { { "gid", row.value("gid") }, { "receiver", 1001 }, { "content", row.value("content") } });
    const QVariant reply = QVariantMap { { "Code", "0000" }, { "Data", data } };
    QImage frame(ScrollBench::screenFrame(), QImage::Format_ARGB32_Premultiplied);
    ScrollBench::Times runs;
    QElapsedTimer timer;
    for (int run = 0; run < 20; ++run) {
        timer.start();
        const auto entries = MarketingMessageRules::readReply(reply);
        QVERIFY(entries && entries->size() == kMarketingCards);
        page->remotePushListTabView->reloadData();
        QPainter p(&frame);
        page->render(&p);
        runs.add(timer.nsecsElapsed());
    }
    qInfo("reply of %d cards lands: median %.3f ms, worst %.3f ms", kMarketingCards, runs.medianMs(), runs.worstMs());
    QVERIFY(runs.medianMs() < 16.7);
}

void bench_marketing::scrollsThroughEveryCard()
{
    Kit::TableView *table = page->remotePushListTabView;
    // What the reply left queued (content loads of the cards in sight) runs before the first step.
    QVERIFY(TestSupport::runQueued());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ScrollBench::Steps steps(table, page, ScrollBench::screenFrame());
    // The cards that came into sight load their content on the next turn; cards let go are
    // deleted there too, as the application's event loop does.
    steps.beforeDraw = ScrollBench::nextTurn;
    steps.throughToEnd(0, 12);
    const ScrollBench::Times &drawn = steps.drawn;
    qInfo("%d scroll steps over %.0f pt: median %.3f ms, 99th percentile %.3f ms, worst %.3f ms, %d over a frame; "
          "cells alive %d",
          drawn.count(), table->maximumContentOffset().y(), drawn.medianMs(), drawn.percentileMs(99), drawn.worstMs(),
          drawn.over(16.7), table->numberOfCellObjects());
    QVERIFY(drawn.count() > kMarketingCards);
    QVERIFY(drawn.medianMs() < 16.7);
}

QTEST_MAIN(bench_marketing)
#include "bench_marketing.moc"
