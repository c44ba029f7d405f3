/*
 * Runs the goods page's coupon sheet against a sandboxed shop: how tickets are laid out, how one
 * is claimed, and what happens to a guest, on a refusal and under network faults. Some tests build
 * a sheet by hand from couponRecord; the others open a whole goods page and take its sheet from
 * page->CouponView. In both cases the fixture and a stored login come first, then the page or
 * sheet. A claim starts with a tap or claimRow, travels as an X_Net child of the sheet, and ends
 * in the coupon record's state, which the ticket's picture follows.
 */
#include "TestMain.h"
#include "Clocks.h"

#include "Account/LoginView.h"
#include "Common/Models/PMInfo.h"
#include "FaultMatrix.h"
#include "GoodsDetail/GoodsDetailCouponView.h"
#include "GoodsDetail/GoodsDetailGetCouponCell.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "GoodsDetail/GoodsDetailYHJCell.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "LoggedInSeller.h"
#include "MineFixture.h"
#include "Network/X_Net.h"
#include "Waiting.h"

#include <QDateTime>
#include <QTimeZone>

namespace {

// The pages go on loading their sheets; they finish before the sandbox goes.
struct CouponFixture : MineFixture
{
    // Inside the goods coupons' seeded window (the year 2027, Beijing time).
    CouponFixture() { TestSupport::setClocks(TestSupport::seededWindowMoment()); }
    // A derived destructor's body runs before the base class is torn down, so the sandbox held by
    // MineFixture can still answer while this waits.
    ~CouponFixture() { settle(); }
};

// Waits for the sheet and for the table's rows, since callers use both straight away, and then
// lets the remaining requests finish so that later request counts and faults concern the test's
// own step.
GoodsDetailView *couponGoodsPage(MineFixture &f, int id = 120001)
{
    auto info = std::make_shared<PMInfo>();
    info->good_id = id;
    info->good_name = QStringLiteral("商品%1").arg(id);
    info->is_addcart = 1;
    auto *page = new GoodsDetailView(Kit::Screen::bounds(), info);
    page->present(f.root());
    TestSupport::waitFor([page] { return page->CouponView && !page->DataSource.isEmpty(); });
    MineFixture::settle();
    return page;
}

// Finds the coupon row by its type, because its index depends on which other rows the goods have.
// Gives -1 when the goods have no coupon row; that is no valid index for the table.
int couponRow(GoodsDetailView *page)
{
    for (int i = 0; i < page->DataSource.size(); ++i) {
        if (page->DataSource.at(i)->Type == u"YHJ")
            return i;
    }
    return -1;
}

// Gives null when the row has no cell or a cell of another class, so a test can check the pointer
// before reading the ticket.
GoodsDetailGetCouponCell *couponTicket(GoodsDetailCouponView *sheet, int row)
{
    return qobject_cast<GoodsDetailGetCouponCell *>(sheet->MainTableView->cellForRowAtIndexPath({ 0, row }));
}

// Scrolls without animation and runs the event queue once, so that the row has its cell in place
// by the time it is asked for and clicked.
void couponOpenSheet(GoodsDetailView *page)
{
    page->MainTableView->scrollToRowAtIndexPath({ 0, couponRow(page) }, Kit::TableViewScrollPosition::Middle, false);
    QCoreApplication::processEvents();
    TestSupport::click(page->MainTableView->cellForRowAtIndexPath({ 0, couponRow(page) }));
}

// Makes an open coupon by default; state 1 makes a claimed one. The id is a QVariant, as in the
// record itself, so a test can hand over a plain number.
std::shared_ptr<GoodsDetailCouponModel> couponRecord(const QVariant &id, const QString &code, int state = 0)
{
    auto c = std::make_shared<GoodsDetailCouponModel>();
    c->Id = id;
    c->amount = 10;
    c->meet_amount = 99;
    c->promo_code = code;
    c->state = state;
    return c;
}

} // namespace

class tst_GoodsCoupon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ticketGeometry();
    void claimFromTheGoodsPage();
    void guestClaimsAfterLogin();
    void refusalShowsItsMessage();
    void claimWithoutCodeLeavesTheKeyOut();
    void longListScrollsUnderTheTitle();
    void claimSurvivesFaults_data();
    void claimSurvivesFaults();
};

