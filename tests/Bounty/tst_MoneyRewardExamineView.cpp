// The review state of a participation as the taker meets it: the history by state, the reason
// pop-up, the images of a submission, a refusal, every failure of the load, and the whole road
// from the hall through a rejection and a resubmission to the pass and its reward.
#include "BountyFixture.h"
#include "HeldPictureServer.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Bounty/Hall/AssignmentRecordCell.h"
#include "Bounty/Hall/AssignmentRecordView.h"
#include "Bounty/Hall/MoneyRewardExamineView.h"
#include "Bounty/Hall/MoneyRewardFinishView.h"
#include "Bounty/Hall/MoneyRewardPhotoBrowerVC.h"
#include "Bounty/Hall/MoneyRewardStateView.h"
#include "Bounty/Hall/MoneyRewardView.h"
#include "Kit/AlertView.h"
#include "Kit/Button.h"
#include "Kit/Label.h"
#include "Kit/PhotoPicker.h"
#include "Kit/ProgressHUD.h"
#include "Kit/ScrollView.h"
#include "Kit/Toast.h"
#include "sandbox/RequestEnvelope.h"
#include "sandbox/SoapClient.h"

#include <QJsonObject>
#include <QPointer>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTextEdit>

namespace {

// The participation goes in twice, as the argument and as the d_id of the model, and both must
// name the same one.
MoneyRewardExamineView *openExamine(const QVariant &detail)
{
    auto model = std::make_shared<MoneyRewardModel>();
    model->d_id = detail;
    return ShareView::open<MoneyRewardExamineView>(Kit::Screen::bounds(), 1, detail, model);
}

// A load is finished when the page has as many replies as requests and no loading indicator is
// left; the queue is then run so that the layout is done. Call it only after a request has been
// sent, because equal counters would otherwise pass at once. The page must stay alive during the
// wait, as the condition uses the bare pointer.
bool examineLoaded(MoneyRewardExamineView *page)
{
    return TestSupport::waitFor([page] { return page->replies == page->requests && Singleton::shareInstance()->loadingCount() == 0; })
        && TestSupport::runQueued();
}

// The publisher's review, as the publisher's own page sends it.
QJsonObject reviewAsPublisher(BountyFixture &f, qint64 detail, int state, const QString &reason = QString())
{
    const Sandbox::SeedAccount &publisher = Sandbox::Seed::promoter;
    // The review goes straight to the server with a client and credentials of its own, so the
    // taker's pages stay open and learn nothing of it until they load again.
    Sandbox::SoapClient client(f.sandbox.server().baseUrl());
    // State 4 rejects and 3 passes. The reason is percent-encoded before it goes in, so a text
    // such as "请上传 & 标注截图" arrives whole: its ampersand travels as %26 and its spaces as %20.
    Sandbox::RequestEnvelope envelope(QStringLiteral("CouponsMain"),
                                      { { QStringLiteral("RewardTaskAction"), QStringLiteral("review_task") },
                                        { QStringLiteral("seller_id"), publisher.sellerId },
                                        { QStringLiteral("d_id"), detail },
                                        { QStringLiteral("state"), state },
                                        { QStringLiteral("review_content"), QString::fromLatin1(QUrl::toPercentEncoding(reason)) } });
    envelope.credentials(QString(publisher.mobile), QString(publisher.passwordMd5));
    return client.call(QStringLiteral("RewardTaskService"), envelope).reply();
}

// The history images carry tags from 4000 upwards, in the order shown. Sorting by tag makes list
// position and image number agree without relying on the order in which findChildren() returns
// them.
QList<Kit::ImageView *> historyImages(MoneyRewardExamineView *page)
{
    QList<Kit::ImageView *> out;
    for (auto *image : page->scrollView->findChildren<Kit::ImageView *>())
        if (image->tag() >= 4000)
            out << image;
    std::sort(out.begin(), out.end(), [](auto *a, auto *b) { return a->tag() < b->tag(); });
    return out;
}

// Anything that cannot be read as a number comes out as 0, so a 0 alone does not prove that a row
// was found.
qint64 examineValue(BountyFixture &f, const QString &sql)
{
    return f.sandbox.server().store().value(sql).toLongLong();
}

} // namespace

