// A down-line merchant's business information as promoter 1003 opens it from my merchants: the
// rows by shop type before and after the details, the address box, values not filled in, the
// head's badge by certification state, the call to the contact, the licence and identity-card
// pages whose pictures never reach the disk cache, and the details request under every fault.
#include "MerchantsFixture.h"
#include "TestMain.h"

#include "FaultMatrix.h"
#include "Kit/ImageLoader.h"
#include "Kit/ImageView.h"
#include "Kit/PhoneCall.h"
#include "Promotion/BusinessInformationRules.h"
#include "Promotion/BusinessInformationView.h"
#include "Promotion/QueryCodeView.h"
#include "Promotion/QueryLicenseView.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

namespace {

// The merchant of the list row (1 = the first merchant) as the list loaded it.
std::shared_ptr<MyCommercialTenantModel> listed(MerchantsFixture &f, qint64 sellerId)
{
    auto *page = f.openMerchants();
    if (!page)
        return nullptr;
    // The list comes in pages and the first one stops at seller 1096, so the footer is pulled once
    // to reach 1097, 1098 and 1099 before the search below.
    page->tableView->refreshFooter()->beginRefreshing();
    if (!TestSupport::waitFor([&] { return MerchantsFixture::settled(page, 6); }))
        return nullptr;
    // The shared pointer is the list's own entry, so the details page receives the same object the
    // list reply filled in.
    for (const auto &model : page->dataMutArray)
        if (model->seller_id.toLongLong() == sellerId)
            return model;
    // An id that isn't listed gives null, which callers check before opening a page.
    return nullptr;
}

// Opens the details page by way of the loaded list and waits for its first reply. Null means
// either that the merchant couldn't be listed or that no reply came in time, so callers verify the
// result before using it.
BusinessInformationView *openDetails(MerchantsFixture &f, qint64 sellerId)
{
    const auto model = listed(f, sellerId);
    if (!model)
        return nullptr;
    auto *page = f.open<BusinessInformationView>(Kit::Screen::bounds(), model);
    return TestSupport::waitFor([page] { return page->replies == 1; }) ? page : nullptr;
}

Kit::TableViewCell *detailRow(BusinessInformationView *page, int r)
{
    return PromotionFixture::cellAt(page->tableView, r);
}

QString childText(QWidget *cell, const char *name)
{
    auto *label = cell ? cell->findChild<Kit::Label *>(QLatin1String(name)) : nullptr;
    return label ? label->text() : QStringLiteral("<none>");
}

// Counts files at any depth and leaves the folders out, so the result holds whether or not the
// cache sorts its files into subfolders.
int filesIn(const QString &folder)
{
    int count = 0;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++count;
    }
    return count;
}

} // namespace

// Runs the address reader on its own first, then the details page against the sandbox. Each page
// test builds its own MerchantsFixture and takes its merchant from the loaded list. The page has
// two stages, before and after the details reply, and a test must wait for the reply before it
// reads rows that depend on the shop type.
class tst_BusinessInformationView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each data row too, even a failed one, and by then the row's local
    // fixture has been destroyed.
    void cleanup() { AccountPageFixture::settle(); }
    void address_data();
    void address();
    void rowsByShopType_data();
    void rowsByShopType();
    void headBadgeByState_data();
    void headBadgeByState();
    void phoneRowCallsOnce();
    void documentPicturesStayOffTheDisk();
    void detailsSurviveFaults_data();
    void detailsSurviveFaults();
};

