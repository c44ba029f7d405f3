// The my-income page as a seller meets it: its figures agree with what the revenue and subsidy
// statements list, the folding panel moves the blocks, the titles open the statements, "提现"
// hands over to the personal centre, and the income request failing shows nothing.
#include "TestMain.h"
#include "StatementFixture.h"

#include "Account/MineView.h"
#include "FaultMatrix.h"
#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/SegmentedControl.h"
#include "Wallet/DepositView.h"
#include "Wallet/MyRevenueListView.h"
#include "Wallet/MyRevenueView.h"

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;

// openIncome() builds the fixture unless the test has already made one, and filled() then waits
// for the income reply. The figures are checked against totals that wholeTab() collects from the
// statement page itself, so the two pages are held to the same records. The remaining tests click
// the page's controls and look at the layout or at the page that opens.
class tst_MyRevenueView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { f.reset(); }
    void figuresAgreeWithTheStatements();
    void panelOpensAndFolds();
    void titlesOpenTheStatementOnTheirTab_data();
    void titlesOpenTheStatementOnTheirTab();
    void withdrawHandsOver_data();
    void withdrawHandsOver();
    void requestFaults_data();
    void requestFaults();

private:
    MyRevenueView *openIncome()
    {
        if (!f)
            f = std::make_unique<StatementFixture>();
        return ShareView::open<MyRevenueView>(Kit::Screen::bounds(), qint64(1));
    }
    // The total label is empty until the income reply is shown, so any text in it means that the
    // figures have arrived.
    static bool filled(MyRevenueView *page)
    {
        return TestSupport::waitFor([page] { return !page->AllEarnLab->text().isEmpty(); });
    }
    // Every entry of one tab of the statement, loaded to its end.
    template<class Record>
    QList<std::shared_ptr<Record>> wholeTab(int tab, const MonthStatement<Record> MyRevenueListView::*statement)
    {
        // The tab number and the member pointer must name the same statement. With a mismatch the
        // loop would watch a list that this tab does not load.
        auto *list = ShareView::open<MyRevenueListView>(Kit::Screen::bounds(), tab);
        // Starting at -1, a size no list can have, makes the loop run at least once even while the
        // list is still empty.
        qsizetype had = -1;
        // The loop ends when a whole round adds nothing. With thirteen entries loaded, one more
        // round asks for an empty page, still finds thirteen and stops.
        while ((list->*statement).entries().size() != had) {
            had = (list->*statement).entries().size();
            // The first wait lets the opening reply arrive before more is requested. If the page
            // does not come to rest, the empty result leaves the caller's totals at zero, and its
            // check for positive totals fails.
            if (!f->quiet())
                return {};
            StatementFixture::loadMore(list->RevenueTableiView);
            if (!f->quiet())
                return {};
        }
        // The list is copied before the page closes, and the shared pointers in it keep the
        // records alive for the caller.
        const auto entries = (list->*statement).entries();
        list->back();
        return entries;
    }
    std::unique_ptr<StatementFixture> f;
};

void tst_MyRevenueView::figuresAgreeWithTheStatements()
{
    MyRevenueView *page = openIncome();
    QVERIFY(filled(page));
    Money revenueAll, revenueOpen, subsidyAll, subsidyOpen;
    for (const auto &entry : wholeTab<RevenueInfo>(0, &MyRevenueListView::revenue)) {
        // Each amount is turned into fen before it is added, so the totals carry no rounding error
        // from floating-point sums.
        const Money fen = Money::fromDouble(entry->zorder_profits).value();
        revenueAll += fen;
        // "未结算" marks an entry as not settled. It counts in the overall total as well as in the
        // open one, which is why settled is later found by subtraction.
        if (entry->statetxt == u"未结算")
            revenueOpen += fen;
    }
    for (const auto &entry : wholeTab<SubsidyInfo>(1, &MyRevenueListView::subsidy)) {
        const Money fen = Money::fromDouble(entry->transaction_amount).value();
        subsidyAll += fen;
        if (entry->statetxt == u"未结算")
            subsidyOpen += fen;
    }
    // Guards the comparisons below: with nothing loaded, both sides could agree on zero.
    QVERIFY(revenueAll > Money() && subsidyAll > Money());
    QCOMPARE(page->AllEarnLab->text(), (revenueAll + subsidyAll).toString());
    QCOMPARE(page->No_Over_YSLab->text(), revenueOpen.toString());
    QCOMPARE(page->No_Over_BTLab->text(), subsidyOpen.toString());
    // Usable is what is settled less what left the accounts: the wallet's 84.70 and 30.00, of
    // 143.80 and 200.00 settled.
    QCOMPARE((revenueAll - revenueOpen).toString(), QStringLiteral("143.80"));
    QCOMPARE((subsidyAll - subsidyOpen).toString(), QStringLiteral("200.00"));
    QCOMPARE(page->Can_Use_YSLab->text(), QStringLiteral("84.70"));
    QCOMPARE(page->Can_Use_BTLab->text(), QStringLiteral("30.00"));
    // The usable total is 84.70 + 30.00 = 114.70.
    QCOMPARE(page->Can_Use_EarnLab->text(), QStringLiteral("114.70"));
    // Used is settled less usable: 143.80 - 84.70 = 59.10 for revenue and 200.00 - 30.00 = 170.00
    // for subsidy, together 229.10.
    QCOMPARE(page->Used_EarnLab->text(), QStringLiteral("229.10"));
}

