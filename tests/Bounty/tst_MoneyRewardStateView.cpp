// The proof page as a taker meets it: typing within the limit, choosing, deleting and viewing
// photos, confirming once, leaving, and every failure of the submission.
#include "BountyFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Bounty/Hall/MoneyRewardImage.h"
#include "Bounty/Hall/MoneyRewardStateView.h"
#include "Kit/AlertView.h"
#include "Kit/Button.h"
#include "Kit/Label.h"
#include "Kit/PhotoPicker.h"
#include "Kit/Toast.h"

#include <QFile>
#include <QInputMethodEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextEdit>

namespace {

// Seller 1001 has not taken it: 2.00 a share, three photos.
constexpr int proofTask = 750001;

// Each call returns a new model, so a test may change its own copy, as the resubmission test does
// with the id. The img_count of 3 is the limit behind counters such as "(0/3)".
std::shared_ptr<MoneyRewardModel> proofModel()
{
    auto model = std::make_shared<MoneyRewardModel>();
    model->moneyRewardID = proofTask;
    model->img_count = 3;
    model->text_title = QStringLiteral("请描述你完成任务的过程");
    model->remark = QStringLiteral("请上传清晰的完成截图，最多3张。");
    return model;
}

// Photo files of distinct colours.
QStringList proofPhotos(const QTemporaryDir &dir, int count)
{
    // The paths are usable only while `dir` exists. Callers declare the directory before the page,
    // so it is destroyed after it.
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        QImage image(120, 90, QImage::Format_RGB32);
        // The hue moves by 60 for each file: four files get 0, 60, 120 and 180. Six is the most
        // that can differ, because 360 is the same hue as 0.
        image.fill(QColor::fromHsv(60 * i, 200, 220));
        const QString path = dir.filePath(QStringLiteral("proof%1.jpg").arg(i));
        image.save(path, "JPG");
        paths << path;
    }
    return paths;
}

// Opens one proof page in a sandbox of its own. The fixture is declared first, so it is ready when
// the constructor opens the page and is still alive when the destructor body runs. The page is a
// QPointer because it closes itself after a submission or when the taker leaves.
struct ProofPage
{
    BountyFixture f;
    QPointer<MoneyRewardStateView> page;
    // Counts the page's callback. It lives outside the page, so tests can read it after the page
    // has been deleted.
    int blockCalls = 0;

    explicit ProofPage(int type = 0, const QVariant &number = QVariant())
    {
        page = ShareView::open<MoneyRewardStateView>(Kit::Screen::bounds(), 1, number, proofModel(), type);
        // The lambda keeps `this`, so a ProofPage has to stay where it was built and must not be
        // copied or moved.
        page->MoneyrewardBlock = [this](std::shared_ptr<MoneyRewardModel>) { ++blockCalls; };
    }
    // The picker's test files are static state; left in place they would reach the next test.
    ~ProofPage() { Kit::PhotoPicker::setTestLibraryFiles(std::nullopt); }

    bool pick(const QStringList &files)
    {
        Kit::PhotoPicker::setTestLibraryFiles(files);
        // The change of the count is the only sign that a pick has ended, so the old count is
        // taken before the click. A pick that replaces two pictures with two others would wait
        // until the limit and return false.
        const int before = page->images.count();
        TestSupport::click(page->upLoadImageView);
        return TestSupport::waitFor([&] { return page->images.count() != before; }) && TestSupport::runQueued();
    }

    // The submit button and the confirmation's "确定".
    void confirm()
    {
        TestSupport::click(page->stateButton);
        // When no confirmation is showing, nothing is pressed, so the call does no harm on a page
        // that refuses to ask.
        if (auto *alert = TestSupport::alertWithTag(MoneyRewardStateView::submitAlertTag))
            TestSupport::click(alert->buttonAtIndex(1));
    }

    qint64 joinsOfProofTask()
    {
        // Asks the sandbox's store and not the page, so it counts what the server recorded: 0
        // after leaving, 1 after a submission, more if one had gone through twice.
        return f.sandbox.server().store().value(QStringLiteral("SELECT COUNT(*) FROM reward_task_joins WHERE task_id = ? AND seller_id = 1001"),
                                                { proofTask }).toLongLong();
    }
};

} // namespace

