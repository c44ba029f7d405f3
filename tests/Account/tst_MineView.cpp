/*
 * Drives the personal-centre tab as a real page on the root view, against a sandbox server with
 * seeded accounts. A test stores a login, prepares settings, clocks or server faults as needed,
 * and calls openMine(); waitFilled() then waits for the loading to end. After that it clicks,
 * calls a handler or posts a notification, and checks the tab, the page opened on top of it or the
 * server's log. mineShownData() turns an opened page into a short text, so tables can state what
 * it should show. Toast text, stored defaults and the seller singleton are reached through global
 * accessors, so tests set or clear them before relying on them.
 */
#include "MineFixture.h"
#include "Clocks.h"
#include "TestMain.h"
#include "Activities/PlayEarn/HBMainView.h"

#include "Account/AccountSettingView.h"
#include "Account/MineView.h"
#include "Account/SystemSettingView.h"
#include "Activities/Lottery/MyEarnView.h"
#include "Activities/Lottery/ShakeActivity.h"
#include "Cart/DuiHuanCoupons.h"
#include "Cart/MyShoppingCartView.h"
#include "Cart/SelectAddressView.h"
#include "Cart/YHJViewController.h"
#include "Common/Models/MineInfo.h"
#include "Common/ShopAndGoodsShareView.h"
#include "Points/GoldPlateView.h"
#include "Kit/ActionSheet.h"
#include "Kit/Button.h"
#include "Kit/Control.h"
#include "Kit/Image.h"
#include "Kit/ImageView.h"
#include "Kit/LocalNotifications.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/TableView.h"
#include "Kit/TableViewCell.h"
#include "Messages/BaiChuanViewController.h"
#include "Messages/CustomServiceNavigation.h"
#include "Messages/MyMessageView.h"
#include "Messages/ShopMarketCenterView.h"
#include "Network/X_Net.h"
#include "Shop/Setup/Models/ShopInfoModel.h"
#include "Shop/Setup/Models/ShopPreviewInfo.h"
#include "Shop/Setup/ShopRenZhenXiuGaiView.h"
#include "Shop/Setup/ShopSetupView.h"
#include "Shop/Setup/ShoperRenZhen.h"
#include "sandbox/Fault.h"
#include "sandbox/Store.h"
#include "Orders/OrderManageView.h"
#include "Shop/Setup/CustomManageView.h"
#include "Shop/Setup/HomePageView.h"
#include "Shop/Shelf/ShopGoodsListPart.h"
#include "Shop/Shelf/ShopManageView.h"
#include "Promotion/ContactPromotionView.h"
#include "Promotion/PartnerView.h"
#include "Promotion/QDDView.h"
#include "Promotion/WeArmsViewController.h"
#include "Wallet/BalanceView.h"
#include "Wallet/DepositView.h"
#include "Wallet/MineDetailView.h"
#include "Wallet/NewCaseDoughView.h"
#include "Wallet/MyEarnMoneyVIew.h"
#include "Wallet/MyWalletView.h"
#include "Wallet/MyCase_DoughView.h"

namespace {

// What the opened page shows of its opening: a placeholder's data text, or for my orders the
// state it lists and whether its first load went out.
QString mineShownData(QWidget *page)
{
    // The grab page keeps the logo and name it hands to its result page.
    if (auto *grab = qobject_cast<NewCaseDoughView *>(page))
        return QStringLiteral("SellerUrl: %1\nSellerName: %2").arg(grab->SellerUrl, grab->SellerName);
    // The casts are tried in order and the first match returns, so a class deriving from another
    // one listed here has to stand before it.
    if (auto *orders = qobject_cast<OrderManageView *>(page))
        return QStringLiteral("state: %1%2").arg(orders->state).arg(orders->requestCount > 0 ? ", loaded" : "");
    if (auto *shop = qobject_cast<HomePageView *>(page))
        return QStringLiteral("showType: %1").arg(shop->showType);
    if (auto *customers = qobject_cast<CustomManageView *>(page))
        return QStringLiteral("showType: %1%2").arg(customers->showType).arg(customers->requests > 0 ? "\nloaded" : "");
    if (auto *settings = qobject_cast<ShopSetupView *>(page)) {
        // The settings page loads its own copy of the shop record and shows the shop's name.
        TestSupport::waitFor([settings] { return bool(settings->shopPreviewInfo); });
        // value(2) yields an invalid QVariant when nothing was handed over at that position, which
        // is reported as none. This part tells what the opener gave; the shop name comes from the
        // page's own copy.
        const QVariant given = settings->superData.value(2);
        // The last two texts go in through one arg() call, so a percent sign followed by a digit
        // inside the shop name is not taken for another placeholder.
        return QStringLiteral("showType: %1, type: %2, shopPreviewInfo: %3, shop: %4")
            .arg(settings->showType)
            .arg(settings->superType)
            .arg(given.isValid() && !given.isNull() ? QStringLiteral("record") : QStringLiteral("none"),
                 settings->shopPreviewInfo ? settings->shopPreviewInfo->zshop_name : QString());
    }
    // The title and the loaded mark together tell that the opener chose the right list and that
    // its first request went out.
    if (auto *shelf = qobject_cast<ShopManageView *>(page))
        return QStringLiteral("showType: %1, %2%3")
            .arg(shelf->showType)
            .arg(shelf->titleName, shelf->list->requestCount > 0 ? QStringLiteral(", loaded") : QString());
    if (auto *service = qobject_cast<CustomServiceNavigation *>(page))
        return QStringLiteral("showType: %1").arg(service->showType);
    // The commission page shows the month's commission once its summary came.
    if (auto *commission = qobject_cast<MyEarnMoneyVIew *>(page)) {
        // 9999999 is the text the label holds until the reply arrives. A timeout is not reported
        // here; the number then ends up in the returned text and the caller's comparison fails on
        // it.
        TestSupport::waitFor([commission] { return commission->MonthEarnLab->text() != u"9999999"; });
        return QStringLiteral("showType: %1, %2").arg(commission->showType).arg(commission->MonthEarnLab->text());
    }
    // The certification view page shows the record it loaded by its submit button.
    if (auto *form = qobject_cast<ShoperRenZhen *>(page))
        return QStringLiteral("rows: %1 %2 %3")
            .arg(form->DataSource.value(0).size())
            .arg(form->DataSource.value(1).size())
            .arg(form->DataSource.value(2).size());
    // Until the record has arrived there is no submit button and the text is loading;
    // rowsOpenPages() keeps asking until the button's title appears.
    if (auto *record = qobject_cast<ShopRenZhenXiuGaiView *>(page))
        return record->SumbitBtn ? QStringLiteral("submit: ") + record->SumbitBtn->title() : QStringLiteral("loading");
    // 我的奖品: its show type and the filter of its first load.
    if (auto *prizes = qobject_cast<MyEarnView *>(page))
        return QStringLiteral("showType: %1, state: %2").arg(prizes->showType).arg(prizes->state);
    // The wallet and message pages: their show type and title.
    if (qobject_cast<MyWalletView *>(page) || qobject_cast<DepositView *>(page) || qobject_cast<MyMessageView *>(page)
        || qobject_cast<ShopMarketCenterView *>(page) || qobject_cast<MyCase_DoughView *>(page)) {
        // static_cast from QWidget does no check at run time, so a class added to the condition
        // above must derive from ShareView, through which showType and titleName are read.
        auto *shown = static_cast<ShareView *>(page);
        return QStringLiteral("showType: %1, %2").arg(shown->showType).arg(shown->titleName);
    }
    // The balance page once its wallet reply is shown; the records page by its title and type.
    if (auto *balance = qobject_cast<BalanceView *>(page)) {
        // Four entries in DataSource mark the page as filled. If they do not come, the text is
        // built all the same, and a missing label gives an empty part instead of a null access.
        TestSupport::waitFor([balance] { return balance->DataSource.size() == 4; });
        return QStringLiteral("showType: %1, %2, %3").arg(balance->showType).arg(balance->titleName, balance->CanUseLab ? balance->CanUseLab->text() : QString());
    }
    if (auto *records = qobject_cast<MineDetailView *>(page))
        return QStringLiteral("[%1,%2] %3").arg(records->showType).arg(records->superType).arg(records->titleName);
    // The promotion pages: whose partners, the show type, and the logo the material page got.
    if (auto *partners = qobject_cast<PartnerView *>(page))
        return QStringLiteral("Info: %1").arg(partners->partnerInfo ? QStringLiteral("record") : QStringLiteral("none"));
    if (auto *invite = qobject_cast<QDDView *>(page))
        return QStringLiteral("showType: %1").arg(invite->showType);
    if (auto *promoter = qobject_cast<ContactPromotionView *>(page))
        return QStringLiteral("showType: %1").arg(promoter->showType);
    if (auto *arms = qobject_cast<WeArmsViewController *>(page))
        return QStringLiteral("shopLogoUrl: %1").arg(arms->shopLogoUrl);
    // Pages without a branch of their own fall through to the fixture's reader for placeholder
    // pages.
    return MineFixture::placeholderData(page);
}

} // namespace

