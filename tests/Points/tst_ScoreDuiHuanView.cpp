// The coupons for points: the records the service client builds from the list and the detail
// (one builder, blank values left unset), the statement's decoding, and the grid against the
// sandbox as a user meets it.
#include "FaultMatrix.h"
#include "MineFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Kit/CollectionView.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Network/ReplyDecoder.h"
#include "Points/DuiHuanVIew.h"
#include "Points/Models/MyScoreModel.h"
#include "Points/ScoreDuiHuanCollectionViewCell.h"
#include "Points/ScoreDuiHuanView.h"

#include <QJsonArray>
#include <QJsonDocument>

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;

namespace {

// Text that does not parse gives an empty object and no error. A typing mistake in a test's JSON
// therefore shows up as fields that are unset.
QJsonObject duiHuanJson(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// Wraps the data in the envelope of a successful reply, so the tests can hand the decoder a
// complete reply and write down only the part they are about.
QJsonObject duiHuanReply(const QJsonValue &data)
{
    return QJsonObject { { QStringLiteral("Code"), QStringLiteral("0000") },
                         { QStringLiteral("Message"), QStringLiteral("成功") },
                         { QStringLiteral("Data"), data } };
}

} // namespace

// The decoding tests feed hand-written JSON to ReplyDecoder and need no page; the others open the
// grid against the sandbox. The fixture is made anew for every data row of both kinds, so no test
// sees a page or a fault of another.
class tst_ScoreDuiHuanView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void couponRecord_data();
    void couponRecord();
    void detailBuildsTheSameRecord();
    void statementDecoding_data();
    void statementDecoding();

    void init();
    void cleanup();
    void gridShowsTheCoupons();
    void tapOpensTheCoupon();
    void listSurvivesFaults_data() { FaultMatrix::addRows(); }
    void listSurvivesFaults();
    void screenshot();

private:
    std::unique_ptr<MineFixture> f;
};

void tst_ScoreDuiHuanView::couponRecord_data()
{
    // The column holds one element of the coupon list as raw JSON. The other columns are what the
    // record and the grid cell make of it.
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("adImg");
    QTest::addColumn<bool>("pointSet");
    QTest::newRow("point as a number") << QByteArray(R"({"id": 1, "point": 120, "title": "券", "ad_img": "a.png"})")
                                       << QStringLiteral("120积分") << QStringLiteral("券") << QStringLiteral("a.png")
                                       << true;
    QTest::newRow("point as a numeric text") << QByteArray(R"({"id": 1, "point": "120", "title": "券"})")
                                             << QStringLiteral("120积分") << QStringLiteral("券") << QString() << true;
    // A space, an empty text and a line break all count as blank. The point is then invalid rather
    // than 0, and the cell's caption is left with "积分" alone.
    QTest::newRow("blank texts stay unset")
        << QByteArray(R"({"id": 1, "point": " ", "title": "", "ad_img": " \n"})") << QStringLiteral("积分") << QString()
        << QString() << false;
    // Values of a kind that cannot be shown are treated like blank ones, so a list or an object
    // never reaches a label as text.
    QTest::newRow("null, list and object stay unset")
        << QByteArray(R"({"id": 1, "point": null, "title": [], "ad_img": {}})") << QStringLiteral("积分") << QString()
        << QString() << false;
}

void tst_ScoreDuiHuanView::couponRecord()
{
    QFETCH(QByteArray, element);
    QFETCH(QString, caption);
    QFETCH(QString, title);
    QFETCH(QString, adImg);
    QFETCH(bool, pointSet);
    const ReplyDecoder::Result decoded
        = ReplyDecoder::decode(156, QJsonValue(duiHuanReply(QJsonArray { duiHuanJson(element.constData()) })), true);
    // value() gives an empty list when the decoder delivered another type, so the size has to be
    // checked before first() is used.
    const auto list = decoded.data.value<ScoreDuiHuanModelList>();
    QCOMPARE(list.size(), 1);
    const ScoreDuiHuanModel &model = *list.first();
    QCOMPARE(model.CuponsID.toInt(), 1);
    QCOMPARE(model.point.isValid(), pointSet);
    QCOMPARE(model.title, title);
    QCOMPARE(model.ad_img, adImg);
    ScoreDuiHuanCollectionViewCell cell(QRectF(0, 0, 177.5, 230));
    cell.FillCellWihtModel(model);
    QCOMPARE(cell.PrizeLab->text(), caption);
    QCOMPARE(cell.TitleLab->text(), title);
    // No event loop has run since the cell was filled, so the picture must still be empty, also in
    // the row that names one.
    QVERIFY(cell.IMG->image().isNull());
}