// Covers the proof page from typing to submission. Most slots go through ProofPage; the
// resubmission builds its own fixture because it has to change the stored review first.
class tst_MoneyRewardStateView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this after every slot and every data row, also when a failed check has returned
    // early.
    void cleanup() { AccountPageFixture::settle(30000); }
    void textStaysWithinTheLimit_data();
    void textStaysWithinTheLimit();
    void returnClosesTheKeyboard();
    void photosPickDeleteAndView();
    void unreadablePhotoIsLeftOut();
    void confirmedOnceSubmitsOnceAndCloses();
    void cancelledOrEmptyNothingSent_data();
    void cancelledOrEmptyNothingSent();
    void resubmissionSendsTheDetailId();
    void backAlwaysAsks();
    void submitSurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void submitSurvivesFaults();
};

// Each row starts with a text below the limit of 500, puts the cursor somewhere and adds input by
// one of three routes. Lengths are QString units, so an emoji outside the basic plane counts as
// two.
void tst_MoneyRewardStateView::textStaysWithinTheLimit_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("how"); // "keys", "paste" or "compose"
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("result");
    const QString emoji = QStringLiteral("😀");
    // One place is free: "b" brings the text to 500 and "c" is dropped.
    QTest::newRow("500 then one more") << QString(499, u'a') << 499 << "keys" << "bc" << QString(499, u'a') + u'b';
    // 480 and 50 would make 530, so only the first 20 pasted characters stay.
    QTest::newRow("paste 50 into 480") << QString(480, u'a') << 480 << "paste" << QString(50, u'p') << QString(480, u'a') + QString(20, u'p');
    // With 495 characters there are 5 places, so "12345" goes in at position 5 and "6789" is
    // dropped. The 490 characters behind the cursor remain: 5 + 5 + 490 = 500. The cut falls on
    // the input, not on the end of the text.
    QTest::newRow("mid-text paste") << QString(495, u'a') << 5 << "paste" << "123456789" << QString(5, u'a') + "12345" + QString(490, u'a');
    QTest::newRow("composition past 500") << QString(490, u'a') << 490 << "compose" << QString(20, u'z') << QString(490, u'a') + QString(10, u'z');
    // One unit is free and the emoji needs two. Keeping one would leave half a surrogate pair, so
    // nothing is added and the length stays 499.
    QTest::newRow("emoji at the cut") << QString(499, u'a') << 499 << "paste" << emoji << QString(499, u'a');
    // Two emoji are four units for one free place; again neither fits, not even in part.
    QTest::newRow("composed emoji at the cut") << QString(499, u'a') << 499 << "compose" << emoji + emoji << QString(499, u'a');
}

void tst_MoneyRewardStateView::textStaysWithinTheLimit()
{
    QFETCH(QString, start);
    QFETCH(int, cursor);
    QFETCH(QString, how);
    QFETCH(QString, input);
    QFETCH(QString, result);
    ProofPage p;
    QVERIFY(!p.page->spareLabel->isHidden());
    QCOMPARE(p.page->lbNums->text(), QStringLiteral("0/500"));
    p.page->textView->becomeFirstResponder();
    p.page->textView->insertText(start);
    // The longest start is 499, so the limit must not have touched it; otherwise the row would
    // begin from the wrong text.
    QCOMPARE(p.page->textView->text(), start);
    p.page->textView->setSelectedRange(cursor, 0);
    if (how == QLatin1String("keys")) {
        // keyClicks sends one event for each character, so the limit is met in the middle of the
        // input. insertText hands over the whole string at once.
        QTest::keyClicks(p.page->textView->editor(), input);
    } else if (how == QLatin1String("paste")) {
        p.page->textView->insertText(input);
    } else {
        // An input method first shows the composition, which is not yet part of the text, and then
        // commits it. Both events carry the full input, so the page itself has to shorten what was
        // committed.
        QInputMethodEvent preedit(input, {});
        QCoreApplication::sendEvent(p.page->textView->editor(), &preedit);
        QInputMethodEvent commit;
        commit.setCommitString(input);
        QCoreApplication::sendEvent(p.page->textView->editor(), &commit);
    }
    QCOMPARE(p.page->textView->text(), result);
    // The counter uses the same units as size(): the first row ends at "500/500", the emoji rows
    // at "499/500".
    QCOMPARE(p.page->lbNums->text(), QStringLiteral("%1/500").arg(result.size()));
    QVERIFY(p.page->spareLabel->isHidden());
    // Deleting everything shows the placeholder again.
    p.page->textView->setSelectedRange(0, int(result.size()));
    // The whole text is selected, so a single Backspace takes it from its full length to nothing.
    QTest::keyClick(p.page->textView->editor(), Qt::Key_Backspace);
    QCOMPARE(p.page->textView->text(), QString());
    QCOMPARE(p.page->lbNums->text(), QStringLiteral("0/500"));
    QVERIFY(!p.page->spareLabel->isHidden());
}