// The tests open the page with openExamine() and wait with examineLoaded() before they look at it.
// Where a rejection is shown, its pop-up lies over the page and has to be dismissed and flushed
// before anything beneath it can be clicked.
class tst_MoneyRewardExamineView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { AccountPageFixture::settle(30000); }
    void barAndPopupByState_data();
    void barAndPopupByState();
    void twoEntriesAndSevenImages();
    void pageClosedWhileItsPicturesLoad();
    void emptyHistoryShowsTheHeaderOnly();
    void refusalShowsItsData();
    void backTellsTheOpener();
    void loadSurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void loadSurvivesFaults();
    void wholeRoad();
};

// The two participations differ in state: 2 waits for review and leaves nothing to do, 4 was
// rejected and may be submitted again.
void tst_MoneyRewardExamineView::barAndPopupByState_data()
{
    QTest::addColumn<qint64>("detail");
    QTest::addColumn<QString>("bar");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("reviewShown");
    QTest::newRow("2 waiting") << qint64(750101) << "审核中..." << false << false;
    QTest::newRow("4 rejected") << qint64(750102) << "重新提交任务" << true << true;
}

void tst_MoneyRewardExamineView::barAndPopupByState()
{
    QFETCH(qint64, detail);
    QFETCH(QString, bar);
    QFETCH(bool, enabled);
    QFETCH(bool, reviewShown);
    BountyFixture f;
    QPointer<MoneyRewardExamineView> page = openExamine(detail);
    QVERIFY(examineLoaded(page));
    QCOMPARE(page->stateButton->currentTitle(), bar);
    QCOMPARE(page->stateButton->isEnabled(), enabled);
    // The pop-up exists exactly when the bar can be pressed, so one column serves for both.
    QCOMPARE(page->popup != nullptr, enabled);
    const auto labels = page->scrollView->findChildren<Kit::Label *>();
    // Only the ending is compared, whatever text stands before the state.
    const bool rejectionShown = std::any_of(labels.begin(), labels.end(), [](auto *l) { return l->text().endsWith(QStringLiteral(" 审核驳回")); });
    QCOMPARE(rejectionShown, reviewShown);
    // The waiting row is done here; what follows needs a pop-up and a bar that can be pressed.
    if (!enabled)
        return;
    QCOMPARE(page->popup->tag(), MoneyRewardExamineView::popupTag);
    QVERIFY(page->popupBox->frame().height() >= Kit::Screen::height() / 2);
    const auto popupLabels = page->popup->findChildren<Kit::Label *>();
    QVERIFY(std::any_of(popupLabels.begin(), popupLabels.end(), [](auto *l) { return l->text() == QStringLiteral("截图不清晰，请重新上传"); }));
    TestSupport::screenshot(page, QStringLiteral("review-state-popup"));
    // The pop-up covers the bar until it is dismissed.
    auto buttons = page->popup->findChildren<Kit::Button *>();
    // The last button found is the one that dismisses the pop-up. A further button added after it
    // would break this and the similar lines below.
    TestSupport::click(buttons.last());
    AccountPageFixture::flush();
    QVERIFY(!page->popup);
    // The null pointer shows that the page has let go of the pop-up; the search by tag shows that
    // no such view is left on the page either.
    QVERIFY(!page->viewWithTag(MoneyRewardExamineView::popupTag));
    TestSupport::click(page->stateButton);
    auto *proof = f.topOf<MoneyRewardStateView>();
    QVERIFY(proof);
    // Type 1 with the number of this participation: the proof page resubmits the existing one and
    // does not start another.
    QCOMPARE(proof->type, 1);
    QCOMPARE(proof->number.toLongLong(), detail);
}

