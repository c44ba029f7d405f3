// The coupon rows, the coupon lists, the code redemption and the order coupon chooser as a
// user meets them, against the sandbox's coupons.
#include "TestMain.h"

#include "Cart/DuiHuanCoupons.h"
#include "Cart/YHJTableViewCell.h"
#include "Cart/YHJViewController.h"
#include "Kit/Button.h"
#include "Kit/CustomAlertView.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Pasteboard.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/SegmentedControl.h"
#include "MineFixture.h"
#include "Waiting.h"
#include "sandbox/Store.h"

#include <QSet>

// Named, not anonymous: the test class below holds one of these.
namespace CouponPagesTest {

// Adds coupon data to the common fixture: rows written straight into the sandbox's store, the
// counts of the logged-in user, and helpers that read the lists and their cells. The store belongs
// to the sandbox server, so the reference is good only while the fixture lives.
struct CouponFixture : MineFixture
{
    Sandbox::Store &store() { return sandbox.server().store(); }

    // The three counts are written after the login, straight into the shared seller info. Nothing
    // ties them to the rows in the store: the caller passes numbers that fit, and the plain coupon
    // page shows them in its tab captions.
    void logIn(const Sandbox::SeedAccount &account, int usable, int expired, int used)
    {
        storeLogin(account, 0);
        auto info = Singleton::shareInstance()->sellerInfo;
        info->coupons_count = usable;
        info->coupons_failure_count = expired;
        info->coupons_used_count = used;
    }

    // Adds coupons with consecutive ids from firstId, no threshold and an end in 2099, so an
    // order's amount or the date does not rule them out. They belong to user 1001, so they show
    // only for the seller login. Ids must not meet existing ones, and a second call would repeat
    // the codes MORE0, MORE1 and so on.
    void addUsable(int count, int firstId)
    {
        for (int i = 0; i < count; ++i) {
            store().exec(QStringLiteral("INSERT INTO coupons (Id, user_id, amount, meet_amount, promo_code, begin_date,"
                                        " end_date) VALUES (?, 1001, 500, 0, ?, '2026-01-01 00:00:00', '2099-01-01 00:00:00')"),
                         { firstId + i, QStringLiteral("MORE%1").arg(i) });
        }
    }

    static QList<int> ids(const YHJModelList &list)
    {
        QList<int> out;
        for (const auto &coupon : list)
            out << coupon->Id;
        return out;
    }

    // A set drops repeats, so equal sizes mean that no id occurs twice.
    static bool unique(const YHJModelList &list)
    {
        // The ids are kept in a variable because both iterators must come from the same list; two
        // calls of ids() would give iterators of two different ones.
        const QList<int> all = ids(list);
        return QSet<int>(all.begin(), all.end()).size() == all.size();
    }

    // Scrolls without animation and lets pending events run, so that the table can have a cell for
    // the row when it is asked. The cast is unchecked: pass only a table that shows
    // YHJTableViewCell rows. Fetch the cell again after further scrolling instead of keeping the
    // pointer.
    static YHJTableViewCell *cellAt(Kit::TableView *table, int row)
    {
        table->scrollToRowAtIndexPath({ 0, row }, Kit::TableViewScrollPosition::Middle, false);
        QCoreApplication::processEvents();
        return static_cast<YHJTableViewCell *>(table->cellForRowAtIndexPath({ 0, row }));
    }
};

// A coupon built in memory for tests that fill a cell directly, with no login or request. The id 7
// and the code CODE7 are the ones the label texts in stamps() expect. A threshold of 0 means none.
std::shared_ptr<YHJModel> couponOf(int isUse, int overdue, double amount = 10, double meet = 0)
{
    auto coupon = std::make_shared<YHJModel>();
    coupon->Id = 7;
    coupon->is_use = isUse;
    coupon->overdue = overdue;
    coupon->amount = amount;
    coupon->meet_amount = meet;
    coupon->promo_code = QStringLiteral("CODE7");
    return coupon;
}

} // namespace CouponPagesTest
using namespace CouponPagesTest;