// The "我的" tab as a user meets it: a real page on the root view, filled by the sandbox's
// seller summary, counts and amounts; sign-in; every control and row opening its page.
class tst_MineView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init() before and cleanup() after a test function, and does so for a single
    // data row as well, so two rows do not share a fixture.
    void init();
    void cleanup();
    void sellerCentre();
    void guestCentre();
    void structureBySellerType_data();
    void structureBySellerType();
    void signInOnceThenNoMore();
    void signInRefusedLeavesThePill();
    void ratingAfterSignIn_data();
    void ratingAfterSignIn();
    void unreadBadge();
    void reminders_data();
    void reminders();
    void controlsOpenPages_data();
    void controlsOpenPages();
    void rowsOpenPages_data();
    void rowsOpenPages();
    void certificationRowFollowsTheRecord();
    void handlersWithoutControls_data();
    void handlersWithoutControls();
    void shakeRowNeedsItsLink();
    void customerServiceChat_data();
    void customerServiceChat();
    void reloads_data();
    void reloads();
    void shareShop_data();
    void shareShop();
    void failedSummaryKeepsThePage();
    void failedOrderCountsKeepTheBadges();
    void merchantShownWithoutItsRecord();
    void noviceTaskOverlay_data();
    void noviceTaskOverlay();

private:
    MineView *openMine();
    bool waitFilled(MineView *page);
    bool quiet();
    int sent(const QString &action) const;
    bool requestsSentBeforeHaveEnded();
    std::unique_ptr<MineFixture> f;
};

// The fixture lives from here until cleanup() resets it. The root view, the window and the sandbox
// server are reached through it, so pointers taken from it must not be kept beyond one run.
void tst_MineView::init()
{
    f = std::make_unique<MineFixture>();
}

void tst_MineView::cleanup()
{
    f.reset();
}

// Returns as soon as the page is built and attached, without waiting for replies. Some tests use
// this moment to check what construction alone decides, such as the sign-in pill. The pointer is a
// plain one and no test deletes the page.
MineView *tst_MineView::openMine()
{
    // As the root controller builds the tab: the tab page's frame on the root view.
    auto *page = new MineView(QRectF(0, 0, Kit::Screen::width(), 600));
    f->root()->addSubview(page);
    page->setTag(1000005);
    return page;
}

// The title is filled from the seller summary, so a title that is not empty means the first reply
// has been shown. quiet() then covers the requests that follow it. If the title stays empty, &&
// skips quiet() and the result is false.
bool tst_MineView::waitFilled(MineView *page)
{
    return TestSupport::waitFor([page] { return !page->topLabel->text().isEmpty(); }) && quiet();
}

bool tst_MineView::quiet()
{
    // Every reply of the reload chain has arrived and started nothing more.
    return f->quiet();
}

// A request sent now has been answered and no request is open: whatever the page sent
// before has arrived and ended.
bool tst_MineView::requestsSentBeforeHaveEnded()
{
    // The marker request goes out after whatever the page has sent. Its completion ignores the
    // reply and both flags, so the content does not matter. The server counts this request too,
    // which is why signInOnceThenNoMore() expects one more than before.
    bool marker = false;
    auto *net = new X_Net();
    net->showLoading = false;
    net->completion = [&marker](const QVariant &, bool, bool) { marker = true; };
    net->RequestData(48, { { QStringLiteral("key"), QStringLiteral("shopurl") } });
    return TestSupport::waitFor([&marker] { return marker; }) && f->settle();
}

// Counts the log lines of one action. The trailing space ends the name, so an action whose name
// merely begins with the same letters is not counted. reloads() compares the number before and
// after its trigger.
int tst_MineView::sent(const QString &action) const
{
    int count = 0;
    for (const QString &line : f->sandbox.server().recentLog())
        count += line.contains(QStringLiteral("action=") + action + QLatin1Char(' ')) ? 1 : 0;
    return count;
}

void tst_MineView::sellerCentre()
{
    // The seller's seeded gold tickets count only while they are in use.
    TestSupport::setClocks(TestSupport::seededWindowMoment());
    // The second argument is the stored certification flag, 0 for not passed;
    // structureBySellerType() feeds it from its isPass column.
    f->storeLogin(Sandbox::Seed::seller, 0);
    MineView *page = openMine();
    QVERIFY(waitFilled(page));
    // The cart and the order counts have requests of their own, so their results are awaited
    // separately from the title. Until both are in, the badge checks below could run too early.
    QVERIFY(TestSupport::waitFor([page] {
        return page->GWCNum == 6 && !page->buttonWithTag(900000)->viewWithTag(900900)->isHidden();
    }));

    QCOMPARE(page->topLabel->text(), QStringLiteral("小李优选"));
    QCOMPARE(page->BalanceLab->text(), QStringLiteral("￥128.50"));
    // Unsettled: revenue 49.52 and subsidy 30.40.
    QCOMPARE(page->NoBalanceLab->text(), QStringLiteral("￥79.92"));
    QCOMPARE(page->BTMoney->text(), QStringLiteral("50.00"));
    QCOMPARE(page->YSMoney->text(), QStringLiteral("12.34"));
    QCOMPARE(page->HBMoney->text(), QStringLiteral("8.80"));
    // YHJMoney holds a plain count, without the two decimals of the amounts above.
    QCOMPARE(page->YHJMoney->text(), QStringLiteral("3"));
    QCOMPARE(page->scoreLabel->text(), QStringLiteral("积分:560"));
    QCOMPARE(page->prestigeLabel->text(), QStringLiteral("声望:35"));
    QCOMPARE(page->NoLab->text(), QStringLiteral("(No.1001)"));
    // A width above 20 shows that the label has grown to fit its number; the right edge must still
    // stay 10 points from the edge of the screen.
    QVERIFY(page->NoLab->frame().width() > 20);
    QCOMPARE(page->NoLab->frame().right(), Kit::Screen::width() - 10);
    // One unopened red packet, pocket money flagged, orders: two to pay, one to receive.
    QVERIFY(!page->HBCountLab->isHidden());
    QVERIFY(!page->SFCountLab->isHidden());
    // Tags 900900 to 900902 are the badges for orders to pay, to ship and to receive. The middle
    // one is hidden because the seller has no order to ship.
    auto badge
        = [page](int i) { return qobject_cast<Kit::Label *>(page->viewWithTag(900900 + i)); };
    QVERIFY(!badge(0)->isHidden());
    QCOMPARE(badge(0)->text(), QStringLiteral("2"));
    QVERIFY(badge(1)->isHidden());
    QCOMPARE(badge(2)->text(), QStringLiteral("1"));
    // An ordinary seller: level icons side by side, the sign-in pill, no certification mark.
    QVERIFY(page->djView->findChild<Kit::ImageView *>(QStringLiteral("SmallB1")));
    QVERIFY(page->djView->findChild<Kit::ImageView *>(QStringLiteral("SmallB2")));
    QVERIFY(!page->RenZhenIMG);
    QVERIFY(page->DQControl);
    QCOMPARE(page->QDLabel->text(), QStringLiteral("签到赚积分～"));
    QCOMPARE(page->DataSource.numberOfSections(), 4);
    // The withdrawal row shows 134.84, a figure separate from the balance of 128.50 above.
    QCOMPARE(page->DataSource.rowAt(2, 0)->des, QStringLiteral("￥134.84可提现"));
    QVERIFY(page->shopPreviewInfo);
    QCOMPARE(page->shopPreviewInfo->zshop_name, QStringLiteral("小李优选"));
    QCOMPARE(Kit::UserDefaults::standardUserDefaults().stringForKey(QStringLiteral("mall_phone")),
             QString(Sandbox::Seed::seller.mobile));
    // The picture may finish after the replies, so the screenshot waits for it. The result is
    // dropped: a slow picture changes the screenshot but does not fail the test.
    TestSupport::waitFor([page] { return !page->imageViewIcon->isLoadingImage(); });
    TestSupport::screenshot(f->window->window(), QStringLiteral("mine-seller"));
}