// Covers what grows with the data: the height of the pop-up under a long reason, the wrapping of
// the images into rows, and the position handed to the browser.
void tst_MoneyRewardExamineView::twoEntriesAndSevenImages()
{
    BountyFixture f;
    auto &store = f.sandbox.server().store();
    // A current submission of seven pictures, rejected with a long reason.
    QString images = QStringLiteral("[");
    // Builds a JSON array by hand, with a comma before every object except the first. The running
    // number 0 to 6 makes the seven picture addresses differ.
    for (int i = 0; i < 7; ++i)
        images += QStringLiteral("%1{\"img_url\": \"{base}/pictures/goods/100200/140x140.png?n=%2\"}").arg(i ? QStringLiteral(",") : QString()).arg(i);
    images += u']';
    // This is 45 characters long and is stored six times over, so the reason has 270.
    const QString longReason = QString(40, u'长') + QStringLiteral("的驳回原因");
    // Added before the page opens, because the history is read with the page's own load. It joins
    // the review that 750102 already has, which makes two entries.
    store.exec(QStringLiteral("INSERT INTO reward_task_reviews (join_id, submit_date, submit_content, img_str, review_date, review_content) "
                              "VALUES (750102, '2015-12-03 10:00:00', '七张图', ?, '2015-12-04 10:00:00', ?)"),
               { images, longReason.repeated(6) });
    QPointer<MoneyRewardExamineView> page = openExamine(750102);
    QVERIFY(examineLoaded(page));
    // The long first reason grows the box past half the screen; the button follows its foot.
    QVERIFY(page->popupBox->frame().height() > Kit::Screen::height() / 2);
    auto *ok = page->popupBox->findChildren<Kit::Button *>().last();
    // The button is placed from the foot of the box, so it must keep its distance of 10 when the
    // reason makes the box taller.
    QCOMPARE(ok->frame().bottom(), page->popupBox->frame().height() - 10);
    // However long the reason, the box and its button stay on screen.
    QVERIFY(page->popupBox->frame().bottom() <= Kit::Screen::height());
    TestSupport::screenshot(page, QStringLiteral("review-state-long-reason"));
    TestSupport::click(ok);
    AccountPageFixture::flush();
    const auto shown = historyImages(page);
    // Seven in the whole history, so the numbering does not count any image twice.
    QCOMPARE(shown.size(), 7);
    for (int j = 0; j < 7; ++j)
        QCOMPARE(shown.at(j)->tag(), 4000 + j);
    // Four in the first row, three in the second.
    QCOMPARE(shown.at(4)->frame().left(), shown.at(0)->frame().left());
    QVERIFY(shown.at(4)->frame().top() > shown.at(3)->frame().top());
    // The sixth, scrolled into view under the long reason, opens the browser at position 5.
    const QPoint at = shown.at(5)->mapTo(page->scrollView, QPoint(0, 0));
    // mapTo() gives the place relative to the visible part, so the current offset is added to it.
    // With an offset of 0 and an image at 900 the new offset is 880, which leaves 20 above the
    // image. The maximum keeps the view from scrolling past its end.
    page->scrollView->setContentOffset(
        QPointF(0, std::min(page->scrollView->contentOffset().y() + at.y() - 20, page->scrollView->maximumContentOffset().y())));
    QCoreApplication::processEvents();
    TestSupport::click(shown.at(5)->findChild<Kit::Button *>());
    // The browser opens only after the pictures have been fetched, so the counter is awaited
    // before the browser is looked for.
    QVERIFY(TestSupport::waitFor([&] { return page->browsersOpened == 1; }));
    auto *browser = f.root()->findChild<MoneyRewardPhotoBrowerVC *>();
    QVERIFY(browser);
    // Counted from 0, so 5 is the sixth image, the one that was clicked.
    QCOMPARE(browser->CurrentIndex, 5);
    QCOMPARE(browser->PhotoData.size(), 7);
    // The history can be looked at but not changed, so the browser must come without its delete.
    QVERIFY(!browser->isNeedDelete);
    QCOMPARE(Singleton::shareInstance()->loadingCount(), quint64(0));
}

