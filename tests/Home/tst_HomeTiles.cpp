// The home's shortcut tiles as the demo mall serves them: each tile, tapped on the real home
// page, opens the page its title names, for a seller and, after the login it asks for, for the
// guest.
#include "HomeFixture.h"
#include "TestMain.h"

#include "Account/LoginView.h"
#include "Home/Models/FirstPageAdsModel.h"
#include "Kit/Button.h"
#include "Kit/Toast.h"
#include "Search/GoodsListVC.h"

class tst_HomeTiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void tileOpensThePageItNames_data();
    void tileOpensThePageItNames();
    void noticeOpensTheGoodsItNames();

private:
    QString topName() const { return MineFixture::className(f->topPage(home)); }
    std::unique_ptr<HomeFixture> f;
    QPointer<FirstPagerVC> home;
};

void tst_HomeTiles::init()
{
    f = std::make_unique<HomeFixture>();
    Kit::defaults().setObject(1, QStringLiteral("FirstLogin"));
    // The chat client logged in, as the start-up leaves it when the chat service answers.
    Kit::defaults().setObject(1, QStringLiteral("KeFuStats"));
    Kit::Toast::clearLastText();
}

void tst_HomeTiles::cleanup()
{
    AccountPageFixture::settle();
    f.reset();
}

void tst_HomeTiles::tileOpensThePageItNames_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("guest");
    QTest::addColumn<QString>("opens");
    const struct
    {
        const char *title;
        const char *page;
    } tiles[] = { { "分类", "FLView" },
                  { "积分商城", "ScoreMall" },
                  { "摇一摇", "ShakeActivity" },
                  { "悬赏大厅", "MoneyRewardAssignmentView" },
                  { "私房钱", "NewCaseDoughView" },
                  { "充值", "TelephoneFeeChargingView" },
                  { "推广", "QDDView" },
                  { "客服", "BaiChuanViewController" } };
    for (int i = 0; i < 8; ++i) {
        const QString title = QString::fromUtf8(tiles[i].title);
        const QString page = QString::fromLatin1(tiles[i].page);
        QTest::newRow(qPrintable(QStringLiteral("seller %1").arg(title))) << i << title << false << page;
        // The guest logs in first, except for the categories; the chat does not open by itself
        // after that login.
        const QString afterLogin = i == 7 ? QString() : page;
        QTest::newRow(qPrintable(QStringLiteral("guest %1").arg(title))) << i << title << true << afterLogin;
    }
}

void tst_HomeTiles::tileOpensThePageItNames()
{
    QFETCH(int, position);
    QFETCH(QString, title);
    QFETCH(bool, guest);
    QFETCH(QString, opens);
    if (guest)
        f->asGuest();
    else
        f->storeLogin(Sandbox::Seed::seller, 0);
    home = f->openHome();
    QVERIFY(HomeFixture::waitFilled(home));
    QVERIFY(TestSupport::waitFor([&] { return home->entranceArr.size() == 8; }));
    QCOMPARE(home->entranceArr.at(position)->title, title);
    auto *tile = qobject_cast<QWidget *>(home->EntranceView->viewWithTag(1000 + position));
    QVERIFY(tile);
    if (position == 0 && !guest && AccountPageFixture::settle())
        TestSupport::screenshot(f->root(), QStringLiteral("home-tiles"));
    TestSupport::click(tile);

    if (guest && position != 0)
        QVERIFY(logInOnOpenedLoginPage(*f, Sandbox::Seed::seller.mobile, Sandbox::Seed::seller.password));
    if (opens.isEmpty()) {
        QVERIFY(TestSupport::roundTrip() && AccountPageFixture::settle() && TestSupport::runQueued());
        QCOMPARE(topName(), QString());
        return;
    }
    QVERIFY2(TestSupport::waitFor([&] { return topName() == opens; }), qPrintable(topName()));
    if (!guest && AccountPageFixture::settle())
        TestSupport::screenshot(f->root(), QStringLiteral("home-tile-%1").arg(position));
}

// The notice under the carousel opens what its text names, the tea shelf, for a guest as well.
void tst_HomeTiles::noticeOpensTheGoodsItNames()
{
    f->asGuest();
    home = f->openHome();
    QVERIFY(HomeFixture::waitFilled(home));
    QVERIFY(TestSupport::waitFor([&] { return !home->banner2Arr.isEmpty(); }));
    QCOMPARE(home->banner2Arr.first()->title, QStringLiteral("茶饮冲调 满99元包邮"));
    QVERIFY(TestSupport::waitFor([&] { return home->TopIMGView && home->TopIMGView->frame().height() > 0; }));
    TestSupport::click(home->TopIMGView);
    QVERIFY2(TestSupport::waitFor([&] { return topName() == u"GoodsListVC"; }), qPrintable(topName()));
    auto *list = f->pages<GoodsListVC>().value(0);
    QVERIFY(list);
    QCOMPARE(list->Brand_id.toInt(), 501);
}

MALL_TEST_MAIN(tst_HomeTiles)
#include "tst_HomeTiles.moc"