// The guest has nothing to count, so badges and dots must be hidden rather than show 0. These
// checks need settle() first, because a badge is also hidden while its reply is still on the way.
void tst_MineView::guestCentre()
{
    f->storeLogin(Sandbox::Seed::guest, 0);
    MineView *page = openMine();
    QVERIFY(TestSupport::waitFor([page] { return page->topLabel->text() == u"游客"; }));
    QVERIFY(f->settle());
    QCOMPARE(page->BalanceLab->text(), QStringLiteral("￥0.00"));
    QCOMPARE(page->HBMoney->text(), QStringLiteral("0.00"));
    QCOMPARE(page->NoLab->text(), QStringLiteral("(No.10)"));
    QVERIFY(page->HBCountLab->isHidden());
    QVERIFY(page->SFCountLab->isHidden());
    for (int i = 0; i < 3; ++i)
        QVERIFY(page->viewWithTag(900900 + i)->isHidden());
    QVERIFY(page->MessageLab->isHidden());
    QVERIFY(!page->shopPreviewInfo);
    TestSupport::waitFor([page] { return !page->imageViewIcon->isLoadingImage(); });
    TestSupport::screenshot(f->window->window(), QStringLiteral("mine-guest"));
}

// Accounts 1, 2 and 3 are the seller, the merchant and the promoter. The mark is present in each
// row, so what varies is its picture, which follows isPass, and the icon family, which follows the
// type.
void tst_MineView::structureBySellerType_data()
{
    QTest::addColumn<int>("account"); // index into the seeded accounts
    QTest::addColumn<int>("isPass");
    QTest::addColumn<bool>("storeType");
    QTest::addColumn<bool>("mark");
    QTest::addColumn<QString>("markImage");
    QTest::addColumn<bool>("pill");
    QTest::addColumn<QStringList>("icons");
    QTest::addColumn<QString>("grade");
    QTest::newRow("merchant") << 2 << 1 << true << true << "ico_verified" << false
                              << QStringList { "ShopLevel3", "ShopLevel4" } << QString();
    QTest::newRow("promoter") << 3 << 1 << true << true << "ico_verified" << false
                              << QStringList { "TuiGuang3" } << "铜牌推广";
    QTest::newRow("uncertified") << 2 << 0 << true << true << "ico_not-verified" << false
                                 << QStringList { "ShopLevel3", "ShopLevel4" } << QString();
    // Nothing stored: built with the mark and without the pill, then drawn and stored as 0.
    QTest::newRow("no seller_type") << 1 << 0 << false << true << "ico_not-verified" << false
                                    << QStringList { "SmallB1", "SmallB2" } << QString();
}

void tst_MineView::structureBySellerType()
{
    QFETCH(int, account);
    QFETCH(int, isPass);
    QFETCH(bool, storeType);
    QFETCH(bool, mark);
    QFETCH(QString, markImage);
    QFETCH(bool, pill);
    QFETCH(QStringList, icons);
    QFETCH(QString, grade);
    f->storeLogin(Sandbox::Seed::accounts.at(account), isPass, storeType);
    MineView *page = openMine();
    // Mark and pill are checked straight after construction, because the page decides on them from
    // the stored login and not from the summary that arrives later.
    QCOMPARE(bool(page->RenZhenIMG), mark);
    QCOMPARE(bool(page->DQControl), pill);
    QVERIFY(waitFilled(page));
    // The icons are looked up by object name, so the strip has to name its image views after their
    // pictures.
    for (const QString &icon : icons)
        QVERIFY2(page->djView->findChild<Kit::ImageView *>(icon), qPrintable(icon));
    auto *gradeLabel = page->djView->findChild<Kit::Label *>(QStringLiteral("grade"));
    QCOMPARE(gradeLabel ? gradeLabel->text() : QString(), grade);
    if (!storeType)
        QCOMPARE(Kit::UserDefaults::standardUserDefaults()
                     .objectForKey(QStringLiteral("seller_type"))
                     .toInt(),
                 0);
    // The mark tells a certified account from an uncertified one by its picture.
    QVERIFY(Kit::Image::named(QStringLiteral("ico_verified")).toImage()
            != Kit::Image::named(QStringLiteral("ico_not-verified")).toImage());
    // Two missing pictures would compare equal, so the expected one is checked to exist before the
    // images are compared.
    QVERIFY(!Kit::Image::named(markImage).isNull());
    QCOMPARE(page->RenZhenIMG->image().toImage(), Kit::Image::named(markImage).toImage());
}

void tst_MineView::signInOnceThenNoMore()
{
    f->storeLogin(Sandbox::Seed::seller, 0);
    MineView *page = openMine();
    QVERIFY(waitFilled(page));
    // A reminder with Typeid 8, due in an hour so that it does not come up during the test.
    // Signing in must take it off the schedule, which is checked below.
    Kit::LocalNotifications::instance().scheduleLocalNotification(
        { QDateTime::currentDateTime().addSecs(3600),
          QStringLiteral("签到"),
          QString(),
          { { "Typeid", 8 } } });

    TestSupport::click(page->DQControl);
    QVERIFY(
        TestSupport::waitFor([] { return Kit::Toast::lastText().startsWith(u"本次签到积分"); }));
    // The seeded 560 points plus 5 for today make 565, the total the reloaded page has to show as
    // well.
    QCOMPARE(Kit::Toast::lastText(),
             QStringLiteral("本次签到积分:5,总签到积分:565,连续签到次数:1"));
    QCOMPARE(page->QDLabel->text(), QStringLiteral("已连续签到1天"));
    QVERIFY(!page->QDImageView->isHidden());
    // The held summary is marked as signed in at once, before the reload. The same check after the
    // reload shows that the server's summary agrees.
    QCOMPARE(Singleton::shareInstance()->sellerInfo->sign_statu, 1);
    QVERIFY(Kit::LocalNotifications::instance().scheduledLocalNotifications().isEmpty());
    // The reload brings the server's points.
    QVERIFY(TestSupport::waitFor([page] { return page->scoreLabel->text() == u"积分:565"; }));
    QCOMPARE(Singleton::shareInstance()->sellerInfo->sign_statu, 1);
    QVERIFY(quiet());

    // Signed in today: a second tap sends nothing.
    const qint64 before = f->sandbox.server().requestCount();
    // The toast of the first sign-in is still stored. Without clearing it, the check below could
    // not tell a silent second tap from one that raises a toast.
    Kit::Toast::clearLastText();
    TestSupport::click(page->DQControl);
    QVERIFY(requestsSentBeforeHaveEnded());
    // The one request counted is the marker sent by requestsSentBeforeHaveEnded(); a request from
    // the second tap would make it before + 2.
    QCOMPARE(f->sandbox.server().requestCount(), before + 1);
    QCOMPARE(Kit::Toast::lastText(), QString());
    TestSupport::screenshot(f->window->window(), QStringLiteral("mine-signed-in"));
}