// HeldPictureServer keeps its answers back until answerAll(), which fixes the order: click, page
// gone, pictures arrive. The page must give back its share of the loading indicator as it goes,
// and the late pictures must find nobody to open a browser for.
void tst_MoneyRewardExamineView::pageClosedWhileItsPicturesLoad()
{
    BountyFixture f;
    HeldPictureServer pictures;
    f.sandbox.server().store().exec(
        QStringLiteral("INSERT INTO reward_task_reviews (join_id, submit_date, submit_content, img_str, review_date, review_content) "
                       "VALUES (750102, '2015-12-03 10:00:00', '一张图', ?, '2015-12-04 10:00:00', '看不清')"),
        { QStringLiteral("[{\"img_url\": \"%1\"}]").arg(pictures.url().toString()) });
    QPointer<MoneyRewardExamineView> page = openExamine(750102);
    // This succeeds although the picture is still held back, so the page's load does not wait for
    // its thumbnails.
    QVERIFY(examineLoaded(page));
    TestSupport::click(page->popupBox->findChildren<Kit::Button *>().last());
    AccountPageFixture::flush();
    const auto shown = historyImages(page);
    QVERIFY(!shown.isEmpty());
    TestSupport::click(shown.first()->findChild<Kit::Button *>());
    // The click asks for the pictures at full view and adds one to the loading count, which was 0
    // after the load.
    QCOMPARE(Singleton::shareInstance()->loadingCount(), quint64(1));
    // A push jump or a log-out takes the page away while the pictures are still out.
    page->removeFromSuperview();
    // No picture has arrived yet, so the count can only have been given back by the page's own
    // end.
    QVERIFY(TestSupport::waitFor([&] { return page.isNull(); }));
    QCOMPARE(Singleton::shareInstance()->loadingCount(), quint64(0));
    const Kit::ProgressHUD *hud = Singleton::shareInstance()->loadingView();
    // There may be no indicator at all; if there is one, it must be on its way out.
    QVERIFY(!hud || hud->isHiding());
    // The pictures come after all: nothing opens for the page that is gone.
    pictures.answerAll();
    // First the worker threads finish, then the results they queued are delivered. Checking for a
    // browser any earlier could pass merely because nothing had arrived yet.
    QVERIFY(TestSupport::waitFor([] { return QThreadPool::globalInstance()->activeThreadCount() == 0; }));
    QVERIFY(TestSupport::runQueued());
    QVERIFY(!f.root()->findChild<MoneyRewardPhotoBrowerVC *>());
    // The late answers must not give the count back a second time. It is unsigned, so going below
    // 0 would wrap to a huge number.
    QCOMPARE(Singleton::shareInstance()->loadingCount(), quint64(0));
}

// With no reviews there is no state to show: the header is built with an empty state image, and
// neither bar nor pop-up exists.
void tst_MoneyRewardExamineView::emptyHistoryShowsTheHeaderOnly()
{
    BountyFixture f;
    f.sandbox.server().store().exec(QStringLiteral("DELETE FROM reward_task_reviews WHERE join_id = 750102"));
    QPointer<MoneyRewardExamineView> page = openExamine(750102);
    QVERIFY(examineLoaded(page));
    QVERIFY(page->bigView);
    QVERIFY(page->stateImageView->image().isNull());
    QVERIFY(!page->stateButton);
    QVERIFY(!page->popup);
}

// A refused load shows the server's text as a toast and builds nothing, so the pointers to the
// scroll view and the bar are still null.
void tst_MoneyRewardExamineView::refusalShowsItsData()
{
    BountyFixture f;
    QPointer<MoneyRewardExamineView> page = openExamine(750110); // another seller's
    QVERIFY(examineLoaded(page));
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("任务记录不存在"));
    QVERIFY(!page->scrollView);
    QVERIFY(!page->stateButton);
}