// The pages fill themselves by requests, so the tests wait for list sizes or captions before they
// check anything, and settle before claiming that nothing more arrived. QTest calls init and
// cleanup around each data row, so rows cannot see each other's coupons.
class tst_CouponPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void stamps_data();
    void stamps();
    void rowHeights_data();
    void rowHeights();
    void amounts_data();
    void amounts();
    void listsShowAndCopy();
    void listsPageWithoutRepeats();
    void emptyLists();
    void redemption_data();
    void redemption();
    void redemptionOddResults();
    void chooserPagesEachListByItsOwnCursor();
    void chooserReturnsTheCoupon_data();
    void chooserReturnsTheCoupon();

private:
    std::unique_ptr<CouponFixture> f;
};

void tst_CouponPages::init()
{
    // A new fixture for each row matters most to the redemption rows: FREE20 can be redeemed in
    // one and must be unredeemed again at the start of the next.
    f = std::make_unique<CouponFixture>();
}

void tst_CouponPages::cleanup()
{
    // Dropped here and not left to the next init, so that the old fixture is gone before a new one
    // is built.
    f.reset();
}

void tst_CouponPages::stamps_data()
{
    QTest::addColumn<int>("isUse");
    QTest::addColumn<int>("overdue");
    QTest::addColumn<QString>("stamp");
    QTest::addColumn<QString>("background");
    QTest::newRow("valid") << 0 << 0 << "" << "ticket_deeporange";
    QTest::newRow("expired") << 0 << 1 << "YGQ" << "ticket_gray";
    QTest::newRow("used") << 1 << 0 << "YSY" << "ticket_gray";
    // Used takes precedence over expired when both are set.
    QTest::newRow("used and expired") << 1 << 1 << "YSY" << "ticket_gray";
    // A state other than 0 or 1 turns the ticket gray, as it is not usable, but there is no stamp
    // for it.
    QTest::newRow("other state") << 2 << 0 << "" << "ticket_gray";
}

void tst_CouponPages::stamps()
{
    QFETCH(int, isUse);
    QFETCH(int, overdue);
    QFETCH(QString, stamp);
    QFETCH(QString, background);
    YHJTableViewCell cell(Kit::TableViewCellStyle::Default, QStringLiteral("CanUseCell"));
    // Filled before with a used coupon: a refill never keeps the old stamp.
    cell.fillcellwithmodel(couponOf(1, 1));
    cell.fillcellwithmodel(couponOf(isUse, overdue));
    QCOMPARE(cell.stampName, stamp);
    QCOMPARE(cell.Over_Time_IMG->isHidden(), stamp.isEmpty());
    QCOMPARE(cell.backgroundName, background);
    QVERIFY(cell.YHJ_Over_Time_Lab->isHidden());
    QCOMPARE(cell.YHJBMLab->text(), QStringLiteral("编码:7"));
    QCOMPARE(cell.YHJYHMLab->text(), QStringLiteral("优惠码(点击复制):CODE7"));
    // Selection changes the background alone: even a gray, stamped ticket turns green and keeps
    // its stamp.
    cell.setSelectedImage(true);
    QCOMPARE(cell.backgroundName, QStringLiteral("ticket_green"));
    QCOMPARE(cell.stampName, stamp);
}

void tst_CouponPages::rowHeights_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::addColumn<double>("height");
    // 356 / 3 gives about 118.67. The taller 568 screen gives 444 / 3.5 - 10, about 116.86, so a
    // taller screen does not have to mean a taller row.
    QTest::newRow("480") << QSizeF(320, 480) << (480 - 124) / 3.0;
    QTest::newRow("568") << QSizeF(320, 568) << (568 - 124) / 3.5 - 10;
    QTest::newRow("667") << QSizeF(375, 667) << 115.75;
    QTest::newRow("736") << QSizeF(414, 736) << 113.0;
    // Back to the formula of the 480 screen: 688 / 3 is about 229.33, roughly twice the height at
    // 667.
    QTest::newRow("812") << QSizeF(375, 812) << (812 - 124) / 3.0;
}