void tst_MineView::signInRefusedLeavesThePill()
{
    f->storeLogin(Sandbox::Seed::seller, 0);
    MineView *page = openMine();
    QVERIFY(waitFilled(page));
    // A real first sign-in is needed so that the server holds today's entry and refuses the next
    // one.
    TestSupport::click(page->DQControl);
    QVERIFY(TestSupport::waitFor([page] { return page->QDLabel->text() == u"已连续签到1天"; }));
    QVERIFY(quiet());
    // The summary held says "not yet" (as on a second device): the server refuses a second
    // sign-in on the same day, and the pill and the summary stay as they are.
    Singleton::shareInstance()->sellerInfo->sign_statu = 0;
    // The label is put back by hand, so a change made by the refused reply would show.
    page->QDLabel->setText(QStringLiteral("签到赚积分～"));
    Kit::Toast::clearLastText();
    const qint64 before = f->sandbox.server().requestCount();
    TestSupport::click(page->DQControl);
    // The page goes by the held summary and sends the request. Waiting for the counter proves that
    // the tap was not simply ignored, which would leave the pill unchanged as well.
    QVERIFY(TestSupport::waitFor([&] { return f->sandbox.server().requestCount() > before; }));
    QVERIFY(requestsSentBeforeHaveEnded());
    QCOMPARE(page->QDLabel->text(), QStringLiteral("签到赚积分～"));
    QCOMPARE(Kit::Toast::lastText(), QString());
    // The server's table must still hold one row for the seller, the one from the first sign-in.
    QCOMPARE(f->sandbox.server()
                 .store()
                 .value(QStringLiteral("SELECT COUNT(*) FROM sign_ins WHERE seller_id = 1001"))
                 .toInt(),
             1);
}

// Times are in UTC and Beijing is eight hours ahead: 02:00 on the 16th is 10:00 the same day,
// while 23:00 on the 15th is already 07:00 on Wednesday the 16th. The sheet needs both that
// weekday and a GetHaoPin value of 1.
void tst_MineView::ratingAfterSignIn_data()
{
    QTest::addColumn<QDateTime>("now"); // UTC
    QTest::addColumn<int>("getHaoPin");
    QTest::addColumn<bool>("sheet");
    // 2026-12-16 is a Wednesday in Beijing from 16:00 UTC the day before.
    QTest::newRow("Wednesday, not yet asked")
        << QDateTime(QDate(2026, 12, 16), QTime(2, 0), Qt::UTC) << 1 << true;
    QTest::newRow("Wednesday, asked before")
        << QDateTime(QDate(2026, 12, 16), QTime(2, 0), Qt::UTC) << 0 << false;
    QTest::newRow("Thursday") << QDateTime(QDate(2026, 12, 17), QTime(2, 0), Qt::UTC) << 1 << false;
    QTest::newRow("Tuesday 23:00 UTC is Wednesday in Beijing")
        << QDateTime(QDate(2026, 12, 15), QTime(23, 0), Qt::UTC) << 1 << true;
}

void tst_MineView::ratingAfterSignIn()
{
    QFETCH(QDateTime, now);
    QFETCH(int, getHaoPin);
    QFETCH(bool, sheet);
    f->storeLogin(Sandbox::Seed::seller, 0);
    Kit::UserDefaults::standardUserDefaults().setObject(getHaoPin, QStringLiteral("GetHaoPin"));
    // The clock is set before the page is built and the sign-in is sent, so the whole run sees the
    // weekday of the row.
    TestSupport::setClocks(now);
    MineView *page = openMine();
    QVERIFY(waitFilled(page));
    TestSupport::click(page->DQControl);
    QVERIFY(
        TestSupport::waitFor([] { return Kit::Toast::lastText().startsWith(u"本次签到积分"); }));
    // The sheet is checked without a further wait, so it has to be up by the time the toast can be
    // read. Its absence in the other rows is judged at the same moment.
    QCOMPARE(!Kit::ActionSheet::visibleSheets().isEmpty(), sheet);
    if (sheet)
        QCOMPARE(Kit::ActionSheet::visibleSheets().last()->buttonTitleAtIndex(
                     Kit::ActionSheet::visibleSheets().last()->firstOtherButtonIndex()),
                 QStringLiteral("当然，赏你五星"));
    QVERIFY(quiet());
}

void tst_MineView::unreadBadge()
{
    f->storeLogin(Sandbox::Seed::seller, 0);
    auto &d = Kit::UserDefaults::standardUserDefaults();
    MineView *page = openMine();
    QVERIFY(page->MessageLab->isHidden());
    // The count is stored first and then announced, because the page reads it when the
    // notification arrives. The label is checked with no wait, so the handler has to run inside
    // the post.
    d.setObject(3, QStringLiteral("LiXianCount"));
    Kit::NotificationCenter::defaultCenter().postNotificationName(
        QStringLiteral("forshowPushNotice"));
    QVERIFY(!page->MessageLab->isHidden());
    QCOMPARE(page->MessageLab->text(), QStringLiteral("3"));
    // The other notification leads to the same refresh, now with a count of 0, which hides the
    // label.
    d.setObject(0, QStringLiteral("LiXianCount"));
    Kit::NotificationCenter::defaultCenter().postNotificationName(
        QStringLiteral("showPushNoticebtn"));
    QVERIFY(page->MessageLab->isHidden());
    // The red-packet dot hides on its notification whatever the count.
    QVERIFY(waitFilled(page));
    QVERIFY(!page->HBCountLab->isHidden());
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("HideHBBadge"));
    QVERIFY(page->HBCountLab->isHidden());
}

// A reminder survives opening the page when reminders are switched on and today's sign-in is still
// open. Either a 0 in QDStats or a 1 in sign_statu is enough to remove it.
void tst_MineView::reminders_data()
{
    QTest::addColumn<int>("qdStats");
    QTest::addColumn<int>("signStatu");
    QTest::addColumn<bool>("kept");
    QTest::newRow("reminder on, not signed") << 1 << 0 << true;
    QTest::newRow("reminder off") << 0 << 0 << false;
    QTest::newRow("already signed") << 1 << 1 << false;
}

void tst_MineView::reminders()
{
    QFETCH(int, qdStats);
    QFETCH(int, signStatu);
    QFETCH(bool, kept);
    f->storeLogin(Sandbox::Seed::seller, 0);
    Kit::UserDefaults::standardUserDefaults().setObject(qdStats, QStringLiteral("QDStats"));
    // Setting and state must be in place before openMine(), because the page decides during
    // construction: the schedule is checked right after it without waiting.
    Singleton::shareInstance()->sellerInfo->sign_statu = signStatu;
    Kit::LocalNotifications::instance().cancelAllLocalNotifications();
    Kit::LocalNotifications::instance().scheduleLocalNotification(
        { QDateTime::currentDateTime().addSecs(3600),
          QStringLiteral("签到"),
          QString(),
          { { "Typeid", 8 } } });
    openMine();
    QCOMPARE(Kit::LocalNotifications::instance().scheduledLocalNotifications().size(),
             kept ? 1 : 0);
    // The schedule is reached through a global instance, so it is emptied before the next row.
    // settle() then lets the requests of the opened page end before the fixture goes.
    Kit::LocalNotifications::instance().cancelAllLocalNotifications();
    f->settle();
}

