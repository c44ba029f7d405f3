/*
 * Checks the installment chooser GoodsDetailStagesView and the pop-up GoodsDetailStageShowView
 * that wraps it. An amount goes to the sandbox service through GetDataWithMoney, or a hand-made
 * reply goes straight into takeReply; the chooser then fills DataSource, chooses a row, and
 * reports the plan through StageBlock and its height through WidthBack. The fixture records both
 * reports, so tests compare what the chooser holds with what it told its owner. Row 0 is "不分期",
 * paying at once, and the plans of the service follow it.
 */
#include "TestMain.h"

#include "FaultMatrix.h"
#include "GoodsDetail/GoodsDetailStageShowView.h"
#include "GoodsDetail/GoodsDetailStagesView.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "LoggedInSeller.h"
#include "MineFixture.h"
#include "Network/X_Net.h"
#include "Waiting.h"

namespace {

// Logs in before any chooser is built. The destructor settles in its body because the callbacks of
// a chooser still write to the two lists below.
struct StageFixture : MineFixture
{
    StageFixture() { storeLogin(Sandbox::Seed::seller, 0); }
    ~StageFixture() { settle(); }

    // The frame is set before any load: the height of the message text depends on the width of
    // 375. scroll and message are passed on unchanged; message decides whether the text below the
    // plans is shown and counted.
    GoodsDetailStagesView *chooser(bool scroll = false, bool message = false)
    {
        auto *view = new GoodsDetailStagesView(scroll, message);
        view->setFrame(QRectF(0, 100, 375, 400));
        root()->addSubview(view);
        view->StageBlock = [this](const std::shared_ptr<GoodsStageModel> &plan) { reported.append(plan); };
        view->WidthBack = [this](double height) { heights.append(height); };
        return view;
    }

    // Loads and waits for the chooser's answer (a height, or the toast of a refusal).
    bool load(GoodsDetailStagesView *view, const QVariant &amount, int stage = 0)
    {
        // Counted before the request, so an answer that comes at once is not missed. Only a new
        // height ends the wait; a toast alone does not, which is why the refusal test calls
        // GetDataWithMoney itself.
        const qsizetype before = heights.size();
        view->GetDataWithMoney(amount, stage);
        return TestSupport::waitFor([&] { return heights.size() > before; });
    }

    // One entry per StageBlock call, in order, so its size shows whether a tap or a reply was
    // reported at all.
    GoodsStageModelList reported;
    QList<double> heights;
};

// One picture name per row. A row without a cell of the expected class gives "?", so it shows up
// as a difference in the comparison instead of ending in a null access.
QStringList stagePictures(GoodsDetailStagesView *view)
{
    QStringList pictures;
    for (int row = 0; row < view->DataSource.size(); ++row) {
        auto *cell = qobject_cast<GoodsDetailStageCell *>(view->MainTableView->cellForRowAtIndexPath({ 0, row }));
        pictures.append(cell ? cell->pictureName : QStringLiteral("?"));
    }
    return pictures;
}

// Returns the chosen row, -1 for none and -2 for more than one. With rows 1 and 3 selected, chosen
// becomes 1 and then -2; a further selected row keeps it at -2, since only -1 is ever replaced by
// a row number.
int stageChosenRow(GoodsDetailStagesView *view)
{
    int chosen = -1;
    for (int row = 0; row < view->DataSource.size(); ++row) {
        if (view->DataSource.at(row)->isSelected == 1)
            chosen = chosen == -1 ? row : -2;
    }
    return chosen;
}

// Taps without waiting for requests, as choosing a row is checked right after the tap. If the cell
// is missing, only this helper returns and the test goes on with the failure recorded.
void stageTap(GoodsDetailStagesView *view, int row)
{
    auto *cell = view->MainTableView->cellForRowAtIndexPath({ 0, row });
    QVERIFY(cell);
    TestSupport::click(cell);
}

// Builds a successful reply in the form the service sends it. The "txt" part is left out entirely
// for a null text.
QVariantMap stageReply(const QVariantList &plans, const QString &text = QString())
{
    QVariantMap data { { QStringLiteral("fsmst"), plans } };
    if (!text.isNull())
        data.insert(QStringLiteral("txt"), QVariantMap { { QStringLiteral("text_value"), text } });
    return { { QStringLiteral("Code"), QStringLiteral("0000") },
             { QStringLiteral("Message"), QStringLiteral("成功") },
             { QStringLiteral("Data"), data } };
}

// periods may be 0, which makes a plan of the service look like paying at once;
// stageNumberChoosesEveryMatch relies on that.
QVariantMap stagePlan(int periods)
{
    return { { QStringLiteral("stage_num"), periods },
             { QStringLiteral("remark"), QStringLiteral("%1期").arg(periods) },
             { QStringLiteral("remark2"), QStringLiteral("说明") } };
}

} // namespace

