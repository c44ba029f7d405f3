// Addresses are shown with their region names: the record's own names, the region table's for
// an id without a name, and after a purchase the pay result and the order detail read the
// names of the region the buyer chose, not its ids.
#include "OrdersFixture.h"
#include "PurchaseSteps.h"
#include "TestMain.h"

#include "Cart/Models/AddressInfo.h"
#include "Cart/Models/AreaInfo.h"
#include "Checkout/PayDetailView.h"
#include "Checkout/SubmitOrderView.h"
#include "Common/Models/PMInfo.h"
#include "GoodsDetail/GoodsDetailSizeSelectView.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "Kit/Label.h"
#include "Orders/OrderDetailViewV2.h"
#include "TestSupport.h"

#include <QTest>

// Checks the region text at three levels. Two table-driven tests call the pure functions directly:
// AreaTable::regionLine with three strings, and AddressInfo::oneLineAddress on a record filled in
// by hand. The last test drives a whole purchase through the sandbox server, from a stored address
// holding only region ids to the pay result, the order row and the order detail page. Its steps
// depend on each other, since each page is reached from the one before it.
class tst_AddressRegionNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void orderRegions_data();
    void orderRegions();
    void recordNamesOrTheTables_data();
    void recordNamesOrTheTables();
    void paidOrderShowsRegionNames();
};

void tst_AddressRegionNames::orderRegions_data()
{
    QTest::addColumn<QString>("province");
    QTest::addColumn<QString>("city");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("shown");
    QTest::newRow("names") << "浙江省" << "杭州市" << "西湖区" << "浙江省杭州市西湖区";
    // Each id is looked up by itself and the names are joined without a separator: 130000 gives
    // 河北省, 130100 gives 石家庄市 and 130102 gives 长安区.
    QTest::newRow("ids") << "130000" << "130100" << "130102" << "河北省石家庄市长安区";
    QTest::newRow("names and one id") << "北京市" << "市辖区" << "110108" << "北京市市辖区海淀区";
    // Blanks around an id must not defeat the lookup, and empty parts add nothing to the line.
    QTest::newRow("id with blanks") << " 110000 " << "" << "" << "北京市";
    // An id the table lacks is kept as given, so the line still shows what was stored.
    QTest::newRow("unknown id stays") << "990000" << "" << "" << "990000";
    QTest::newRow("digits inside a name stay") << "1号区" << "" << "" << "1号区";
    QTest::newRow("none") << "" << "" << "" << "";
}

void tst_AddressRegionNames::orderRegions()
{
    QFETCH(QString, province);
    QFETCH(QString, city);
    QFETCH(QString, area);
    // QTEST compares with the current row's "shown" column, which is why that column is not
    // fetched above.
    QTEST(AreaTable::regionLine(province, city, area), "shown");
}

// The city is the same in all rows, id 110100 with the name 市辖区, so that name appears in every
// expected line while province and area vary.
void tst_AddressRegionNames::recordNamesOrTheTables_data()
{
    QTest::addColumn<QVariant>("province");
    QTest::addColumn<QString>("provinceName");
    QTest::addColumn<QVariant>("area");
    QTest::addColumn<QString>("areaName");
    QTest::addColumn<QString>("oneLine");
    // The record's name wins over the table's: 110000 stays 北京 here, but becomes 北京市 in the next
    // row, where the name is empty.
    QTest::newRow("the record's names")
        << QVariant(110000) << "北京" << QVariant(110108) << "海淀" << "北京市辖区海淀科技园路1号";
    // The area id is a string here and a number elsewhere; both forms must find 海淀区.
    QTest::newRow("no names: the table's")
        << QVariant(110000) << "" << QVariant(QStringLiteral("110108")) << "" << "北京市市辖区海淀区科技园路1号";
    QTest::newRow("no name, no id") << QVariant() << "" << QVariant() << "" << "市辖区科技园路1号";
    // Unlike regionLine, which keeps an unknown id, oneLineAddress leaves it out: 19 adds nothing
    // and the line starts with the city.
    QTest::newRow("unknown id") << QVariant(19) << "" << QVariant(110108) << "" << "市辖区海淀区科技园路1号";
}

void tst_AddressRegionNames::recordNamesOrTheTables()
{
    QFETCH(QVariant, province);
    QFETCH(QString, provinceName);
    QFETCH(QVariant, area);
    QFETCH(QString, areaName);
    AddressInfo record;
    record.province = province;
    record.province_name = provinceName;
    record.city = 110100;
    record.city_name = QStringLiteral("市辖区");
    record.area = area;
    record.area_name = areaName;
    record.address = QStringLiteral("科技园路1号");
    QTEST(record.oneLineAddress(), "oneLine");
}

void tst_AddressRegionNames::paidOrderShowsRegionNames()
{
    OrdersFixture f(Sandbox::Seed::seller);
    Sandbox::Store &store = f.sandbox.server().store();
    PurchaseSteps::prepareSeller(f.sandbox.server());
    // The buyer's default address lies in a district of Beijing the picker offers.
    store.exec(QStringLiteral("UPDATE addresses SET is_default = 0 WHERE user_id = 1001"));
    // The row carries ids and no region names, so any name seen later was looked up on the way.
    // The update before it leaves this as the user's only default address.
    store.exec(QStringLiteral("INSERT INTO addresses (id, user_id, accept_name, zip, province, city, area, address,"
                              " mobile, is_default) VALUES (190902, 1001, '李四', '100080', 110000, 110100, 110108,"
                              " '科技园路1号', '13800000001', 1)"));

    PurchaseSteps::buyNowFromGoodsPage(f);
    SubmitOrderView *cashier = PurchaseSteps::confirmOrder(f);
    QVERIFY(cashier);
    // Taken before paying, so the store query further down needs nothing from the cashier page.
    const QString orderNo = cashier->orderNo;
    PayDetailView *result = PurchaseSteps::payWithAlipay(f, cashier);
    QVERIFY(result);
    // Waits for any text rather than the expected one, so a wrong address shows up in the
    // comparison instead of as a timeout.
    QVERIFY(TestSupport::waitFor([result] { return !result->label5->text().isEmpty(); }));
    QCOMPARE(result->label5->text(), QStringLiteral("北京市市辖区海淀区科技园路1号"));
    // The server keeps the names too, so that every later reader gets them.
    QCOMPARE(store.value(QStringLiteral("SELECT area FROM orders WHERE order_no = ?"), { orderNo }).toString(),
             QStringLiteral("海淀区"));
    TestSupport::screenshot(f.window->window(), QStringLiteral("address-after-payment"));

    PurchaseSteps::tap(result->button1);
    // The emptiness check must come first, because last() needs a non-empty list. The state
    // label's pointer then tells that the page has built its content.
    QVERIFY(TestSupport::waitFor([&f] {
        const auto details = f.pages<OrderDetailViewV2>();
        return !details.isEmpty() && details.last()->orderStateLabel;
    }));
    OrderDetailViewV2 *detail = f.pages<OrderDetailViewV2>().last();
    bool shown = false;
    // The address may be in any label of the page, but one label must hold the full line exactly.
    for (Kit::Label *label : detail->findChildren<Kit::Label *>())
        shown = shown || label->text() == QStringLiteral("北京市市辖区海淀区科技园路1号");
    QVERIFY(shown);
    TestSupport::screenshot(f.window->window(), QStringLiteral("address-in-order-detail"));
}

MALL_TEST_MAIN(tst_AddressRegionNames)
#include "tst_AddressRegionNames.moc"
