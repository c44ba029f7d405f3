// A coupon for points and its exchange: the exchange button by points, price and stock, the
// face value and pictures, the coupon page against the sandbox, and the whole exchange as a
// new user makes it (the code reaches the number, the points drop in the statement and the
// personal centre, the coupon shows one more exchanged, the code redeems on the coupon page).
#include "FaultMatrix.h"
#include "MineFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Account/MineView.h"
#include "Cart/DuiHuanCoupons.h"
#include "Kit/AlertView.h"
#include "Kit/Button.h"
#include "Kit/CustomAlertView.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Network/ReplyValue.h"
#include "Points/DuiHuanRules.h"
#include "Points/DuiHuanVIew.h"
#include "Points/DuihuanInputVIew.h"
#include "Points/MyScoreView.h"
#include "sandbox/Store.h"

#include <QMouseEvent>

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;

namespace {
// The alert's message is compared with this as a whole, so a change of wording in the page has to
// be made here too, and in tst_DuihuanInputVIew, which spells the same text out for itself.
const QString duiHuanSuccessText = QStringLiteral("优惠码已成功发送到您填写的手机号上，请查收哦");
} // namespace

// Two kinds of test stand here. The first three, each with its _data rows, call DuiHuanRules
// directly and need no page. The others open a DuiHuanVIew over the fixture and compare three
// things with each other: what the page shows, what the sandbox's database holds and, where
// openMine() was called, what the personal centre shows.
class tst_DuiHuanVIew : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void exchangeButton_data();
    void exchangeButton();
    void faceValue_data();
    void faceValue();
    void pictures_data();
    void pictures();

    // QTest runs init() and cleanup() around each test and around each data row, so a test can
    // spend points or stock without a later one noticing.
    void init();
    void cleanup();
    void couponPageShowsTheCoupon();
    void unknownCouponKeepsOnlyTheTopBar();
    void exchangeWithEnoughPoints();
    void refusedExchangeShowsWhyAndReloads();
    void doubleTapExchangesOnce();
    void detailSurvivesFaults_data() { FaultMatrix::addRows(); }
    void detailSurvivesFaults();
    void screenshot();

private:
    std::unique_ptr<MineFixture> f;
    // A QPointer, because the view is laid on the fixture's root view and is not deleted here; it
    // turns null by itself once the view is gone. Only tests that call openMine() may use it.
    QPointer<MineView> mine;
    void openMine();
    DuiHuanVIew *openCoupon(qint64 id);
    Kit::AlertView *alert() const;
    qint64 score() const;
    qint64 storeValue(const QString &sql) const;
};

// The columns are the points held (s), the price (p), the number offered (n) and the number
// already exchanged (u). What is left is n - u, and the stock is judged before the points.
void tst_DuiHuanVIew::exchangeButton_data()
{
    QTest::addColumn<qint64>("s");
    QTest::addColumn<qint64>("p");
    QTest::addColumn<qint64>("n");
    QTest::addColumn<qint64>("u");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("too few points") << qint64(10) << qint64(100) << qint64(5) << qint64(0) << "积分不足" << false;
    QTest::newRow("none left") << qint64(500) << qint64(100) << qint64(5) << qint64(5) << "已兑完" << false;
    // Both reasons apply here: 10 points do not cover 100, and 5 - 5 leaves nothing. The sold-out
    // title has to win.
    QTest::newRow("too few and none left") << qint64(10) << qint64(100) << qint64(5) << qint64(5) << "已兑完" << false;
    // The edge on both sides: 100 points for a price of 100, and 5 - 4 = 1 coupon left, still
    // allow the exchange.
    QTest::newRow("exactly the price") << qint64(100) << qint64(100) << qint64(5) << qint64(4) << "立即兑换" << true;
    // 5 - 6 = -1 left. A test for exactly zero would take this for stock, so anything below one
    // has to count as sold out.
    QTest::newRow("more exchanged than offered") << qint64(500) << qint64(100) << qint64(5) << qint64(6) << "已兑完"
                                                 << false;
    QTest::newRow("none offered, none exchanged") << qint64(500) << qint64(100) << qint64(0) << qint64(0) << "已兑完"
                                                  << false;
    QTest::newRow("plenty") << qint64(560) << qint64(50) << qint64(20) << qint64(19) << "立即兑换" << true;
}