void tst_CouponPages::rowHeights()
{
    QFETCH(QSizeF, screen);
    QFETCH(double, height);
    // The overload that takes a height depends on nothing else, so it can be checked before the
    // screen is changed, even for a size that setSize turns down.
    QCOMPARE(YHJTableViewCell::rowHeight(screen.height()), height);
    if (!Kit::Screen::setSize(screen))
        return; // a size the screen setting does not offer: the rule alone
    // Without an argument the height comes from the current screen, so this holds only after
    // setSize has succeeded.
    QCOMPARE(YHJTableViewCell::rowHeight(), height);
    YHJTableViewCell cell(Kit::TableViewCellStyle::Default, QStringLiteral("CanUseCell"));
    cell.fillcellwithmodel(couponOf(0, 0));
    // The ticket is inset by 10 at each side and 5 at the top. At 375 × 667 that is 355 wide and
    // 115.75 - 5 = 110.75 high, and the stamp is half a row wide, 57.875.
    QCOMPARE(cell.YHJImgView->frame(), QRectF(10, 5, screen.width() - 20, height - 5));
    QCOMPARE(cell.Over_Time_IMG->frame().width(), height / 2);
    QCOMPARE(cell.YHJMeet_Money_Lab->frame().x(), screen.width() / 2);
    // The screen size is shared by the whole program, so it is put back for the tests that run
    // after this one.
    Kit::Screen::setSize(QSizeF(375, 667));
}

void tst_CouponPages::amounts_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("meet");
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("threshold");
    // The face value drops needless zeros (10.0 shows as 10), while the threshold is written with
    // two decimals (100 shows as 100.00).
    QTest::newRow("whole") << 10.0 << 100.0 << "10" << "满100.00使用";
    // Neither value may be rounded to whole units: 9.9 must not become 10, nor 99.5 become 100.
    QTest::newRow("9.9 stays") << 9.9 << 99.5 << "9.9" << "满99.50使用";
    // A threshold of 0 leaves the label empty instead of saying "满0.00使用".
    QTest::newRow("cents") << 9.95 << 0.0 << "9.95" << "";
}

void tst_CouponPages::amounts()
{
    QFETCH(double, amount);
    QFETCH(double, meet);
    QFETCH(QString, face);
    QFETCH(QString, threshold);
    YHJTableViewCell cell(Kit::TableViewCellStyle::Default, QStringLiteral("CanUseCell"));
    cell.fillcellwithmodel(couponOf(0, 0, amount, meet));
    QCOMPARE(cell.YHJMoneyLab->text(), face);
    QCOMPARE(cell.YHJMeet_Money_Lab->text(), threshold);
}

void tst_CouponPages::listsShowAndCopy()
{
    f->logIn(Sandbox::Seed::seller, 3, 1, 2);
    auto *page = ShareView::open<YHJViewController>(Kit::Screen::bounds(), qint64(1));
    // The page is shown before its data is there, so the three lists are waited for together; the
    // tap further down needs a filled row.
    QVERIFY(TestSupport::waitFor([&] {
        return page->Can_Use_Data.size() == 3 && page->Over_Time_Data.size() == 1 && page->Is_Use_Data.size() == 2;
    }));
    QCOMPARE(page->TitleArr, (QStringList { "可使用(3)", "已过期(1)", "已使用(2)" }));
    QCOMPARE(page->segment->titleForSegmentAtIndex(2), QStringLiteral("已使用(2)"));
    QVERIFY(page->NO_YHJView->isHidden());
    QCOMPARE(f->cellAt(page->Can_Use_TableView, 2)->YHJMeet_Money_Lab->text(), QStringLiteral("满99.50使用"));
    TestSupport::screenshot(f->window->window(), QStringLiteral("coupon-lists"));

    // A known text goes in first, so that a changed pasteboard can only come from the tap. The
    // expired row below uses the same trick the other way round: the text must still be there.
    Kit::Pasteboard::setString(QStringLiteral("before"));
    TestSupport::click(f->cellAt(page->Can_Use_TableView, 0));
    QCOMPARE(Kit::Pasteboard::string(), QStringLiteral("YHQ180003"));
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("复制成功"));

    // The expired tab: its rows copy nothing.
    TestSupport::clickAt(page->segment, QPoint(int(page->segment->width() / 2), page->segment->height() / 2));
    QCOMPARE(page->segment->selectedSegmentIndex(), 1);
    // The lists lie side by side, each one screen wide, so the second is in place once the offset
    // equals one width. Tapping a row earlier could miss it.
    QVERIFY(TestSupport::waitFor([&] { return page->MainScorllView->contentOffset().x() == Kit::Screen::width(); }));
    TestSupport::screenshot(f->window->window(), QStringLiteral("coupon-lists-expired"));
    Kit::Pasteboard::setString(QStringLiteral("before"));
    TestSupport::click(f->cellAt(page->Over_Time_TableView, 0));
    QCOMPARE(Kit::Pasteboard::string(), QStringLiteral("before"));
    QCOMPARE(f->cellAt(page->Over_Time_TableView, 0)->stampName, QStringLiteral("YGQ"));
}