void tst_MineView::controlsOpenPages_data()
{
    // The forms with a number pick a button by its tag or a wallet cell by its index; the plain
    // words name a member of the page.
    QTest::addColumn<QString>(
        "control"); // "tag:N", "settings", "message", "balance", "cell:N", "avatar"
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("data"); // what the placeholder shows; null: not checked
    // The three order buttons open the same list page with state 1, 2 or 3, and the button for my
    // orders further down opens it with state 0.
    QTest::newRow("待付款") << "tag:900000"
                            << "OrderManageView"
                            << "state: 1, loaded";
    QTest::newRow("待发货") << "tag:900001"
                            << "OrderManageView"
                            << "state: 2, loaded";
    QTest::newRow("待收货") << "tag:900002"
                            << "OrderManageView"
                            << "state: 3, loaded";
    QTest::newRow("售后") << "tag:900003"
                          << "CustomServiceNavigation"
                          << "showType: 1";
    QTest::newRow("我的订单") << "tag:990000"
                              << "OrderManageView"
                              << "state: 0, loaded";
    QTest::newRow("我的钱包") << "tag:980000"
                              << "MyWalletView"
                              << "showType: 1, 我的钱包";
    QTest::newRow("店铺设置") << "tag:800000"
                              << "ShopSetupView"
                              << "showType: 1, type: 0, shopPreviewInfo: record, shop: 小李优选";
    QTest::newRow("商品管理") << "tag:800002"
                              << "ShopManageView"
                              << "showType: 1, 店铺商品, loaded";
    QTest::newRow("营销学院") << "tag:800003"
                              << "ShopMarketCenterView"
                              << "showType: 1, 营销学院";
    QTest::newRow("我的小店") << "tag:970000"
                              << "HomePageView"
                              << "showType: 1";
    QTest::newRow("联系客服") << "tag:700000"
                              << "CustomServiceNavigation"
                              << "showType: 1";
    QTest::newRow("邀请伙伴") << "tag:700001"
                              << "QDDView"
                              << "showType: 1";
    QTest::newRow("我的伙伴") << "tag:700002"
                              << "PartnerView"
                              << "Info: none";
    // This text is not compared: controlsOpenPages() checks three flags on the address page
    // instead, to tell that it was opened from this tab.
    QTest::newRow("收货地址") << "tag:700003"
                              << "SelectAddressView"
                              << "isFromMine";
    QTest::newRow("提现") << "tag:700004"
                          << "DepositView"
                          << "showType: 1, 提现";
    QTest::newRow("兑换") << "tag:700005"
                          << "DuiHuanCoupons" << QString();
    QTest::newRow("我的奖品") << "tag:700006"
                              << "MyEarnView"
                              << "showType: 1, state: 0";
    QTest::newRow("系统设置") << "tag:700007"
                              << "SystemSettingView" << QString();
    QTest::newRow("settings icon") << "settings"
                                   << "AccountSettingView" << QString();
    QTest::newRow("avatar") << "avatar"
                            << "AccountSettingView" << QString();
    QTest::newRow("message icon") << "message"
                                  << "MyMessageView"
                                  << "showType: 1, 消息中心";
    // The label runs over two lines, hence the line break in the expected text.
    QTest::newRow("balance line") << "balance"
                                  << "BalanceView"
                                  << "showType: 1, 余额, 可用余额（元）\n128.50";
    // With null data mineShownData() is not consulted. For this page, as for the red packets and
    // the coupons, controlsOpenPages() looks at the page's own members.
    QTest::newRow("金票") << "cell:0"
                          << "GoldPlateView" << QString();
    QTest::newRow("私房钱") << "cell:1"
                            << "MyCase_DoughView"
                            << "showType: 1, 私房钱";
    QTest::newRow("红包") << "cell:2"
                          << "HBMainView" << QString();
    QTest::newRow("优惠卷") << "cell:3"
                            << "YHJViewController" << QString();
}

void tst_MineView::controlsOpenPages()
{
    QFETCH(QString, control);
    QFETCH(QString, page);
    QFETCH(QString, data);
    TestSupport::setClocks(TestSupport::seededWindowMoment());
    f->storeLogin(Sandbox::Seed::seller, 0);
    MineView *mine = openMine();
    QVERIFY(waitFilled(mine));
    // The shop record is awaited on its own, because the settings button hands it to the page it
    // opens. A click before it arrives would open that page without a record.
    QVERIFY(TestSupport::waitFor([mine] { return bool(mine->shopPreviewInfo); }));
    QWidget *target = nullptr;
    if (control.startsWith(u"tag:")) {
        // mid(4) cuts off the prefix up to the colon, as mid(5) does for the cells. For an index
        // outside the list value() gives a null pointer, which is caught below.
        target = mine->buttonWithTag(control.mid(4).toInt());
    } else if (control.startsWith(u"cell:")) {
        target = mine->walletCells.value(control.mid(5).toInt());
    } else if (control == u"settings") {
        target = mine->settingButton;
    } else if (control == u"message") {
        target = mine->messageButton;
    } else if (control == u"balance") {
        target = mine->balanceLine;
    } else if (control == u"avatar") {
        target = mine->imageViewIcon;
    }
    // An unknown control name or a missing tag ends here, before the pointer is used. The scroll
    // that follows leaves the target about 300 below the top: a target at 700 needs an offset of
    // 400, cut to the largest possible one, and a target above 300 needs no scrolling.
    QVERIFY(target);
    // The grid's lower row lies below the fold: scroll it into view as a finger would.
    mine->mainScrollView->setContentOffset(
        QPointF(0,
                qMin(mine->mainScrollView->maximumContentOffset().y(),
                     qMax(0.0, target->mapTo(mine->mainScrollView, QPoint()).y() - 300.0))));
    TestSupport::click(target);
    QVERIFY(TestSupport::waitFor([&] { return MineFixture::className(f->topPage(mine)) == page; }));
    // Pages with flags or counts of their own are checked directly, two of them after a wait for
    // their counts. The others are compared by text, unless the row's data is null; then the class
    // name above is the whole check.
    if (auto *address = qobject_cast<SelectAddressView *>(f->topPage(mine)))
        QVERIFY(address->isFromMine && !address->isFromSea && !address->isFromPrize);
    else if (auto *coupons = qobject_cast<YHJViewController *>(f->topPage(mine)))
        QVERIFY(!coupons->IsEdit && coupons->exchangeButton);
    else if (auto *exchange = qobject_cast<DuiHuanCoupons *>(f->topPage(mine)))
        QCOMPARE(exchange->titleName, QStringLiteral("兑换"));
    else if (auto *red = qobject_cast<HBMainView *>(f->topPage(mine))) // slides in from the right with the counts
        QVERIFY(red->showType == 1 && TestSupport::waitFor([red] { return red->HBRecordBtn->title() == QStringLiteral("1个未拆红包"); }));
    else if (auto *gold = qobject_cast<GoldPlateView *>(f->topPage(mine))) // the seller's tickets, counted by tab
        QVERIFY(TestSupport::waitFor([gold] { return gold->btnMutArray.value(0)->title() == QStringLiteral("绑定(5)"); }));
    else if (!data.isNull())
        QCOMPARE(mineShownData(f->topPage(mine)), data);
}

// Section and row are positions in the row model for that account's seller type, in the order
// tst_MineRules lists them. A row moved in the model therefore has to be moved here too.
void tst_MineView::rowsOpenPages_data()
{
    QTest::addColumn<int>("account");
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("data");
    QTest::newRow("seller 我的小店") << 1 << 0 << 0 << "HomePageView"
                                     << "showType: 1";
    QTest::newRow("seller 订单管理") << 1 << 0 << 1 << "OrderManageView"
                                     << "state: 0, loaded";
    // This text is not compared: rowsOpenPages() checks the cart page by its members and returns
    // before the comparison.
    QTest::newRow("seller 购物车") << 1 << 0 << 2 << "MyShoppingCartView"
                                   << "the seller's cart";
    QTest::newRow("seller 消息通知") << 1 << 0 << 3 << "MyMessageView"
                                     << "showType: 1, 消息中心";
    QTest::newRow("seller 联系客服") << 1 << 0 << 4 << "CustomServiceNavigation"
                                     << "showType: 1";
    QTest::newRow("seller 推荐好友") << 1 << 1 << 0 << "QDDView"
                                     << "showType: 1";
    QTest::newRow("seller 我的伙伴") << 1 << 1 << 1 << "PartnerView"
                                     << "Info: none";
    QTest::newRow("seller 提现") << 1 << 2 << 0 << "DepositView"
                                 << "showType: 1, 提现";
    QTest::newRow("seller 我的奖品") << 1 << 2 << 1 << "MyEarnView"
                                     << "showType: 1, state: 0";
    // The test stores both merchants with a certification flag of 1, yet this row opens the edit
    // page for account 2 and the form for account 6. What decides is the account's data, not the
    // stored flag.
    QTest::newRow("merchant 商户认证") << 2 << 0 << 0 << "ShopRenZhenXiuGaiView"
                                       << "submit: 保存并提交修改";
    QTest::newRow("uncertified merchant 商户认证") << 6 << 0 << 0 << "ShoperRenZhen"
                                                   << "rows: 4 3 3";
    QTest::newRow("merchant 联系推广") << 2 << 1 << 0 << "ContactPromotionView"
                                       << "showType: 1";
    QTest::newRow("merchant 联系客服") << 2 << 1 << 1 << "CustomServiceNavigation"
                                       << "showType: 1";
    QTest::newRow("merchant 提现") << 2 << 1 << 2 << "DepositView"
                                   << "showType: 1, 提现";
    QTest::newRow("promoter 我的提成") << 3 << 0 << 0 << "MyEarnMoneyVIew"
                                       << "showType: 1, 133652.51";
    // Unlike in controlsOpenPages(), null data is not skipped. It is compared as an empty string,
    // so mineShownData() must have nothing to tell about these two pages.
    QTest::newRow("promoter 我的商户") << 3 << 1 << 0 << "MyCommercialTenantView" << QString();
    QTest::newRow("promoter 邀请商户") << 3 << 1 << 1 << "VisitShopsRigView" << QString();
}