void tst_DuiHuanVIew::exchangeButton()
{
    QFETCH(qint64, s);
    QFETCH(qint64, p);
    QFETCH(qint64, n);
    QFETCH(qint64, u);
    QFETCH(QString, title);
    QFETCH(bool, enabled);
    const DuiHuanRules::ExchangeButton button = DuiHuanRules::exchangeButton(s, p, n, u);
    QCOMPARE(button.title, title);
    QCOMPARE(button.enabled, enabled);
    // The comparison itself is a bool and has to equal `enabled`, so the row fails both when an
    // enabled button lacks the accent colour and when a disabled one wears it.
    QCOMPARE(button.background == DuiHuanRules::accent(), enabled);
}

// The amount is a QVariant because the rule has to take a number, a text or no value at all, and
// bring each to two decimals.
void tst_DuiHuanVIew::faceValue_data()
{
    QTest::addColumn<QVariant>("amount");
    QTest::addColumn<QString>("shown");
    QTest::newRow("decimal") << QVariant(10.5) << QStringLiteral("￥10.50");
    QTest::newRow("a tenth stays a tenth") << QVariant(0.1) << QStringLiteral("￥0.10");
    QTest::newRow("text") << QVariant(QStringLiteral("8")) << QStringLiteral("￥8.00");
    // As a double, 19.99 lies a little below its decimal value, and times 100 it gives 1998.99…;
    // cutting that off instead of rounding would show 19.98.
    QTest::newRow("cents of a float") << QVariant(19.99) << QStringLiteral("￥19.99");
    QTest::newRow("unset") << QVariant() << QStringLiteral("￥0.00");
}

void tst_DuiHuanVIew::faceValue()
{
    QFETCH(QVariant, amount);
    QFETCH(QString, shown);
    QCOMPARE(DuiHuanRules::faceValue(amount), shown);
}

// Content that cannot be read as an object with a list under "Data" gives an empty list, not an
// error, so the page can go on without pictures.
void tst_DuiHuanVIew::pictures_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QStringList>("urls");
    QTest::newRow("two") << QStringLiteral(R"({"Data":[{"img_url":"a"},{"img_url":"b"}]})")
                         << QStringList { QStringLiteral("a"), QStringLiteral("b") };
    QTest::newRow("Data not a list") << QStringLiteral(R"({"Data":"none"})") << QStringList();
    QTest::newRow("not JSON") << QStringLiteral("not json") << QStringList();
    QTest::newRow("a list, not an object") << QStringLiteral(R"([{"img_url":"a"}])") << QStringList();
    QTest::newRow("empty") << QString() << QStringList();
    // Two elements give two entries: the first is an empty string and "b" stays at index 1.
    // Leaving the first out would move the later pictures up.
    QTest::newRow("an element without an address keeps its place")
        << QStringLiteral(R"({"Data":[{"x":1},{"img_url":"b"}]})") << QStringList { QString(), QStringLiteral("b") };
}

void tst_DuiHuanVIew::pictures()
{
    QFETCH(QString, content);
    QFETCH(QStringList, urls);
    QCOMPARE(DuiHuanRules::pictures(content), urls);
}

// The new fixture brings the seeded state back. The sums below rely on it:
// exchangeWithEnoughPoints() reckons 560 - 50 = 510 and doubleTapExchangesOnce() 560 - 100 = 460,
// both from the same start.
void tst_DuiHuanVIew::init()
{
    f = std::make_unique<MineFixture>();
    f->storeLogin(Sandbox::Seed::seller, 0);
}

void tst_DuiHuanVIew::cleanup()
{
    // exchangeWithEnoughPoints() ends with a dialog still open. Such dialogs are closed while the
    // fixture still exists, and only then is it torn down.
    for (Kit::CustomAlertView *dialog : Kit::CustomAlertView::visibleDialogs())
        dialog->close();
    f.reset();
}

// The personal centre as the mine tab holds it: it loads the seller's summary (points
// included) and reloads it on "RefreshMineView".
void tst_DuiHuanVIew::openMine()
{
    mine = new MineView(QRectF(0, 0, Kit::Screen::width(), 600));
    f->root()->addSubview(mine);
    // A filled topLabel shows that the summary has arrived; quiet() then waits for whatever else
    // the view has asked for, so that later requests belong to the test's own steps.
    QVERIFY(TestSupport::waitFor([this] { return !mine->topLabel->text().isEmpty(); }));
    QVERIFY(f->quiet());
}

// Only the id is set in the model, so the title, price and stock a test reads come from the
// sandbox's reply. The page is returned before that reply is in: call quiet() before reading its
// labels, which may not exist until then.
DuiHuanVIew *tst_DuiHuanVIew::openCoupon(qint64 id)
{
    auto model = std::make_shared<ScoreDuiHuanModel>();
    model->CuponsID = id;
    auto *page = new DuiHuanVIew(Kit::Screen::bounds(), model);
    page->present();
    return page;
}

