// The task form as a merchant meets it: a new task from the agreement through both steps, a
// rejected task with its reason, its reloaded pictures and its cancellation, the leave question,
// the pictures' tiles, and the cancel request under every fault.
#include "HeldReply.h"
#include "PublishFixture.h"
#include "TestMain.h"

#include "Bounty/Publish/MoneyRewardPayView.h"
#include "Bounty/Publish/MoneyRewardServiceProtocolView.h"
#include "Bounty/Publish/MoneyRewardSubmitStepOne.h"
#include "Bounty/Publish/MoneyRewardSubmitStepThree.h"
#include "Bounty/Hall/MoneyRewardPhotoBrowerVC.h"
#include "Bounty/Publish/MoneyRewardSubmitStepTwo.h"
#include "Bounty/Publish/StepTwoRules.h"
#include "Kit/Clock.h"
#include "Common/CaptureViewController.h"
#include "Kit/ActionSheet.h"
#include "Kit/DatePicker.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/PhotoPicker.h"
#include "Kit/TextField.h"
#include "Kit/TextView.h"
#include "Kit/Toast.h"

#include <QJsonDocument>
#include <QPointer>

namespace {

// Opens the form for a stored task, with no pictures passed in. The form fills itself from the
// current draft, so storeDraftOf() has to run first, along with any change a test makes to that
// draft.
MoneyRewardSubmitStepOne *openEdit()
{
    return ShareView::open<MoneyRewardSubmitStepOne>(Kit::Screen::bounds(), MoneyRewardIMGModelList(), true);
}

// Chooses the icon from the library through the sheet and the square crop.
bool chooseIcon(PublishFixture &f, MoneyRewardSubmitStepOne *page)
{
    // The picture is 400 by 300, so it is not square and the crop really has something to cut
    // away.
    Kit::PhotoPicker::setTestLibraryFile(f.pictureFile(QStringLiteral("icon.png"), Qt::red, QSize(400, 300)));
    PublishFixture::tap(page->MainScrollView, page->TaskIconIMG);
    if (!TestSupport::waitFor([] { return !Kit::ActionSheet::visibleSheets().isEmpty(); }))
        return false;
    Kit::ActionSheet *sheet = Kit::ActionSheet::visibleSheets().last();
    // Title and first choice are checked before the tap, so that a different sheet makes the
    // helper fail instead of pressing an unrelated button.
    if (sheet->title() != u"提示" || sheet->buttonTitleAtIndex(sheet->firstOtherButtonIndex()) != u"从相册中选取")
        return false;
    TestSupport::click(sheet->buttonAtIndex(sheet->firstOtherButtonIndex()));
    CaptureViewController *crop = nullptr;
    // The crop screen opens some time after the tap. The last match is taken, which is the newest
    // if an earlier one is still among the children.
    if (!TestSupport::waitFor([&] {
            const auto screens = f.root()->findChildren<CaptureViewController *>();
            crop = screens.isEmpty() ? nullptr : screens.last();
            return crop != nullptr;
        }))
        return false;
    crop->saveButton();
    // The choice is complete when the draft holds the picture's data. An address in its place
    // would be the icon of a stored task.
    return TestSupport::waitFor([page] { return PublishDraft::iconIsData(PublishDraft::current()->icon); });
}

// Picks the files through the add tile; `expected` pictures then show (the kept ones, those
// shown as chosen and the new ones), by default the kept ones and the files.
bool pickPictures(MoneyRewardSubmitStepOne *page, const QStringList &files, int expected = -1)
{
    // Sets what the picker will return, finds the add tile, taps it and waits for the picture list
    // to reach the expected length. The result is false when there is no add tile or the length is
    // not reached in time.
    Kit::PhotoPicker::setTestLibraryFiles(files);
    Kit::Button *add = nullptr;
    // Only direct children are tiles; buttons nested inside a tile must not be taken for the add
    // tile.
    for (auto *tile : page->DescritionIMGSView->findChildren<Kit::Button *>(QString(), Qt::FindDirectChildrenOnly))
        if (tile->tag() == 0)
            add = tile;
    if (!add)
        return false;
    // With two old pictures and two files this gives 4. It does not count pictures picked earlier
    // in the same form or files that cannot be read, so tests with those pass the number
    // themselves.
    if (expected < 0)
        expected = int(page->OldImgArr.size() + files.size());
    PublishFixture::tap(page->MainScrollView, add);
    return TestSupport::waitFor([page, expected] { return page->DescribeIMGArr.size() == expected; });
}

int pictureTiles(MoneyRewardSubmitStepOne *page)
{
    int n = 0;
    // A picture's tile is tagged 1000 plus its index and its delete badge 2000 plus its index. The
    // upper bound keeps badges out of the count, and the add tile with tag 0 falls below the lower
    // one.
    for (auto *tile : page->DescritionIMGSView->findChildren<Kit::Button *>(QString(), Qt::FindDirectChildrenOnly))
        n += tile->tag() >= 1000 && tile->tag() < 2000 ? 1 : 0;
    return n;
}

QString summaryLabel(QWidget *page, const char *name)
{
    auto *label = page->findChild<Kit::Label *>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<none>");
}

bool hasAddTile(MoneyRewardSubmitStepOne *page)
{
    for (auto *tile : page->DescritionIMGSView->findChildren<Kit::Button *>(QString(), Qt::FindDirectChildrenOnly))
        if (tile->tag() == 0)
            return true;
    return false;
}

} // namespace