void tst_MineView::rowsOpenPages()
{
    QFETCH(int, account);
    QFETCH(int, section);
    QFETCH(int, row);
    QFETCH(QString, page);
    QFETCH(QString, data);
    f->storeLogin(Sandbox::Seed::accounts.at(account), 1);
    MineView *mine = openMine();
    QVERIFY(waitFilled(mine));
    QVERIFY(TestSupport::waitFor([mine] { return mine->DataSource.numberOfSections() > 0; }));
    // The rows answer a table as its data source; a tap on a row runs its handler.
    auto *table = new Kit::TableView(QRectF(0, 0, Kit::Screen::width(), 600));
    // The page has to serve as both data source and delegate: the first fills the cells, the
    // second receives the tap that runs the handler.
    table->setDataSource(mine);
    table->setDelegate(mine);
    mine->addSubview(table);
    table->reloadData();
    QCOMPARE(table->numberOfSections(), mine->DataSource.numberOfSections());
    Kit::TableViewCell *cell = table->cellForRowAtIndexPath({ section, row });
    QVERIFY(cell);
    // Section 0 row 2 is the cart row in the seller's model; its label with tag 5 must be visible
    // because the seeded cart holds goods.
    if (account == 1 && section == 0 && row == 2)
        QCOMPARE(cell->contentView()->viewWithTag(5)->isHidden(), false); // the cart's quantity
    TestSupport::click(cell);
    QVERIFY(TestSupport::waitFor([&] { return MineFixture::className(f->topPage(mine)) == page; }));
    // The cart is checked by its own members, with a wait because its lines arrive by a reply. The
    // return skips the text comparison below.
    if (auto *cart = qobject_cast<MyShoppingCartView *>(f->topPage(mine))) {
        // The pushed cart: a page of its own with a back block, showing the seller's cart.
        QCOMPARE(cart->type, 0);
        QCOMPARE(cart->loginState, 1);
        QVERIFY(cart->GWCBackBlock);
        QVERIFY(TestSupport::waitFor([cart] { return !cart->DataSource.isEmpty(); }));
        QVERIFY(!cart->BottomView->isHidden());
        return;
    }
    (void)TestSupport::waitFor([&] { return mineShownData(f->topPage(mine)) == data; });
    // The wait above drops its result. After a timeout this comparison fails and prints both
    // texts, which says more than a failed wait would.
    QCOMPARE(mineShownData(f->topPage(mine)), data);
}

void tst_MineView::certificationRowFollowsTheRecord()
{
    // The merchant's record is loaded before the refill; an uncertified merchant is sent to
    // customer service from goods management.
    f->storeLogin(Sandbox::Seed::merchant, 0);
    MineView *mine = openMine();
    // Three sections are the merchant's layout. The first row is read with no further wait, so the
    // record has to be held by the time the rows appear. It says certified although the stored
    // login flag is 0: the row goes by the record.
    QVERIFY(TestSupport::waitFor([mine] { return mine->DataSource.numberOfSections() == 3; }));
    QCOMPARE(mine->DataSource.rowAt(0, 0)->des, QStringLiteral("已认证"));
    f->settle();
    // Goods management does not go by that record: with the stored flag at 0 the tap must lead to
    // customer service.
    TestSupport::click(mine->buttonWithTag(800002));
    QVERIFY(TestSupport::waitFor(
        [&] { return MineFixture::className(f->topPage(mine)) == u"CustomServiceNavigation"; }));

    // The form's back block reloads the record.
    f->closePagesBut(mine);
    // The status is changed in the sandbox database while the page still holds the old record, so
    // the new text below has to come from a fresh request.
    f->sandbox.server().store().exec(
        QStringLiteral("UPDATE certifications SET status = 3 WHERE seller_id = 1002"));
    mine->ShopRenZhen();
    auto *edit = qobject_cast<ShopRenZhenXiuGaiView *>(f->topPage(mine));
    QVERIFY(edit);
    QVERIFY(edit->backBlock);
    // The block is called directly instead of submitting and leaving the form. The row must then
    // change from certified to rejected, which is status 3.
    edit->backBlock(1);
    QVERIFY(
        TestSupport::waitFor([mine] { return mine->DataSource.rowAt(0, 0)->des == u"被驳回"; }));
}

// A handler is written as a method name, with its argument after a colon where it takes one.
// {base} stands for the address of the sandbox server, which is known once the fixture runs.
void tst_MineView::handlersWithoutControls_data()
{
    QTest::addColumn<QString>("handler");
    QTest::addColumn<QString>("page"); // empty: none opens
    QTest::addColumn<QString>("data");
    QTest::newRow("weArms") << "weArms"
                            << "WeArmsViewController"
                            << "shopLogoUrl: {base}/images/avatar-1001.png";
    QTest::newRow("CaseDough") << "CaseDough"
                               << "NewCaseDoughView"
                               << "SellerUrl: {base}/images/avatar-1001.png\nSellerName: 小李优选";
    // The real mall: its class is what is checked (it enters from the right, show type 1).
    QTest::newRow("scroeShop") << "scroeShop"
                               << "ScoreMall"
                               << QString();
    QTest::newRow("KeHuManger") << "KeHuManger"
                                << "CustomManageView"
                                << "showType: 1\nloaded";
    QTest::newRow("GoTiXian") << "GoTiXian"
                              << "DepositView"
                              << "showType: 1, 提现";
    QTest::newRow("details") << "BtnClicked:4000"
                             << "MineDetailView"
                             << "[1,0] 明细";
    QTest::newRow("income") << "BtnClicked:4002"
                            << "MineDetailView"
                            << "[1,1] 我的收入";
    QTest::newRow("settings 4001") << "BtnClicked:4001"
                                   << "AccountSettingView" << QString();
    // Tags 4000, 4001 and 4002 open pages; this other one has to be ignored.
    QTest::newRow("other tag") << "BtnClicked:4004"
                               << "" << QString();
    QTest::newRow("Select 5") << "Select:5"
                              << "" << QString();
    // For a name it does not know, runHandler() must return false as well as open nothing.
    QTest::newRow("unknown row") << "runHandler:Nothing"
                                 << "" << QString();
}

void tst_MineView::handlersWithoutControls()
{
    QFETCH(QString, handler);
    QFETCH(QString, page);
    QFETCH(QString, data);
    TestSupport::setClocks(TestSupport::seededWindowMoment());
    f->storeLogin(Sandbox::Seed::seller, 0);
    MineView *mine = openMine();
    QVERIFY(waitFilled(mine));
    // Takes what follows the first colon and is empty when there is none: BtnClicked:4000 gives
    // 4000, weArms gives nothing.
    const QString argument = handler.section(QLatin1Char(':'), 1);
    if (handler == u"weArms") {
        // Past the material page's first-launch intro, to its page.
        Kit::UserDefaults::standardUserDefaults().setBool(true, QStringLiteral("everLaunched"));
        mine->weArms();
    }
    else if (handler == u"CaseDough")
        mine->CaseDough();
    else if (handler == u"scroeShop")
        mine->scroeShop();
    else if (handler == u"KeHuManger")
        mine->KeHuManger();
    else if (handler == u"GoTiXian")
        Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("GoTiXian"));
    else if (handler.startsWith(u"BtnClicked"))
        mine->BtnClicked(argument.toInt());
    else if (handler.startsWith(u"Select"))
        mine->Select(argument.toInt());
    else
        QVERIFY(!mine->runHandler(argument));
    // Work queued by the handler runs here, so a page that opens with a short delay is still
    // noticed by the check that none opened.
    f->flush();
    if (page.isEmpty()) {
        QVERIFY(!f->topPage(mine));
        return;
    }
    // A page that loads on opening shows the loading indicator above it meanwhile.
    QVERIFY(f->quiet());
    // Events queued while the last requests ended are handled before the top page is read; a
    // loading indicator still on top would be taken for the page.
    f->flush();
    QCOMPARE(MineFixture::className(f->topPage(mine)), page);
    if (!data.isNull()) {
        // data is the local copy QFETCH makes, so the replacement does not touch the table.
        data.replace(QStringLiteral("{base}"), f->sandbox.server().baseUrl());
        QCOMPARE(mineShownData(f->topPage(mine)), data);
    }
}

