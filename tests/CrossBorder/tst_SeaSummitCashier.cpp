// The cross-border order's cashier: its channels in the server's order with WeChat's slot left
// empty when WeChat is missing, what each outcome opens, and its back button.
#include "../Checkout/PaymentTestSupport.h"
#include "TestMain.h"

#include "Common/TextFlowView.h"
#include "CrossBorder/SeaSummitView.h"
#include "Kit/Clock.h"
#include "Kit/Label.h"
#include "Kit/ScrollView.h"
#include "Kit/Settings.h"
#include "Platform/SandboxSheet.h"

#include <QPushButton>
#include <QTest>

namespace {

// Opens the cashier form of SeaSummitView for one order, leaves it by a channel, the card road or
// the back button, and checks the result page and the order's pay status. seaOpenCashier shows the
// page and waits for its channels, and seaChannel picks a button by its tag. init gives each data
// row its own fixture with order 220001 and its own pay clients, which cleanup drops again. The
// WeChat setting is written before the cashier is opened, since the channel layout depends on it.
SeaSummitView *seaOpenCashier(const QString &orderNo)
{
    auto *page = new SeaSummitView(Kit::Screen::bounds(), 1, QStringLiteral("P") + orderNo, orderNo);
    page->present(Singleton::getRootView());
    // settle runs only once the scroll view exists, because && stops at the first false. A timeout
    // turns into nullptr, which callers check before using the page.
    const bool ready = TestSupport::waitFor([page] { return page->channelScrollView && AccountPageFixture::settle(1); });
    return ready ? page : nullptr;
}

Kit::Button *seaChannel(SeaSummitView *cashier, int paymentId)
{
    for (Kit::Button *button : cashier->channelButtons) {
        if (button->tag() == paymentId)
            return button;
    }
    return nullptr;
}

} // namespace

class tst_SeaSummitCashier : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void channelLayout_data();
    void channelLayout();
    void outcomes_data();
    void outcomes();
    void channelIgnoredWhileItRuns();

private:
    // Declared before clients, so that plain destruction would also drop the clients first, in the
    // order cleanup uses.
    std::unique_ptr<MineFixture> f;
    std::unique_ptr<PaymentTest::LocalPayClients> clients;
};

void tst_SeaSummitCashier::init()
{
    f = PaymentTest::sellerWithOrder(QStringLiteral("220001"), 2500);
    clients = std::make_unique<PaymentTest::LocalPayClients>();
}

void tst_SeaSummitCashier::cleanup()
{
    clients.reset();
    Kit::Clock::useSystemClock();
    f.reset();
}

void tst_SeaSummitCashier::channelLayout_data()
{
    QTest::addColumn<bool>("weChat");
    QTest::newRow("WeChat installed") << true;
    QTest::newRow("no WeChat: its slot stays empty") << false;
}

void tst_SeaSummitCashier::channelLayout()
{
    QFETCH(bool, weChat);
    Kit::Settings::instance().setValue(QStringLiteral("weChatInstalled"), weChat);
    SeaSummitView *page = seaOpenCashier(QStringLiteral("220001"));
    QVERIFY(page);
    QCOMPARE(page->titleName, QStringLiteral("提交订单"));
    QVERIFY(page->topLabel && !page->topLabel->text().isEmpty());
    QVERIFY(!page->addressView); // the cashier has no confirmation sections
    const double w = Kit::Screen::width();
    QList<int> made;
    for (int i = 0; i < page->channelButtons.size(); ++i) {
        Kit::Button *button = page->channelButtons.at(i);
        made << button->tag();
        // Slots are a quarter of the width tall and start at 20: with a width of 400 they begin at
        // 20, 120 and 220. The index counts a hidden WeChat button too, so the channels below it
        // don't move up.
        QCOMPARE(button->frame().top(), 20 + i * w / 4);
        QCOMPARE(button->frame().height(), w / 4);
        // A button left directly under the page counts as not shown, even if Qt reports it visible
        // to the page.
        const bool shown = button->parentWidget() != page && button->isVisibleTo(page);
        QCOMPARE(shown, button->tag() != 9 || weChat);
    }
    // Only the first three tags are pinned, so further channels may follow. WeChat's 9 stays
    // second in both rows.
    QCOMPARE(made.mid(0, 3), (QList<int> { 7, 9, 16 }));
    QVERIFY(seaChannel(page, 7)->isSelected());
    if (!weChat)
        TestSupport::screenshot(f->root(), QStringLiteral("sea_summit_cashier_no_wechat"));
}