class tst_GoodsStage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void neededHeight_data();
    void neededHeight();
    void plansByAmount_data();
    void plansByAmount();
    void textCountsOnlyWhenShown_data();
    void textCountsOnlyWhenShown();
    void stageNumberChoosesEveryMatch();
    void unreadableRepliesKeepOrEmpty_data();
    void unreadableRepliesKeepOrEmpty();
    void refusalKeepsRowsAndChoice();
    void lateReplyIsDropped();
    void popUpButtons();
    void plansSurviveFaults_data();
    void plansSurviveFaults();
};

void tst_GoodsStage::neededHeight_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("message");
    QTest::addColumn<double>("text");
    QTest::addColumn<double>("height");
    // Rows include "不分期", so three plans are 4 rows. Each row takes 58 and another 58 is added
    // once: 58 × 5 = 290.
    QTest::newRow("three plans, no text") << 4 << false << 0.0 << 290.0;
    // A shown text adds its own height and 20 for the margins: 290 + 40 + 20 = 350.
    QTest::newRow("three plans, text 40 high, shown") << 4 << true << 40.0 << 350.0;
    QTest::newRow("text not shown") << 4 << false << 40.0 << 290.0;
    // The 20 for the margins stays even when the text has no height: 58 × 2 + 20 = 136.
    QTest::newRow("shown without text") << 1 << true << 0.0 << 136.0;
}

void tst_GoodsStage::neededHeight()
{
    QFETCH(int, rows);
    QFETCH(bool, message);
    QFETCH(double, text);
    QTEST(GoodsDetailStagesView::neededHeight(rows, message, text), "height");
}

// The rows sit on both sides of the two bounds. Below 600 no plan is listed, while 600 itself gets
// them. Up to and including 20000 a plan can be chosen; above that the plans are still listed but
// a tap leaves the choice on row 0. An amount given as text counts like a number.
void tst_GoodsStage::plansByAmount_data()
{
    QTest::addColumn<QVariant>("amount");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("pictures");
    QTest::addColumn<int>("afterTap"); // the chosen row after a tap on row 1 (when there is one)
    const QString red = QStringLiteral("Fenqiico_checked_red");
    const QString grey = QStringLiteral("Fenqiico_checked_gray");
    const QString open = QStringLiteral("Fenqiico_unchecked");
    QTest::newRow("599.99: no plan offered") << QVariant(599.99) << 1 << QStringList { red } << 0;
    QTest::newRow("600") << QVariant(600) << 4 << QStringList { red, open, open, open } << 1;
    QTest::newRow("20000 as text") << QVariant("20000") << 4 << QStringList { red, open, open, open } << 1;
    QTest::newRow("20000.50") << QVariant(20000.50) << 4 << QStringList { red, open, open, open } << 0;
}