void tst_GoodsCoupon::ticketGeometry()
{
    CouponFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    auto coupon = couponRecord(1, QStringLiteral("ABC"));
    // 2027-01-01 00:00:00 Beijing time.
    const qint64 ms = QDateTime(QDate(2027, 1, 1), QTime(0, 0), QTimeZone(8 * 3600)).toMSecsSinceEpoch() + 999;
    // Midnight in Beijing is 16:00 UTC of the day before, so ms is 1798732800999. The extra 999
    // make sure that a part of a second does not move the day. The end date carries a +0800 suffix
    // to cover that form as well, and 86400000LL keeps the product of 2592000000 from overflowing
    // a 32-bit int.
    coupon->begin_date = QStringLiteral("/Date(%1)/").arg(ms);
    coupon->end_date = QStringLiteral("/Date(%1+0800)/").arg(ms + 86400000LL * 30);
    auto *sheet = new GoodsDetailCouponView(QRectF(0, 222, 375, 444), { coupon, couponRecord(2, "X", 1) });
    f.root()->addSubview(sheet);
    auto *cell = couponTicket(sheet, 0);
    QVERIFY(cell);
    // The ticket is 355 wide, 10 in from either side, and is split 1 to 1.67. So a is about
    // 132.96, the right part about 222.04, and together they fill the 355. The height t is a /
    // 1.2, about 110.80, and a row adds 5 above and 5 below, about 120.80.
    const double a = (375 - 20) / 2.67;
    const double t = a / 1.2;
    QCOMPARE(GoodsDetailCouponView::rowHeight(375), t + 10);
    QCOMPARE(cell->BGIMGView->frame(), QRectF(10, 5, a, t));
    QCOMPARE(cell->BGIMGView2->frame(), QRectF(10 + a, 5, 1.67 * a, t));
    QCOMPARE(cell->UseTimeLab->frame(), QRectF(10, t - 30, 1.67 * a - 20, 30));
    // Beijing's days, whatever the machine's zone.
    const auto beijingDay = [](qint64 msecs) {
        return QDateTime::fromSecsSinceEpoch(msecs / 1000, QTimeZone(8 * 3600)).toString("yyyy-MM-dd");
    };
    QCOMPARE(cell->UseTimeLab->text(),
             QStringLiteral("有效期：%1至%2").arg(beijingDay(ms), beijingDay(ms + 86400000LL * 30)));
    QCOMPARE(cell->NoLab->text(), QStringLiteral("优惠码：ABC"));
    QCOMPARE(cell->leftPicture, QStringLiteral("pic_coupon_normal_red"));
    QCOMPARE(cell->findChildren<GoodsDetailDashedLine *>().size(), 2);
    auto *claimed = couponTicket(sheet, 1);
    QCOMPARE(claimed->leftPicture, QStringLiteral("pic_coupon_pressed_gray"));
    QCOMPARE(claimed->rightPicture, QStringLiteral("pic_coupon_pressed_gray_white"));
    QCOMPARE(claimed->NoLab->textColor(), QColor(116, 116, 116));
}

