// The mobile-number page of a coupon exchange: the number check when editing ends, the number
// taken from the stored login, what the user sees of each reply, and the exchange against
// every way the request can fail.
#include "FaultMatrix.h"
#include "MineFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Kit/AlertView.h"
#include "Kit/Button.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Points/DuiHuanRules.h"
#include "Points/DuihuanInputVIew.h"
#include "sandbox/Store.h"

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;

// numberCheck() tries the length rule alone; the other tests open the number page directly,
// without the coupon page before it, and follow one tap on OKBtn to its alert. What the user sees
// is always held against exchanges(), the number of codes the sandbox sent, because a request may
// fail on the screen and still have been booked, or the reverse.
class tst_DuihuanInputVIew : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void numberCheck_data();
    void numberCheck();

    void init();
    void cleanup();
    void opensWithTheStoredNumber();
    void checkWhenEditingEnds();
    void missingStoredNumber();
    void noReplyShowsNothing();
    void aSecondTapSendsNothing();
    void exchangeSurvivesFaults_data() { FaultMatrix::addRows(); }
    void exchangeSurvivesFaults();
    void screenshot();

private:
    std::unique_ptr<MineFixture> f;
    // The defaults agree with the sandbox, where coupon 780001 costs 100 points. The page shows
    // the price from the model, so another coupon needs its own price passed along.
    DuihuanInputVIew *openInput(qint64 couponId = 780001, const QVariant &point = 100);
    static void endEditing(DuihuanInputVIew *page);
    Kit::AlertView *alert() const;
    qint64 exchanges() const;
};

// Only the length decides: eleven characters enable the button, none disable it silently, and any
// other length disables it with a toast. The enum travels as an int, which QTest can store and
// print without registration.
void tst_DuihuanInputVIew::numberCheck_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("check");
    QTest::newRow("empty: silent") << QString() << int(DuiHuanRules::NumberCheck::Inert);
    QTest::newRow("10 digits") << QStringLiteral("1380000000") << int(DuiHuanRules::NumberCheck::InertToast);
    QTest::newRow("11 digits") << QStringLiteral("13800000001") << int(DuiHuanRules::NumberCheck::Enabled);
    QTest::newRow("11 letters pass") << QStringLiteral("abcdefghijk") << int(DuiHuanRules::NumberCheck::Enabled);
    QTest::newRow("12 digits") << QStringLiteral("138000000012") << int(DuiHuanRules::NumberCheck::InertToast);
    // One blank and ten digits make eleven characters, so the text passes; it is not trimmed
    // before counting.
    QTest::newRow("blanks count") << QStringLiteral(" 1380000000") << int(DuiHuanRules::NumberCheck::Enabled);
}

void tst_DuihuanInputVIew::numberCheck()
{
    QFETCH(QString, text);
    QFETCH(int, check);
    QCOMPARE(int(DuiHuanRules::checkNumber(text)), check);
}

void tst_DuihuanInputVIew::init()
{
    f = std::make_unique<MineFixture>();
    f->storeLogin(Sandbox::Seed::seller, 0);
}

void tst_DuihuanInputVIew::cleanup()
{
    f.reset();
}

// Builds the model the coupon page would otherwise hand over. The queued work is run before
// returning, so a test can read or tap the page at once.
DuihuanInputVIew *tst_DuihuanInputVIew::openInput(qint64 couponId, const QVariant &point)
{
    auto model = std::make_shared<ScoreDuiHuanModel>();
    model->CuponsID = couponId;
    model->point = point;
    auto *page = new DuihuanInputVIew(Kit::Screen::bounds(), model);
    page->present();
    TestSupport::runQueued();
    return page;
}

// The page checks the number when editing ends, not on each key, so a test has to call this after
// typing before it looks at OKBtn.
void tst_DuihuanInputVIew::endEditing(DuihuanInputVIew *page)
{
    // A tap on the page, away from the field.
    TestSupport::clickAt(page, QPoint(page->width() / 2, page->height() / 2));
}