void tst_GoodsStage::plansByAmount()
{
    QFETCH(QVariant, amount);
    QFETCH(int, rows);
    QFETCH(int, afterTap);
    StageFixture f;
    auto *view = f.chooser();
    QVERIFY(f.load(view, amount));
    QCOMPARE(view->DataSource.size(), rows);
    QTEST(stagePictures(view), "pictures");
    QCOMPARE(view->MainTableView->cellForRowAtIndexPath({ 0, 0 })->findChild<Kit::Label *>()->text(),
             QStringLiteral("不分期"));
    // "不分期" is chosen after the load and reported once.
    QCOMPARE(stageChosenRow(view), 0);
    QCOMPARE(f.reported.size(), 1);
    // The reported plan is the very object in DataSource, not an equal copy, because shared
    // pointers are compared here.
    QCOMPARE(f.reported.first(), view->DataSource.first());
    // Row 0 carries the mark that no installment is possible exactly when it is the only row.
    QCOMPARE(view->DataSource.first()->noCanStage(), rows == 1);
    QCOMPARE(f.heights.last(), 58.0 * (rows + 1));
    if (rows > 1) {
        stageTap(view, 1);
        QCOMPARE(stageChosenRow(view), afterTap);
        // A refused tap must stay silent: the count remains at the single report from the load.
        QCOMPARE(f.reported.size(), afterTap == 1 ? 2 : 1);
        if (afterTap == 1)
            QCOMPARE(f.reported.last()->stageNumber(), 3);
    }
}

void tst_GoodsStage::textCountsOnlyWhenShown_data()
{
    QTest::addColumn<bool>("message");
    QTest::newRow("text shown") << true;
    QTest::newRow("text not shown") << false;
}

// Loads the same amount with and without the message switched on. The label receives the text
// either way, but only a shown message adds to the reported height.
void tst_GoodsStage::textCountsOnlyWhenShown()
{
    QFETCH(bool, message);
    StageFixture f;
    auto *view = f.chooser(true, message);
    QVERIFY(f.load(view, 1000));
    const QString text = view->MessageLab->text();
    QVERIFY(!text.isEmpty());
    // Measures the text the way the chooser has to: 12 point font and 375 - 20 = 355 wide, which
    // leaves 10 on each side. The 10000 only keeps the height from being cut off.
    const double h = ShareMethod::sizeWithString(text, Kit::systemFont(12), 375 - 20, 10000).height();
    QVERIFY(h > 0);
    QCOMPARE(f.heights.last(), message ? 290 + h + 20 : 290.0);
    if (message) {
        QCOMPARE(view->MessageView->frame().size(), QSizeF(375, h + 20));
        QCOMPARE(view->MessageLab->frame(), QRectF(10, 10, 355, h));
        // The message is the footer of the table, so it scrolls along with the plans.
        QCOMPARE(view->MainTableView->tableFooterView(), view->MessageView.data());
    }
}

// The second argument of a load is the number of periods to choose. Each row with that number is
// chosen and reported in turn, and a later match takes the choice from an earlier one.
void tst_GoodsStage::stageNumberChoosesEveryMatch()
{
    StageFixture f;
    auto *view = f.chooser();
    QVERIFY(f.load(view, 1000, 6));
    // Six periods are offered: only that plan is chosen.
    QCOMPARE(stageChosenRow(view), 2);
    QCOMPARE(f.reported.size(), 1);

    // A plan of the service with no periods: row 0 first, then that plan; both are reported.
    f.reported.clear();
    view->takeReply(stageReply({ stagePlan(0), stagePlan(3) }), 0);
    QCOMPARE(f.reported.size(), 2);
    QCOMPARE(stageChosenRow(view), 1);

    // No plan of 9 periods: nothing is chosen and nothing reported.
    f.reported.clear();
    // Asking for 9 periods does not fall back to "不分期".
    view->takeReply(stageReply({ stagePlan(3), stagePlan(6) }), 9);
    QCOMPARE(stageChosenRow(view), -1);
    QVERIFY(f.reported.isEmpty());
}