// Runs the form alone and together with the agreement, the reward settings, the summary and the
// payment. Tests of stored tasks put a draft in place before they open the page, and wait for
// pictureLoads before they rely on the old pictures.
class tst_MoneyRewardSubmitStepOne : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Without a camera the library is the first choice on the sheet, which chooseIcon() checks
    // for.
    void init() { Kit::PhotoPicker::setTestCamera(false); }
    void cleanup()
    {
        // Files for the multiple picker and for the single picker are separate static settings, so
        // both have to be cleared.
        Kit::PhotoPicker::setTestLibraryFiles(std::nullopt);
        Kit::PhotoPicker::setTestLibraryFile(std::nullopt);
        Kit::PhotoPicker::setTestCamera(std::nullopt);
    }
    void newTaskFromTheAgreementToThePayPage();
    void rejectedTaskEditedAgainReachesTheSummaryWithItsData();
    void goOnSaysWhatIsMissing_data();
    void goOnSaysWhatIsMissing();
    void rejectedTaskShowsItsReasonPicturesAndPhone();
    void cancellingThePaidRejectedTask();
    void aSecondCancelWhileTheFirstIsOutSendsNothing();
    void leavingAsksAndClearsTheDraft();
    void sixPicturesAndDeleting();
    void previewDeletesThroughTheBrowser();
    void closedWhileLoadingLeavesNoIndicator();
    void reasonBoxByLength_data();
    void reasonBoxByLength();
    void oldPicturesOfAnyShape_data();
    void oldPicturesOfAnyShape();
    void iconThatFailsStaysAnAddress();
    void aFileThatIsNoPictureIsLeftOut();
    void cancelSurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void cancelSurvivesFaults();
};

