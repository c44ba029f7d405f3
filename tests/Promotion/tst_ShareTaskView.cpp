// The share-task list as a seller meets it: the sandbox's tasks with their rewards, end times
// and counters under the notice, a cell drawn again for another task, the header for a long
// notice and for none, a refused reply, and the list request failing in every way.
#include "TestMain.h"
#include "Clocks.h"
#include "ShareTaskFixture.h"

#include "Common/Community/ShareMethod.h"
#include "FaultMatrix.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Screen.h"
#include "Promotion/Models/ShareTaskModel.h"
#include "Promotion/ShareTaskCellTableViewCell.h"
#include "Promotion/ShareTaskView.h"

#include <QJsonDocument>
#include <QTimeZone>
#include <QtTest>

namespace {

// Opens the share-task page on the sandbox and compares its cells, header and toasts with the
// seeded tasks. The list arrives through a real request, so tests that look at the page wait on
// DataSource before checking; the header and refusal tests then pass a reply of their own to
// handleListReply, the step that updates list, notice and toast. Cell reuse is tested on a lone
// cell filled twice, with tasks this helper parses from JSON, null if parsing fails. The fault
// test opens the page again for each attempt and watches the same DataSource.
std::shared_ptr<ShareTaskModel> shareTask(const QByteArray &json)
{
    const auto list = ShareTaskModel::listFromData(QJsonDocument::fromJson("[" + json + "]").toVariant());
    return list && !list->isEmpty() ? list->first() : nullptr;
}

// The coloured parts of a label's text.
QStringList colouredRuns(Kit::Label *label)
{
    QStringList out;
    const Kit::AttributedText text = label->attributedText();
    for (const auto &run : text.runs()) {
        // Plain runs carry an invalid colour, so a text with no highlight gives an empty list.
        if (run.color.isValid())
            out << run.text;
    }
    return out;
}

} // namespace

class tst_ShareTaskView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<ShareTaskFixture>();
        // Inside the seeded share tasks' running time (to the end of 2027, Beijing time).
        TestSupport::setClocks(TestSupport::seededWindowMoment());
    }
    void cleanup() { f.reset(); }
    void listShowsTheSandboxTasks();
    void cellDrawnAgainKeepsNothing_data();
    void cellDrawnAgainKeepsNothing();
    void headerFitsTheNotice_data();
    void headerFitsTheNotice();
    void refusedReplyShowsItsMessage();
    void listSurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void listSurvivesFaults();

private:
    // Returns without waiting for the list, so callers wait on DataSource themselves.
    ShareTaskView *openList()
    {
        auto *page = new ShareTaskView(Kit::Screen::bounds(), 1);
        page->present(f->root());
        return page;
    }
    std::unique_ptr<ShareTaskFixture> f;
};