// Two outcomes are told apart. If Data is a filled object, the rows are rebuilt from whatever can
// be read in it, down to "不分期" alone. If Data is empty or no object, or the reply itself is none,
// the earlier rows stay.
void tst_GoodsStage::unreadableRepliesKeepOrEmpty_data()
{
    QTest::addColumn<QVariant>("reply");
    QTest::addColumn<int>("rows"); // -1: the earlier rows stay
    QTest::addColumn<int>("chosen");
    const QVariantMap ok { { QStringLiteral("Code"), QStringLiteral("0000") } };
    // Works on a copy of the successful reply, so no row of the table changes the base for the
    // next.
    auto with = [&ok](const QVariant &data) {
        QVariantMap m = ok;
        m.insert(QStringLiteral("Data"), data);
        return QVariant(m);
    };
    QTest::newRow("fsmst a text") << with(QVariantMap { { "fsmst", "abc" } }) << 1 << 0;
    QTest::newRow("fsmst an object") << with(QVariantMap { { "fsmst", QVariantMap { { "a", 1 } } } }) << 1 << 0;
    QTest::newRow("plans not objects") << with(QVariantMap { { "fsmst", QVariantList { 1, "x" } } }) << 1 << 0;
    // A plan whose periods are no number counts as paying at once.
    QTest::newRow("texts for numbers")
        << with(QVariantMap { { "fsmst", QVariantList { QVariantMap { { "stage_num", "abc" }, { "allmoney", "x" } } } } })
        << 2 << 1;
    // An unreadable text below the plans does not spoil the reply; the rows are still rebuilt.
    QTest::newRow("txt a text") << with(QVariantMap { { "fsmst", QVariantList() }, { "txt", "abc" } }) << 1 << 0;
    QTest::newRow("Data a list") << with(QVariantList { 1 }) << -1 << 0;
    QTest::newRow("Data empty") << with(QVariantMap()) << -1 << 0;
    QTest::newRow("no reply") << QVariant() << -1 << 0;
    QTest::newRow("a text") << QVariant("abc") << -1 << 0;
}

void tst_GoodsStage::unreadableRepliesKeepOrEmpty()
{
    QFETCH(QVariant, reply);
    QFETCH(int, rows);
    StageFixture f;
    auto *view = f.chooser();
    QVERIFY(f.load(view, 1000));
    // A copy of the list that shares its plan objects, so the comparison below fails if the plans
    // are replaced by new ones with equal contents.
    const auto before = view->DataSource;
    view->takeReply(reply, 0);
    if (rows < 0) {
        QCOMPARE(view->DataSource, before);
    } else {
        QCOMPARE(view->DataSource.size(), rows);
        QCOMPARE(view->DataSource.first()->noCanStage(), rows == 1);
        // The chosen column counts only here; rows with -1 are covered by the comparison of the
        // whole list.
        QTEST(stageChosenRow(view), "chosen");
    }
}

// A refused request must change nothing: neither the rows nor the plan the user had tapped. The
// first load and the tap come before the fault is added, so that there is something to lose.
void tst_GoodsStage::refusalKeepsRowsAndChoice()
{
    StageFixture f;
    auto *view = f.chooser();
    QVERIFY(f.load(view, 1000));
    stageTap(view, 2);
    QCOMPARE(stageChosenRow(view), 2);
    const auto rows = view->DataSource;
    Sandbox::Fault refusal;
    refusal.action = QStringLiteral("Get_FundShare_Info");
    refusal.mode = Sandbox::Fault::Mode::Code;
    refusal.message = QStringLiteral("分期服务维护中");
    f.sandbox.server().addFault(refusal);
    view->GetDataWithMoney(2000, 0);
    // The toast shows that the refusal has arrived; comparing earlier would pass without testing
    // anything.
    QVERIFY(waitForToast(QStringLiteral("分期服务维护中")));
    QCOMPARE(view->DataSource, rows);
    QCOMPARE(stageChosenRow(view), 2);
}

// Two loads overlap and the answer to the first comes last. Only the latest request may fill the
// chooser, or the plans would belong to an amount that is no longer asked for.
void tst_GoodsStage::lateReplyIsDropped()
{
    StageFixture f;
    auto *view = f.chooser();
    Sandbox::Fault slow;
    slow.action = QStringLiteral("Get_FundShare_Info");
    slow.mode = Sandbox::Fault::Mode::Delay;
    slow.delayMs = 800;
    // Only the first request is held back for 800 ms; the second goes through at normal speed and
    // overtakes it.
    slow.times = 1;
    f.sandbox.server().addFault(slow);
    view->GetDataWithMoney(600, 0); // answered late
    view->GetDataWithMoney(20000.50, 0);
    // Both answers have come once no request object of the chooser is left.
    QVERIFY(TestSupport::waitFor([view] { return view->findChildren<X_Net *>().isEmpty(); }));
    // Lets calls already queued by the finished requests run before the checks.
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(view->DataSource.size(), 4);
    QCOMPARE(view->DataSource.at(1)->amount.toDouble(), 20000.50);
    QCOMPARE(view->AllMoney, 20000.50);
    // One height for two requests: the late answer was dropped, not applied and then overwritten.
    QCOMPARE(f.heights.size(), 1);
    // The plans of 20000.50 cannot be chosen.
    stageTap(view, 1);
    QCOMPARE(stageChosenRow(view), 0);
}

