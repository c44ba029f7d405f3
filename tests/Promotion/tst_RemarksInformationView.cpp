// The merchant remarks page as promoter 1003 uses it: the note's 200-unit limit (typing, pasting,
// a stored note past the limit, a selection replaced, an emoji at the cut), a remark sent and
// seen in the list after a pull-down, the button after success, refusal, no reply and cancel,
// and the request under every fault.
#include "MerchantsFixture.h"
#include "TestMain.h"

#include "FaultMatrix.h"
#include "Kit/AlertView.h"
#include "Kit/TextView.h"
#include "Promotion/MyCommercialTenantCell.h"
#include "Promotion/RemarksInformationRules.h"
#include "Promotion/RemarksInformationView.h"
#include "sandbox/Store.h"

namespace {

// Gives null when the list or the page does not open, so callers check the result before using it.
// list is optional and is set as soon as the list is open, for tests that go back to it.
RemarksInformationView *openRemarks(MerchantsFixture &f, int row, MyCommercialTenantView **list = nullptr)
{
    auto *page = f.openMerchants();
    if (!page)
        return nullptr;
    if (list)
        *list = page;
    auto *cell = static_cast<MyCommercialTenantCell *>(PromotionFixture::cellAt(page->tableView, row));
    TestSupport::click(cell->remarkArea);
    if (!TestSupport::waitFor([&] { return f.lastPage<RemarksInformationView>() != nullptr; }))
        return nullptr;
    return f.lastPage<RemarksInformationView>();
}

// Ends an edit of the note with its text as it is.
void endNoteEdit(RemarksInformationView *page)
{
    // Taking and giving up the focus is enough to run the page's end-of-edit step, which turns the
    // button on again when the note has text.
    page->textView->becomeFirstResponder();
    page->textView->resignFirstResponder();
}

// Index 1 confirms and 0 cancels. The texts are compared before the tap, so some other alert is
// not answered by mistake but makes the result false.
bool answerRemarkAlert(int index)
{
    if (!TestSupport::waitFor([] { return !Kit::AlertView::visibleAlerts().isEmpty(); }))
        return false;
    Kit::AlertView *alert = Kit::AlertView::visibleAlerts().last();
    if (alert->title() != u"提示" || alert->message() != u"是否提交备注信息")
        return false;
    TestSupport::click(alert->buttonAtIndex(index));
    return true;
}

// QString counts UTF-16 units, so n letters of this kind are n units of the limit.
QString noteOfUnits(int n, QChar c = u'a')
{
    return QString(n, c);
}

} // namespace

class tst_RemarksInformationView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { AccountPageFixture::settle(); }
    void noteLimit_data();
    void noteLimit();
    void opensWithTheStoredRemark_data();
    void opensWithTheStoredRemark();
    void pastingIntoTheBoxFillsItUpToTheLimit();
    void submitThenPullDownShowsTheName();
    void buttonAfterTheOutcome_data();
    void buttonAfterTheOutcome();
    void submitSurvivesFaults_data();
    void submitSurvivesFaults();
};

// An edit is judged by the length it would leave: the text, less the selection, plus the
// replacement. Up to 200 it is accepted as it is. Beyond that it is refused, and instead holds the
// part that still fits, if there is one.
void tst_RemarksInformationView::noteLimit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("location");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("instead"); // "-": nothing goes in
    QTest::newRow("the 200th unit") << noteOfUnits(199) << 199 << 0 << "b" << true << "-";
    QTest::newRow("one more") << noteOfUnits(200) << 200 << 0 << "b" << false << "-";
    // 195 + 10 is 205, which leaves room for 5 of the 10 units.
    QTest::newRow("paste 10 into 195") << noteOfUnits(195) << 0 << 0 << "0123456789" << false << "01234";
    QTest::newRow("stored 250: an insertion") << noteOfUnits(250) << 10 << 0 << "b" << false << "-";
    // 250 - 1 is 249, still over the limit, so the edit is refused although it shortens the note.
    QTest::newRow("stored 250: a single deletion") << noteOfUnits(250) << 249 << 1 << "" << false << "-";
    // 250 - 55 + 5 is exactly 200.
    QTest::newRow("stored 250: a selection replaced to 200") << noteOfUnits(250) << 0 << 55 << "bbbbb" << true << "-";
    // There is room for one unit and the emoji takes two, so nothing fits. Half of a surrogate
    // pair must never go in.
    QTest::newRow("an emoji at the cut goes whole or not at all") << noteOfUnits(199) << 199 << 0 << "😀😀" << false << "-";
    // There is room for three units. "ab" takes two, the emoji does not fit in the last one, and
    // the cut ends there: the "c" behind it is not moved up.
    QTest::newRow("an emoji after the room") << noteOfUnits(197) << 0 << 0 << "ab😀c" << false << "ab";
    // There is room for two units, which "xe" would fill, but that would part the letter from its
    // combining accent. The cut falls before the pair.
    QTest::newRow("a letter with its accent") << noteOfUnits(198) << 0 << 0 << QStringLiteral("xe\u0301") << false << "x";
}