void tst_ShareTaskView::listShowsTheSandboxTasks()
{
    ShareTaskView *page = openList();
    QVERIFY(TestSupport::waitFor([&] { return page->DataSource.size() == 7; }));
    // Counts requests as well as rows, since a page that asked twice would still show seven tasks.
    QCOMPARE(f->requestsOf(QStringLiteral("get_share_list")), 1);
    QCOMPARE(page->MessageLab->text(), f->store().setting(QStringLiteral("share_task_notice")));
    // Each task is a section with a single row 0. The cell is looked up anew on each call because
    // scrolling can change which cell, if any, stands for a section.
    auto cell = [&](int section) {
        return qobject_cast<ShareTaskCellTableViewCell *>(page->TableView->cellForRowAtIndexPath({section, 0}));
    };
    QVERIFY(cell(0));
    QCOMPARE(cell(0)->TitleLab->text(), QStringLiteral("分享红包好礼"));
    QCOMPARE(cell(0)->DesLab->text(), QStringLiteral("分享奖励0.50元红包"));
    QCOMPARE(cell(0)->CountLab->text(), QStringLiteral("剩余次数：12"));
    QVERIFY(!cell(0)->CountLab->isHidden());
    QCOMPARE(cell(1)->DesLab->text(), QStringLiteral("分享奖励1.20元红包（好友首次打开奖励0.30元红包）"));
    // The text also holds 0.30, yet only the total is coloured.
    QCOMPARE(colouredRuns(cell(1)->DesLab), QStringList{QStringLiteral("1.20")});
    // The expected instant is built with a fixed offset of 8 * 3600 seconds, so the zone of the
    // machine running the test does not enter into it.
    QCOMPARE(cell(0)->TimeLab->text(),
             ShareTaskCellTableViewCell::GetHBUseDate(QStringLiteral("/Date(%1)/").arg(
                 QDateTime(QDate(2027, 12, 31), QTime(20, 0), QTimeZone(8 * 3600)).toMSecsSinceEpoch())));
    // A cell may not exist while its section is off screen, so the table goes to the last section
    // and waits for that cell before the lower ones are read.
    page->TableView->scrollToRowAtIndexPath({6, 0}, Kit::TableViewScrollPosition::Bottom, false);
    QVERIFY(TestSupport::waitFor([&] { return cell(6) != nullptr; }));
    QCOMPARE(cell(3)->DesLab->text(), QStringLiteral("分享奖励6.66元私房钱（好友首次打开奖励0.66元私房钱）"));
    QCOMPARE(colouredRuns(cell(3)->DesLab), QStringList{QStringLiteral("6.66")});
    QVERIFY(cell(4)->CountLab->isHidden()); // no shares left
    QVERIFY(cell(4)->ConutIMG->isHidden());
    QCOMPARE(cell(4)->DesLab->text(), QStringLiteral("分享奖励50积分"));
    QVERIFY(cell(5)->CountLab->isHidden()); // totals equal
    QVERIFY(colouredRuns(cell(5)->DesLab).isEmpty()); // 99.00 is not in the text
    // An unknown reward blanks the text but leaves the counter alone: the two follow separate
    // rules.
    QCOMPARE(cell(6)->DesLab->text(), QString()); // an unknown reward
    QVERIFY(!cell(6)->CountLab->isHidden());
    page->TableView->setContentOffset(QPointF(0, 0));
    // The icon is loaded after the cell is shown, so the screenshot waits until it has an image.
    QVERIFY(TestSupport::waitFor([&] { return cell(0) && !cell(0)->IconIMG->image().isNull(); }));
    TestSupport::screenshot(page, QStringLiteral("share-task-list"));
}

// In each row the first task sets something that the second must undo or change: a text, a
// coloured figure or the counter's visibility.
void tst_ShareTaskView::cellDrawnAgainKeepsNothing_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("coloured");
    QTest::addColumn<bool>("counterHidden");
    // The first task leaves 3.00 coloured and the counter hidden. The second has no known amount
    // type, so its red_total is ignored and the text is empty, while 2 shares left bring the
    // counter back.
    QTest::newRow("two rewards, then an unknown pair")
        << QByteArray(R"({"amount_type":2,"reward_type":2,"reward_total":3,"virtual_amount":1,"virtual_total":3,"surplus_number":0})")
        << QByteArray(R"({"amount_type":9,"reward_type":2,"red_total":3,"surplus_number":2,"share_total":1})") << QString()
        << QStringList() << false;
    QTest::newRow("hidden counter, then one to show")
        << QByteArray(R"({"amount_type":1,"reward_type":1,"red_amount":1,"surplus_number":0})")
        << QByteArray(R"({"amount_type":1,"reward_type":1,"red_amount":2,"surplus_number":5,"share_total":4})")
        << QStringLiteral("分享奖励2.00元红包") << QStringList() << false;
    // integral_total is 2.00, which occurs in the friend's part of the text, so the colour falls
    // there and not on the leading 8. Totals of 8 and 8 hide the counter although 5 shares remain.
    QTest::newRow("shown counter, then totals equal")
        << QByteArray(R"({"amount_type":1,"reward_type":1,"red_amount":1,"surplus_number":5})")
        << QByteArray(R"({"amount_type":3,"reward_type":2,"reward_total":8,"integral_amount":2,"integral_total":2,"surplus_number":5,"share_total":8})")
        << QStringLiteral("分享奖励8积分（好友首次打开奖励2.00元积分）") << QStringList{QStringLiteral("2.00")} << true;
}