void tst_MyRevenueView::panelOpensAndFolds()
{
    MyRevenueView *page = openIncome();
    QVERIFY(filled(page));
    // Both measures are taken while the panel is folded, as the reference for the opened and the
    // refolded layout.
    const double blocksTop = page->TitleBGView->frame().top();
    const double contentHeight = page->MainScrollView->contentSize().height();
    QVERIFY(page->AllEarnView->isHidden());
    TestSupport::click(page->ClickBtn);
    QVERIFY(page->ClickBtn->isSelected());
    QVERIFY(TestSupport::waitFor([page] { return !page->AllEarnView->isHidden(); }));
    QCOMPARE(page->AllEarnView->frame().height(), 50.0);
    // The blocks move down by exactly the panel's 50. The scrollable height must follow, ending 10
    // below the blocks, or their lower end could not be reached.
    QCOMPARE(page->TitleBGView->frame().top(), blocksTop + 50);
    QCOMPARE(page->MainScrollView->contentSize().height(), page->TitleBGView->frame().bottom() + 10);
    QVERIFY(page->MainScrollView->contentSize().height() > contentHeight);
    TestSupport::screenshot(f->window->window(), QStringLiteral("my-income-panel-open"));

    TestSupport::click(page->ClickBtn);
    // Folding hides the panel at once and clears the button's selected state later. Opening goes
    // the other way round: the button is selected first and the panel is waited for. The frames
    // are read after the wait for that reason.
    QVERIFY(page->AllEarnView->isHidden());
    QVERIFY(TestSupport::waitFor([page] { return !page->ClickBtn->isSelected(); }));
    QCOMPARE(page->TitleBGView->frame().top(), blocksTop);
    QCOMPARE(page->AllEarnView->frame().height(), 0.0);
}

void tst_MyRevenueView::titlesOpenTheStatementOnTheirTab_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("tab");
    QTest::newRow("营收") << "营收" << 0;
    QTest::newRow("补贴") << "补贴" << 1;
}

void tst_MyRevenueView::titlesOpenTheStatementOnTheirTab()
{
    QFETCH(QString, title);
    QFETCH(int, tab);
    MyRevenueView *page = openIncome();
    QVERIFY(filled(page));
    Kit::Button *titleButton = nullptr;
    // The title buttons are found by their text among all buttons of the block. If none matches,
    // the pointer stays null and the check below stops the test before the click.
    for (auto *button : page->TitleBGView->findChildren<Kit::Button *>()) {
        if (button->title() == title)
            titleButton = button;
    }
    QVERIFY(titleButton);
    TestSupport::click(titleButton);
    auto *list = f->waitForPage<MyRevenueListView>();
    QVERIFY(list);
    QCOMPARE(list->type, tab);
    // The type and the selected segment are compared separately, since a page could load the right
    // statement and still highlight the other tab.
    QCOMPARE(list->segment->selectedSegmentIndex(), tab);
}

void tst_MyRevenueView::withdrawHandsOver_data()
{
    QTest::addColumn<bool>("personalCentre");
    QTest::newRow("personal centre present: the withdrawal page") << true;
    QTest::newRow("no personal centre: the page only goes") << false;
}

void tst_MyRevenueView::withdrawHandsOver()
{
    QFETCH(bool, personalCentre);
    f = std::make_unique<StatementFixture>();
    if (personalCentre) {
        // This view with its tag is the one difference between the two rows. It is in place, with
        // its own requests finished, before the income page opens.
        auto *mine = new MineView(QRectF(0, 0, Kit::Screen::width(), 600));
        f->root()->addSubview(mine);
        mine->setTag(1000005);
        QVERIFY(f->quiet());
    }
    // The click leads to the page's deletion, after which a plain pointer would dangle. The
    // QPointer turns null instead and can be tested.
    QPointer<MyRevenueView> page = openIncome();
    QVERIFY(filled(page));
    auto *withdraw = qobject_cast<Kit::Button *>(page->topImageView->viewWithTag(4000));
    QVERIFY(withdraw);
    QCOMPARE(withdraw->title(), QStringLiteral("提现"));
    TestSupport::click(withdraw);
    // At once, without sliding out.
    QVERIFY(!page || !page->parentWidget());
    // Right after the click the page may still exist, already taken out of its parent. The flush
    // lets the pending deletion happen, so the next check can require that it is gone.
    f->flush();
    QVERIFY(!page);
    QVERIFY(f->quiet());
    // The withdrawal page must be there in the first row and absent in the second, so a single
    // comparison covers both.
    QCOMPARE(f->newest<DepositView>() != nullptr, personalCentre);
}

void tst_MyRevenueView::requestFaults_data()
{
    FaultMatrix::addRows({ QStringLiteral("get_my_income") });
}

void tst_MyRevenueView::requestFaults()
{
    QFETCH(QString, request);
    QFETCH(FaultKind, fault);
    // The fixture is made here because the matrix needs its sandbox before the first act opens a
    // page.
    f = std::make_unique<StatementFixture>();
    MyRevenueView *page = nullptr;
    FaultStep step;
    step.service = QStringLiteral("LoginService");
    step.action = request;
    // The page shows nothing for a failure.
    step.refusal = TestSupport::RefusalNotice::Nothing;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    step.act = [&] {
        if (page)
            page->back();
        page = openIncome();
    };
    // The label is empty on a new page and receives text from the income reply, so a failed
    // request leaves it empty.
    step.succeeded = [&] { return page && !page->Can_Use_EarnLab->text().isEmpty(); };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_MyRevenueView)
#include "tst_MyRevenueView.moc"