void tst_MoneyRewardStateView::returnClosesTheKeyboard()
{
    ProofPage p;
    QVERIFY(TestSupport::waitFor([&] { return p.page->textView->isEditing(); })); // the keyboard opens at once
    QTest::keyClicks(p.page->textView->editor(), QStringLiteral("done"));
    // A typed Return ends the editing and adds no line break, while the same character inside
    // inserted text is kept below. The page has to tell the two apart.
    QTest::keyClick(p.page->textView->editor(), Qt::Key_Return);
    QCOMPARE(p.page->textView->text(), QStringLiteral("done"));
    QVERIFY(!p.page->textView->isEditing());
    // A pasted text keeps its line breaks.
    p.page->textView->becomeFirstResponder();
    p.page->textView->insertText(QStringLiteral("\nline two"));
    QCOMPARE(p.page->textView->text(), QStringLiteral("done\nline two"));
}

void tst_MoneyRewardStateView::photosPickDeleteAndView()
{
    QTemporaryDir dir;
    // One file more than the limit of three.
    const QStringList files = proofPhotos(dir, 4);
    ProofPage p;
    QCOMPARE(p.page->imageCountLabel->text(), QStringLiteral("上传任务完成图片(0/3)"));
    QVERIFY(!p.page->upLoadImageView->isHidden());
    // A picker that returns more than the limit: the first three.
    QVERIFY(p.pick(files));
    QCOMPARE(p.page->images.handles, files.mid(0, 3));
    QVERIFY(p.page->upLoadImageView->isHidden());
    QCOMPARE(p.page->imageCountLabel->text(), QStringLiteral("上传任务完成图片(3/3)"));
    TestSupport::screenshot(p.page, QStringLiteral("proof-page-photos"));

    // The middle one's delete icon: the add button comes back in the third cell.
    auto *removeMiddle = p.page->imageCells.at(1)->findChildren<Kit::Button *>().last();
    TestSupport::click(removeMiddle);
    QVERIFY(TestSupport::waitFor([&] { return p.page->images.count() == 2; }));
    QCOMPARE(p.page->images.handles, (QStringList { files.at(0), files.at(2) }));
    QVERIFY(!p.page->upLoadImageView->isHidden());
    // proofCell counts from 0, so 2 is the third cell, the first one free after two pictures.
    QCOMPARE(p.page->upLoadImageView->frame(), BountyTakingRules::proofCell(2, p.page->lineLabel->frame().bottom(), Kit::Screen::width()));
    QCOMPARE(p.page->imageCountLabel->text(), QStringLiteral("上传任务完成图片(2/3)"));

    // Picking again starts with the remaining two ticked; the result replaces the lists.
    QVERIFY(p.pick({ files.at(3) }));
    // The library supplied only the new file. The two kept handles come before it, and 2 + 1 fills
    // the limit again.
    QCOMPARE(p.page->images.handles, (QStringList { files.at(0), files.at(2), files.at(3) }));

    // The full-screen view's delete removes that image and its handle.
    auto *tapFirst = p.page->imageCells.at(0)->findChildren<Kit::Button *>().first();
    TestSupport::click(tapFirst);
    QPointer<MoneyRewardImage> overlay = p.f.root()->findChild<MoneyRewardImage *>();
    QVERIFY(overlay);
    QCOMPARE(overlay->i, 0);
    overlay->deleteAction();
    QVERIFY(TestSupport::waitFor([&] { return p.page->images.count() == 2; }));
    // Only the first handle has gone and the other two keep their order, so pictures and handles
    // stay in step.
    QCOMPARE(p.page->images.handles, (QStringList { files.at(2), files.at(3) }));
}

