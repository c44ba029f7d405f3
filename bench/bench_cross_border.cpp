// The cross-border buy sheet of a goods with 3 spec groups of 9 values (729 products): from the
// decoded reply to the drawn sheet with its default choice, and one value change with its
// amounts, tax and drawing, must each fit in one 60 Hz frame (16.7 ms).
//
//   build/bin/bench_cross_border
#include "Common/Models/MineInfo.h"
#include "Common/Models/PMInfo.h"
#include "Common/ShareButton.h"
#include "Common/Singleton.h"
#include "CrossBorder/SeaSelectGoods.h"
#include "Kit/Animation.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Network/ReplyDecoder.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QtTest>
#include <algorithm>

namespace {

// Three groups of nine values give 9 × 9 × 9 = 729 combinations, the count the test checks after
// decoding. The id and name tables, the three nested loops and their position array are written
// for exactly three groups, so a change here needs changes there too.
constexpr int kBenchSeaGroups = 3;
constexpr int kBenchSeaValues = 9;

// The "Data" of a goods reply with every combination priced and one product each.
QJsonObject benchSeaReply()
{
    // The last id, 22, is also the text key by which the test finds the buttons of the last group.
    const int ids[kBenchSeaGroups] = { 9, 21, 22 };
    const QString names[kBenchSeaGroups] = { QStringLiteral("版本"), QStringLiteral("颜色"), QStringLiteral("尺码") };
    QJsonArray spec;
    for (int g = 0; g < kBenchSeaGroups; ++g) {
        QJsonArray values;
        for (int v = 0; v < kBenchSeaValues; ++v)
            values.append(QStringLiteral("%1%2号").arg(names[g]).arg(v + 1));
        spec.append(QJsonObject { { "id", ids[g] }, { "name", names[g] }, { "value", values } });
    }
    QJsonObject price;
    QJsonArray products;
    int id = 900000;
    for (int a = 0; a < kBenchSeaValues; ++a)
        for (int b = 0; b < kBenchSeaValues; ++b)
            for (int c = 0; c < kBenchSeaValues; ++c) {
                const int pos[3] = { a, b, c };
                QString key;
                QJsonArray entries;
                for (int g = 0; g < kBenchSeaGroups; ++g) {
                    // A price key is one digit per group, the value's position counted from 1: a =
                    // 0, b = 0, c = 8 gives "119". Nine values is the most that keeps each
                    // position to one digit.
                    key += QString::number(pos[g] + 1);
                    entries.append(QJsonObject { { "id", ids[g] }, { "type", 1 }, { "name", names[g] },
                                                 { "value", QStringLiteral("%1%2号").arg(names[g]).arg(pos[g] + 1) } });
                }
                // The price tells the combinations apart by group: key "111" costs 10.00, and
                // "119" costs 10 + 0 + 0 + 8 × 0.25 = 12.00, which the test reads back from the
                // sheet.
                price.insert(key, 10 + a + b * 0.5 + c * 0.25);
                // Products come out in loop order with c running fastest, ids 900001 to 900729.
                // The spec_array is JSON text inside the JSON, not a nested array, as is "show"
                // below.
                products.append(QJsonObject {
                    { "id", ++id }, { "products_no", QStringLiteral("P%1").arg(id) },
                    { "spec_array", QString::fromUtf8(QJsonDocument(entries).toJson(QJsonDocument::Compact)) },
                    { "store_nums", 50 }, { "xgnum", 5 }, { "gold_price", 1 }, { "sales_service", "七天无理由退换" },
                    { "vendor_id", 1 }, { "rate_price", "10.00" } });
            }
    const QJsonObject show { { "spec", spec }, { "price", price } };
    return QJsonObject {
        { "Code", "0000" },
        { "Data", QJsonObject { { "rate", 0.119 }, { "good", QJsonObject { { "goodid", 160099 }, { "name", "规格很多的商品" }, { "store_nums", 36450 } } },
                                { "show", QString::fromUtf8(QJsonDocument(show).toJson(QJsonDocument::Compact)) },
                                { "products", products } } } };
}

// Takes the list by value, so sorting leaves the caller's order alone. With 30 runs it picks index
// 15, the upper of the two middle values, and turns nanoseconds into milliseconds. The list must
// not be empty.
double benchSeaMedianMs(QList<qint64> runs)
{
    std::sort(runs.begin(), runs.end());
    return runs.at(runs.size() / 2) / 1e6;
}

} // namespace