void tst_MoneyRewardSubmitStepOne::newTaskFromTheAgreementToThePayPage()
{
    PublishFixture f;
    auto *agreement = ShareView::open<MoneyRewardServiceProtocolView>(Kit::Screen::bounds(), 1);
    QCOMPARE(agreement->agreeButton->currentTitle(), QStringLiteral("同意并继续"));
    TestSupport::click(agreement->agreeButton);
    QVERIFY(TestSupport::waitFor([&] { return f.topOf<MoneyRewardSubmitStepOne>() != nullptr; }));
    // The agreement closes once the form is open; flushing lets its deletion happen before the
    // next check.
    PublishFixture::flush();
    QVERIFY(!f.topOf<MoneyRewardServiceProtocolView>());
    auto *page = f.topOf<MoneyRewardSubmitStepOne>();
    QVERIFY(PublishDraft::current());
    // A new task has a field to type the phone into and nothing to cancel. A rejected one shows
    // the verified number as a label and has the cancel button.
    QVERIFY(!page->PhoneLab && page->TelTextFiled && !page->cancelButton);
    QCOMPARE(page->lbNums->text(), QStringLiteral("0/500"));
    QCOMPARE(page->LessTextFiled->text(), QStringLiteral("0"));
    QCOMPARE(page->MostTextFiled->text(), QStringLiteral("6"));
    TestSupport::screenshot(f.window->window(), QStringLiteral("publish-step1-new"));

    PublishFixture::typeInto(page->TitleTextFiled, QStringLiteral("拍摄门店宣传照片"));
    QVERIFY(chooseIcon(f, page));
    // The crop ends in a square of 128, whatever the shape of the source.
    QCOMPARE(page->TaskIconIMG->image().size(), QSize(128, 128));
    QVERIFY(pickPictures(page, { f.pictureFile(QStringLiteral("a.png"), Qt::blue), f.pictureFile(QStringLiteral("b.png"), Qt::green) }));
    QCOMPARE(pictureTiles(page), 2);
    QVERIFY(hasAddTile(page));
    page->TaskDescritionTextView->becomeFirstResponder();
    page->TaskDescritionTextView->insertText(QStringLiteral("到店拍摄门头照片并上传"));
    // The description has 11 characters, and the counter follows inserted text as it does typed
    // text.
    QCOMPARE(page->lbNums->text(), QStringLiteral("11/500"));
    QVERIFY(page->PlaceHolderLab->isHidden());
    // The two numbers are entered the wrong way round, 5 as the least and 2 as the most. The form
    // puts them in order, so the draft below has min_num_img 2 and img_count 5.
    PublishFixture::typeInto(page->LessTextFiled, QStringLiteral("5"));
    PublishFixture::typeInto(page->MostTextFiled, QStringLiteral("2"));
    PublishFixture::typeInto(page->TelTextFiled, QStringLiteral("13800000002"));
    TestSupport::click(page->GoOnBtn);

    QVERIFY(TestSupport::waitFor([&] { return f.topOf<MoneyRewardSubmitStepTwo>() != nullptr; }));
    auto *two = f.topOf<MoneyRewardSubmitStepTwo>();
    // The fields of the second step are used only after its request has been answered.
    QVERIFY(PublishFixture::answered(two));
    QVERIFY(two->MainScrollView);
    // This reference is kept to the end of the test: the second step and the summary write into
    // the same draft, and the later checks read it from here.
    auto draft = PublishDraft::current();
    QCOMPARE(draft->title, QStringLiteral("拍摄门店宣传照片"));
    QCOMPARE(draft->min_num_img, QStringLiteral("2"));
    QCOMPARE(draft->img_count, QStringLiteral("5"));
    QCOMPARE(draft->mobile, QStringLiteral("13800000002"));
    QCOMPARE(draft->IMGArr.size(), 2);
    // New pictures are named by their position, counted from 0, so the second is NewImgName1.
    QCOMPARE(draft->IMGArr.at(1)->imgname, QStringLiteral("NewImgName1"));
    // imgstr must decode to a real picture, since it is what stands for the picture in the draft.
    QVERIFY(!MoneyRewardPhotoBrowerVC::decode(draft->IMGArr.at(0)->imgstr).isNull());
    // The first options, going online by itself, both platforms.
    QCOMPARE(draft->task_type.toInt(), 0);
    QCOMPARE(draft->reward_name, QStringLiteral("红包"));
    QCOMPARE(draft->is_auto.toInt(), 1);
    QCOMPARE(draft->client_type.toInt(), 10);

    // These two figures carry through to the payment: 3 shares at 19.99 are 59.97, or 5997 fen.
    PublishFixture::typeInto(two->TaskCountFiled, QStringLiteral("3"));
    PublishFixture::typeInto(two->RewardFiled, QStringLiteral("19.99"));
    // Opening the date panel already sets a time, the earliest one allowed, without the merchant
    // turning a wheel.
    PublishFixture::tap(two->MainScrollView, two->CompleteBtn);
    QVERIFY(TestSupport::waitFor([&] { return !two->SelectTime.isEmpty(); }));
    QCOMPARE(two->SelectTime, StepTwoRules::earliestDeadline(Kit::Clock::now()));
    TestSupport::screenshot(f.window->window(), QStringLiteral("publish-step2-date-panel"));
    // A tap beside the panel closes it and keeps the preset time, which the draft then receives as
    // end_time.
    TestSupport::click(two->MaskView);
    QVERIFY(TestSupport::waitFor([&] { return two->MaskView->isHidden(); }));
    TestSupport::click(two->GoOnBtn);
    QVERIFY(TestSupport::waitFor([&] { return f.topOf<MoneyRewardSubmitStepThree>() != nullptr; }));
    QVERIFY(f.topOf<MoneyRewardSubmitStepThree>()->isFromStepTwo);
    QCOMPARE(draft->task_number, QStringLiteral("3"));
    QCOMPARE(draft->amount, QStringLiteral("19.99"));
    QCOMPARE(draft->end_time, two->SelectTime);
    // The earlier steps stay beneath.
    QVERIFY(f.topOf<MoneyRewardSubmitStepOne>() && f.topOf<MoneyRewardSubmitStepTwo>());

    // The summary shows what was typed, and "托管赏金" stores the task and opens its payment.
    auto *three = f.topOf<MoneyRewardSubmitStepThree>();
    QVERIFY(PublishFixture::answered(three));
    QCOMPARE(summaryLabel(three, "titleLabel"), QStringLiteral("拍摄门店宣传照片"));
    QCOMPARE(summaryLabel(three, "remainLabel"), QStringLiteral("剩余次数：3"));
    QCOMPARE(summaryLabel(three, "contentLabel"), QStringLiteral("到店拍摄门头照片并上传"));
    // Only part of the label is compared: the sum has to appear in it, whatever text surrounds it.
    QVERIFY(summaryLabel(three, "barTotalLabel").contains(QStringLiteral("￥59.97")));
    QCOMPARE(three->TaskIMG.size(), 2);
    QCOMPARE(three->actionButton->title(), QStringLiteral("托管赏金"));
    TestSupport::click(three->actionButton);
    QVERIFY(TestSupport::waitFor([&] { return f.topOf<MoneyRewardPayView>() != nullptr; }));
    QCOMPARE(f.topOf<MoneyRewardPayView>()->AllMoney.fen(), qint64(5997));
    const qint64 task = draft->t_id.toLongLong();
    // A positive id means that the server's answer was written back into the draft, so this task
    // can now be paid for.
    QVERIFY(task > 0);
    Sandbox::Store &store = f.sandbox.server().store();
    const QVariantMap row = store.one(QStringLiteral("SELECT * FROM reward_tasks WHERE id = ?"), { task });
    QCOMPARE(row.value(QStringLiteral("publisher_id")).toLongLong(), qint64(1002));
    QCOMPARE(row.value(QStringLiteral("title")).toString(), QStringLiteral("拍摄门店宣传照片"));
    QCOMPARE(row.value(QStringLiteral("mobile")).toString(), QStringLiteral("13800000002"));
    QCOMPARE(row.value(QStringLiteral("task_number")).toInt(), 3);
    // The task row holds the price of one share in fen, 1999. The payment order below holds the
    // sum of all three, 5997.
    QCOMPARE(row.value(QStringLiteral("amount")).toLongLong(), qint64(1999));
    QCOMPARE(row.value(QStringLiteral("publish_state")).toInt(), 2);
    QCOMPARE(store.value(QStringLiteral("SELECT COUNT(*) FROM reward_task_images WHERE task_id = ?"), { task }).toInt(), 2);
    QCOMPARE(store.value(QStringLiteral("SELECT amount FROM reward_task_pay_orders WHERE task_id = ?"), { task }).toLongLong(),
             qint64(5997));
}