void tst_MoneyRewardStateView::unreadablePhotoIsLeftOut()
{
    QTemporaryDir dir;
    // The name says JPEG but the content does not, so the file can only be left out by trying to
    // read it, not by its extension.
    const QString broken = dir.filePath(QStringLiteral("broken.jpg"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    const QStringList good = proofPhotos(dir, 1);
    ProofPage p;
    // The count goes from 0 to 1 with one of two files accepted, which is enough of a change for
    // pick() to succeed.
    QVERIFY(p.pick({ broken, good.first() }));
    QCOMPARE(p.page->images.handles, good);
    QCOMPARE(p.page->imageCountLabel->text(), QStringLiteral("上传任务完成图片(1/3)"));
}

void tst_MoneyRewardStateView::confirmedOnceSubmitsOnceAndCloses()
{
    QTemporaryDir dir;
    ProofPage p;
    // The space and the ampersand would break an unencoded form field, so they show whether the
    // text is encoded for sending.
    QTest::keyClicks(p.page->textView->editor(), QStringLiteral("done & shot"));
    QVERIFY(p.pick(proofPhotos(dir, 3)));
    TestSupport::click(p.page->stateButton);
    auto *alert = TestSupport::alertWithTag(MoneyRewardStateView::submitAlertTag);
    QVERIFY(alert);
    QCOMPARE(alert->title(), QStringLiteral("是否提交"));
    TestSupport::click(alert->buttonAtIndex(1));
    // A second tap on the button and a second "确定" while the first is on its way send nothing.
    TestSupport::click(p.page->stateButton);
    QVERIFY(!TestSupport::alertWithTag(MoneyRewardStateView::submitAlertTag));
    // Calls the page's handler directly with the first alert, because the page no longer offers a
    // button to press.
    p.page->clickedButtonAtIndex(alert, 1);
    QCOMPARE(p.page->submissions, 1);
    QVERIFY(TestSupport::waitFor([&] { return p.blockCalls == 1; }));
    // The page is about to close, so its parameters are read before the flush below. A missing key
    // gives an empty string as well, so this holds whether detail_id is empty or absent.
    QCOMPARE(p.page->lastParams.value(QStringLiteral("detail_id")).toString(), QString());
    QCOMPARE(p.page->lastParams.value(QStringLiteral("content")).toString(), QStringLiteral("done%20%26%20shot"));
    AccountPageFixture::flush();
    QVERIFY(TestSupport::waitFor([&] { return !p.page; }));
    QCOMPARE(p.joinsOfProofTask(), 1);
    // Task and seller are stored with the participation, so the review is reached through its
    // join_id.
    const QVariantMap review = p.f.sandbox.server().store().one(
        QStringLiteral("SELECT r.submit_content, r.img_str FROM reward_task_reviews r JOIN reward_task_joins j ON j.id = r.join_id "
                       "WHERE j.task_id = ? AND j.seller_id = 1001"),
        { proofTask });
    // The stored text is the decoded one: "%20%26%20" has become " & " again.
    QCOMPARE(review.value(QStringLiteral("submit_content")).toString(), QStringLiteral("done & shot"));
    QCOMPARE(QJsonDocument::fromJson(review.value(QStringLiteral("img_str")).toByteArray()).array().size(), 3);
}

void tst_MoneyRewardStateView::cancelledOrEmptyNothingSent_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("toast");
    // Button 0 declines, and the page reports that as a failed submission although nothing was
    // sent.
    QTest::newRow("cancelled") << "done" << 0 << "提交失败";
    // The text is checked only after "确定", so the question also appears for an empty text.
    QTest::newRow("empty text") << "" << 1 << "请填写文本内容！";
}

void tst_MoneyRewardStateView::cancelledOrEmptyNothingSent()
{
    QFETCH(QString, text);
    QFETCH(int, button);
    QFETCH(QString, toast);
    ProofPage p;
    QTest::keyClicks(p.page->textView->editor(), text);
    TestSupport::click(p.page->stateButton);
    TestSupport::click(TestSupport::alertWithTag(MoneyRewardStateView::submitAlertTag)->buttonAtIndex(button));
    QCOMPARE(Kit::Toast::lastText(), toast);
    QCOMPARE(p.page->submissions, 0);
    // The input is kept, so the taker can go on from where they were.
    QCOMPARE(p.page->textView->text(), text);
    QVERIFY(p.page);
}

void tst_MoneyRewardStateView::resubmissionSendsTheDetailId()
{
    // ProofPage opens its page in the constructor with the model of proofTask, which leaves no
    // room to change the store and the task first. The date is written as text at UTC+8, an offset
    // of 8 * 3600 = 28800 seconds.
    BountyFixture f;
    // Seller 1001's rejected participation 750102 of task 750003, rejected an hour ago: its 24
    // hours to hand in again run.
    f.sandbox.server().store().exec(QStringLiteral("UPDATE reward_task_reviews SET review_date = ? WHERE id = 750302"),
                                    { f.sandbox.server().now().addSecs(-3600).toOffsetFromUtc(8 * 3600)
                                          .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) });
    auto model = proofModel();
    model->moneyRewardID = 750003;
    int calls = 0;
    QPointer<MoneyRewardStateView> page = ShareView::open<MoneyRewardStateView>(Kit::Screen::bounds(), 1, QVariant(750102), model, 1);
    page->MoneyrewardBlock = [&](std::shared_ptr<MoneyRewardModel> task) {
        // A failed comparison returns from the lambda before the count goes up, so the wait for
        // one call below fails too.
        QCOMPARE(task, model);
        ++calls;
    };
    QTest::keyClicks(page->textView->editor(), QStringLiteral("again"));
    TestSupport::click(page->stateButton);
    TestSupport::click(TestSupport::alertWithTag(MoneyRewardStateView::submitAlertTag)->buttonAtIndex(1));
    QCOMPARE(page->lastParams.value(QStringLiteral("detail_id")).toString(), QStringLiteral("750102"));
    // No photo was picked. The list goes out as an empty JSON array and the submission is still
    // accepted.
    QCOMPARE(page->lastParams.value(QStringLiteral("imglist")).toString(), QStringLiteral("[]"));
    QVERIFY(TestSupport::waitFor([&] { return calls == 1; }));
    // The participation that already existed changes its state, looked up by its own id.
    QCOMPARE(f.sandbox.server().store().value(QStringLiteral("SELECT state FROM reward_task_joins WHERE id = 750102")).toInt(), 2);
}

