#include "LoggedInSeller.h"
#include "TestMain.h"
#include "MineFixture.h"

#include "Account/MineView.h"
#include "Account/NickNameView.h"
#include "Common/ShopAndGoodsShareView.h"
#include "Shop/Setup/Models/ShopPreviewInfo.h"
#include "sandbox/SeedAccounts.h"

// The shop's name and notice, changed on their one-field pages, are what the personal centre
// shows the next time it loads: the overview, the seller summary and the shop's share panel.
class tst_ShopNameRoundTrip : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void changedNameAndNoticeShowInThePersonalCentre_data();
    void changedNameAndNoticeShowInThePersonalCentre();

private:
    MineView *openMine();
    // Types the text on an edit page of the shop and confirms it; true once the page closed.
    bool save(const QVariantList &data, const QString &text);
    std::unique_ptr<MineFixture> f;
};

void tst_ShopNameRoundTrip::init()
{
    f = std::make_unique<MineFixture>();
}

void tst_ShopNameRoundTrip::cleanup()
{
    f.reset();
}

MineView *tst_ShopNameRoundTrip::openMine()
{
    // As the root controller builds the tab.
    auto *page = new MineView(QRectF(0, 0, Kit::Screen::width(), 600));
    f->root()->addSubview(page);
    page->setTag(1000005);
    return page;
}

bool tst_ShopNameRoundTrip::save(const QVariantList &data, const QString &text)
{
    QVariant saved;
    QPointer<NickNameView> page = new NickNameView(Kit::Screen::bounds(), data);
    page->present(f->root());
    page->callback = [&saved](const QVariant &value) { saved = value; };
    AccountPageFixture::typeInto(page->TextField1, text);
    TestSupport::click(page->button1);
    if (!TestSupport::waitFor([&] { return saved.isValid(); }))
        return false;
    AccountPageFixture::flush();
    return page.isNull() && saved.toString() == text;
}

void tst_ShopNameRoundTrip::changedNameAndNoticeShowInThePersonalCentre_data()
{
    QTest::addColumn<int>("account");
    QTest::addColumn<QString>("oldName");
    QTest::addColumn<bool>("shares");
    QTest::newRow("seller with a shop") << 1 << QStringLiteral("小李优选") << true;
    QTest::newRow("promoter's first shop name") << 3 << QString() << false;
}

void tst_ShopNameRoundTrip::changedNameAndNoticeShowInThePersonalCentre()
{
    QFETCH(int, account);
    QFETCH(QString, oldName);
    QFETCH(bool, shares);
    const auto &seed = Sandbox::Seed::accounts.at(account);
    QVERIFY(logInThroughLoginPage(*f, seed.mobile, seed.password));

    MineView *mine = openMine();
    QVERIFY(TestSupport::waitFor([mine] { return !mine->topLabel->text().isEmpty(); }));
    QVERIFY(AccountPageFixture::settle());
    QCOMPARE(mine->shopPreviewInfo ? mine->shopPreviewInfo->zshop_name : QString(), oldName);
    QCOMPARE(Singleton::shareInstance()->sellerInfo->shop_name, oldName);
    const QString oldNotice = mine->shopPreviewInfo ? mine->shopPreviewInfo->zannouncement : QString();

    // The name page sends the notice unchanged, the notice page the new name.
    QVERIFY(save({1, 4, oldName, oldNotice}, QStringLiteral("小李新店")));
    QVERIFY(save({1, 5, QStringLiteral("小李新店"), oldNotice}, QStringLiteral("全场包邮")));

    // The personal centre, built again as the tab is, shows the shop as changed.
    f->closePagesBut(nullptr);
    mine = openMine();
    QVERIFY(TestSupport::waitFor([mine] { return bool(mine->shopPreviewInfo); }));
    QVERIFY(AccountPageFixture::settle());
    QCOMPARE(mine->shopPreviewInfo->zshop_name, QStringLiteral("小李新店"));
    QCOMPARE(mine->shopPreviewInfo->zannouncement, QStringLiteral("全场包邮"));
    QCOMPARE(Singleton::shareInstance()->sellerInfo->shop_name, QStringLiteral("小李新店"));
    if (!shares)
        return;
    TestSupport::click(mine->buttonWithTag(800001));
    ShopAndGoodsShareView *panel = mine->shareView;
    QVERIFY(panel);
    QVERIFY(TestSupport::waitFor([panel] { return !panel->url.isEmpty(); }));
    QCOMPARE(panel->Name, QStringLiteral("小李新店"));
    QCOMPARE(panel->title, QStringLiteral("全场包邮"));
    TestSupport::screenshot(f->window->window(), QStringLiteral("shop-name-share-panel"));
}

MALL_TEST_MAIN(tst_ShopNameRoundTrip)
#include "tst_ShopNameRoundTrip.moc"