void tst_ShareTaskView::cellDrawnAgainKeepsNothing()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(QString, text);
    QFETCH(QStringList, coloured);
    QFETCH(bool, counterHidden);
    // The cell lives on the stack with no table; filling it twice stands for the table reusing it.
    ShareTaskCellTableViewCell cell;
    cell.FillCellWithMode(shareTask(first));
    cell.FillCellWithMode(shareTask(second));
    QCOMPARE(cell.DesLab->text(), text);
    QCOMPARE(colouredRuns(cell.DesLab), coloured);
    QCOMPARE(cell.CountLab->isHidden(), counterHidden);
    // The counter's picture has to follow its label, or an icon would be left standing alone.
    QCOMPARE(cell.ConutIMG->isHidden(), counterHidden);
    QVERIFY(cell.StatsIMG->image().isNull());
}

void tst_ShareTaskView::headerFitsTheNotice_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("notice");
    const QString longNotice = QStringLiteral("分享任务说明：").repeated(20);
    // Seven characters repeated 20 times make 140, enough to wrap over several lines.
    QTest::newRow("long notice") << (R"({"Code":"0000","Data":[],"Content":")" + longNotice.toUtf8() + "\"}") << longNotice;
    QTest::newRow("empty notice") << QByteArray(R"({"Code":"0000","Data":[],"Content":""})") << QString();
    QTest::newRow("no notice") << QByteArray(R"({"Code":"0000","Data":[]})") << QString();
    // A number is not taken as a notice: 12 gives an empty label, not "12".
    QTest::newRow("notice no text") << QByteArray(R"({"Code":"0000","Data":[],"Content":12})") << QString();
}

void tst_ShareTaskView::headerFitsTheNotice()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, notice);
    ShareTaskView *page = openList();
    // The page's own reply must land first; arriving later, it would overwrite the one passed in
    // below.
    QVERIFY(TestSupport::waitFor([&] { return !page->DataSource.isEmpty(); }));
    page->handleListReply(QJsonDocument::fromJson(reply).toVariant());
    QVERIFY(page->DataSource.isEmpty());
    QCOMPARE(page->MessageLab->text(), notice);
    const double w = Kit::Screen::width();
    // The height limit of 1e9 leaves the width as the only constraint on wrapping. An empty notice
    // counts as 0 high, not as one blank line.
    const double textHeight = notice.isEmpty()
        ? 0
        : ShareMethod::sizeWithString(notice, Kit::systemFont(12), w - 20, 1e9).height();
    // The header is the text plus 10 above and 10 below, so with no notice it is still 20 high.
    QCOMPARE(page->HeaderView->frame(), QRectF(0, 0, w, textHeight + 20));
    QCOMPARE(page->MessageLab->frame(), QRectF(10, 10, w - 20, textHeight));
    if (!notice.isEmpty())
        QVERIFY(textHeight > 40); // several lines
    QCOMPARE(page->TableView->tableHeaderView(), page->HeaderView);
}

void tst_ShareTaskView::refusedReplyShowsItsMessage()
{
    ShareTaskView *page = openList();
    QVERIFY(TestSupport::waitFor([&] { return page->DataSource.size() == 7; }));
    // The refusal carries an empty "Data" on purpose: if it were read, the seven tasks would
    // vanish.
    page->handleListReply(QJsonDocument::fromJson(R"({"Code":"5004","Message":"活动维护中","Data":[]})").toVariant());
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("活动维护中"));
    QCOMPARE(page->DataSource.size(), 7);
    // Without clearing, the first reply's toast would still be there when the second reply is
    // checked for silence.
    Kit::Toast::clearLastText();
    page->handleListReply(QJsonDocument::fromJson(R"({"Code":"0000","Content":"x"})").toVariant());
    QCOMPARE(page->DataSource.size(), 7); // no "Data": nothing changes
    QVERIFY(Kit::Toast::lastText().isEmpty());
}

void tst_ShareTaskView::listSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    ShareTaskView *page = nullptr;
    TestSupport::FaultStep step;
    step.service = QStringLiteral("PlayEarn");
    step.method = QStringLiteral("ActivityMain");
    step.action = QStringLiteral("get_share_list");
    step.mayChangeTables = {QStringLiteral("tb_userbehavior")};
    // Leaves the previous page before opening a new one, so succeeded looks only at the page from
    // the latest attempt.
    step.act = [&] {
        if (page)
            page->back();
        page = openList();
    };
    // The seeded list is not empty, so any task in DataSource means that the reply was taken.
    step.succeeded = [&] { return page && !page->DataSource.isEmpty(); };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_ShareTaskView)
#include "tst_ShareTaskView.moc"