void tst_MoneyRewardStateView::backAlwaysAsks()
{
    ProofPage p;
    // Staying comes first and leaving second, on the same page, so one refusal must not switch the
    // question off.
    for (int button : { 0, 1 }) {
        p.page->back();
        auto *alert = TestSupport::alertWithTag(MoneyRewardStateView::leaveAlertTag);
        QVERIFY(alert);
        QCOMPARE(alert->title(), QStringLiteral("离开当前页面，您参与的赏金任务信息将不会被保存！"));
        QCOMPARE(alert->buttonTitleAtIndex(0), QStringLiteral("我再想想"));
        TestSupport::click(alert->buttonAtIndex(button));
        // Flushing before the check gives a wrongly closed page the chance to disappear.
        AccountPageFixture::flush();
        if (button == 0)
            QVERIFY(p.page);
    }
    QVERIFY(TestSupport::waitFor([&] { return !p.page; }));
    // The callback belongs to a submission; leaving the page must not trigger it.
    QCOMPARE(p.blockCalls, 0);
    QCOMPARE(p.joinsOfProofTask(), 0);
}

void tst_MoneyRewardStateView::submitSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    ProofPage p;
    QTest::keyClicks(p.page->textView->editor(), QStringLiteral("done"));
    TestSupport::FaultStep step;
    step.service = QStringLiteral("RewardTaskService");
    step.action = QStringLiteral("submit_task");
    step.noReplyNotice = QStringLiteral("网络异常");
    // The matrix may run this more than once, and the page may already be gone after a success,
    // hence the check of the pointer.
    step.act = [&] {
        // The input stays after a failure, and the button is usable again.
        if (p.page)
            QCOMPARE(p.page->textView->text(), QStringLiteral("done"));
        p.confirm();
    };
    step.succeeded = [&] { return p.blockCalls > 0; };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(p.f.sandbox).run(step, fault));
    // Whatever happened on the way, one participation is stored: a repeated attempt must not add a
    // second.
    QCOMPARE(p.joinsOfProofTask(), 1);
}

MALL_TEST_MAIN(tst_MoneyRewardStateView)
#include "tst_MoneyRewardStateView.moc"