// The bottom button has two roles, and its title tells which: with a real plan it confirms through
// StageModelBack, and without one it closes through CloseBlock. The counts at the end make sure no
// tap triggers both.
void tst_GoodsStage::popUpButtons()
{
    StageFixture f;
    auto *pop = new GoodsDetailStageShowView(QRectF(0, 667 / 2.0, 375, 667 / 2.0));
    f.root()->addSubview(pop);
    QList<int> closes;
    GoodsStageModelList confirmed;
    GoodsStageModelList selected;
    pop->CloseBlock = [&closes](int v) { closes.append(v); };
    pop->StageModelBack = [&confirmed](const std::shared_ptr<GoodsStageModel> &p) { confirmed.append(p); };
    pop->SelectBlock = [&selected](const std::shared_ptr<GoodsStageModel> &p) { selected.append(p); };
    QCOMPARE(pop->sureButton->currentTitle(), QStringLiteral("立刻分期"));
    // Before any plan the bottom button closes.
    TestSupport::click(pop->sureButton);
    QCOMPARE(closes, QList<int> { 1 });

    pop->GetStage(3000);
    // Model is filled when the chooser reports its first choice, which is "不分期" after a load.
    QVERIFY(TestSupport::waitFor([pop] { return pop->Model != nullptr; }));
    QCOMPARE(pop->sureButton->currentTitle(), QStringLiteral("确定"));
    QCOMPARE(selected.size(), 1);
    stageTap(pop->StageView, 1);
    QCOMPARE(pop->Model->stageNumber(), 3);
    QCOMPARE(pop->sureButton->currentTitle(), QStringLiteral("立即分期"));
    TestSupport::screenshot(f.window->window(), QStringLiteral("goods-stage-popup"));
    TestSupport::click(pop->sureButton);
    QCOMPARE(confirmed.size(), 1);
    QCOMPARE(confirmed.first()->stageNumber(), 3);
    // Confirming a plan does not also call CloseBlock; closing is left to the owner of the pop-up.
    QCOMPARE(closes.size(), 1);

    stageTap(pop->StageView, 0);
    QCOMPARE(pop->sureButton->currentTitle(), QStringLiteral("确定"));
    TestSupport::click(pop->sureButton);
    QCOMPARE(closes, (QList<int> { 1, 1 }));
    QCOMPARE(confirmed.size(), 1);
    TestSupport::click(pop->closeButton);
    QCOMPARE(closes.size(), 3);
    // The three selections are the load, the tap on row 1 and the tap on row 0; the button taps
    // add none.
    QCOMPARE(selected.size(), 3);
}

void tst_GoodsStage::plansSurviveFaults_data()
{
    TestSupport::FaultMatrix::addRows();
}

// Runs one load under each fault kind of the matrix. A new chooser per row is needed, because rows
// left from an earlier load would make the success condition true at once. The lambdas hold
// references to locals, so the run has to finish inside this function.
void tst_GoodsStage::plansSurviveFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    StageFixture f;
    auto *view = f.chooser();
    TestSupport::FaultStep step;
    step.service = QStringLiteral("FundSharesService");
    step.action = QStringLiteral("Get_FundShare_Info");
    step.act = [&] { view->GetDataWithMoney(1000, 0); };
    step.succeeded = [&] { return !view->DataSource.isEmpty(); };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_GoodsStage)
#include "tst_GoodsStage.moc"