void tst_MineView::shakeRowNeedsItsLink()
{
    // The fourth kind's rows, with its shake entry.
    f->storeLogin(Sandbox::Seed::seller, 0);
    // The stored type is overwritten after the login and before the page is built, so the model
    // takes the fourth kind's layout, which has the shake row at section 1 row 0.
    Kit::UserDefaults::standardUserDefaults().setObject(4, QStringLiteral("seller_type"));
    MineView *mine = openMine();
    QVERIFY(waitFilled(mine));
    QCOMPARE(mine->DataSource.rowAt(1, 0)->name, QStringLiteral("摇一摇"));
    // True means that the handler name is known, not that a page opened: without a loaded link
    // nothing may appear.
    QVERIFY(mine->runHandler(QStringLiteral("ShakeView")));
    f->flush();
    QVERIFY(!f->topPage(mine));
    // The link stays empty until this request is answered. After that the same handler call, with
    // the same return value, opens the shake page.
    mine->loadShakeShakeData();
    QVERIFY(TestSupport::waitFor([mine] { return !mine->shakeShakeURL.isEmpty(); }));
    const QString base = f->sandbox.server().baseUrl();
    QCOMPARE(mine->shakeShakeURL, base + QStringLiteral("/shake.html"));
    QCOMPARE(mine->shakeType, 5555);
    QVERIFY(mine->runHandler(QStringLiteral("ShakeView")));
    QVERIFY(TestSupport::waitFor(
        [&] { return MineFixture::className(f->topPage(mine)) == u"ShakeActivity"; }));
    // The shake page loads its activity page in its WebView (this test takes the web engine's lock).
    auto *shake = qobject_cast<ShakeActivity *>(f->topPage(mine));
    QVERIFY(shake);
    // Link and type have to arrive on the opened page as the tab holds them, and the picture
    // address has to come along with them.
    QCOMPARE(shake->shakeUrl, base + QStringLiteral("/shake.html"));
    QCOMPARE(shake->shaketype, 5555);
    QCOMPARE(shake->shakeOverUrl, base + QStringLiteral("/images/shake-over.png"));
}

void tst_MineView::customerServiceChat_data()
{
    QTest::addColumn<int>("kefuStats");
    QTest::addColumn<bool>("chat");
    QTest::newRow("chat logged in") << 1 << true;
    QTest::newRow("chat not logged in") << 0 << false;
}

void tst_MineView::customerServiceChat()
{
    QFETCH(int, kefuStats);
    QFETCH(bool, chat);
    f->storeLogin(Sandbox::Seed::seller, 0);
    // KeFuStats is the stored state of the chat login, set before the page opens. With 1 the chat
    // page appears; with 0 a toast asks to try again later.
    Kit::UserDefaults::standardUserDefaults().setObject(kefuStats, QStringLiteral("KeFuStats"));
    MineView *mine = openMine();
    QVERIFY(waitFilled(mine));
    Kit::Toast::clearLastText();
    mine->GoKeFu();
    if (chat) {
        QVERIFY(TestSupport::waitFor(
            [&] { return MineFixture::className(f->topPage(mine)) == u"BaiChuanViewController"; }));
    } else {
        QVERIFY(
            TestSupport::waitFor([] { return Kit::Toast::lastText() == u"客服忙，请稍候再试"; }));
        // Searches below the root view instead of asking for the top page, so a chat page lying
        // under another one would be found as well.
        QVERIFY(f->root()->findChildren<BaiChuanViewController *>().isEmpty());
    }
}

// The first three triggers are names of notifications and are posted as they stand. The action is
// the request that must follow, written as in the server's log.
void tst_MineView::reloads_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("action");
    QTest::newRow("RefreshMineView") << "RefreshMineView"
                                     << "seller_basic_info";
    QTest::newRow("phoneNumberChange") << "phoneNumberChange"
                                       << "seller_basic_info";
    QTest::newRow("UpdateIconSuccess") << "UpdateIconSuccess"
                                       << "seller_basic_info";
    QTest::newRow("re-login from the settings") << "relogin"
                                                << "seller_basic_info";
    QTest::newRow("back from the cart") << "cart"
                                        << "getcart_info";
}

void tst_MineView::reloads()
{
    QFETCH(QString, trigger);
    QFETCH(QString, action);
    f->storeLogin(Sandbox::Seed::seller, 0);
    MineView *mine = openMine();
    QVERIFY(waitFilled(mine));
    // Counted once the page has gone quiet, so a request left over from the first load cannot pass
    // for the reload.
    const int before = sent(action);
    if (trigger == u"relogin") {
        mine->Setting();
        auto *settings = qobject_cast<SystemSettingView *>(f->topPage(mine));
        QVERIFY(settings);
        QVERIFY(settings->ReloginBlock);
        // The block the tab gave to the settings page is called directly, without going through a
        // new login.
        settings->ReloginBlock(1);
    } else if (trigger == u"cart") {
        mine->GoGouWuChe();
        auto *cart = qobject_cast<MyShoppingCartView *>(f->topPage(mine));
        QVERIFY(cart);
        cart->back();
    } else {
        Kit::NotificationCenter::defaultCenter().postNotificationName(trigger);
    }
    QVERIFY(TestSupport::waitFor([&] { return sent(action) > before; }));
    QVERIFY(quiet());
}

// The logo value in the link follows the stored ShowShopLogo setting. The last row must produce
// its link too, but without raising the panel.
void tst_MineView::shareShop_data()
{
    QTest::addColumn<int>("account");
    QTest::addColumn<int>("isPass");
    QTest::addColumn<int>("showLogo");
    QTest::addColumn<bool>("raised");
    QTest::newRow("seller") << 1 << 0 << 0 << true;
    QTest::newRow("seller showing the logo") << 1 << 0 << 1 << true;
    QTest::newRow("uncertified merchant") << 2 << 0 << 0 << false;
}

void tst_MineView::shareShop()
{
    QFETCH(int, account);
    QFETCH(int, isPass);
    QFETCH(int, showLogo);
    QFETCH(bool, raised);
    const auto &seed = Sandbox::Seed::accounts.at(account);
    f->storeLogin(seed, isPass);
    Kit::UserDefaults::standardUserDefaults().setObject(showLogo, QStringLiteral("ShowShopLogo"));
    MineView *page = openMine();
    QVERIFY(waitFilled(page));
    QVERIFY(TestSupport::waitFor([page] { return bool(page->shopPreviewInfo); }));
    const double H = Kit::Screen::height();
    ShopAndGoodsShareView *panel = page->shareView;
    QVERIFY(panel);
    // The panel exists before the first share and is parked with its top at the lower edge of the
    // screen, out of sight.
    QCOMPARE(panel->frame().top(), H);
    Kit::Toast::clearLastText();
    TestSupport::click(page->buttonWithTag(800001));
    // The same shape ShopLinkRule::shareLink() is tested for: the seller id first, then the logo
    // value.
    const QString link = f->sandbox.server().baseUrl()
        + QStringLiteral("/shop.html?seller_id=%1&logo=%2").arg(seed.sellerId).arg(showLogo);
    QVERIFY(TestSupport::waitFor([&] { return panel->url == link; }));
    QCOMPARE(page->webViewUrl, link);
    QCOMPARE(panel->Name, page->shopPreviewInfo->zshop_name);
    QCOMPARE(panel->title, page->shopPreviewInfo->zannouncement);
    QVERIFY(panel->FromShop);
    QCOMPARE(panel->type, 1);
    // The panel sits on the root view and not on the page. The cast gives both sides the same
    // pointer type, which QCOMPARE needs.
    QCOMPARE(panel->parentWidget(), static_cast<QWidget *>(f->root()));
    // Link and texts are filled in even when sharing is refused. What differs is that the panel
    // stays parked, ShareViewShow stays false and a toast gives the reason.
    if (!raised) {
        QCOMPARE(Kit::Toast::lastText(), QStringLiteral("认证通过了才能分享店铺哦~"));
        QVERIFY(!page->ShareViewShow);
        QCOMPARE(panel->frame().top(), H);
        return;
    }
    QVERIFY(page->ShareViewShow);
    // Raised means that the lower edge of the panel meets the lower edge of the screen.
    QCOMPARE(panel->frame().bottom(), H);
    QVERIFY(page->submitView);
    TestSupport::screenshot(f->window->window(), QStringLiteral("mine-share-shop"));
    // A tap on submitView lowers the panel and removes the view itself. The page must clear its
    // member as well, since the check below reads it.
    TestSupport::click(page->submitView);
    QVERIFY(!page->ShareViewShow);
    QVERIFY(!page->submitView);
    QCOMPARE(panel->center().y(), H + 115);
    page->HideShare(); // while down: nothing
    QCOMPARE(panel->center().y(), H + 115);
}