void tst_RemarksInformationView::noteLimit()
{
    QFETCH(QString, text);
    QFETCH(int, location);
    QFETCH(int, length);
    QFETCH(QString, replacement);
    QFETCH(bool, accept);
    QFETCH(QString, instead);
    const auto edit = RemarksInformationRules::fitUnits(text, location, length, replacement);
    QCOMPARE(edit.accept, accept);
    // "-" stands for an optional without a value, which keeps "nothing to put in" apart from an
    // empty replacement.
    QCOMPARE(edit.replaceWith.value_or(QStringLiteral("-")), instead);
}

// Row 1 of the list is merchant 1013 and row 2 is 1095, which is the pair the other tests rely on
// as well.
void tst_RemarksInformationView::opensWithTheStoredRemark_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("note");
    QTest::addColumn<bool>("notePlaceholder");
    QTest::newRow("1013: none stored") << 1 << "" << "" << true;
    QTest::newRow("1095: name and note") << 2 << "老陈" << "老客户，周末进货" << false;
}

void tst_RemarksInformationView::opensWithTheStoredRemark()
{
    QFETCH(int, row);
    QFETCH(QString, name);
    QFETCH(QString, note);
    QFETCH(bool, notePlaceholder);
    MerchantsFixture f;
    auto *page = openRemarks(f, row);
    QVERIFY(page);
    QCOMPARE(page->titleLabel->text(), QStringLiteral("备注信息"));
    QCOMPARE(page->textField->text(), name);
    QCOMPARE(page->textField->placeholder(), QStringLiteral("添加备注名"));
    QCOMPARE(page->textView->text(), note);
    // The placeholder is a label of its own beside the text view, so its visibility has to follow
    // the stored note.
    QCOMPARE(page->placeholderLabel->isHidden(), !notePlaceholder);
    QVERIFY(page->button->isEnabled());
    if (!notePlaceholder)
        f.screenshot(QStringLiteral("remarks"));
}

// The limit is applied to text entering the box itself: the first 195 units go in whole, the next
// ten are cut to five, and the last letter finds no room.
void tst_RemarksInformationView::pastingIntoTheBoxFillsItUpToTheLimit()
{
    MerchantsFixture f;
    auto *page = openRemarks(f, 1);
    QVERIFY(page);
    page->textView->becomeFirstResponder();
    // The focus alone hides the placeholder, before any text is there.
    QVERIFY(page->placeholderLabel->isHidden());
    page->textView->insertText(noteOfUnits(195));
    page->textView->insertText(QStringLiteral("0123456789"));
    QCOMPARE(page->textView->text(), noteOfUnits(195) + QStringLiteral("01234"));
    page->textView->insertText(QStringLiteral("z"));
    QCOMPARE(page->textView->text().size(), 200);
}

// Follows one remark from the page to the store and back to the list, which has to be loaded again
// to know of it.
void tst_RemarksInformationView::submitThenPullDownShowsTheName()
{
    MerchantsFixture f;
    MyCommercialTenantView *list = nullptr;
    auto *page = openRemarks(f, 1, &list);
    QVERIFY(page);
    AccountPageFixture::typeInto(page->textField, QStringLiteral("小王"));
    page->textView->becomeFirstResponder();
    page->textView->insertText(QStringLiteral("每周二补货"));
    // Ends the edit before the button is tapped, as a user leaving the box would.
    page->textView->resignFirstResponder();
    TestSupport::click(page->button);
    QVERIFY(answerRemarkAlert(1));
    QVERIFY(TestSupport::waitFor([&] { return page->replies == 1; }));
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("备注更新成功！"));
    QVERIFY(!page->button->isEnabled());
    // Read straight from the store, so the check does not lean on what the page says. 1003 is the
    // promoter and 1013 the merchant of row 1.
    const QVariantMap stored = f.sandbox.server().store().one(
        QStringLiteral("SELECT * FROM extension_remarks WHERE seller_id = 1003 AND c_seller_id = 1013"));
    QCOMPARE(stored.value(QStringLiteral("remarks_note")).toString(), QStringLiteral("每周二补货"));
    // The phone was not typed here; the page sends it along with the remark.
    QCOMPARE(stored.value(QStringLiteral("remarks_phone")).toString(), QStringLiteral("13800000013"));
    // The list shows what it loaded until it is pulled down.
    page->back();
    QCOMPARE(list->dataMutArray.first()->hasRemarksName, false);
    list->tableView->refreshHeader()->beginRefreshing();
    // The list may have its three rows without the new name, so the wait asks for both.
    QVERIFY(TestSupport::waitFor([&] { return MerchantsFixture::settled(list, 3) && list->dataMutArray.first()->hasRemarksName; }));
    // Table row 1 shows the first entry of dataMutArray, so the two positions differ by one.
    auto *cell = static_cast<MyCommercialTenantCell *>(PromotionFixture::cellAt(list->tableView, 1));
    QCOMPARE(cell->remarkLabel->text(), QStringLiteral("小王"));
}