void tst_GoodsCoupon::claimFromTheGoodsPage()
{
    CouponFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    auto *page = couponGoodsPage(f);
    QVERIFY(couponRow(page) >= 0);
    couponOpenSheet(page);
    auto *sheet = page->CouponView.data();
    // On the 667-point screen the open sheet's centre rests at y 444.67. Waiting for that exact
    // point means that the slide has ended before anything is clicked.
    QVERIFY(TestSupport::waitFor([&] { return page->MaskView && sheet->center() == QPointF(375 / 2.0, 667 * 2 / 3.0); }));
    TestSupport::screenshot(f.window->window(), QStringLiteral("goods-coupon-sheet"));

    QCOMPARE(sheet->DataSource.size(), 3);
    // Comparing shared pointers compares addresses: the sheet must hold the page's own record, not
    // an equal copy. That is how a claim made in the sheet shows in the page's model a few lines
    // below.
    QCOMPARE(sheet->DataSource.first(), page->GoodsDetailModel->coupon.first());
    TestSupport::click(couponTicket(sheet, 0));
    QVERIFY(waitForToast(QStringLiteral("领取成功")));
    QCOMPARE(couponTicket(sheet, 0)->leftPicture, QStringLiteral("pic_coupon_pressed_gray"));
    QCOMPARE(page->GoodsDetailModel->coupon.first()->state.toInt(), 1);

    // A claimed ticket sends nothing.
    MineFixture::settle();
    // Taken after settling, so no late page request slips into the count. The round trip below is
    // itself one request, hence before + 1; a second claim would make it before + 2.
    const qint64 before = f.sandbox.server().requestCount();
    TestSupport::click(couponTicket(sheet, 0));
    QVERIFY(sheet->findChildren<X_Net *>().isEmpty());
    QVERIFY(TestSupport::roundTrip());
    QCOMPARE(f.sandbox.server().requestCount(), before + 1);

    // Closing slides the sheet away and lifts the mask; the coupon row's first tag is grey.
    TestSupport::click(sheet->closeButton);
    QVERIFY(TestSupport::waitFor([&] { return !page->MaskView; }));
    // Closed, the sheet waits one whole screen lower, at 667 + 444.67 = 1111.67.
    QCOMPARE(sheet->center(), QPointF(375 / 2.0, 667 + 667 * 2 / 3.0));
    page->MainTableView->scrollToRowAtIndexPath({ 0, couponRow(page) }, Kit::TableViewScrollPosition::Middle, false);
    QCoreApplication::processEvents();
    auto *tags = qobject_cast<GoodsDetailYHJCell *>(page->MainTableView->cellForRowAtIndexPath({ 0, couponRow(page) }));
    QVERIFY(tags && tags->tags.size() >= 2);
    QCOMPARE(tags->tags.at(0)->backgroundColor(), QColor(170, 170, 170));
    QCOMPARE(tags->tags.at(1)->backgroundColor(), QColor(255, 0, 0));

    // The server keeps the claim: the goods reply shows it on the next opening.
    auto *again = couponGoodsPage(f);
    // This page was loaded anew, so its state comes from the server's reply and not from the
    // record changed above. The second coupon's 0 shows that the claim was stored for the tapped
    // one alone.
    QCOMPARE(again->GoodsDetailModel->coupon.first()->state.toInt(), 1);
    QCOMPARE(again->GoodsDetailModel->coupon.at(1)->state.toInt(), 0);
}

// A guest who taps the coupon row gets the login page in place of the sheet. After the login the
// sheet comes up without a second tap.
void tst_GoodsCoupon::guestClaimsAfterLogin()
{
    CouponFixture f;
    f.storeLogin(Sandbox::Seed::guest, 0);
    auto *page = couponGoodsPage(f);
    couponOpenSheet(page);
    QVERIFY(TestSupport::waitFor([&f] { return !f.pages<LoginView>().isEmpty(); }));
    QVERIFY(!page->MaskView);
    auto *login = f.pages<LoginView>().first();
    AccountPageFixture::typeInto(login->userNameField, QString(Sandbox::Seed::seller.mobile));
    AccountPageFixture::typeInto(login->passWordField, QString(Sandbox::Seed::seller.password));
    TestSupport::click(login->loginButton());
    // The centre's y is 1111.67 when hidden and 444.67 when open, so a value below 667 tells that
    // the sheet is on its way up.
    QVERIFY(TestSupport::waitFor([&] { return page->MaskView && page->CouponView->center().y() < 667; }));
}