Kit::AlertView *tst_DuihuanInputVIew::alert() const
{
    const auto alerts = Kit::AlertView::visibleAlerts();
    return alerts.isEmpty() ? nullptr : alerts.last();
}

// An exchange that went through leaves one row in this table. The fixture is new for each test, so
// the count starts at 0.
qint64 tst_DuihuanInputVIew::exchanges() const
{
    return f->sandbox.server().store().value(QStringLiteral("SELECT COUNT(*) FROM point_coupon_messages")).toLongLong();
}

void tst_DuihuanInputVIew::opensWithTheStoredNumber()
{
    auto *page = openInput();
    QCOMPARE(page->titleLabel->text(), QStringLiteral("积分兑换"));
    QCOMPARE(page->Textfiled->text(), QStringLiteral("13800000001"));
    QCOMPARE(page->Textfiled->placeholder(), QStringLiteral("请输入您的手机号码"));
    QVERIFY(page->OKBtn->isUserInteractionEnabled());
    QStringList texts;
    for (auto *label : page->findChildren<Kit::Label *>())
        texts << label->text();
    QVERIFY(texts.contains(QStringLiteral("消费积分：100积分")));
    QVERIFY(texts.contains(QStringLiteral("手机号码 ")));
}

// Walks through the three results of the check on one page, 10, 11 and 0 characters, to show that
// the button can be switched off and on again.
void tst_DuihuanInputVIew::checkWhenEditingEnds()
{
    auto *page = openInput();
    // Ten digits: the toast, and "提交订单" no longer reacts.
    page->Textfiled->setText(QString());
    MineFixture::typeInto(page->Textfiled, QStringLiteral("1380000000"));
    Kit::Toast::clearLastText();
    endEditing(page);
    QVERIFY(!page->Textfiled->isEditing());
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("请输入正确的手机号"));
    QVERIFY(!page->OKBtn->isUserInteractionEnabled());
    // The button still gets the tap but must send nothing. quiet() comes before the second count
    // so that a late request would be noticed.
    const qint64 before = f->pageRequests();
    TestSupport::click(page->OKBtn);
    QVERIFY(f->quiet());
    QCOMPARE(f->pageRequests(), before);
    // The eleventh digit enables it again.
    MineFixture::typeInto(page->Textfiled, QStringLiteral("1"));
    // The digit is added to the ten already there, giving 13800000001.
    endEditing(page);
    QVERIFY(page->OKBtn->isUserInteractionEnabled());
    // Emptied: inert, without a word.
    page->Textfiled->becomeFirstResponder();
    page->Textfiled->setText(QString());
    // The toast for ten digits was the last one shown. Without clearing it, the check for an empty
    // text below would fail on the old message.
    Kit::Toast::clearLastText();
    endEditing(page);
    QVERIFY(!page->OKBtn->isUserInteractionEnabled());
    QCOMPARE(Kit::Toast::lastText(), QString());
}

void tst_DuihuanInputVIew::missingStoredNumber()
{
    // Removed before the page opens, because the field is filled from it at that time.
    Kit::UserDefaults::standardUserDefaults().removeObjectForKey(QStringLiteral("mall_phone"));
    auto *page = openInput();
    QCOMPARE(page->Textfiled->text(), QString());
    // The field is empty and the button is enabled all the same, as no editing has ended yet. The
    // tap therefore goes ahead and is answered with the alert, and nothing is exchanged.
    QVERIFY(page->OKBtn->isUserInteractionEnabled());
    TestSupport::click(page->OKBtn);
    QVERIFY(TestSupport::waitFor([this] { return alert() != nullptr; }));
    QCOMPARE(alert()->message(), QStringLiteral("请输入正确的手机号"));
    QCOMPARE(exchanges(), 0);
}