void tst_SeaSummitCashier::outcomes_data()
{
    QTest::addColumn<QString>("act");
    QTest::addColumn<int>("payType");
    QTest::addColumn<int>("payState");
    QTest::addColumn<int>("paid");
    // The first word of act picks the road, the second the sheet button or the card state. 9000
    // and 6001 are Alipay's codes for paid and cancelled by the user, -2 is WeChat's for
    // cancelled.
    QTest::newRow("Alipay paid") << "alipay 支付" << 2 << 9000 << 1;
    QTest::newRow("Alipay cancelled") << "alipay 取消" << 2 << 6001 << 0;
    QTest::newRow("WeChat cancelled") << "wechat 取消" << 1 << -2 << 0;
    QTest::newRow("card page left") << "card 3" << 3 << 3 << 0;
    // Leaving without a choice must look like a cancelled Alipay payment, with the same 2 and
    // 6001.
    QTest::newRow("back before any channel") << "back" << 2 << 6001 << 0;
}

void tst_SeaSummitCashier::outcomes()
{
    QFETCH(QString, act);
    QFETCH(int, payType);
    QFETCH(int, payState);
    QFETCH(int, paid);
    Kit::Settings::instance().setValue(QStringLiteral("weChatInstalled"), true);
    SeaSummitView *page = seaOpenCashier(QStringLiteral("220001"));
    QVERIFY(page);
    const QStringList parts = act.split(u' ');
    if (parts.first() == u"back") {
        TestSupport::click(PaymentTest::backButton(page));
    } else if (parts.first() == u"card") {
        page->payByCardBack(parts.at(1));
    } else {
        TestSupport::click(seaChannel(page, parts.first() == u"alipay" ? 7 : 9));
        // The sheet comes up only after a request, and the next line dereferences it, so it has to
        // be there first.
        QVERIFY(TestSupport::waitFor([] { return Platform::SandboxSheet::visibleSheet() != nullptr; }));
        TestSupport::click(Platform::SandboxSheet::visibleSheet()->buttonWithTitle(parts.at(1)));
    }
    PayDetailView *detail = PaymentTest::waitForPage<PayDetailView>();
    QVERIFY(detail);
    QCOMPARE(detail->PayType, payType);
    QCOMPARE(detail->PayState, payState);
    QCOMPARE(detail->orderNo, QStringLiteral("220001"));
    // Read from the sandbox through the fixture, so a result page that merely claims success is
    // not enough.
    QCOMPARE(PaymentTest::payStatus(*f, QStringLiteral("220001")), paid);
}

void tst_SeaSummitCashier::channelIgnoredWhileItRuns()
{
    Sandbox::Fault slow;
    slow.method = QStringLiteral("PayOrderInfo");
    // The delay keeps the first request unanswered while the second tap arrives.
    slow.delayMs = 300;
    f->sandbox.server().addFault(slow);
    SeaSummitView *page = seaOpenCashier(QStringLiteral("220001"));
    QVERIFY(page);
    TestSupport::click(seaChannel(page, 7));
    TestSupport::click(seaChannel(page, 7));
    QVERIFY(TestSupport::waitFor([] { return Platform::SandboxSheet::visibleSheet() != nullptr; }));
    // Lets a second request, if one was sent, reach the log before the lines are counted.
    QVERIFY(AccountPageFixture::settle());
    const QStringList log = f->sandbox.server().recentLog();
    const auto asked = std::count_if(log.begin(), log.end(),
                                     [](const QString &line) { return line.contains(QStringLiteral("PayOrderInfo")); });
    QCOMPARE(int(asked), 1);
}

MALL_TEST_MAIN(tst_SeaSummitCashier)
#include "tst_SeaSummitCashier.moc"