// The second back() arrives while the page is still closing. The block must not run again, or the
// opener would react twice to one return.
void tst_MoneyRewardExamineView::backTellsTheOpener()
{
    BountyFixture f;
    int calls = 0;
    QPointer<MoneyRewardExamineView> page = openExamine(750101);
    page->moneyRewardExamineBlock = [&] { ++calls; };
    QVERIFY(examineLoaded(page));
    page->back();
    page->back();
    QCOMPARE(calls, 1);
    QVERIFY(TestSupport::waitFor([&] { return !page; }));
}

// Participation 750102 was rejected, so a successful load must yield both its rejection and a bar.
void tst_MoneyRewardExamineView::loadSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    BountyFixture f;
    QPointer<MoneyRewardExamineView> page;
    TestSupport::FaultStep step;
    step.service = QStringLiteral("RewardTaskService");
    step.action = QStringLiteral("get_task_detail_Info");
    step.noReplyNotice = QStringLiteral("网络异常");
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    step.act = [&] {
        // Each attempt starts with a new page. On the first one the pointer is null, and deleting
        // null does nothing.
        delete page.data();
        page = openExamine(750102);
    };
    step.succeeded = [&] { return page && page->rejectModel && page->stateButton; };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
}

// Follows one participation through all its states with the real pages: submitted with photos,
// rejected, submitted again without photos, passed, and listed as finished. Each stage uses what
// the previous one left on the server, so the order of the blocks is fixed.
void tst_MoneyRewardExamineView::wholeRoad()
{
    // Declared before the fixture and so destroyed after it: the photo files exist for as long as
    // pages could read them.
    QTemporaryDir dir;
    QStringList photos;
    for (int i = 0; i < 3; ++i) {
        QImage image(160, 120, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(100 * i, 180, 230));
        photos << dir.filePath(QStringLiteral("road%1.jpg").arg(i));
        image.save(photos.last(), "JPG");
    }
    BountyFixture f;
    // The wallet and the escrow are recorded first, so the later checks can compare changes and
    // need not know the seeded amounts.
    const qint64 redBefore = examineValue(f, QStringLiteral("SELECT red_amount FROM wallets WHERE seller_id = 1001"));
    const qint64 escrowBefore = examineValue(f, QStringLiteral("SELECT escrow FROM reward_tasks WHERE id = 750006"));

    // 1001 opens task 750006 (3.30 a share, published by 1003, taken by others) from the hall.
    auto *hall = f.openHall();
    QVERIFY(BountyFixture::answered(hall));
    int row = -1;
    // The task may lie on a later page of the hall, so more is loaded until it turns up. The limit
    // of three rounds ends the search if it is missing, and the check on row then fails.
    for (int pages = 0; row < 0 && pages < 3; ++pages) {
        for (int i = 0; i < hall->rows(1).size(); ++i)
            if (MoneyRewardModel::text(hall->rows(1).at(i)->moneyRewardID) == QStringLiteral("750006"))
                row = i;
        if (row < 0) {
            BountyFixture::loadMore(hall->list(1));
            QVERIFY(BountyFixture::answered(hall));
        }
    }
    QVERIFY(row >= 0);
    // The row is scrolled into view first, because the click needs a cell that is really there.
    hall->list(1)->scrollToRowAtIndexPath(Kit::IndexPath::indexPathForRow(row, 0), Kit::TableViewScrollPosition::Top, false);
    QCoreApplication::processEvents();
    TestSupport::click(static_cast<MoneyRewardCell *>(hall->list(1)->cellForRowAtIndexPath(Kit::IndexPath::indexPathForRow(row, 0)))->titleLabel);
    QPointer<MoneyRewardView> task = f.topOf<MoneyRewardView>();
    QVERIFY(task);
    // The bar comes with the reply, so both model and bar are awaited before the page is used.
    QVERIFY(TestSupport::waitFor([&] { return task->model && task->stateButton; }) && AccountPageFixture::settle());

    // A text and three photos.
    TestSupport::click(task->stateButton);
    QPointer<MoneyRewardStateView> proof = f.topOf<MoneyRewardStateView>();
    QVERIFY(proof);
    QTest::keyClicks(proof->textView->editor(), QStringLiteral("followed"));
    // The picker gets its files before the tap that opens it, and they are taken away again once
    // the three images have arrived, so that no later picker uses them.
    Kit::PhotoPicker::setTestLibraryFiles(photos);
    TestSupport::click(proof->upLoadImageView);
    QVERIFY(TestSupport::waitFor([&] { return proof->images.count() == 3; }));
    Kit::PhotoPicker::setTestLibraryFiles(std::nullopt);
    TestSupport::click(proof->stateButton);
    // Submitting asks for confirmation, and the button at index 1 confirms it.
    TestSupport::click(TestSupport::alertWithTag(MoneyRewardStateView::submitAlertTag)->buttonAtIndex(1));
    // The proof page closes when the submission has succeeded, and the task page then loads again
    // by itself and shows the waiting state.
    QVERIFY(TestSupport::waitFor([&] { return !proof; }));
    QVERIFY(TestSupport::waitFor([&] { return task->stateButton && task->stateButton->currentTitle() == QStringLiteral("审核中..."); }));
    // The participation is created by the submission, so its number can be read only now. The
    // reviews and the check of the records use it.
    const qint64 detail = MoneyRewardModel::whole(task->model->d_id);
    QVERIFY(detail > 0);

    // The review state: waiting.
    TestSupport::click(task->stateButton);
    QPointer<MoneyRewardExamineView> examine = f.topOf<MoneyRewardExamineView>();
    QVERIFY(examine);
    QVERIFY(examineLoaded(examine));
    QCOMPARE(examine->stateButton->currentTitle(), QStringLiteral("审核中..."));
    QVERIFY(!examine->stateButton->isEnabled());
    // One image in the history for each photo submitted.
    QCOMPARE(historyImages(examine).size(), 3);

    // The publisher (1003) rejects with a reason; the page shows it on its next load.
    QCOMPARE(reviewAsPublisher(f, detail, 4, QStringLiteral("请上传 & 标注截图")).value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
    // An open page does not hear of the publisher's decision by itself, so the test asks for the
    // load.
    examine->getData();
    QVERIFY(examineLoaded(examine));
    QVERIFY(examine->popup);
    const auto reasonLabels = examine->popup->findChildren<Kit::Label *>();
    QVERIFY(std::any_of(reasonLabels.begin(), reasonLabels.end(), [](auto *l) { return l->text() == QStringLiteral("请上传 & 标注截图"); }));
    TestSupport::click(examine->popupBox->findChildren<Kit::Button *>().last());
    AccountPageFixture::flush();

    // Resubmit: the proof page for the same participation; its success reloads the review state.
    TestSupport::click(examine->stateButton);
    // The pointer became null when the first proof page closed and now follows the new one.
    proof = f.topOf<MoneyRewardStateView>();
    QVERIFY(proof);
    // Only text this time. The finished page must later show "marked" and no thumbnails, which
    // proves that it uses the second proof and not the first.
    QTest::keyClicks(proof->textView->editor(), QStringLiteral("marked"));
    TestSupport::click(proof->stateButton);
    TestSupport::click(TestSupport::alertWithTag(MoneyRewardStateView::submitAlertTag)->buttonAtIndex(1));
    QVERIFY(TestSupport::waitFor([&] { return !proof; }));
    QVERIFY(examineLoaded(examine));
    // The reload may put a new bar in place, so the pointer is read afresh on each try.
    QVERIFY(TestSupport::waitFor([&] { return examine->stateButton && examine->stateButton->currentTitle() == QStringLiteral("审核中..."); }));

    // The publisher passes: one share moves from the escrow into a red packet filed for 1001.
    QCOMPARE(reviewAsPublisher(f, detail, 3).value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
    // The reward is not added to red_amount in the wallet; it appears as a row of its own in
    // red_packets.
    QCOMPARE(examineValue(f, QStringLiteral("SELECT red_amount FROM wallets WHERE seller_id = 1001")), redBefore);
    // The amounts are whole fen, so a share of 3.30 is 330. IFNULL turns the sum over no rows into
    // 0.
    QCOMPARE(examineValue(f, QStringLiteral("SELECT IFNULL(SUM(fen), 0) FROM red_packets WHERE seller_id = 1001 AND name = '悬赏红包'")), 330);
    // The escrow falls by exactly what the taker received, so no money appears or is lost.
    QCOMPARE(escrowBefore - examineValue(f, QStringLiteral("SELECT escrow FROM reward_tasks WHERE id = 750006")), 330);
    // A second pass moves nothing.
    QVERIFY(reviewAsPublisher(f, detail, 3).value(QStringLiteral("Code")).toString() != QStringLiteral("0000"));
    QCOMPARE(examineValue(f, QStringLiteral("SELECT red_amount FROM wallets WHERE seller_id = 1001")), redBefore);
    QCOMPARE(examineValue(f, QStringLiteral("SELECT IFNULL(SUM(fen), 0) FROM red_packets WHERE seller_id = 1001 AND name = '悬赏红包'")), 330);
    QCOMPARE(escrowBefore - examineValue(f, QStringLiteral("SELECT escrow FROM reward_tasks WHERE id = 750006")), 330);

    // Back on the task: finished; its button opens the finished page with the proof.
    examine->back();
    QVERIFY(TestSupport::waitFor([&] { return !examine; }));
    // Closing the review page makes the task load again; its state is now 5, finished.
    QVERIFY(TestSupport::waitFor([&] { return task->stateButton && MoneyRewardModel::whole(task->model->task_state) == 5; }) && AccountPageFixture::settle());
    TestSupport::click(task->stateButton);
    QPointer<MoneyRewardFinishView> finished = f.topOf<MoneyRewardFinishView>();
    QVERIFY(finished);
    QVERIFY(TestSupport::waitFor([&] { return finished->laidOut; }));
    QCOMPARE(finished->contentLabel->text(), QStringLiteral("marked"));
    QCOMPARE(finished->thumbnails.size(), 0); // the second proof had no photos
    QCOMPARE(finished->describeLabel->text(), QStringLiteral("请上传清晰的完成截图，最多3张。"));

    // The records list it under 已完成.
    auto *records = ShareView::open<AssignmentRecordView>(Kit::Screen::bounds(), 1);
    QVERIFY(BountyFixture::answered(records));
    // The button at index 4 asks for state 5, so the position of a button is not the state it
    // stands for.
    TestSupport::click(records->btnMutArray.at(4));
    QVERIFY(BountyFixture::answered(records));
    QCOMPARE(records->lastParams.value(QStringLiteral("state")).toInt(), 5);
    QVERIFY(!records->dataMutArray.isEmpty());
    // The rewardID of a record holds the number of the participation here, not that of the task,
    // 750006.
    QCOMPARE(MoneyRewardModel::whole(records->dataMutArray.first()->rewardID), detail);
    auto *cell = static_cast<AssignmentRecordCell *>(records->tableView->cellForRowAtIndexPath(Kit::IndexPath::indexPathForRow(0, 0)));
    QCOMPARE(cell->badgeName, QStringLiteral("pic_yiwancheng"));
    // The same 330 fen, shown to the taker as 3.30 yuan.
    QCOMPARE(cell->redPacketLabel->text(), QStringLiteral("奖励红包3.30元"));
}

MALL_TEST_MAIN(tst_MoneyRewardExamineView)
#include "tst_MoneyRewardExamineView.moc"
