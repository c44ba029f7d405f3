// The buy panel of a goods with 3 spec groups of 9 values (729 products): from the decoded
// reply to the drawn panel with its default choice, and one value change with its drawing,
// must each fit in one 60 Hz frame (16.7 ms). Decoding the reply is measured apart.
//
//   build/bin/bench_buy_panel
#include "Common/Models/MineInfo.h"
#include "Common/Models/PMInfo.h"
#include "Common/ShareButton.h"
#include "Common/Singleton.h"
#include "GoodsDetail/BuyView.h"
#include "Kit/Animation.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Network/ReplyDecoder.h"
#include "SpecPanelBench.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QImage>
#include <QJsonObject>
#include <QPainter>
#include <QtTest>


class bench_buy_panel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the first of these before the measuring slot and the second after it, so the
    // window is there for the whole measurement.
    void initTestCase();
    void cleanupTestCase();
    void replyToPanelAndValueChange();

private:
    std::unique_ptr<TestSupport::RootWindow> window;
};

void bench_buy_panel::initTestCase()
{
    window = std::make_unique<TestSupport::RootWindow>();
    Kit::setAnimationsFinishAtOnce(true);
    auto info = std::make_shared<MineInfo>();
    info->seller_id = 1001;
    // The account is in place before the first panel is built, so each run finds the same seller.
    Singleton::shareInstance()->sellerInfo = info;
}

void bench_buy_panel::cleanupTestCase()
{
    // The window is taken down here, while the application is still running.
    window.reset();
}

void bench_buy_panel::replyToPanelAndValueChange()
{
    // Made once and untaxed, so building it is in no timing and the unit price checked below is
    // the plain one.
    const QJsonObject reply = SpecPanelBench::goodsReply(false);
    QImage frame(int(Kit::Screen::width()), int(Kit::Screen::height()), QImage::Format_ARGB32_Premultiplied);
    QList<qint64> decodeRuns;
    QList<qint64> panelRuns;
    QList<qint64> changeRuns;
    QElapsedTimer timer;
    for (int run = 0; run < 30; ++run) {
        timer.start();
        const auto decoded = ReplyDecoder::decode(46, QJsonValue(reply), true, {});
        const auto goods = decoded.data.value<std::shared_ptr<PutawayInfo>>();
        decodeRuns.append(timer.nsecsElapsed());
        // The pointer is tested before the size is read, and a failure leaves the slot before a
        // panel is made.
        QVERIFY(goods && goods->products.size() == 729);

        auto summary = std::make_shared<PMInfo>();
        summary->good_id = 160099;
        summary->good_name = QStringLiteral("规格很多的商品");
        auto *panel = new BuyView(Kit::Screen::bounds(), summary, 1);
        panel->present(window->root());
        // The empty panel is built, shown and its queued work run before the timer restarts, so
        // the panel figure begins with the goods being handed over.
        QCoreApplication::processEvents();

        timer.start();
        panel->takeLoadedGoods(goods);
        {
            // The braces end this painter before the time is read. They also free the image, since
            // only one painter at a time may be active on it and the value change draws into it
            // again.
            QPainter p(&frame);
            panel->render(&p);
        }
        panelRuns.append(timer.nsecsElapsed());
        // One digit per group: "111" is the first value of all three, chosen without a click. The
        // checks follow the timing, so they add nothing to it.
        QCOMPARE(panel->getSelectID(), QString("111"));
        QVERIFY(panel->okBtn->isEnabled());

        // The last value of the last group: the last product of the list matches.
        ShareButton *last = panel->propertiesBTN.value(QStringLiteral("22")).last();
        timer.start();
        // The third group has id 22, and its ninth button changes the last digit only, "111" to
        // "119".
        panel->RLBtnClicked(last);
        {
            QPainter p(&frame);
            panel->render(&p);
        }
        changeRuns.append(timer.nsecsElapsed());
        QCOMPARE(panel->getSelectID(), QString("119"));
        // The price of "119" is 10 + 8 * 0.25 = 12.00, which shows that the click reached the
        // price and not just the selection.
        QCOMPARE(panel->PLabel->text(), QString("单价：¥12.00"));
        // Each run starts with a new panel, so none profits from the choice or the widgets of the
        // run before.
        delete panel;
        QCoreApplication::processEvents();
    }
    qInfo("buy panel, 3 groups x 9 values (729 products): decoding the reply median %.3f ms;"
          " reply to drawn panel with its default choice median %.3f ms (worst %.3f ms);"
          " a value change drawn median %.3f ms (worst %.3f ms)",
          SpecPanelBench::medianMs(decodeRuns), SpecPanelBench::medianMs(panelRuns),
          SpecPanelBench::worstMs(panelRuns), SpecPanelBench::medianMs(changeRuns),
          SpecPanelBench::worstMs(changeRuns));
    // The medians are judged, so a single slow run among the 30 shows up in the printed worst but
    // does not fail the test.
    QVERIFY(SpecPanelBench::medianMs(panelRuns) < 16.7);
    QVERIFY(SpecPanelBench::medianMs(changeRuns) < 16.7);
}

QTEST_MAIN(bench_buy_panel)
#include "bench_buy_panel.moc"