// The button goes off with a confirmed submission and stays off whatever the answer is. Cancelling
// sends nothing and leaves it on.
void tst_RemarksInformationView::buttonAfterTheOutcome_data()
{
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<bool>("enabledAfter");
    QTest::newRow("success") << "success" << "备注更新成功！" << false;
    QTest::newRow("refusal") << "refusal" << "备注更新失败！" << false;
    QTest::newRow("no reply") << "no reply" << "备注更新失败！" << false;
    QTest::newRow("cancel") << "cancel" << "" << true;
}

void tst_RemarksInformationView::buttonAfterTheOutcome()
{
    QFETCH(QString, outcome);
    QFETCH(QString, toast);
    QFETCH(bool, enabledAfter);
    MerchantsFixture f;
    // Row 2 has a stored note, so it can be submitted without typing, and the end of an edit later
    // finds text in the box.
    auto *page = openRemarks(f, 2);
    QVERIFY(page);
    Sandbox::Fault fault;
    fault.action = QStringLiteral("set_extension_remark");
    fault.times = 1;
    if (outcome == u"refusal") {
        fault.mode = Sandbox::Fault::Mode::Code;
        fault.code = QStringLiteral("1001");
        // The server's own words, which differ from the expected toast: the page shows its fixed
        // text for a refusal.
        fault.message = QStringLiteral("备注最多200个字符");
        f.sandbox.server().addFault(fault);
    } else if (outcome == u"no reply") {
        fault.mode = Sandbox::Fault::Mode::Close;
        fault.times = -1; // a second try of the client meets it too
        f.sandbox.server().addFault(fault);
    }
    TestSupport::click(page->button);
    QVERIFY(answerRemarkAlert(outcome == u"cancel" ? 0 : 1));
    // No reply will come after a cancel, so the test waits for rest and checks that no request
    // went out.
    if (outcome == u"cancel") {
        QVERIFY(f.quiet());
        QCOMPARE(page->requests, 0);
    } else {
        QVERIFY(TestSupport::waitFor([&] { return page->replies == 1; }));
    }
    QCOMPARE(Kit::Toast::lastText(), toast);
    QCOMPARE(page->button->isEnabled(), enabledAfter);
    // The steps below turn a disabled button on again, which has no meaning after a cancel.
    if (enabledAfter)
        return;
    // Editing only the name leaves it off; the note ending an edit with text turns it on.
    AccountPageFixture::typeInto(page->textField, QStringLiteral("新"));
    page->textField->resignFirstResponder();
    QVERIFY(!page->button->isEnabled());
    endNoteEdit(page);
    QVERIFY(page->button->isEnabled());
}

void tst_RemarksInformationView::submitSurvivesFaults_data()
{
    TestSupport::FaultMatrix::addRows();
}

void tst_RemarksInformationView::submitSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    MerchantsFixture f;
    // The row with a stored note is needed, since retry depends on endNoteEdit and that turns the
    // button on only when there is text.
    auto *page = openRemarks(f, 2);
    QVERIFY(page);
    TestSupport::FaultStep step;
    step.service = QStringLiteral("UploadService");
    step.action = QStringLiteral("set_extension_remark");
    // A QVERIFY that fails in here leaves the lambda, not the test function, but QtTest still
    // records the failure.
    step.act = [&] {
        TestSupport::click(page->button);
        QVERIFY(answerRemarkAlert(1));
    };
    // A failed submission leaves the button disabled, so a bare second tap would do nothing.
    // Ending a note edit enables it first, and then the same tap and confirmation run again.
    step.retry = [&] {
        endNoteEdit(page);
        step.act();
    };
    // The button cannot serve as the sign of success, because it is off after a failure too.
    step.succeeded = [] { return Kit::Toast::lastText() == u"备注更新成功！"; };
    // The notice is the page's own sentence whatever the server says, and the same one is expected
    // when no reply comes.
    step.refusal = TestSupport::RefusalNotice::Fixed;
    step.refusalText = QStringLiteral("备注更新失败！");
    step.noReplyNotice = QStringLiteral("备注更新失败！");
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_RemarksInformationView)
#include "tst_RemarksInformationView.moc"