void tst_MineView::failedSummaryKeepsThePage()
{
    f->storeLogin(Sandbox::Seed::seller, 0);
    MineView *page = openMine();
    QVERIFY(waitFilled(page));
    f->settle();
    // The fault is added after the page has been filled, so the first load succeeds and it is the
    // reload that fails.
    Sandbox::Fault fault;
    fault.action = QStringLiteral("seller_basic_info");
    fault.mode = Sandbox::Fault::Mode::Code;
    f->sandbox.server().addFault(fault);
    Kit::Toast::clearLastText();
    Kit::NotificationCenter::defaultCenter().postNotificationName(
        QStringLiteral("RefreshMineView"));
    QVERIFY(
        TestSupport::waitFor([] { return Kit::Toast::lastText() == u"哟，姿势不对，再来一次！"; }));
    // Refilled from the summary held.
    QCOMPARE(page->topLabel->text(), QStringLiteral("小李优选"));
    QCOMPARE(page->BalanceLab->text(), QStringLiteral("￥128.50"));

    // A broken connection is no different.
    f->sandbox.server().clearFaults();
    // The same fault is used again with another mode, after the earlier one was cleared so that
    // this one decides the reply. The same toast is expected too, so its last text is cleared to
    // keep the earlier one from satisfying the wait.
    fault.mode = Sandbox::Fault::Mode::NotJson;
    f->sandbox.server().addFault(fault);
    Kit::Toast::clearLastText();
    // Called directly this time and not through RefreshMineView; both ways must end in the same
    // toast and leave the title as it was.
    page->requestLoadData();
    QVERIFY(
        TestSupport::waitFor([] { return Kit::Toast::lastText() == u"哟，姿势不对，再来一次！"; }));
    QCOMPARE(page->topLabel->text(), QStringLiteral("小李优选"));
}

void tst_MineView::failedOrderCountsKeepTheBadges()
{
    f->storeLogin(Sandbox::Seed::seller, 0);
    MineView *page = openMine();
    QVERIFY(waitFilled(page));
    QVERIFY(f->settle());
    Sandbox::Fault fault;
    fault.action = QStringLiteral("get_order_num");
    fault.mode = Sandbox::Fault::Mode::Code;
    f->sandbox.server().addFault(fault);
    Kit::Toast::clearLastText();
    // Asks for the order counts alone, so no summary reload is mixed in. After the failure the
    // badge must keep the 2 from the first load instead of being emptied or hidden.
    page->getOrderData();
    QVERIFY(
        TestSupport::waitFor([] { return Kit::Toast::lastText() == u"哟，姿势不对，再来一次！"; }));
    QCOMPARE(qobject_cast<Kit::Label *>(page->viewWithTag(900900))->text(), QStringLiteral("2"));
    QVERIFY(!page->viewWithTag(900900)->isHidden());
}

void tst_MineView::merchantShownWithoutItsRecord()
{
    // The certification request breaks: the merchant's summary shows all the same and the
    // record held is kept.
    f->storeLogin(Sandbox::Seed::merchant, 1);
    // Stands in for a record loaded earlier; status 2 is certified. As the request for a new one
    // breaks, the text of the first row has to come from this record.
    Singleton::shareInstance()->ShopRenZhenModel
        = ShopInfoModel::fromData(QVariantMap { { "status", 2 } });
    // The fault must be in place before openMine(), because the certification request belongs to
    // the first load.
    Sandbox::Fault fault;
    fault.action = QStringLiteral("get_shops_details");
    fault.mode = Sandbox::Fault::Mode::Close;
    f->sandbox.server().addFault(fault);
    MineView *page = openMine();
    QVERIFY(TestSupport::waitFor([page] { return page->topLabel->text() == u"王记商行"; }));
    // A broken reply must not replace the held record with nothing.
    QVERIFY(Singleton::shareInstance()->ShopRenZhenModel);
    QCOMPARE(page->DataSource.rowAt(0, 0)->des, QStringLiteral("已认证"));
    QVERIFY(quiet());
}

void tst_MineView::noviceTaskOverlay_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("skip");
    // Step 7 is the sign-in and step 8 the invitation. The skip column chooses between the panel's
    // skip button and the highlighted button.
    QTest::newRow("sign-in step, skipped") << 7 << true;
    QTest::newRow("sign-in step, highlight signs in") << 7 << false;
    QTest::newRow("invitation step") << 8 << false;
}

void tst_MineView::noviceTaskOverlay()
{
    QFETCH(int, step);
    QFETCH(bool, skip);
    f->storeLogin(Sandbox::Seed::seller, 0);
    MineView *page = openMine();
    QVERIFY(waitFilled(page));
    int closed = 0;
    QObject guard;
    // The handler holds closed by reference, so closed is declared before guard and outlives it.
    // Counting the posts lets the test demand exactly one.
    Kit::NotificationCenter::defaultCenter().addObserver(
        &guard, QStringLiteral("closeTaskWithId"),
        [&closed](const Kit::Notification &) { ++closed; });
    // The step is set before the overlay is shown, so that the overlay is built for it.
    page->setIsNOviceTaskView(step);
    page->NoviceTaskViewShow();
    // The overlay has two parts: the panel with tag 9000 on the root view, and the mask held by
    // the page, which contains the highlighted button with tag 9999.
    Kit::View *panel = f->root()->viewWithTag(9000);
    QVERIFY(panel);
    QVERIFY(page->maskView);
    auto *highlight = qobject_cast<Kit::Button *>(page->maskView->viewWithTag(9999));
    QVERIFY(highlight);
    if (step == 7)
        TestSupport::screenshot(f->window->window(), QStringLiteral("mine-novice-task"));
    // The cast gives both branches of the conditional one pointer type. Tag 9001 is the skip
    // button on the panel.
    TestSupport::click(skip ? static_cast<QWidget *>(panel->viewWithTag(9001)) : highlight);
    f->flush();
    // Both ways of leaving have to remove the two parts and post closeTaskWithId once; a panel
    // left on the root view would stay above the tab.
    QVERIFY(!f->root()->viewWithTag(9000));
    QVERIFY(!page->maskView);
    QCOMPARE(closed, 1);
    // The highlighted button has to sign in for real, so the label changes as it does after a tap
    // on the pill.
    if (step == 7 && !skip)
        QVERIFY(TestSupport::waitFor([page] { return page->QDLabel->text() == u"已连续签到1天"; }));
    // Closing the invitation step puts the step number back to 0.
    if (step == 8)
        QCOMPARE(page->isNOviceTaskView, 0);
    f->settle();
}

// The plain main macro is used here, unlike in tst_MineRules, because the tests create widgets.
MALL_TEST_MAIN(tst_MineView)
#include "tst_MineView.moc"