void tst_MoneyRewardSubmitStepOne::rejectedTaskEditedAgainReachesTheSummaryWithItsData()
{
    PublishFixture f;
    // A paid task the review rejected, reopened from the publisher's list for editing.
    f.storeDraftOf(860003);
    auto *page = openEdit();
    // The old pictures have to be in before "下一步", because the draft hands on the ones that were
    // loaded.
    QVERIFY(TestSupport::waitFor([page] { return page->pictureLoads == 1; }));
    QVERIFY(PublishFixture::settle());
    // The last button in the panel is the one that dismisses it. Until then the notice lies over
    // the form.
    TestSupport::click(page->RejectReasonView->findChildren<Kit::Button *>().last());
    QVERIFY(TestSupport::waitFor([page] { return page->RejectMaskView == nullptr; }));
    page->TaskDescritionTextView->becomeFirstResponder();
    // Replacing the range from 0 to the full length swaps the whole description, the part the
    // review objected to.
    page->TaskDescritionTextView->replaceRange(0, int(page->TaskDescritionTextView->text().size()),
                                               QStringLiteral("到店拍摄门头照片，不留联系方式"));
    TestSupport::click(page->GoOnBtn);

    QVERIFY(TestSupport::waitFor([&] { return f.topOf<MoneyRewardSubmitStepTwo>() != nullptr; }));
    auto *two = f.topOf<MoneyRewardSubmitStepTwo>();
    QVERIFY(PublishFixture::answered(two));
    // Its figures come back as they were.
    QCOMPARE(two->TaskCountFiled->text(), QStringLiteral("3"));
    QCOMPARE(two->RewardFiled->text(), QStringLiteral("19.99"));
    TestSupport::click(two->GoOnBtn);

    QVERIFY(TestSupport::waitFor([&] { return f.topOf<MoneyRewardSubmitStepThree>() != nullptr; }));
    auto *three = f.topOf<MoneyRewardSubmitStepThree>();
    QVERIFY(PublishFixture::answered(three));
    QCOMPARE(summaryLabel(three, "titleLabel"), QStringLiteral("拍摄门店宣传照片"));
    QCOMPARE(summaryLabel(three, "contentLabel"), QStringLiteral("到店拍摄门头照片，不留联系方式"));
    // The total is worked out again from the stored figures: 3 times 19.99.
    QVERIFY(summaryLabel(three, "summaryTotalLabel").contains(QStringLiteral("59.97元")));
    // The two old pictures that loaded, under their service names.
    QCOMPARE(three->TaskIMG.size(), 2);
    QCOMPARE(three->actionButton->title(), QStringLiteral("再次提交审核"));
    QCOMPARE(three->stateStrip->objectName(), QStringLiteral("pic_querenxuqiu"));
    TestSupport::screenshot(f.window->window(), QStringLiteral("publish-step3-rejected-again"));

    // Paid already: sent again for review without a payment, the pages close.
    TestSupport::click(three->actionButton);
    // The stored state is asked directly, since the page could close without the server having
    // accepted anything.
    QVERIFY(TestSupport::waitFor([&] { return f.stateOf(860003) == 0; }));
    QVERIFY(TestSupport::waitFor([&] { PublishFixture::flush(); return !f.topOf<MoneyRewardSubmitStepThree>(); }));
    // After a resubmission the whole chain of steps closes, not just the summary on top.
    QVERIFY(!f.topOf<MoneyRewardSubmitStepOne>() && !f.topOf<MoneyRewardSubmitStepTwo>());
    QVERIFY(!f.topOf<MoneyRewardPayView>());
    Sandbox::Store &store = f.sandbox.server().store();
    QCOMPARE(store.value(QStringLiteral("SELECT content FROM reward_tasks WHERE id = 860003")).toString(),
             QStringLiteral("到店拍摄门头照片，不留联系方式"));
    // The draft listed three addresses, one of them broken; the two that loaded are what is stored
    // now.
    QCOMPARE(store.value(QStringLiteral("SELECT COUNT(*) FROM reward_task_images WHERE task_id = 860003")).toInt(), 2);
    // No payment order was made, so a task that is already paid is not charged a second time.
    QCOMPARE(store.value(QStringLiteral("SELECT COUNT(*) FROM reward_task_pay_orders WHERE task_id = 860003")).toInt(), 0);
}

// The form checks title, icon and description in that order and stops at the first gap. Each row
// fills in what the earlier checks need, so that its own message is the one shown.
void tst_MoneyRewardSubmitStepOne::goOnSaysWhatIsMissing_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<QString>("toast");
    QTest::newRow("no title") << QString() << true << QStringLiteral("任务标题不得为空");
    // Three characters are one short of the lower bound of 4.
    QTest::newRow("3 characters") << QStringLiteral("三个字") << true << QStringLiteral("任务标题字数限制为4~20字");
    // Exactly four characters pass the length check, so the form gets as far as the icon.
    QTest::newRow("no icon: the choice opens") << QStringLiteral("四个字的") << false << QStringLiteral("请选择任务图标");
    QTest::newRow("no description") << QStringLiteral("四个字的") << true << QStringLiteral("任务描述不得为空");
}