void tst_BusinessInformationView::address_data()
{
    QTest::addColumn<QVariant>("shopsAddress");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("line");
    // The title is read from the key "titile", spelled this way. The other five values are joined
    // with single spaces in the order province, city, district, street, address.
    QTest::newRow("whole") << QVariant(R"({"province":"浙江省","city":"杭州市","district":"西湖区","streetName":"文三路","address":"90号","titile":"茶香"})")
                           << true << "茶香" << "浙江省 杭州市 西湖区 文三路 90号";
    // Absent and null parts count as empty text but keep their separators: the missing province
    // leaves the leading space, and the null district leaves two spaces between city and street.
    QTest::newRow("no province: a leading space") << QVariant(R"({"city":"杭州市","district":null,"streetName":"湖墅南路","address":"12号"})")
                                                  << true << "" << " 杭州市  湖墅南路 12号";
    QTest::newRow("not JSON") << QVariant(QStringLiteral("{西湖")) << false << "" << "";
    // Valid JSON that isn't an object is refused just like broken JSON.
    QTest::newRow("a list") << QVariant(QStringLiteral("[1,2]")) << false << "" << "";
}

void tst_BusinessInformationView::address()
{
    QFETCH(QVariant, shopsAddress);
    QFETCH(bool, read);
    QFETCH(QString, title);
    QFETCH(QString, line);
    // Both texts start empty and the refused rows expect them empty, so a failed read must leave
    // no partial title or address behind.
    QString t;
    QString a;
    QCOMPARE(BusinessInformationRules::addressOf(shopsAddress, &t, &a), read);
    QCOMPARE(t, title);
    QCOMPARE(a, line);
}

void tst_BusinessInformationView::rowsByShopType_data()
{
    QTest::addColumn<qint64>("seller");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("licenceRow");
    QTest::addColumn<int>("cardRow");
    QTest::addColumn<int>("phoneRow");
    QTest::addColumn<QString>("addressTitle");
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("unfilledRow"); // a row whose value is null
    // The row count includes the address row at the end. An online shop has two rows more at the
    // top, so its licence, card and phone rows 3, 5 and 7 become 1, 3 and 5 for an offline shop.
    // An unfilledRow of -1 matches no row.
    QTest::newRow("online 1095") << qint64(1095) << 10 << 3 << 5 << 7 << "茶香小铺" << "浙江省 杭州市 西湖区 文三路 文三路90号" << -1;
    // Row 6, right after the phone row, is the missing e-mail.
    QTest::newRow("offline 1096: no province, no e-mail") << qint64(1096) << 8 << 1 << 3 << 5 << "阿强五金"
                                                         << " 杭州市 拱墅区 湖墅南路 湖墅南路12号" << 6;
    QTest::newRow("online 1097: null contact address") << qint64(1097) << 10 << 3 << 5 << 7 << "<none>" << "<none>" << -1;
    // Row 3 is also the card row: it shows the placeholder for the missing value and keeps its
    // button.
    QTest::newRow("offline 1099: no legal person") << qint64(1099) << 8 << 1 << 3 << 5 << "茶香小铺"
                                                  << "浙江省 杭州市 西湖区 文三路 文三路90号" << 3;
}