// The alert shown last, or null while there is none, which lets waitFor() poll it until one
// appears.
Kit::AlertView *tst_DuiHuanVIew::alert() const
{
    const auto alerts = Kit::AlertView::visibleAlerts();
    return alerts.isEmpty() ? nullptr : alerts.last();
}

// Reads the sandbox's database past the client, so a test can tell what the mall really booked
// from what a page claims.
qint64 tst_DuiHuanVIew::storeValue(const QString &sql) const
{
    return f->sandbox.server().store().value(sql).toLongLong();
}

qint64 tst_DuiHuanVIew::score() const
{
    return storeValue(QStringLiteral("SELECT score FROM sellers WHERE seller_id = 1001"));
}

void tst_DuiHuanVIew::couponPageShowsTheCoupon()
{
    openMine();
    auto *page = openCoupon(780001);
    QVERIFY(f->quiet());
    QVERIFY(page->MainScrollView);
    QCOMPARE(page->TitleLab->text(), QStringLiteral("满100减10元券"));
    QCOMPARE(page->ScoreLab->text(), QStringLiteral("兑换：100积分"));
    QCOMPARE(page->MoneyLab->text(), QStringLiteral("￥10.00"));
    QCOMPARE(page->HasStoreLab->text(), QStringLiteral("限量50件"));
    QCOMPARE(page->IsDuiHuanCountLab->text(), QStringLiteral("已兑换3件"));
    QCOMPARE(page->DuiHuanBtn->currentTitle(), QStringLiteral("立即兑换"));
    QVERIFY(page->DuiHuanBtn->isEnabled());
    // The rules, the information and two pictures below "图文详情".
    QStringList texts;
    // findChildren() searches at every depth, so this finds the texts wherever they sit in the
    // scroll view; their order and place are not checked.
    for (auto *label : page->MainScrollView->findChildren<Kit::Label *>())
        texts << label->text();
    for (const QString &expected : { QStringLiteral("兑换说明"), QStringLiteral("商品信息"), QStringLiteral("图文详情"),
                                     QStringLiteral("全场通用，满100元可用。") })
        QVERIFY2(texts.contains(expected), qPrintable(expected));
    // The detail pictures are recognised by their width, the screen's less 20, among the direct
    // children of the scroll view. If the page's margin changes, this number has to follow, here
    // and in the loop below.
    const double W = Kit::Screen::bounds().width();
    int pictures = 0;
    for (auto *image : page->MainScrollView->findChildren<Kit::ImageView *>(QString(), Qt::FindDirectChildrenOnly))
        pictures += image->frame().width() == W - 20 ? 1 : 0;
    QCOMPARE(pictures, 2);

    // A coupon without pictures, and one whose "Data" is no list: the page ends below its tag.
    for (qint64 id : { 780004, 780005 }) {
        auto *plain = openCoupon(id);
        QVERIFY(f->quiet());
        QVERIFY(plain->MainScrollView);
        int shown = 0;
        for (auto *image : plain->MainScrollView->findChildren<Kit::ImageView *>(QString(), Qt::FindDirectChildrenOnly))
            shown += image->frame().width() == W - 20 ? 1 : 0;
        QCOMPARE(shown, 0);
    }
    // Too expensive, and sold out.
    auto *expensive = openCoupon(780006);
    QVERIFY(f->quiet());
    QCOMPARE(expensive->DuiHuanBtn->currentTitle(), QStringLiteral("积分不足"));
    QVERIFY(!expensive->DuiHuanBtn->isEnabled());
    auto *soldOut = openCoupon(780003);
    QVERIFY(f->quiet());
    QCOMPARE(soldOut->DuiHuanBtn->currentTitle(), QStringLiteral("已兑完"));
}

void tst_DuiHuanVIew::unknownCouponKeepsOnlyTheTopBar()
{
    // No coupon has this id. Both members stay null, so code that uses the page after loading has
    // to expect that.
    auto *page = openCoupon(780999);
    QVERIFY(f->quiet());
    QVERIFY(!page->MainScrollView);
    QVERIFY(!page->DuiHuanBtn);
}

