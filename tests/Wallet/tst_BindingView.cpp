// The bank-card pages: the binding form opens the card list whatever was typed and sends
// nothing; its code button never counts down; the list shows its one sample card, and neither
// the row nor "更换银行卡" does anything.
#include "TestMain.h"
#include "WalletFixture.h"

#include "Common/ShareButton.h"
#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/Screen.h"
#include "Kit/TextField.h"
#include "Kit/Timer.h"
#include "Wallet/BindingView.h"
#include "Wallet/MineBankCardView.h"

class tst_BindingView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and each data row, so pages and request counts start afresh.
    void init() { f = std::make_unique<WalletFixture>(); }
    void cleanup() { f.reset(); }
    void doneOpensTheCardList_data();
    void doneOpensTheCardList();
    void codeButtonNeverCountsDown();
    void cardListDoesNothing();

private:
    BindingView *openForm() { return ShareView::open<BindingView>(Kit::Screen::bounds()); }
    // Finds the button by its tag; the cast gives null for a missing view or one of another type,
    // so the caller checks the result before tapping.
    static Kit::Button *doneButton(BindingView *form)
    {
        return qobject_cast<Kit::Button *>(form->viewWithTag(4201));
    }
    std::unique_ptr<WalletFixture> f;
};

// Two extremes, nothing typed and everything typed. Both rows must end the same way, so there is
// no column for an expected result.
void tst_BindingView::doneOpensTheCardList_data()
{
    QTest::addColumn<QString>("bank");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("code");
    QTest::newRow("everything empty") << "" << "" << "";
    QTest::newRow("typed") << "中国银行" << "6217850000000012345" << "1234";
}

void tst_BindingView::doneOpensTheCardList()
{
    QFETCH(QString, bank);
    QFETCH(QString, number);
    QFETCH(QString, code);
    BindingView *form = openForm();
    QCOMPARE(form->titleName, QStringLiteral("绑定银行卡"));
    QCOMPARE(form->nameTextField->placeholder(), QStringLiteral("选择提现银行"));
    QCOMPARE(form->numberTextField->placeholder(), QStringLiteral("请输入储蓄卡卡号"));
    WalletFixture::typeInto(form->nameTextField, bank);
    WalletFixture::typeInto(form->numberTextField, number);
    WalletFixture::typeInto(form->checkCodeTextField, code);
    // Taken in the empty row alone, so the typed row does not write the same picture name again.
    if (bank.isEmpty())
        TestSupport::screenshot(f->window->window(), QStringLiteral("bank-card-binding"));
    // Read after the typing and before the tap, so the comparison at the end covers just what the
    // tap and the opened list cause.
    const qint64 before = f->pageRequests();
    QVERIFY(doneButton(form));
    TestSupport::click(doneButton(form));
    auto *list = f->waitForPage<MineBankCardView>();
    QVERIFY(list);
    QCOMPARE(list->MBCTableView->numberOfRowsInSection(0), 1);
    // The wait has to come before the count is compared, or a request sent late would slip past.
    QVERIFY(f->quiet());
    QCOMPARE(f->pageRequests(), before);
}

void tst_BindingView::codeButtonNeverCountsDown()
{
    BindingView *form = openForm();
    QCOMPARE(form->codeButton->size(), QSize(110, 30));
    TestSupport::click(form->codeButton);
    // A second tap also catches a countdown that would start when the button is used again.
    TestSupport::click(form->codeButton);
    // Queued work runs first; a timer started from the event queue would otherwise go unnoticed.
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(form->codeButton->title(), QStringLiteral("获取验证码"));
    QVERIFY(!form->codeButton->timer);
    QCOMPARE(form->codeButton->m_count, 0);
}

void tst_BindingView::cardListDoesNothing()
{
    auto *list = ShareView::open<MineBankCardView>(Kit::Screen::bounds(), qint64(1));
    QCOMPARE(list->titleName, QStringLiteral("我的银行卡"));
    f->settle();
    QCOMPARE(list->MBCTableView->numberOfRowsInSection(0), 1);
    // The card number is checked by its length alone, 18 characters; the two labels below need
    // only hold some text.
    QCOMPARE(WalletFixture::cellText(list->MBCTableView, 0, 0, 4303).size(), 18);
    for (int tag : { 4301, 4302 })
        QVERIFY(!WalletFixture::cellText(list->MBCTableView, 0, 0, tag).isEmpty());
    // The cast leaves null if the tag is missing or belongs to another kind of view, and the &&
    // below then stops before image() is called.
    auto *logo = qobject_cast<Kit::ImageView *>(
        list->MBCTableView->cellForRowAtIndexPath({ 0, 0 })->contentView()->viewWithTag(4300));
    QVERIFY(logo && !logo->image().isNull());
    TestSupport::screenshot(f->window->window(), QStringLiteral("bank-card-list"));

    // Stays null unless a button carries the title, so a renamed button fails the check below
    // instead of crashing the tap.
    Kit::Button *change = nullptr;
    for (auto *button : list->findChildren<Kit::Button *>()) {
        if (button->title() == u"更换银行卡")
            change = button;
    }
    QVERIFY(change);
    TestSupport::click(list->MBCTableView->cellForRowAtIndexPath({ 0, 0 }));
    TestSupport::click(change);
    // One wait serves both taps: whatever either of them set off has to show up before the last
    // checks.
    QVERIFY(f->quiet());
    QVERIFY(!f->topPage(list));
    QCOMPARE(list->MBCTableView->numberOfRowsInSection(0), 1);
}

MALL_TEST_MAIN(tst_BindingView)
#include "tst_BindingView.moc"