// Opens the page without openDetails, because that helper waits for the reply and the state before
// it has to be checked as well.
void tst_BusinessInformationView::rowsByShopType()
{
    QFETCH(qint64, seller);
    QFETCH(int, rows);
    QFETCH(int, licenceRow);
    QFETCH(int, cardRow);
    QFETCH(int, phoneRow);
    QFETCH(QString, addressTitle);
    QFETCH(QString, address);
    QFETCH(int, unfilledRow);
    MerchantsFixture f;
    const auto model = listed(f, seller);
    QVERIFY(model);
    auto *page = f.open<BusinessInformationView>(Kit::Screen::bounds(), model);
    // Before the details: eight empty rows and no shop type.
    QCOMPARE(page->tableView->numberOfRowsInSection(0), 8);
    QVERIFY(page->onlineImageView->isHidden());
    QVERIFY(TestSupport::waitFor([page] { return page->replies == 1; }));
    QCOMPARE(page->titleLabel->text(), QStringLiteral("商户信息"));
    QCOMPARE(page->tableView->numberOfRowsInSection(0), rows);
    QVERIFY(!page->onlineImageView->isHidden());
    // The expected row count doubles as the shop type here: ten rows mean an online shop, eight an
    // offline one.
    QCOMPARE(page->onlineImageView->objectName(), rows == 10 ? QStringLiteral("ico_estore_red") : QStringLiteral("ico_store_red"));
    // A merchant from the list has no points or prestige of its own.
    QCOMPARE(page->myPointsLabel->text(), QStringLiteral("0"));
    QCOMPARE(page->myReputationLabel->text(), QStringLiteral("0"));
    QCOMPARE(page->numberLabel->text(), QStringLiteral("(No:%1)").arg(seller));
    // Stops before the last row, the address row, which has labels of its own and is checked after
    // the loop.
    for (int r = 0; r < rows - 1; ++r) {
        auto *cell = detailRow(page, r);
        auto *link = cell->findChild<Kit::Button *>(QStringLiteral("link"));
        const bool phone = cell->findChild<Kit::Button *>(QStringLiteral("phone")) != nullptr;
        // Comparing both ways makes a button on a wrong row fail as surely as a missing one.
        QCOMPARE(link != nullptr, r == licenceRow || r == cardRow);
        if (link)
            QCOMPARE(link->title(), r == licenceRow ? QStringLiteral("查询执照") : QStringLiteral("查询证件"));
        QCOMPARE(phone, r == phoneRow);
        QCOMPARE(childText(cell, "value") == u"未填写", r == unfilledRow);
    }
    // The seeded number is 1380000 followed by the seller id, so 1095 gives 13800001095.
    QCOMPARE(childText(detailRow(page, phoneRow), "value"), QStringLiteral("1380000%1").arg(seller));
    auto *addressCell = detailRow(page, rows - 1);
    QCOMPARE(childText(addressCell, "addressTitle"), addressTitle);
    QCOMPARE(childText(addressCell, "address"), address);
    QCOMPARE(addressCell->findChild<Kit::View *>(QStringLiteral("addressBox"))->frame().height(), rows == 10 ? 70.0 : 60.0);
    f.screenshot(QStringLiteral("business-information-%1").arg(seller));
}

void tst_BusinessInformationView::headBadgeByState_data()
{
    QTest::addColumn<qint64>("seller");
    QTest::addColumn<QString>("badge");
    // The badge follows the state and not the passed flag: 1099 gets the certified badge for state
    // 2 though not passed, and 1096 is passed but gets the other one for state 0.
    QTest::newRow("state 2, not passed") << qint64(1099) << "ico-renzhen";
    QTest::newRow("passed, state 0") << qint64(1096) << "ico_not-verified";
}

void tst_BusinessInformationView::headBadgeByState()
{
    QFETCH(qint64, seller);
    QFETCH(QString, badge);
    MerchantsFixture f;
    auto *page = openDetails(f, seller);
    QVERIFY(page);
    QCOMPARE(page->smollImageView->objectName(), badge);
}

void tst_BusinessInformationView::phoneRowCallsOnce()
{
    MerchantsFixture f;
    // The record is static and outlives a page, so calls left by an earlier test would spoil the
    // exact comparison at the end.
    Kit::PhoneCall::clearRecord();
    auto *page = openDetails(f, 1096);
    QVERIFY(page);
    // 1096 is an offline shop, so its phone row is 5.
    auto *phone = detailRow(page, 5)->findChild<Kit::Button *>(QStringLiteral("phone"));
    QVERIFY(phone);
    TestSupport::click(phone);
    QVERIFY(TestSupport::waitFor([] { return !Kit::PhoneCall::askedNumbers().isEmpty(); }));
    // Comparing the whole list shows that one tap asked once, with no second entry.
    QCOMPARE(Kit::PhoneCall::askedNumbers(), QStringList { QStringLiteral("13800001096") });
}

