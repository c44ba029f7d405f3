// The finished participation as the taker meets it: the proof and its thumbnails, the note under
// them, the browser from a thumbnail when some images did not load, a refusal and every failure
// of the load.
#include "BountyFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Bounty/Hall/MoneyRewardFinishView.h"
#include "Bounty/Hall/MoneyRewardPhotoBrowerVC.h"
#include "Kit/Button.h"
#include "Kit/Label.h"
#include "Kit/Toast.h"

#include <QPointer>

namespace {

// Seller 1001's passed participation 750103 with a proof of the given picture addresses.
void seedFinishedProof(BountyFixture &f, const QStringList &addresses)
{
    // The picture list is put together by hand as a JSON array of objects with one img_url each.
    // The comma goes before each element except the first, so an empty list gives "[]". Addresses
    // go in unescaped and must not contain quotes or backslashes.
    QString images = QStringLiteral("[");
    for (int i = 0; i < addresses.size(); ++i)
        images += QStringLiteral("%1{\"img_url\": \"%2\"}").arg(i ? QStringLiteral(",") : QString(), addresses.at(i));
    images += u']';
    // The row is tied to participation 750103, so only a test that opens that participation sees
    // this proof.
    f.sandbox.server().store().exec(
        QStringLiteral("INSERT INTO reward_task_reviews (join_id, submit_date, submit_content, img_str, review_date, review_content) "
                       "VALUES (750103, '2015-12-01 12:00:00', '开箱视频已上传', ?, '2015-12-02 12:00:00', '')"),
        { images });
}

// Each call passes a new model, so pages opened one after another share no state through it.
MoneyRewardFinishView *openFinished(const QVariant &detail)
{
    return ShareView::open<MoneyRewardFinishView>(Kit::Screen::bounds(), 1, detail, std::make_shared<MoneyRewardModel>());
}

// Loaded here means that each request has its reply and no loading cover is left; a refusal counts
// as a reply too. Pictures are not covered, which is why the thumbnail tests also wait for
// laidOut.
bool finishLoaded(MoneyRewardFinishView *page)
{
    return TestSupport::waitFor([page] { return page->replies == page->requests && Singleton::shareInstance()->loadingCount() == 0; })
        && TestSupport::runQueued();
}

} // namespace

// The class stands in a .cpp file and uses Q_OBJECT, so the .moc include at the end is needed for
// it to link.
class tst_MoneyRewardFinishView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each test function and each data row, when the local fixture is
    // already destroyed.
    void cleanup() { AccountPageFixture::settle(30000); }
    void firstLayoutBeforeTheReply();
    void proofWithFiveThumbnails();
    void proofWithoutImages();
    void noImageLoadedOpensNothing();
    void refusalShowsItsData();
    void loadSurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void loadSurvivesFaults();
};

void tst_MoneyRewardFinishView::firstLayoutBeforeTheReply()
{
    BountyFixture f;
    QPointer<MoneyRewardFinishView> page = openFinished(750103);
    // These checks follow the opening without a wait, so they describe what the page shows on its
    // own, without the detail from the mall.
    QCOMPARE(page->titleName, QStringLiteral("赏金任务"));
    QCOMPARE(page->moneyLabel->text(), QStringLiteral(" *请前往【我的】-> 【红包】领取任务 "));
    QCOMPARE(page->stateButton->currentTitle(), QStringLiteral("任务完成,奖励红包"));
    QVERIFY(!page->stateImageView->image().isNull());
    // The reply is still awaited, so the fixture is not torn down in the middle of a request.
    QVERIFY(finishLoaded(page));
}