class bench_cross_border : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void replyToPanelAndValueChange();

private:
    std::unique_ptr<TestSupport::RootWindow> window;
};

void bench_cross_border::initTestCase()
{
    window = std::make_unique<TestSupport::RootWindow>();
    // With animations ending at once, the timed drawing does not depend on how far an animation
    // has got.
    Kit::setAnimationsFinishAtOnce(true);
    auto info = std::make_shared<MineInfo>();
    info->seller_id = 1001;
    Singleton::shareInstance()->sellerInfo = info;
}

void bench_cross_border::cleanupTestCase()
{
    // Frees the root window while the application object still exists.
    window.reset();
}

// Each of the 30 rounds decodes the reply, opens a new sheet, hands it the goods and then changes
// one value. One timer is restarted for each part, and the checks stand after each reading so that
// they cost nothing in the figures.
void bench_cross_border::replyToPanelAndValueChange()
{
    const QJsonObject reply = benchSeaReply();
    QImage frame(int(Kit::Screen::width()), int(Kit::Screen::height()), QImage::Format_ARGB32_Premultiplied);
    QList<qint64> decodeRuns;
    QList<qint64> panelRuns;
    QList<qint64> changeRuns;
    QElapsedTimer timer;
    for (int run = 0; run < 30; ++run) {
        timer.start();
        // The reply goes in as a ready JSON tree, so this figure leaves out parsing the outer
        // reply text.
        const auto decoded = ReplyDecoder::decode(46, QJsonValue(reply), true, {});
        const auto goods = decoded.data.value<std::shared_ptr<PutawayInfo>>();
        decodeRuns.append(timer.nsecsElapsed());
        QVERIFY(goods && goods->products.size() == 729);

        // Making the sheet, presenting it and handling the pending events happen between two
        // timings and count in neither.
        auto summary = std::make_shared<PMInfo>();
        summary->good_id = 160099;
        summary->good_name = QStringLiteral("规格很多的商品");
        auto *panel = new SeaSelectGoods(Kit::Screen::bounds(), summary, 0);
        panel->present(window->root());
        QCoreApplication::processEvents();

        timer.start();
        panel->takeLoadedGoods(goods);
        {
            // The painter lives in its own block because an image takes one painter at a time; its
            // end also falls inside the timed part.
            QPainter p(&frame);
            panel->render(&p);
        }
        panelRuns.append(timer.nsecsElapsed());
        // The default choice is the first value of each group, hence "111".
        QCOMPARE(panel->getSelectID(), QString("111"));
        QVERIFY(panel->okBtn->isEnabled());

        // The last value of the last group: the last product of the list matches.
        ShareButton *last = panel->propertiesBTN.value(QStringLiteral("22")).last();
        timer.start();
        panel->RLBtnClicked(last);
        {
            QPainter p(&frame);
            panel->render(&p);
        }
        changeRuns.append(timer.nsecsElapsed());
        QCOMPARE(panel->getSelectID(), QString("119"));
        QCOMPARE(panel->PLabel->text(), QString("单价：¥12.00"));
        // The amount equals the rate_price given to each product. It is not the reply's rate of
        // 0.119 applied to 12.00, which would give 1.43.
        QCOMPARE(panel->TaxAmountLab->text(), QString("￥10.00"));
        // The sheet goes, and its pending events are handled, before the next round starts timing.
        delete panel;
        QCoreApplication::processEvents();
    }
    qInfo("cross-border sheet, 3 groups x 9 values (729 products): decoding the reply median %.3f ms;"
          " reply to drawn panel with its default choice median %.3f ms (worst %.3f ms);"
          " a value change drawn median %.3f ms (worst %.3f ms)",
          benchSeaMedianMs(decodeRuns), benchSeaMedianMs(panelRuns),
          *std::max_element(panelRuns.begin(), panelRuns.end()) / 1e6, benchSeaMedianMs(changeRuns),
          *std::max_element(changeRuns.begin(), changeRuns.end()) / 1e6);
    // The limit holds for the medians; the worst runs are only printed, so one slow pass on a busy
    // machine does not fail the test.
    QVERIFY(benchSeaMedianMs(panelRuns) < 16.7);
    QVERIFY(benchSeaMedianMs(changeRuns) < 16.7);
}

QTEST_MAIN(bench_cross_border)
#include "bench_cross_border.moc"