void tst_CouponPages::listsPageWithoutRepeats()
{
    // 15 is the seeded 3 plus the 12 added in the next line, which take the ids 180050 to 180061.
    f->logIn(Sandbox::Seed::seller, 15, 1, 2);
    f->addUsable(12, 180050);
    auto *page = ShareView::open<YHJViewController>(Kit::Screen::bounds(), qint64(1));
    // A page holds 10 coupons, so the first load shows 10 of the 15, while the 2 used ones fit at
    // once.
    QVERIFY(TestSupport::waitFor([&] { return page->Can_Use_Data.size() == 10 && page->Is_Use_Data.size() == 2; }));
    // False asks for the next page and true starts again from the top. The second page brings the
    // remaining 5.
    page->refreshViewBeginRefreshing(false);
    QVERIFY(TestSupport::waitFor([&] { return page->Can_Use_Data.size() == 15; }));
    // Two load-mores at once, then a pull-down while they run: no row twice, in any list.
    page->refreshViewBeginRefreshing(false);
    page->refreshViewBeginRefreshing(false);
    QVERIFY(f->settle());
    // All 15 were loaded already, so the two overlapping requests must add nothing.
    QCOMPARE(page->Can_Use_Data.size(), 15);
    QVERIFY(f->unique(page->Can_Use_Data) && f->unique(page->Over_Time_Data) && f->unique(page->Is_Use_Data));
    page->refreshViewBeginRefreshing(false);
    // The pull-down starts while a load-more is still under way. Its first page has to win: a late
    // reply appended to it would leave more than 10 rows or repeat some.
    page->refreshViewBeginRefreshing(true);
    QVERIFY(f->settle());
    // One more exchange with the server gives a late reply the chance to arrive before the sizes
    // are checked.
    QVERIFY(TestSupport::roundTrip());
    QCOMPARE(page->Can_Use_Data.size(), 10);
    QCOMPARE(page->Is_Use_Data.size(), 2);
    QCOMPARE(page->Over_Time_Data.size(), 1);
    QVERIFY(f->unique(page->Can_Use_Data) && f->unique(page->Is_Use_Data));
}

void tst_CouponPages::emptyLists()
{
    f->logIn(Sandbox::Seed::promoter, 0, 0, 0);
    auto *page = ShareView::open<YHJViewController>(Kit::Screen::bounds(), qint64(1));
    QVERIFY(TestSupport::waitFor([&] { return !page->NO_YHJView->isHidden(); }));
    QCOMPARE(page->noCouponLabel->text(), QStringLiteral("你还没有可用的优惠劵哦"));
    // The chooser is built for an order, here an amount of 50 and the goods id 1. It has its own
    // text for the empty case, about the order and not about the user.
    auto *chooser = new YHJViewController(Kit::Screen::bounds(), true, 50, { 1 });
    chooser->present();
    QVERIFY(TestSupport::waitFor([&] { return !chooser->NO_YHJView->isHidden(); }));
    QCOMPARE(chooser->noCouponLabel->text(), QStringLiteral("您当前订单暂无可使用的优惠劵"));
}

void tst_CouponPages::redemption_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("twice");
    QTest::addColumn<int>("tag");
    QTest::newRow("added") << "FREE20" << false << 1005;
    QTest::newRow("unknown") << "NOSUCH" << false << 1004;
    // An empty field ends in the same dialog as an unknown code.
    QTest::newRow("empty") << "" << false << 1004;
    QTest::newRow("used up") << "USEDUP" << false << 1000;
    QTest::newRow("expired") << "OLD2025" << false << 1001;
    // The coupon is put into the store before the page opens, so the redemption is the second one
    // of the same code.
    QTest::newRow("already redeemed") << "FREE20" << true << 1003;
}