void tst_MoneyRewardSubmitStepOne::goOnSaysWhatIsMissing()
{
    QFETCH(QString, title);
    QFETCH(bool, icon);
    QFETCH(QString, toast);
    PublishFixture f;
    auto *page = ShareView::open<MoneyRewardSubmitStepOne>(Kit::Screen::bounds(), 1);
    // An address is enough to count as an icon, so no picture has to be chosen. It is set after
    // the page has opened because that is when the current draft of a new task exists.
    if (icon)
        PublishDraft::current()->icon = QStringLiteral("http://127.0.0.1:1/icon.png");
    PublishFixture::typeInto(page->TitleTextFiled, title);
    TestSupport::click(page->GoOnBtn);
    QCOMPARE(Kit::Toast::lastText(), toast);
    // The sheet is open exactly when the icon is missing; in the other rows only the message
    // appears.
    QCOMPARE(!Kit::ActionSheet::visibleSheets().isEmpty(), !icon);
    // Anything still queued is run first, so a second step that opened late would be noticed.
    QVERIFY(TestSupport::runQueued());
    QVERIFY(!f.topOf<MoneyRewardSubmitStepTwo>());
}

void tst_MoneyRewardSubmitStepOne::rejectedTaskShowsItsReasonPicturesAndPhone()
{
    PublishFixture f;
    f.storeDraftOf(860003);
    auto *page = openEdit();
    // The reason is shown as soon as the page opens, ahead of any loading.
    QVERIFY(page->RejectMaskView && !page->RejectMaskView->isHidden());
    QCOMPARE(page->rejectReasonText->text(), QStringLiteral("任务描述中含有联系方式，请删除后重新提交。"));
    QCOMPARE(page->PhoneLab->text(), QStringLiteral("已认证手机号：13800000002"));
    QVERIFY(!page->TelTextFiled);
    QCOMPARE(page->cancelButton->currentTitle(), QStringLiteral("取消任务"));
    QCOMPARE(page->TitleTextFiled->text(), QStringLiteral("拍摄门店宣传照片"));
    QCOMPARE(page->LessTextFiled->text(), QStringLiteral("1"));
    QCOMPARE(page->MostTextFiled->text(), QStringLiteral("3"));
    // Three addresses, the second broken: two old pictures under their service names, once.
    QVERIFY(TestSupport::waitFor([page] { return page->pictureLoads == 1; }));
    QVERIFY(PublishFixture::settle());
    // The broken address must also end its share of the loading, or the indicator would stay up.
    QCOMPARE(Singleton::shareInstance()->loadingCount(), quint64(0));
    QCOMPARE(page->OldImgArr.size(), 2);
    // An old picture keeps the file name it has on the service, unlike new ones, which are
    // numbered.
    QCOMPARE(page->OldImgArr.at(0)->imgname, QStringLiteral("400x400.png"));
    QCOMPARE(pictureTiles(page), 2);
    // The draft is updated with the pictures that loaded, not with the three addresses it started
    // from.
    QCOMPARE(PublishDraft::current()->IMGArr.size(), 2);
    // The icon address became the icon's data once it loaded.
    QVERIFY(TestSupport::waitFor([] { return PublishDraft::iconIsData(PublishDraft::current()->icon); }));
    TestSupport::screenshot(f.window->window(), QStringLiteral("publish-step1-rejected"));

    // "我知道了" closes the notice; "下一步" passes without a phone.
    TestSupport::click(page->RejectReasonView->findChildren<Kit::Button *>().last());
    QVERIFY(TestSupport::waitFor([page] { return page->RejectMaskView == nullptr; }));
    TestSupport::click(page->GoOnBtn);
    QVERIFY(TestSupport::waitFor([&] { return f.topOf<MoneyRewardSubmitStepTwo>() != nullptr; }));
    // With no field to read, the number already in the draft must survive "下一步".
    QCOMPARE(PublishDraft::current()->mobile, QStringLiteral("13800000002"));
}

void tst_MoneyRewardSubmitStepOne::aSecondCancelWhileTheFirstIsOutSendsNothing()
{
    PublishFixture f;
    f.storeDraftOf(860003);
    QPointer<MoneyRewardSubmitStepOne> page(openEdit());
    QVERIFY(TestSupport::waitFor([&] { return page->pictureLoads == 1; }));
    page->RejectViewHide();
    // Other requests have to be over before the count is taken, or they would be mistaken for the
    // cancel request.
    QVERIFY(f.quiet());
    const int before = page->requests;
    // Holding the answer back keeps the first request open while the second tap and its
    // confirmation are made.
    TestSupport::holdNextReply(f.sandbox.server(), QStringLiteral("cancel_reward_task"), 1500);
    TestSupport::click(page->cancelButton);
    QVERIFY(PublishFixture::answerAlert(MoneyRewardSubmitStepOne::cancelAlertTag, 1));
    // A quick second tap on "取消", confirmed too, before the mall answered.
    TestSupport::tapThrough(page->cancelButton);
    // The question may appear a second time and be confirmed; it is the request that must not be
    // repeated.
    QVERIFY(PublishFixture::answerAlert(MoneyRewardSubmitStepOne::cancelAlertTag, 1));
    QCOMPARE(page->requests, before + 1);
    QVERIFY(TestSupport::waitFor([&] { return f.topOf<MoneyRewardSubmitStepThree>() != nullptr; }));
    // A late second answer could still open another summary, so the pages are counted only when
    // all is quiet.
    QVERIFY(f.quiet());
    QCOMPARE(f.pages<MoneyRewardSubmitStepThree>().size(), 1);
    QCOMPARE(f.stateOf(860003), 6);
    // One refund row: the money is returned once.
    QCOMPARE(f.refundRows(860003), 1);
}