void tst_ScoreDuiHuanView::detailBuildsTheSameRecord()
{
    // The sample mixes numbers, numeric texts, a blank, a null and an empty text, so both ways of
    // building the record have to treat each kind alike.
    const QJsonObject coupon = duiHuanJson(
        R"({"id": 7, "amount": 10.5, "point": "300", "coupons_nums": 5, "use_nums": "2", "title": "满减券",
            "note": "说明", "information": " ", "content": "{\"Data\":[]}", "EntityKey": null, "start_time": ""})");
    const auto fromList = ReplyDecoder::decode(156, QJsonValue(duiHuanReply(QJsonArray { coupon })), true)
                              .data.value<ScoreDuiHuanModelList>();
    QCOMPARE(fromList.size(), 1);
    const auto fromDetail = ScoreDuiHuanModel::fromJson(coupon);
    const QMetaObject &meta = ScoreDuiHuanModel::staticMetaObject;
    // Walks the record's declared properties instead of naming them, so a property added later is
    // compared without a change here. propertyOffset() leaves out inherited ones.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        QCOMPARE(property.readOnGadget(fromDetail.get()), property.readOnGadget(fromList.first().get()));
    }
    QCOMPARE(fromDetail->information, QString());
    QVERIFY(!fromDetail->EntityKey.isValid());
    // The numeric text stays a text: the record keeps the value as it was sent and does not turn
    // "2" into the number 2.
    QCOMPARE(fromDetail->use_nums, QVariant(QStringLiteral("2")));
}

void tst_ScoreDuiHuanView::statementDecoding_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("succ");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QString>("available");
    QTest::newRow("a page") << QByteArray(R"({"Code": "0000", "Data": {"integralNum": 5, "integralList": [{"txt": "a", "month": 3}]}})")
                            << true << 1 << QStringLiteral("5");
    QTest::newRow("numbers as texts") << QByteArray(R"({"Code": "0000", "Data": {"integralNum": "5", "integralList": [{"num": "3", "month": "3"}]}})")
                                      << true << 1 << QStringLiteral("5");
    // A null list is a valid page without entries, which is how it differs from the failed pages
    // below. The total 0 is a real value and must come out as "0", not as unset.
    QTest::newRow("list null: an empty page") << QByteArray(R"({"Code": "0000", "Data": {"integralNum": 0, "integralList": null}})")
                                              << true << 0 << QStringLiteral("0");
    QTest::newRow("list not a list: no entries") << QByteArray(R"({"Code": "0000", "Data": {"integralList": {"a": 1}}})")
                                                 << true << 0 << QString();
    QTest::newRow("blank totals unset") << QByteArray(R"({"Code": "0000", "Data": {"integralNum": " ", "integralList": []}})")
                                        << true << 0 << QString();
    // Without a Data object the page counts as failed, yet the decoder still has to report back
    // and deliver an empty record, as the checks in statementDecoding() demand.
    QTest::newRow("no Data: a failed page") << QByteArray(R"({"Code": "9999", "Message": "忙"})") << false << 0 << QString();
    QTest::newRow("Data a text: a failed page") << QByteArray(R"({"Code": "404", "Data": ""})") << false << 0 << QString();
}

void tst_ScoreDuiHuanView::statementDecoding()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, succ);
    QFETCH(int, entries);
    QFETCH(QString, available);
    const ReplyDecoder::Result decoded = ReplyDecoder::decode(140, QJsonValue(QJsonDocument::fromJson(reply).object()), true);
    QVERIFY(decoded.call);
    QCOMPARE(decoded.succ, succ);
    const auto model = decoded.data.value<std::shared_ptr<MyScoreModel>>();
    QVERIFY(model); // always a record, empty when the reply had nothing
    QCOMPARE(model->integralList.size(), entries);
    // Tells an unset total from 0: an invalid value compares as an empty text, a 0 as "0".
    QCOMPARE(model->integralNum.isValid() ? model->integralNum.toString() : QString(), available);
}

void tst_ScoreDuiHuanView::init()
{
    f = std::make_unique<MineFixture>();
    f->storeLogin(Sandbox::Seed::seller, 0);
}

void tst_ScoreDuiHuanView::cleanup()
{
    f.reset();
}