void tst_GoodsCoupon::refusalShowsItsMessage()
{
    CouponFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    auto *page = couponGoodsPage(f);
    Sandbox::Fault refusal;
    refusal.action = QStringLiteral("setcouponsuser");
    refusal.mode = Sandbox::Fault::Mode::Code;
    refusal.message = QStringLiteral("优惠劵已领完");
    // Added once the page has loaded, so the refusal meets the claim and not the page's own
    // requests.
    f.sandbox.server().addFault(refusal);
    auto *sheet = page->CouponView.data();
    int told = 0;
    // Counts the sheet's reports of a claim: none may come for the refusal, and one for the
    // success that follows.
    sheet->BackCoupon = [&told](const std::shared_ptr<GoodsDetailCouponModel> &) { ++told; };
    sheet->claimRow(1);
    QVERIFY(waitForToast(QStringLiteral("优惠劵已领完")));
    QCOMPARE(sheet->DataSource.at(1)->state.toInt(), 0);
    QCOMPARE(couponTicket(sheet, 1)->leftPicture, QStringLiteral("pic_coupon_normal_red"));
    QCOMPARE(told, 0);
    // The user may try again: the request goes out once more.
    f.sandbox.server().clearFaults();
    // This goes out only if the refusal has ended the first claim, since a tap during a running
    // claim is dropped.
    sheet->claimRow(1);
    QVERIFY(waitForToast(QStringLiteral("领取成功")));
    QCOMPARE(told, 1);
}

void tst_GoodsCoupon::claimWithoutCodeLeavesTheKeyOut()
{
    CouponFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    auto *sheet = new GoodsDetailCouponView(QRectF(0, 222, 375, 444), { couponRecord(9, QString()), couponRecord(8, "TEA10") });
    f.root()->addSubview(sheet);
    sheet->claimRow(0);
    auto *net = sheet->findChild<X_Net *>();
    QVERIFY(net);
    // Comparing the whole key list proves that coupons_code is absent, not merely empty. The
    // request is looked up right after claimRow, before the event loop runs and the reply can end
    // it.
    QCOMPARE(net->params.keys(), (QStringList { "CouponsAction", "seller_id" }));
    QCOMPARE(net->params.value("seller_id"), QVariant(qint64(1001)));
    // A second tap while the claim runs sends nothing more.
    sheet->claimRow(0);
    QCOMPARE(sheet->findChildren<X_Net *>().size(), 1);
    QVERIFY(MineFixture::settle());
    QCOMPARE(sheet->DataSource.at(0)->state.toInt(), 0);
    sheet->claimRow(1);
    // findChild gives one match, so the first request's object has to be gone by now; the settling
    // above sees to that.
    net = sheet->findChild<X_Net *>();
    QVERIFY(net);
    QCOMPARE(net->params.value("coupons_code").toString(), QStringLiteral("TEA10"));
}

void tst_GoodsCoupon::longListScrollsUnderTheTitle()
{
    CouponFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    GoodsDetailCouponModelList many;
    for (int i = 0; i < 12; ++i)
        many.append(couponRecord(i, QStringLiteral("C%1").arg(i)));
    auto *sheet = new GoodsDetailCouponView(QRectF(0, 222, 375, 444), many);
    f.root()->addSubview(sheet);
    // Twelve rows of about 120.80 make some 1450 points, far more than the 444-point sheet can
    // show.
    QVERIFY(sheet->MainTableView->contentSize().height() > sheet->MainTableView->frame().height());
    QCOMPARE(sheet->MainTableView->frame().top(), 40.0);
    sheet->MainTableView->setContentOffset(QPointF(0, 400));
    // The button lies in the 40-point strip above the table, so scrolling the table must not move
    // it.
    QCOMPARE(sheet->closeButton->frame(), QRectF(375 - 40, 5, 30, 30));
}

void tst_GoodsCoupon::claimSurvivesFaults_data()
{
    TestSupport::FaultMatrix::addRows();
}

void tst_GoodsCoupon::claimSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    CouponFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    auto *page = couponGoodsPage(f);
    auto *sheet = page->CouponView.data();
    TestSupport::FaultStep step;
    step.service = QStringLiteral("CouponsService");
    step.action = QStringLiteral("setcouponsuser");
    step.act = [&] { sheet->claimRow(0); };
    // Either sign is enough: the success toast, or the claimed state in the page's record.
    step.succeeded = [&] {
        return Kit::Toast::lastText() == u"领取成功" || page->GoodsDetailModel->coupon.first()->state.toInt() == 1;
    };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_GoodsCoupon)
#include "tst_GoodsCoupon.moc"