// The personal centre is opened first because it has to be there when the exchange tells it to
// reload. The coupon is the last of its kind, 20 - 19 = 1, so one run covers both the exchange and
// the change to sold out.
void tst_DuiHuanVIew::exchangeWithEnoughPoints()
{
    openMine();
    QCOMPARE(mine->scoreLabel->text(), QStringLiteral("积分:560"));
    auto *page = openCoupon(780002); // 50 points, 19 of 20 exchanged
    QVERIFY(f->quiet());
    QCOMPARE(page->IsDuiHuanCountLab->text(), QStringLiteral("已兑换19件"));
    TestSupport::click(page->DuiHuanBtn);
    QVERIFY(f->quiet());
    // The number page opens on top of the coupon page. The cast gives null if any other page is on
    // top, and the next check then ends the test.
    auto *input = qobject_cast<DuihuanInputVIew *>(f->topPage(nullptr));
    QVERIFY(input);
    QCOMPARE(input->Textfiled->text(), QStringLiteral("13800000001"));
    TestSupport::click(input->OKBtn);
    QVERIFY(TestSupport::waitFor([this] { return alert() != nullptr; }));
    QCOMPARE(alert()->title(), QStringLiteral("温馨提示"));
    QCOMPARE(alert()->message(), duiHuanSuccessText);
    // The code went to the number, the points and the stock moved once.
    const QVariantMap sent = f->sandbox.server().store().one(
        QStringLiteral("SELECT mobile, code FROM point_coupon_messages WHERE coupon_id = 780002"));
    QCOMPARE(sent.value(QStringLiteral("mobile")).toString(), QStringLiteral("13800000001"));
    const QString code = sent.value(QStringLiteral("code")).toString();
    QVERIFY(!code.isEmpty());
    // 560 - 50 = 510, read before the alert is answered: the exchange is booked by then, and the
    // tap on "好" only closes and reloads.
    QCOMPARE(score(), 510);
    // "好": the mobile-number page goes, the coupon reloads with the last one gone.
    QPointer<DuihuanInputVIew> guard(input);
    // From this tap on `input` may be deleted and must not be touched; only `guard`, which turns
    // null with the page, can still be asked.
    TestSupport::click(alert()->buttonAtIndex(0));
    QVERIFY(f->quiet());
    MineFixture::flush();
    QVERIFY(!guard);
    QCOMPARE(page->IsDuiHuanCountLab->text(), QStringLiteral("已兑换20件"));
    // The seller could still pay, 510 points against 50, so the title comes from the stock alone:
    // 20 - 20 = 0.
    QCOMPARE(page->DuiHuanBtn->currentTitle(), QStringLiteral("已兑完"));
    QVERIFY(!page->DuiHuanBtn->isEnabled());
    // The personal centre reloaded its points; the statement lists the exchange first.
    QCOMPARE(mine->scoreLabel->text(), QStringLiteral("积分:510"));
    auto *statement = ShareView::open<MyScoreView>(Kit::Screen::bounds(), qint64(1));
    QVERIFY(f->quiet());
    QCOMPARE(statement->Can_Use_ScoreLab->text(), QStringLiteral("510"));
    QCOMPARE(statement->statement.SaveArr.first()->txt, QStringLiteral("兑换优惠券5元无门槛券"));
    QCOMPARE(ReplyValue::text(statement->statement.SaveArr.first()->num), QStringLiteral("-50"));
    // The code redeems on the coupon page, once.
    auto *redeem = ShareView::open<DuiHuanCoupons>(Kit::Screen::bounds(), qint64(1));
    QVERIFY(f->quiet());
    redeem->TextFiled->setText(code);
    TestSupport::click(redeem->sureButton);
    // The redeeming runs through the sandbox, so the coupon is counted only after the dialog with
    // this tag is on top.
    QVERIFY(TestSupport::waitFor([] {
        const auto dialogs = Kit::CustomAlertView::visibleDialogs();
        return !dialogs.isEmpty() && dialogs.last()->tag() == 1005;
    }));
    QCOMPARE(storeValue(QStringLiteral("SELECT COUNT(*) FROM coupons WHERE user_id = 1001 AND promo_code = '%1'").arg(code)),
             1);
}