void tst_MoneyRewardSubmitStepOne::cancellingThePaidRejectedTask()
{
    PublishFixture f;
    f.storeDraftOf(860003);
    // The agreement lies beneath the form here, to show that cancelling closes both and leaves
    // only the summary.
    auto *agreementBelow = ShareView::open<MoneyRewardServiceProtocolView>(Kit::Screen::bounds(), 1);
    QPointer<MoneyRewardServiceProtocolView> agreement(agreementBelow);
    QPointer<MoneyRewardSubmitStepOne> page(openEdit());
    QVERIFY(TestSupport::waitFor([&] { return page->pictureLoads == 1; }));
    page->RejectViewHide();
    int refreshes = 0;
    // The observer is tied to this object. It is declared after the counter and so destroyed
    // before it, and the lambda does not outlive the integer it refers to.
    QObject guard;
    Kit::NotificationCenter::defaultCenter().addObserver(&guard, QStringLiteral("TaskRewardListRefresh"),
                                                         [&refreshes](const Kit::Notification &) { ++refreshes; });
    TestSupport::click(page->cancelButton);
    Kit::AlertView *alert = TestSupport::alertWithTag(MoneyRewardSubmitStepOne::cancelAlertTag);
    QVERIFY(alert);
    // The task is paid, so the question also tells the merchant about the refund.
    QCOMPARE(alert->message(), QStringLiteral("确定取消当前任务？\n取消后赏金将于3个工作日内退回支付账户！"));
    QVERIFY(PublishFixture::answerAlert(MoneyRewardSubmitStepOne::cancelAlertTag, 1));
    QVERIFY(TestSupport::waitFor([&] { return f.topOf<MoneyRewardSubmitStepThree>() != nullptr; }));
    PublishFixture::flush();
    QVERIFY(!page && !agreement);
    QVERIFY(f.topOf<MoneyRewardSubmitStepThree>()->isFromStepTwo);
    // The draft outlives the form that was closed, and its state already says cancelled when the
    // summary shows it.
    QCOMPARE(PublishDraft::current()->task_state.toInt(), 6);
    // The list is told once; a second notification would make it load again for nothing.
    QCOMPARE(refreshes, 1);
    QCOMPARE(f.stateOf(860003), 6);
    QCOMPARE(f.refundRows(860003), 1);
}

void tst_MoneyRewardSubmitStepOne::leavingAsksAndClearsTheDraft()
{
    PublishFixture f;
    f.storeDraftOf(860004);
    QPointer<MoneyRewardSubmitStepOne> page(openEdit());
    page->RejectViewHide();
    // Unpaid: the short question.
    TestSupport::click(page->cancelButton);
    QCOMPARE(TestSupport::alertWithTag(MoneyRewardSubmitStepOne::cancelAlertTag)->message(), QStringLiteral("确定取消当前任务？"));
    // Button 0 keeps the task, and the form stays open for the second part of the test.
    QVERIFY(PublishFixture::answerAlert(MoneyRewardSubmitStepOne::cancelAlertTag, 0));

    page->back();
    Kit::AlertView *alert = TestSupport::alertWithTag(MoneyRewardSubmitStepOne::leaveAlertTag);
    QVERIFY(alert);
    QCOMPARE(alert->message(), QStringLiteral("离开当前页面，您正在填写的赏金任务信息将不会被保存！"));
    QVERIFY(PublishFixture::answerAlert(MoneyRewardSubmitStepOne::leaveAlertTag, 0));
    // Declining keeps both the page and the draft, so nothing typed is lost.
    QVERIFY(page && PublishDraft::current());
    page->back();
    QVERIFY(PublishFixture::answerAlert(MoneyRewardSubmitStepOne::leaveAlertTag, 1));
    // The draft is cleared as soon as the answer is given, before the page itself has gone.
    QVERIFY(!PublishDraft::current());
    QVERIFY(TestSupport::waitFor([&] { PublishFixture::flush(); return !page; }));
    // Leaving drops only the local draft; the stored task keeps its state.
    QCOMPARE(f.stateOf(860004), 3);
}