void tst_CouponPages::redemption()
{
    QFETCH(QString, code);
    QFETCH(bool, twice);
    QFETCH(int, tag);
    f->logIn(Sandbox::Seed::seller, 3, 1, 2);
    // Inserted before the lists open, so that the first load already includes it: 3 + 1 = 4 usable
    // coupons.
    if (twice)
        f->store().exec(QStringLiteral("INSERT INTO coupons (Id, user_id, amount, promo_code) VALUES (180099, 1001, 100, ?)"),
                        { code });
    auto *lists = ShareView::open<YHJViewController>(Kit::Screen::bounds(), qint64(1));
    const int usableBefore = twice ? 4 : 3;
    QVERIFY(TestSupport::waitFor([&] { return lists->Can_Use_Data.size() == usableBefore; }));
    // Counts the notifications that tell the coupon lists to reload. Exactly one is expected after
    // a success and none after a failure.
    int refreshes = 0;
    QObject listener;
    Kit::NotificationCenter::defaultCenter().addObserver(&listener, QStringLiteral("RefreshCoupons"),
                                                         [&refreshes](const Kit::Notification &) { ++refreshes; });
    TestSupport::click(lists->exchangeButton);
    // The redemption page is opened by the button, so it is looked up under the root view. The
    // guarded pointer turns null when the page is destroyed, which the success case checks at the
    // end.
    QPointer<DuiHuanCoupons> page = f->root()->findChild<DuiHuanCoupons *>();
    QVERIFY(page);
    // The explanation comes by its own request. Waiting for it also makes the scroll check below
    // measure the real text and not the caption.
    QVERIFY(TestSupport::waitFor([&] { return page->MessageLab->text().startsWith(u"1. "); }));
    // The whole explanation can be reached: it scrolls when longer than the room below.
    QVERIFY(page->messageScroll->contentSize().height() >= page->MessageLab->frame().height());
    f->typeInto(page->TextFiled, code);
    // A double tap: the second, while the first request runs, sends nothing (the loading
    // indicator may keep the finger off the button, so the second tap's action is taken directly).
    TestSupport::click(page->sureButton);
    page->Sure();
    QVERIFY(TestSupport::waitFor([] { return !Kit::CustomAlertView::visibleDialogs().isEmpty(); }));
    // The first dialog alone does not prove that there was one request. Another round trip and the
    // queued work give a second request or dialog time to show before both are counted.
    QVERIFY(TestSupport::roundTrip());
    QVERIFY(TestSupport::runQueued());
    int sent = 0;
    // The blank after the action name keeps longer names that begin the same way out of the count.
    for (const QString &line : f->sandbox.server().recentLog())
        sent += line.contains(QStringLiteral("action=setcouponsuser ")) ? 1 : 0;
    QCOMPARE(sent, 1);
    QCOMPARE(Kit::CustomAlertView::visibleDialogs().size(), 1);
    Kit::CustomAlertView *dialog = Kit::CustomAlertView::visibleDialogs().first();
    QCOMPARE(dialog->tag(), tag);
    if (tag == 1005 || tag == 1003)
        TestSupport::screenshot(f->window->window(), QStringLiteral("coupon-redemption-%1").arg(tag));
    // Closing the dialog is what sets off the follow-up: the refresh and the removal of the page
    // after a success, or the emptied field after a failure.
    TestSupport::click(dialog->buttonAtIndex(0));
    QVERIFY(TestSupport::runQueued());
    QVERIFY(Kit::CustomAlertView::visibleDialogs().isEmpty());
    if (tag == 1005) {
        QCOMPARE(refreshes, 1);
        // The page is removed with a delayed deletion, so the guarded pointer is checked only
        // after the flush.
        f->flush();
        QVERIFY(!page);
        // The reload after the notification brings the new coupon: 3 + 1 = 4.
        QVERIFY(TestSupport::waitFor([&] { return lists->Can_Use_Data.size() == 4; }));
        // The tab counts stay as the summary had them.
        QCOMPARE(lists->TitleArr.first(), QStringLiteral("可使用(3)"));
    } else {
        // A failure leaves the page open and its explanation in place, with an empty field ready
        // for another code, and the lists are not asked to reload.
        QCOMPARE(refreshes, 0);
        QVERIFY(page && page->parentWidget());
        QCOMPARE(page->TextFiled->text(), QString());
        QVERIFY(page->MessageLab->text().startsWith(u"1. "));
    }
}