void tst_DuiHuanVIew::refusedExchangeShowsWhyAndReloads()
{
    openMine();
    auto *page = openCoupon(780001);
    QVERIFY(f->quiet());
    // Points spent elsewhere meanwhile: the page still offers the exchange, the mall refuses it.
    f->sandbox.server().store().exec(QStringLiteral("UPDATE sellers SET score = 20 WHERE seller_id = 1001"));
    // The statement gets the matching entry, 560 - 540 = 20, so that the points held and the sum
    // of the entries still agree.
    f->sandbox.server().store().exec(QStringLiteral(
        "INSERT INTO points_entries (seller_id, created_at, month, num, txt) VALUES (1001, '2026-12-17 09:00:00', 12, -540, '调整')"));
    TestSupport::click(page->DuiHuanBtn);
    QVERIFY(f->quiet());
    auto *input = qobject_cast<DuihuanInputVIew *>(f->topPage(nullptr));
    QVERIFY(input);
    TestSupport::click(input->OKBtn);
    QVERIFY(TestSupport::waitFor([this] { return alert() != nullptr; }));
    QCOMPARE(alert()->message(), QStringLiteral("您的积分不足"));
    // A refusal must leave no trace: the points stay at 20 instead of falling by 100, the coupon
    // keeps its 3 exchanges and no code is sent.
    QCOMPARE(score(), 20);
    QCOMPARE(storeValue(QStringLiteral("SELECT use_nums FROM point_coupons WHERE id = 780001")), 3);
    QCOMPARE(storeValue(QStringLiteral("SELECT COUNT(*) FROM point_coupon_messages")), 0);
    // Counted after the refusal and before "好", so that any growth comes from the tap on the alert
    // and not from the exchange request.
    const qint64 before = f->pageRequests();
    QPointer<DuihuanInputVIew> guard(input);
    TestSupport::click(alert()->buttonAtIndex(0));
    QVERIFY(f->quiet());
    MineFixture::flush();
    QVERIFY(!guard);
    QVERIFY(f->pageRequests() > before); // the coupon loaded again
    // The personal centre reloaded the points the mall holds.
    QCOMPARE(mine->scoreLabel->text(), QStringLiteral("积分:20"));
    QCOMPARE(page->IsDuiHuanCountLab->text(), QStringLiteral("已兑换3件"));
}

// The second tap must be without effect although the points would cover it: 560 - 100 - 100 would
// leave 360, and the check below wants 460.
void tst_DuiHuanVIew::doubleTapExchangesOnce()
{
    openMine();
    auto *page = openCoupon(780001);
    QVERIFY(f->quiet());
    TestSupport::click(page->DuiHuanBtn);
    QVERIFY(f->quiet());
    auto *input = qobject_cast<DuihuanInputVIew *>(f->topPage(nullptr));
    QVERIFY(input);
    // A quick double tap: both touches are queued before the loading indicator covers the page.
    const QPointF centre = input->OKBtn->rect().center();
    for (int tap = 0; tap < 2; ++tap) {
        // Posted events wait in Qt's queue, which also takes ownership of them, so all four are in
        // line before the button handles the first. The release carries no pressed buttons, as Qt
        // describes the state after the event.
        for (QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease })
            QCoreApplication::postEvent(input->OKBtn, new QMouseEvent(type, centre, input->OKBtn->mapToGlobal(centre),
                                                                     Qt::LeftButton, type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                                     Qt::NoModifier));
    }
    QVERIFY(f->quiet());
    QCOMPARE(storeValue(QStringLiteral("SELECT COUNT(*) FROM point_coupon_messages")), 1);
    QCOMPARE(score(), 460);
    QCOMPARE(Kit::AlertView::visibleAlerts().size(), 1);
}

// The rows come from FaultMatrix::addRows(), one fault each. The step names the request to be hit,
// how to cause it and how to recognise success; its lambdas hold `page` by reference, so `page`
// has to outlive run().
void tst_DuiHuanVIew::detailSurvivesFaults()
{
    QFETCH(FaultKind, fault);
    QPointer<DuiHuanVIew> page;
    FaultStep step;
    step.service = QStringLiteral("CouponsService");
    step.action = QStringLiteral("getcouponsinfo");
    step.act = [this, &page] {
        // The step can be played more than once. The page of the earlier try is taken away first,
        // so that success is judged on the new one.
        if (page)
            page->removeFromSuperview();
        page = openCoupon(780001);
    };
    // The scroll view is built only for a coupon that arrived; unknownCouponKeepsOnlyTheTopBar()
    // shows the page without it.
    step.succeeded = [&page] { return page && page->MainScrollView; };
    // The page says nothing of its own; only the service client's "网络异常".
    step.refusal = TestSupport::RefusalNotice::Nothing;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
}

void tst_DuiHuanVIew::screenshot()
{
    openMine();
    auto *page = openCoupon(780001);
    QVERIFY(f->quiet());
    // Waits for the coupon's picture so that it is in the screenshot; running out of time here
    // does not fail the test.
    TestSupport::waitFor([page] { return !page->IMG->isLoadingImage(); });
    QVERIFY(!TestSupport::screenshot(page, QStringLiteral("points-coupon-page")).isEmpty());
}

MALL_TEST_MAIN(tst_DuiHuanVIew)
#include "tst_DuiHuanVIew.moc"