void tst_MoneyRewardSubmitStepOne::sixPicturesAndDeleting()
{
    PublishFixture f;
    auto *page = ShareView::open<MoneyRewardSubmitStepOne>(Kit::Screen::bounds(), 1);
    QStringList files;
    // Six colours for six pictures, the most a task can have.
    const QList<QColor> colours{ Qt::red, Qt::green, Qt::blue, Qt::cyan, Qt::magenta, Qt::yellow };
    for (int i = 0; i < 6; ++i)
        files << f.pictureFile(QStringLiteral("p%1.png").arg(i), colours.at(i));
    QVERIFY(pickPictures(page, files));
    QCOMPARE(pictureTiles(page), 6);
    QVERIFY(!hasAddTile(page));
    const double s = (Kit::Screen::width() - 100) / 4;
    // Four tiles fit in a row, so six need two. With a width of 420 the side is 320 / 4 = 80 and
    // the height 2 * 90 + 20 = 200.
    QCOMPARE(page->DescritionIMGSView->frame().height(), 2 * (s + 10) + 20);
    // The assets stay in the order in which they were picked; deleting by index relies on that.
    QCOMPARE(page->selectedAssets, files);
    page->MainScrollView->setContentOffset(QPointF(0, page->TaskDescriptionView->frame().y() + 200));
    TestSupport::screenshot(f.window->window(), QStringLiteral("publish-step1-six-pictures"));

    // The second picture's badge: its asset leaves, the add tile comes back.
    PublishFixture::tap(page->MainScrollView, page->DescritionIMGSView->viewWithTag(2001));
    QCOMPARE(page->DescribeIMGArr.size(), 5);
    // Index 1 is missing and the others have moved up, in step with the tiles and the draft's
    // pictures.
    QCOMPARE(page->selectedAssets, QStringList(files.mid(0, 1) + files.mid(2)));
    QVERIFY(hasAddTile(page));
    QCOMPARE(PublishDraft::current()->IMGArr.size(), 5);
    // Picking again starts from the rest as chosen; the new list replaces the old one.
    const QString added = f.pictureFile(QStringLiteral("g.png"), Qt::gray);
    // Five are still chosen and one is added. The expected 6 is given because the default would
    // count only the new file.
    QVERIFY(pickPictures(page, { added }, 6));
    QCOMPARE(page->selectedAssets, QStringList(files.mid(0, 1) + files.mid(2) + QStringList{ added }));
    // The list is built again from the start, so the new picture is numbered by its place at the
    // end, index 5.
    QCOMPARE(page->DescribeIMGArr.last()->imgname, QStringLiteral("NewImgName5"));
    QVERIFY(!hasAddTile(page));
}

void tst_MoneyRewardSubmitStepOne::previewDeletesThroughTheBrowser()
{
    PublishFixture f;
    // Two old pictures of the stored task, then two new ones.
    auto draft = f.storeDraftOf(860003);
    auto *page = openEdit();
    page->RejectViewHide();
    QVERIFY(TestSupport::waitFor([page] { return page->pictureLoads == 1; }));
    const QStringList files{ f.pictureFile(QStringLiteral("n0.png"), Qt::red), f.pictureFile(QStringLiteral("n1.png"), Qt::blue) };
    // The two old pictures and the two files make four, which is the helper's default.
    QVERIFY(pickPictures(page, files));
    QCOMPARE(page->DescribeIMGArr.size(), 4);
    // 1000 + 2 is the third tile. The browser receives the same index and all four pictures, old
    // and new together.
    PublishFixture::tap(page->MainScrollView, page->DescritionIMGSView->viewWithTag(1002));
    MoneyRewardPhotoBrowerVC *browser = nullptr;
    QVERIFY(TestSupport::waitFor([&] {
        const auto shown = f.root()->findChildren<MoneyRewardPhotoBrowerVC *>();
        browser = shown.isEmpty() ? nullptr : shown.last();
        return browser != nullptr;
    }));
    QVERIFY(browser->isNeedDelete);
    QCOMPARE(browser->CurrentIndex, 2);
    QCOMPARE(browser->PhotoData.size(), 4);
    // The third picture is the first new one: its asset goes, the old pictures stay.
    browser->deleteAction();
    // Index 2 less the two old pictures is 0, so the first asset is removed. Taking 2 as the
    // asset's index would run past the end of a list of two.
    QCOMPARE(page->DescribeIMGArr.size(), 3);
    QCOMPARE(page->OldImgArr.size(), 2);
    QCOMPARE(page->selectedAssets, QStringList{ files.at(1) });
    QCOMPARE(draft->IMGArr.size(), 3);
}

void tst_MoneyRewardSubmitStepOne::closedWhileLoadingLeavesNoIndicator()
{
    PublishFixture f;
    f.storeDraftOf(860003);
    auto *page = openEdit();
    // The indicator is counted from the moment the page opens, before any picture has arrived.
    QCOMPARE(Singleton::shareInstance()->loadingCount(), quint64(1));
    QVERIFY(Singleton::shareInstance()->loadingView());
    // Deleted directly, with its pictures still on the way, so the page has to give back its
    // loading count as it is destroyed.
    delete page;
    QCOMPARE(Singleton::shareInstance()->loadingCount(), quint64(0));
    // Now the outstanding answers come in. They must neither reach the deleted page nor lower the
    // count again.
    QVERIFY(PublishFixture::settle());
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(Singleton::shareInstance()->loadingCount(), quint64(0));
}

void tst_MoneyRewardSubmitStepOne::reasonBoxByLength_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("fixed");
    QTest::newRow("one line") << 5 << false;
    // Far more than fits on the screen, so the box stops growing at 240 and its text scrolls.
    QTest::newRow("2000 characters scroll in 240") << 2000 << true;
}

void tst_MoneyRewardSubmitStepOne::reasonBoxByLength()
{
    QFETCH(int, length);
    QFETCH(bool, fixed);
    PublishFixture f;
    // The page sizes the box when it opens, so the reason is set before that. One character is
    // repeated to get the length wanted.
    f.storeDraftOf(860004)->review_content = QString(length, u'驳');
    auto *page = openEdit();
    const double box = page->rejectReasonText->frame().height();
    if (fixed) {
        QCOMPARE(box, 240.0);
        TestSupport::screenshot(f.window->window(), QStringLiteral("publish-step1-long-reason"));
    } else {
        QVERIFY(box > 40 && box < 100);
    }
    // The panel stays on the screen and its button under the text.
    QVERIFY(page->RejectReasonView->frame().top() >= 0);
    // Both rows must pass this, so the fixed height of the box is what keeps the long reason's
    // panel within the screen.
    QVERIFY(page->RejectReasonView->frame().bottom() <= Kit::Screen::height());
}