void tst_MoneyRewardFinishView::proofWithFiveThumbnails()
{
    BountyFixture f;
    const QString base = f.sandbox.server().baseUrl();
    // Pictures 2 and 4 do not exist on the server. Five thumbnails are laid out, but only the
    // pictures at 0, 1 and 3 load.
    seedFinishedProof(f, { base + QStringLiteral("/pictures/goods/120001/400x400.png"), base + QStringLiteral("/pictures/goods/120002/400x400.png"),
                           base + QStringLiteral("/images/bounty-missing.png"), base + QStringLiteral("/pictures/goods/120003/400x400.png"),
                           base + QStringLiteral("/images/bounty-missing-too.png") });
    QPointer<MoneyRewardFinishView> page = openFinished(750103);
    QVERIFY(finishLoaded(page));
    QVERIFY(TestSupport::waitFor([&] { return page->laidOut; }));
    QCOMPARE(page->contentLabel->text(), QStringLiteral("开箱视频已上传"));
    QCOMPARE(page->thumbnails.size(), 5);
    // Four and one: the fifth at column 0 of row 1.
    QCOMPARE(page->thumbnails.at(4)->frame().left(), 10.0);
    QVERIFY(page->thumbnails.at(4)->frame().top() > page->thumbnails.at(3)->frame().top());
    // The centre view is sized from the last thumbnail, 10 below its bottom, and the note follows
    // 30 below that. An added row therefore pushes both down.
    QCOMPARE(page->centerView->frame().height(), page->thumbnails.at(4)->frame().bottom() + 10);
    QCOMPARE(page->describeLabel->frame().top(), page->centerView->frame().bottom() + 30);
    QCOMPARE(page->describeLabel->text(), QStringLiteral("请上传清晰的完成截图，最多3张。"));
    // This list holds only loaded pictures, so its positions do not match the thumbnails: picture
    // 3 sits at index 2.
    QCOMPARE(page->imgMutArray.size(), 3);
    TestSupport::screenshot(page, QStringLiteral("finished-task"));
    // The fifth when only three loaded: the browser opens on the last loaded image.
    TestSupport::click(page->thumbnails.at(4)->findChild<Kit::Button *>());
    QCOMPARE(page->browsersOpened, 1);
    auto *browser = f.root()->findChild<MoneyRewardPhotoBrowerVC *>();
    QVERIFY(browser);
    QCOMPARE(browser->CurrentIndex, 2);
    QCOMPARE(browser->PhotoData.size(), 3);
    QVERIFY(!browser->isNeedDelete);
}

void tst_MoneyRewardFinishView::proofWithoutImages()
{
    BountyFixture f;
    // The proof row exists and has text, but its picture list is "[]".
    seedFinishedProof(f, {});
    QPointer<MoneyRewardFinishView> page = openFinished(750103);
    QVERIFY(finishLoaded(page));
    QVERIFY(TestSupport::waitFor([&] { return page->laidOut; }));
    QCOMPARE(page->thumbnails.size(), 0);
    // With no thumbnails the separator line takes the place of the last one, and the same margins
    // of 10 and 30 apply.
    QCOMPARE(page->centerView->frame().height(), page->lineLabel->frame().bottom() + 10);
    QCOMPARE(page->describeLabel->frame().top(), page->centerView->frame().bottom() + 30);
}

void tst_MoneyRewardFinishView::noImageLoadedOpensNothing()
{
    BountyFixture f;
    const QString base = f.sandbox.server().baseUrl();
    // Two entries are stored, a missing picture and a null string, so the page gets thumbnails to
    // tap but no picture to show.
    seedFinishedProof(f, { base + QStringLiteral("/images/bounty-missing.png"), QString() });
    QPointer<MoneyRewardFinishView> page = openFinished(750103);
    QVERIFY(finishLoaded(page));
    QVERIFY(TestSupport::waitFor([&] { return page->laidOut; }));
    QCOMPARE(page->thumbnails.size(), 2);
    TestSupport::click(page->thumbnails.at(0)->findChild<Kit::Button *>());
    QCOMPARE(page->browsersOpened, 0);
    // The page's own counter and the widget tree are both checked, so a browser opened without
    // being counted would be noticed.
    QVERIFY(!f.root()->findChild<MoneyRewardPhotoBrowerVC *>());
}

void tst_MoneyRewardFinishView::refusalShowsItsData()
{
    BountyFixture f;
    QPointer<MoneyRewardFinishView> page = openFinished(750110); // another seller's
    QVERIFY(finishLoaded(page));
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("任务记录不存在"));
    // The page stays open after the refusal, with empty content and no thumbnails.
    QCOMPARE(page->contentLabel->text(), QString());
    QVERIFY(page->thumbnails.isEmpty());
}

void tst_MoneyRewardFinishView::loadSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    BountyFixture f;
    // The proof has no pictures, so the fault meets the detail request alone and the text is
    // enough to tell success.
    seedFinishedProof(f, {});
    QPointer<MoneyRewardFinishView> page;
    TestSupport::FaultStep step;
    step.service = QStringLiteral("RewardTaskService");
    step.action = QStringLiteral("get_task_detail_Info");
    step.noReplyNotice = QStringLiteral("网络异常");
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    // Each attempt starts from a new page. Deleting the old one first is harmless when there is
    // none, as QPointer then gives null.
    step.act = [&] {
        delete page.data();
        page = openFinished(750103);
    };
    step.succeeded = [&] { return page && !page->contentLabel->text().isEmpty(); };
    // The step's lambdas hold page by reference, so the run has to finish before this function
    // returns.
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_MoneyRewardFinishView)
#include "tst_MoneyRewardFinishView.moc"