void tst_CouponPages::redemptionOddResults()
{
    f->logIn(Sandbox::Seed::seller, 3, 1, 2);
    // The explanation refused: its message as a toast, the label keeps its caption.
    Sandbox::Fault remark;
    remark.action = QStringLiteral("GetCouponsRemark");
    remark.mode = Sandbox::Fault::Mode::Code;
    remark.message = QStringLiteral("说明暂不可用");
    // The fault strikes once, so only the request the page sends as it opens is refused.
    remark.times = 1;
    f->sandbox.server().addFault(remark);
    auto *page = ShareView::open<DuiHuanCoupons>(Kit::Screen::bounds(), qint64(1));
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == u"说明暂不可用"; }));
    // The label still shows its initial caption: the refusal text goes to the toast and does not
    // replace it.
    QCOMPARE(page->MessageLab->text(), QStringLiteral("兑换说明"));
    // A code outside -3 to 1: no dialog, the server's message as a toast.
    page->TotostWithStr(QStringLiteral("系统维护中"), 2);
    QVERIFY(Kit::CustomAlertView::visibleDialogs().isEmpty());
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("系统维护中"));
    // A reply without a result: the service client's stand-in reply, shown as a failure.
    Sandbox::Fault fault;
    fault.action = QStringLiteral("setcouponsuser");
    fault.mode = Sandbox::Fault::Mode::NoResult;
    f->sandbox.server().addFault(fault);
    f->typeInto(page->TextFiled, QStringLiteral("FREE20"));
    TestSupport::click(page->sureButton);
    QVERIFY(TestSupport::waitFor([] { return !Kit::CustomAlertView::visibleDialogs().isEmpty(); }));
    // The same dialog as for an unknown code, so the user can close it and try again.
    QCOMPARE(Kit::CustomAlertView::visibleDialogs().first()->tag(), 1004);
    // The faulted request must leave no coupon behind, or the failure shown to the user would be
    // wrong.
    QCOMPARE(f->store().value(QStringLiteral("SELECT COUNT(*) FROM coupons WHERE promo_code = 'FREE20'")).toInt(), 0);
}

void tst_CouponPages::chooserPagesEachListByItsOwnCursor()
{
    f->logIn(Sandbox::Seed::seller, 3, 1, 2);
    f->addUsable(12, 180050);
    // Twelve the order cannot use (their threshold is too high), with ids above the usable ones.
    for (int i = 0; i < 12; ++i) {
        // The threshold is far above the order's 600, so these 12, with ids 180070 to 180081, land
        // in the second list. The usable ones end at 180061.
        f->store().exec(QStringLiteral("INSERT INTO coupons (Id, user_id, amount, meet_amount, promo_code, end_date)"
                                       " VALUES (?, 1001, 100, 10000000, ?, '2099-01-01 00:00:00')"),
                        { 180070 + i, QStringLiteral("HIGH%1").arg(i) });
    }
    auto *page = new YHJViewController(Kit::Screen::bounds(), true, 600, { 120101 });
    page->present();
    // Each list starts with its own page of 10, out of 15 usable and 12 unusable coupons.
    QVERIFY(TestSupport::waitFor([&] { return page->Can_Use_Data.size() == 10 && page->Over_Time_Data.size() == 10; }));
    // The caption says 12 while only 10 rows are loaded, so it comes from the separate count
    // request and not from the list's length.
    QVERIFY(TestSupport::waitFor([&] { return page->TitleArr.value(1) == u"暂不可用使用(12)"; }));
    // One load-more moves both lists on, by different amounts: 10 + 5 = 15 usable and 10 + 2 = 12
    // unusable.
    page->refreshViewBeginRefreshing(false);
    QVERIFY(TestSupport::waitFor([&] { return page->Can_Use_Data.size() == 15 && page->Over_Time_Data.size() == 12; }));
    QVERIFY(f->unique(page->Can_Use_Data) && f->unique(page->Over_Time_Data));
    // The lowest of the high ids comes last. A cursor taken from the usable list, whose ids stop
    // at 180061, could have passed over it.
    QCOMPARE(page->Over_Time_Data.last()->Id, 180070);
    // A pull-down starts both lists again from the top.
    page->refreshViewBeginRefreshing(true);
    QVERIFY(f->settle());
    QVERIFY(TestSupport::waitFor([&] { return page->Can_Use_Data.size() == 10 && page->Over_Time_Data.size() == 10; }));
}