void tst_MoneyRewardSubmitStepOne::oldPicturesOfAnyShape_data()
{
    // Image lists that hold no address: nothing loads and the indicator never shows.
    QTest::addColumn<QString>("imgStr");
    QTest::newRow("no JSON") << QStringLiteral("not json");
    // The list is valid JSON, but a number, a string and null have no address to read.
    QTest::newRow("not objects") << QStringLiteral("[1, \"x\", null]");
    // One object has an empty address and the other has none, so neither counts as a picture.
    QTest::newRow("empty addresses") << QStringLiteral("[{\"img_url\": \"\"}, {\"other\": 1}]");
    // The object does contain an address, but it is not inside a list and is therefore ignored.
    QTest::newRow("an object, no list") << QStringLiteral("{\"img_url\": \"x\"}");
}

void tst_MoneyRewardSubmitStepOne::oldPicturesOfAnyShape()
{
    QFETCH(QString, imgStr);
    PublishFixture f;
    f.storeDraftOf(860004)->img_str = imgStr;
    auto *page = openEdit();
    // Queued work runs first, so a load that started late would show in the counters.
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(page->pictureLoads, 0);
    QCOMPARE(Singleton::shareInstance()->loadingCount(), quint64(0));
    QVERIFY(page->DescribeIMGArr.isEmpty());
    QVERIFY(hasAddTile(page));
}

void tst_MoneyRewardSubmitStepOne::iconThatFailsStaysAnAddress()
{
    PublishFixture f;
    // Nothing listens on this port, so the load of the icon is bound to fail.
    TestSupport::ClosedPort closed;
    const QString address = closed.url() + QStringLiteral("icon.png");
    f.storeDraftOf(860004)->icon = address;
    auto *page = openEdit();
    // The counter also goes up for a load that failed, which makes it usable as the sign that the
    // attempt is over.
    QVERIFY(TestSupport::waitFor([page] { return page->iconLoads == 1; }));
    // The address stays in the draft after the failure, so the task does not lose its icon.
    QCOMPARE(PublishDraft::current()->icon, address);
    QVERIFY(page->TaskIconIMG->image().isNull());
    // It still counts as an icon: "下一步" goes on to the reward settings.
    page->RejectViewHide();
    TestSupport::click(page->GoOnBtn);
    QVERIFY(TestSupport::waitFor([&] { return f.topOf<MoneyRewardSubmitStepTwo>() != nullptr; }));
}

void tst_MoneyRewardSubmitStepOne::aFileThatIsNoPictureIsLeftOut()
{
    PublishFixture f;
    auto *page = ShareView::open<MoneyRewardSubmitStepOne>(Kit::Screen::bounds(), 1);
    // The file has the extension of a picture, so only reading its content can reveal that it is
    // none.
    const QString text = f.pictures.filePath(QStringLiteral("notes.png"));
    QFile file(text);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    const QString good = f.pictureFile(QStringLiteral("good.png"), Qt::darkGreen);
    // One of two files counts; the helper's default would wait for two.
    QVERIFY(pickPictures(page, { text, good }, 1));
    QCOMPARE(page->selectedAssets, QStringList{ good });
    // Numbering starts after the unreadable file has been dropped, so the good one is 0 although
    // it was picked second.
    QCOMPARE(page->DescribeIMGArr.first()->imgname, QStringLiteral("NewImgName0"));
}

void tst_MoneyRewardSubmitStepOne::cancelSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    PublishFixture f;
    f.storeDraftOf(860003);
    QPointer<MoneyRewardSubmitStepOne> page(openEdit());
    QVERIFY(TestSupport::waitFor([&] { return page->pictureLoads == 1; }));
    // The requests for the pictures are finished before the matrix begins, which leaves the cancel
    // request to meet the fault.
    QVERIFY(PublishFixture::settle());
    page->RejectViewHide();
    TestSupport::FaultStep step;
    step.service = QStringLiteral("RewardTaskService");
    step.action = QStringLiteral("cancel_reward_task");
    step.noReplyNotice = QStringLiteral("网络异常");
    // This table may differ after a failed attempt without counting as a change to the task.
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    // One attempt is the tap and its confirmation together, so a repeat goes through the question
    // again.
    step.act = [&] {
        TestSupport::click(page->cancelButton);
        PublishFixture::answerAlert(MoneyRewardSubmitStepOne::cancelAlertTag, 1);
    };
    // The summary opens only after an accepted cancellation. The form is not used as the sign,
    // since it is deleted at that point.
    step.succeeded = [&] { return f.topOf<MoneyRewardSubmitStepThree>() != nullptr; };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
    QCOMPARE(f.stateOf(860003), 6);
    // One refund at the end, also when an answer was lost and the merchant had to try again.
    QCOMPARE(f.refundRows(860003), 1);
}

MALL_TEST_MAIN(tst_MoneyRewardSubmitStepOne)
#include "tst_MoneyRewardSubmitStepOne.moc"