// Opens both document pages with an empty cache folder and expects it to stay empty, then loads
// one of the same pictures the ordinary way to show that the folder does get used.
void tst_BusinessInformationView::documentPicturesStayOffTheDisk()
{
    MerchantsFixture f;
    auto *page = openDetails(f, 1095);
    QVERIFY(page);
    // A folder of its own from here: the avatars loading meanwhile keep the folder they started with.
    QTemporaryDir cache;
    Kit::ImageLoader::shared().setCacheFolder(cache.path());
    // With the memory emptied the pictures have to be loaded afresh; one served from memory would
    // say nothing about the disk.
    Kit::ImageLoader::shared().clearMemory();
    const int before = 0;
    // 1095 is an online shop, so the licence button is on row 3 and the card button on row 5.
    TestSupport::click(detailRow(page, 3)->findChild<Kit::Button *>(QStringLiteral("link")));
    QVERIFY(TestSupport::waitFor([&] { return f.lastPage<QueryLicenseView>() != nullptr; }));
    auto *licence = f.lastPage<QueryLicenseView>();
    QCOMPARE(licence->titleLabel->text(), QStringLiteral("营业执照"));
    QCOMPARE(licence->findChild<Kit::Label *>(QStringLiteral("privacyNotice"))->text(), QStringLiteral("商业个人信息严禁泄露给其他第三方。"));
    QVERIFY(TestSupport::waitFor([&] { return !licence->licenseImageView->isLoadingImage(); }));
    // A picture that failed to load would leave no file either, so the empty folder counts for
    // something only if the image is there.
    QVERIFY(!licence->licenseImageView->image().isNull());
    f.screenshot(QStringLiteral("business-licence"));
    licence->back();
    TestSupport::click(detailRow(page, 5)->findChild<Kit::Button *>(QStringLiteral("link")));
    QVERIFY(TestSupport::waitFor([&] { return f.lastPage<QueryCodeView>() != nullptr; }));
    auto *card = f.lastPage<QueryCodeView>();
    QCOMPARE(card->titleLabel->text(), QStringLiteral("身份证"));
    // y grows downwards, so this puts the front picture wholly above the back one.
    QVERIFY(card->frontImageView->frame().bottom() < card->backImageView->frame().top());
    QVERIFY(TestSupport::waitFor([&] { return !card->frontImageView->isLoadingImage() && !card->backImageView->isLoadingImage(); }));
    QVERIFY(!card->backImageView->image().isNull());
    // Counted after the licence and both card pictures have finished loading, so a file from any
    // of the three would show.
    QCOMPARE(filesIn(cache.path()), before);
    // The same picture in an ordinary image view does reach the disk: the check can see it.
    Kit::ImageLoader::shared().clearMemory();
    Kit::ImageView plain;
    plain.setImageWithURL(QUrl(card->card_photo));
    QVERIFY(TestSupport::waitFor([&] { return !plain.isLoadingImage(); }));
    // The file may be written after the picture is shown, so it gets a wait of its own.
    QVERIFY(TestSupport::waitFor([&] { return filesIn(cache.path()) > before; }));
    // The loader is shared by the whole process and the temporary folder is deleted when this
    // function returns, so later loads must not keep pointing at it.
    Kit::ImageLoader::shared().setCacheFolder(QString());
}

void tst_BusinessInformationView::detailsSurviveFaults_data()
{
    TestSupport::FaultMatrix::addRows();
}

void tst_BusinessInformationView::detailsSurviveFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    MerchantsFixture f;
    // The list is loaded before the fault run begins, so the fault meets the details request and
    // not the list.
    const auto model = listed(f, 1095);
    QVERIFY(model);
    BusinessInformationView *page = nullptr;
    TestSupport::FaultStep step;
    step.service = QStringLiteral("LoginService");
    step.action = QStringLiteral("get_shops_details");
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    step.act = [&] { page = f.open<BusinessInformationView>(Kit::Screen::bounds(), model); };
    // Looks at the last page opened rather than at the local pointer, and is false as long as
    // there is none.
    step.succeeded = [&] { return f.lastPage<BusinessInformationView>() && f.lastPage<BusinessInformationView>()->details.arrived; };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
    // The page that met the fault keeps its eight empty rows.
    QCOMPARE(page->tableView->numberOfRowsInSection(0), page->details.arrived ? 10 : 8);
}

MALL_TEST_MAIN(tst_BusinessInformationView)
#include "tst_BusinessInformationView.moc"