void tst_DuihuanInputVIew::noReplyShowsNothing()
{
    auto *page = openInput();
    // The fault spoils one reply only (times = 1), so the first tap fails and the second, further
    // down, meets a working sandbox.
    Sandbox::Fault closed;
    closed.action = QStringLiteral("exchangecouponslist");
    closed.mode = Sandbox::Fault::Mode::NotJson;
    closed.times = 1;
    f->sandbox.server().addFault(closed);
    bool refreshed = false;
    page->setRefreshBlock([&refreshed] { refreshed = true; });
    Kit::Toast::clearLastText();
    TestSupport::click(page->OKBtn);
    QVERIFY(f->quiet());
    QVERIFY2(!alert(), qPrintable(alert() ? alert()->message() : QString()));
    // An unreadable reply does not count as an exchange, so the page that opened this one must not
    // be told to reload.
    QVERIFY(!refreshed);
    QCOMPARE(Kit::Toast::lastText(), QString());
    QCOMPARE(f->topPage(nullptr), static_cast<QWidget *>(page));
    // The page stays for another try, which goes through.
    QVERIFY(!page->isSubmitting());
    TestSupport::click(page->OKBtn);
    QVERIFY(TestSupport::waitFor([this] { return alert() != nullptr; }));
    // Exactly one: the spoiled first try booked nothing, and the second went through.
    QCOMPARE(exchanges(), 1);
}

void tst_DuihuanInputVIew::aSecondTapSendsNothing()
{
    auto *page = openInput();
    // Counts the log lines that name the action, which tells a second request that was refused by
    // the sandbox from one that never left the page.
    const auto sent = [this] {
        return f->sandbox.server().recentLog().filter(QStringLiteral("exchangecouponslist")).size();
    };
    // Two taps in the same moment, before the loading indicator covers the page.
    TestSupport::tapThrough(page->OKBtn);
    TestSupport::tapThrough(page->OKBtn);
    QVERIFY(TestSupport::waitFor([this] { return alert() != nullptr; }));
    QVERIFY(f->quiet());
    // One request, not just one exchange: the page itself has to hold back the second tap while
    // the first is under way.
    QCOMPARE(sent(), 1);
    QCOMPARE(exchanges(), 1);
    QCOMPARE(Kit::AlertView::visibleAlerts().size(), 1);
}

void tst_DuihuanInputVIew::exchangeSurvivesFaults()
{
    QFETCH(FaultKind, fault);
    // A QPointer, since the retry closes the page and has to see whether it is gone.
    QPointer<DuihuanInputVIew> page = openInput();
    FaultStep step;
    step.service = QStringLiteral("CouponsService");
    step.action = QStringLiteral("exchangecouponslist");
    step.act = [&page] { TestSupport::click(page->OKBtn); };
    step.retry = [this, &page] {
        // A refusal's "好" closes the page; the user opens it again from the coupon.
        if (auto *shown = alert())
            TestSupport::click(shown->buttonAtIndex(0));
        // Lets the closed page really be deleted, so that `page` is null and a new one is opened;
        // if no alert was shown, the old page is still there and is tapped again.
        MineFixture::flush();
        if (!page)
            page = openInput();
        TestSupport::click(page->OKBtn);
    };
    step.succeeded = [this] {
        // Looks through all visible alerts, not just the last, because a notice about the fault
        // may be open beside the success.
        for (auto *shown : Kit::AlertView::visibleAlerts()) {
            if (shown->message() == u"优惠码已成功发送到您填写的手机号上，请查收哦")
                return true;
        }
        return false;
    };
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
    // Whatever the fault did to the first try, the retry must not book a second exchange; that
    // would show as 2 here.
    QCOMPARE(exchanges(), 1);
}

void tst_DuihuanInputVIew::screenshot()
{
    auto *page = openInput();
    QVERIFY(!TestSupport::screenshot(page, QStringLiteral("points-mobile-number")).isEmpty());
}

MALL_TEST_MAIN(tst_DuihuanInputVIew)
#include "tst_DuihuanInputVIew.moc"