void tst_ScoreDuiHuanView::gridShowsTheCoupons()
{
    auto *page = ShareView::open<ScoreDuiHuanView>(Kit::Screen::bounds(), qint64(1));
    QVERIFY(f->quiet());
    QCOMPARE(page->titleLabel->text(), QStringLiteral("优惠劵兑换"));
    QCOMPARE(page->DataSource.size(), 6);
    const double W = Kit::Screen::bounds().width();
    // Two columns with a margin of 5 at each edge and 10 between them. At a width of 375 a cell is
    // 177.5 wide and 230.75 high, and the second one starts at 375 - 5 - 177.5 = 192.5.
    const double w = W * 0.5 - 10;
    QCOMPARE(page->CollectView->frameForItemAtIndexPath(Kit::IndexPath::indexPathForItem(0, 0)),
             QRectF(5, 5, w, w * 1.3));
    QCOMPARE(page->CollectView->frameForItemAtIndexPath(Kit::IndexPath::indexPathForItem(1, 0)).x(), W - 5 - w);
    QStringList captions;
    // The coupons are visited one by one, since not all of them need fit on the screen. Each is
    // scrolled to, the queued layout work is run, and only then is its cell asked for.
    for (int i = 0; i < page->DataSource.size(); ++i) {
        page->CollectView->scrollToItemAtIndexPath(Kit::IndexPath::indexPathForItem(i, 0),
                                                   Kit::CollectionViewScrollPosition::CenteredVertically, false);
        TestSupport::runQueued();
        auto *cell = static_cast<ScoreDuiHuanCollectionViewCell *>(
            page->CollectView->cellForItemAtIndexPath(Kit::IndexPath::indexPathForItem(i, 0)));
        QVERIFY(cell);
        captions << cell->TitleLab->text() + QLatin1Char('/') + cell->PrizeLab->text();
    }
    // The expected list also fixes the order of the coupons, and that each title stands with its
    // own price.
    QCOMPARE(captions, (QStringList { QStringLiteral("满100减10元券/100积分"), QStringLiteral("5元无门槛券/50积分"),
                                      QStringLiteral("20元运动券/300积分"), QStringLiteral("神秘券/30积分"),
                                      QStringLiteral("8元零食券/200积分"), QStringLiteral("100元大额券/5000积分") }));
    // The coupon without a list picture keeps its square empty.
    QCOMPARE(page->DataSource.at(3)->ad_img, QString());
}

void tst_ScoreDuiHuanView::tapOpensTheCoupon()
{
    auto *page = ShareView::open<ScoreDuiHuanView>(Kit::Screen::bounds(), qint64(1));
    QVERIFY(f->quiet());
    TestSupport::runQueued();
    auto *cell = page->CollectView->cellForItemAtIndexPath(Kit::IndexPath::indexPathForItem(1, 0));
    QVERIFY(cell);
    TestSupport::click(cell);
    QVERIFY(f->quiet());
    auto *coupon = qobject_cast<DuiHuanVIew *>(f->topPage(nullptr));
    QVERIFY(coupon);
    // The id ties the opened page to the tapped item: item 1 is the second coupon, so opening the
    // first or a fixed one would fail here.
    QCOMPARE(coupon->info->CuponsID.toLongLong(), 780002);
    QCOMPARE(coupon->titleLabel->text(), QStringLiteral("5元无门槛券"));
}

void tst_ScoreDuiHuanView::listSurvivesFaults()
{
    QFETCH(FaultKind, fault);
    QPointer<ScoreDuiHuanView> page;
    FaultStep step;
    step.service = QStringLiteral("CouponsService");
    step.action = QStringLiteral("getcouponslist");
    // Every attempt starts from a newly opened grid; the one before is removed first, so its
    // coupons cannot count as a success of this attempt.
    step.act = [&page] {
        if (page)
            page->removeFromSuperview();
        page = ShareView::open<ScoreDuiHuanView>(Kit::Screen::bounds(), qint64(1));
    };
    step.succeeded = [&page] { return page && !page->DataSource.isEmpty(); };
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
    // Exactly six: the failed attempts must have left neither missing nor doubled coupons behind.
    QCOMPARE(page->DataSource.size(), 6);
}

void tst_ScoreDuiHuanView::screenshot()
{
    auto *page = ShareView::open<ScoreDuiHuanView>(Kit::Screen::bounds(), qint64(1));
    QVERIFY(f->quiet());
    // The pictures come from the sandbox too.
    TestSupport::waitFor([page] {
        // Polled until no visible tile is still loading. Tiles outside the view are not waited
        // for, as they do not appear in the picture.
        for (auto *cell : page->CollectView->visibleCells()) {
            auto *tile = static_cast<ScoreDuiHuanCollectionViewCell *>(cell);
            if (tile->IMG && tile->IMG->isLoadingImage())
                return false;
        }
        return true;
    });
    QVERIFY(!TestSupport::screenshot(page, QStringLiteral("points-coupon-grid")).isEmpty());
}

MALL_TEST_MAIN(tst_ScoreDuiHuanView)
#include "tst_ScoreDuiHuanView.moc"