void tst_CouponPages::chooserReturnsTheCoupon_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QVariantList>("goods");
    QTest::addColumn<int>("chosenBefore");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("id");
    QTest::addColumn<double>("value");
    // 99.49 is one cent below the 99.50 threshold, and the goods list lacks 120101, so a single
    // coupon is left and stands in row 0.
    QTest::newRow("below the threshold") << 99.49 << QVariantList { 1 } << 0
                                         << QStringList { "当前可使用(1)", "暂不可用使用(2)" } << 0 << 180002 << 9.9;
    // With the larger amount and the product 120101, all three become usable. Coupon 180002 moves
    // from row 0 to row 1, as another one now stands before it.
    QTest::newRow("with its product") << 600.0 << QVariantList { 1, 120101 } << 0
                                      << QStringList { "当前可使用(3)", "暂不可用使用(0)" } << 1 << 180002 << 9.9;
    // The order already holds 180001. Its row must show as chosen, and tapping it reports it once
    // more instead of clearing the choice.
    QTest::newRow("the chosen again") << 600.0 << QVariantList { 120101 } << 180001
                                      << QStringList { "当前可使用(3)", "暂不可用使用(0)" } << 2 << 180001 << 10.0;
}

void tst_CouponPages::chooserReturnsTheCoupon()
{
    QFETCH(double, amount);
    QFETCH(QVariantList, goods);
    QFETCH(int, chosenBefore);
    QFETCH(QStringList, titles);
    QFETCH(int, row);
    QFETCH(int, id);
    QFETCH(double, value);
    f->logIn(Sandbox::Seed::seller, 3, 1, 2);
    auto *page = new YHJViewController(Kit::Screen::bounds(), true, amount, goods);
    // Set before the load, so that the rows are filled with the earlier choice already known and
    // the matching one comes up green.
    page->couponID = chosenBefore;
    QList<QPair<int, double>> chosen;
    page->SelectCoupon = [&chosen](int couponId, double faceValue) { chosen.append({ couponId, faceValue }); };
    page->loadAndRefreshData();
    page->present();
    // The chooser closes itself after a choice, so the end of the test asks this pointer and not
    // the raw one whether it is gone.
    QPointer<YHJViewController> guard(page);
    QVERIFY(TestSupport::waitFor([&] { return page->TitleArr == titles; }));
    // The captions and the list come from separate requests, so both are waited for. Character 6
    // of "当前可使用(3)" is the digit after the bracket; this reading works for counts of one digit
    // only.
    QVERIFY(TestSupport::waitFor([&] { return page->Can_Use_Data.size() == titles.first().mid(6, 1).toInt(); }));
    QVERIFY(f->settle());
    QCOMPARE(page->segment->numberOfSegments(), 2);
    // The chooser has two tabs and no way into the code redemption, so its button is not even
    // created.
    QVERIFY(!page->exchangeButton);
    if (chosenBefore)
        QCOMPARE(f->cellAt(page->Can_Use_TableView, row)->backgroundName, QStringLiteral("ticket_green"));
    TestSupport::screenshot(f->window->window(), QStringLiteral("coupon-chooser"));
    YHJTableViewCell *cell = f->cellAt(page->Can_Use_TableView, row);
    // Makes sure the expected coupon is in this row before the tap, so that a changed order fails
    // here and not in the callback check.
    QCOMPARE(cell->yhqModel->Id, id);
    // A row of the second page chooses nothing.
    page->didSelectRowAtIndexPath(page->Over_Time_TableView, { 0, 0 });
    // In two of the data rows the second list is empty, so this also covers a call for a row that
    // is not there.
    QVERIFY(chosen.isEmpty());
    TestSupport::click(cell);
    // One tap gives exactly one call, with the coupon's id and its face value, such as 180002 and
    // 9.9.
    QCOMPARE(chosen, (QList<QPair<int, double>> { { id, value } }));
    QCOMPARE(page->couponID, id);
    QCOMPARE(cell->backgroundName, QStringLiteral("ticket_green"));
    // The page is destroyed only by this flush, so the checks on the page and the cell have to
    // come before it.
    f->flush();
    QVERIFY(!guard);
}

MALL_TEST_MAIN(tst_CouponPages)
#include "tst_CouponPages.moc"
