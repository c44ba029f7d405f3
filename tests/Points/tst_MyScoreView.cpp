// The points statement: its month sections, its dates, its paging (a failed page asked again,
// a page a pull-down overtook dropped), and the page against the sandbox as a user meets it:
// the summary, the whole statement paged to its end, the rows that open their order, and every
// request it sends broken on purpose.
#include "FaultMatrix.h"
#include "MineFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Kit/Label.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Kit/TableViewCell.h"
#include "PhoneTopUp/OrderDetailPhoneViewV2.h"
#include "Orders/OrderDetailViewV2.h"
#include "Network/ReplyValue.h"
#include "Points/MyScoreCell.h"
#include "Points/MyScoreRules.h"
#include "Points/MyScoreStatement.h"
#include "Points/MyScoreView.h"
#include "sandbox/Store.h"

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;

namespace {

// "month:tag" texts as entries (tag in `txt`); "-" for an entry without a month.
ScoreModelList myScoreEntries(const QStringList &texts)
{
    // Each text becomes one entry: "1:jan2026" gives month 1 and txt "jan2026". The tags exist
    // only so that a test can tell entries apart after they were grouped or paged.
    ScoreModelList out;
    for (const QString &text : texts) {
        auto entry = std::make_shared<ScoreModel>();
        const QString month = text.section(QLatin1Char(':'), 0, 0);
        // For "-" the month is not assigned at all, so the entry keeps what a new ScoreModel has,
        // as after a reply that lacks the field. Converting the "-" would give 0, which is a
        // different case with a test text of its own.
        if (month != u"-")
            entry->month = month.toLongLong();
        entry->txt = text.section(QLatin1Char(':'), 1);
        out << entry;
    }
    return out;
}

// "12月=a,c;1月=b"
QString myScoreSections(const QStringList &titles, const QList<ScoreModelList> &rows)
{
    QStringList parts;
    // Titles and rows are parallel lists: rows.value(i) belongs to titles.at(i). value() yields an
    // empty list past the end, so a title without rows prints as "12月=" and shows up as a readable
    // difference instead of an assertion.
    for (qsizetype i = 0; i < titles.size(); ++i) {
        QStringList tags;
        for (const auto &entry : rows.value(i))
            tags << entry->txt;
        parts << titles.at(i) + QLatin1Char('=') + tags.join(QLatin1Char(','));
    }
    return parts.join(QLatin1Char(';'));
}

} // namespace

// The first eight slots check the rules and the paging state directly, without a page; the later
// ones open the page against the sandbox. QtTest runs init() and cleanup() around each data row of
// both groups, so an injected fault, an inserted entry or an open page never reaches the next row.
// Tests with a page follow one pattern: act, wait with f->quiet(), then compare the page with the
// sandbox's own table.
class tst_MyScoreView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void grouping_data();
    void grouping();
    void dates_data();
    void dates();
    void summaryTexts_data();
    void summaryTexts();
    void paging_data();
    void paging();

    void init();
    void cleanup();
    void statementPagedToItsEnd();
    void overtakenPageNeverShows();
    void failedLoadMoreLeavesNoGap();
    void rowsOpenTheirOrder_data();
    void rowsOpenTheirOrder();
    // The shared matrix supplies the rows of both fault tests; each row carries a `fault` column,
    // which the test fetches as a FaultKind.
    void loadSurvivesFaults_data() { FaultMatrix::addRows(); }
    void loadSurvivesFaults();
    void orderQuerySurvivesFaults_data() { FaultMatrix::addRows(); }
    void orderQuerySurvivesFaults();
    void screenshot();

private:
    // Created in init() and destroyed in cleanup(), so it is set throughout each test and must not
    // be used outside one.
    std::unique_ptr<MineFixture> f;
    MyScoreView *openStatement();
    bool loadMore(MyScoreView *page);
    // Gives section and row -1 when no loaded entry has this order number. An empty number finds
    // the first entry without an order.
    Kit::IndexPath pathOfOrder(MyScoreView *page, const QString &orderNo) const;
    QStringList ledgerTexts(int limit) const;
};

void tst_MyScoreView::grouping_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("sections");
    // The month number alone makes the section, so the Januaries of 2026 and 2025 share one.
    // Inside a section the entries keep the order they came in: jan2026 arrived first and stays
    // first.
    QTest::newRow("December before January whatever the years")
        << QStringList { QStringLiteral("1:jan2026"), QStringLiteral("12:dec2025"), QStringLiteral("12:dec2024"),
                         QStringLiteral("1:jan2025") }
        << QStringLiteral("12月=dec2025,dec2024;1月=jan2026,jan2025");
    // The second page's March entries join the section the first page began, behind p1a and p1c,
    // and do not open a second March. April comes first although its entry arrived after one of
    // March.
    QTest::newRow("two pages of March in arrival order")
        << QStringList { QStringLiteral("3:p1a"), QStringLiteral("4:p1b"), QStringLiteral("3:p1c"),
                         QStringLiteral("3:p2a"), QStringLiteral("3:p2b") }
        << QStringLiteral("4月=p1b;3月=p1a,p1c,p2a,p2b");
    // Only 1 to 12 make a section. An entry outside that range is left out without a title of its
    // own, and the valid one next to it is still shown.
    QTest::newRow("months 0, 13 and none are not shown")
        << QStringList { QStringLiteral("0:zero"), QStringLiteral("13:thirteen"), QStringLiteral("-:none"),
                         QStringLiteral("7:july") }
        << QStringLiteral("7月=july");
    QTest::newRow("nothing") << QStringList() << QString();
    // The input runs upwards and the result downwards, so the order cannot come from arrival. It
    // also has to be an order of numbers: sorted as text, 9 would stand before 12.
    QTest::newRow("every month, 12 down to 1")
        << QStringList { QStringLiteral("1:a"), QStringLiteral("2:b"), QStringLiteral("3:c"), QStringLiteral("4:d"),
                         QStringLiteral("5:e"), QStringLiteral("6:f"), QStringLiteral("7:g"), QStringLiteral("8:h"),
                         QStringLiteral("9:i"), QStringLiteral("10:j"), QStringLiteral("11:k"), QStringLiteral("12:l") }
        << QStringLiteral("12月=l;11月=k;10月=j;9月=i;8月=h;7月=g;6月=f;5月=e;4月=d;3月=c;2月=b;1月=a");
}

void tst_MyScoreView::grouping()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, sections);
    // The whole result is folded into one string, so titles, their order and the rows under each
    // are checked in a single comparison, and a failure prints both sides in full.
    const MyScoreRules::Sections grouped = MyScoreRules::group(myScoreEntries(entries));
    QCOMPARE(myScoreSections(grouped.monthArray, grouped.DataSource), sections);
}

void tst_MyScoreView::dates_data()
{
    QTest::addColumn<QString>("createtime");
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("shown");
    // 1735689599999 ms: 2024-12-31 23:59:59.999 UTC.
    QTest::newRow("New York, ...999") << QStringLiteral("/Date(1735689599999)/") << QByteArray("America/New_York")
                                      << QStringLiteral("2024.12.31 18:59");
    QTest::newRow("New York, ...000") << QStringLiteral("/Date(1735689599000)/") << QByteArray("America/New_York")
                                      << QStringLiteral("2024.12.31 18:59");
    // In Tokyo this moment is 08:59:59.999. Rounding to the nearest second would show 09:00, so
    // the milliseconds have to be cut off; the row with ...000 must show the same minute.
    QTest::newRow("Tokyo, ...999 stays in the old minute") << QStringLiteral("/Date(1735689599999)/")
                                                           << QByteArray("Asia/Tokyo") << QStringLiteral("2025.01.01 08:59");
    QTest::newRow("Tokyo, ...000") << QStringLiteral("/Date(1735689599000)/") << QByteArray("Asia/Tokyo")
                                   << QStringLiteral("2025.01.01 08:59");
    // The digits are midnight UTC, which is 09:00 in Tokyo. The +0800 must not take part: used as
    // the zone to show, it would give 08:00.
    QTest::newRow("a zone offset after the digits") << QStringLiteral("/Date(1735689600000+0800)/")
                                                    << QByteArray("Asia/Tokyo") << QStringLiteral("2025.01.01 09:00");
    QTest::newRow("no brackets: empty") << QStringLiteral("1735689600000") << QByteArray("Asia/Tokyo") << QString();
    QTest::newRow("no digits: empty") << QStringLiteral("/Date()/") << QByteArray("Asia/Tokyo") << QString();
    QTest::newRow("nothing") << QString() << QByteArray("Asia/Tokyo") << QString();
}

void tst_MyScoreView::dates()
{
    QFETCH(QString, createtime);
    QFETCH(QByteArray, zone);
    QFETCH(QString, shown);
    // The zone is passed in, so the expected texts do not depend on the time zone of the machine
    // that runs the test.
    QCOMPARE(MyScoreRules::GetHBUseDate(createtime, QTimeZone(zone)), shown);
}

void tst_MyScoreView::summaryTexts_data()
{
    // The columns are QVariant because a total may come as a number, as a text or not at all, and
    // the last case is an invalid QVariant, not 0.
    QTest::addColumn<QVariant>("available");
    QTest::addColumn<QVariant>("total");
    QTest::addColumn<QVariant>("used");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("numbers") << QVariant(560) << QVariant(760) << QVariant(200)
                             << QStringList { QStringLiteral("560"), QStringLiteral("累计总积分：760"),
                                              QStringLiteral("已使用积分：200") };
    QTest::newRow("numeric texts as sent") << QVariant(QStringLiteral("12")) << QVariant(QStringLiteral("30"))
                                           << QVariant(QStringLiteral("18"))
                                           << QStringList { QStringLiteral("12"), QStringLiteral("累计总积分：30"),
                                                            QStringLiteral("已使用积分：18") };
    // A missing total leaves its caption standing with nothing after the colon. A 0 here would
    // tell the user something the reply did not say.
    QTest::newRow("values the reply lacks show empty")
        << QVariant() << QVariant() << QVariant()
        << QStringList { QString(), QStringLiteral("累计总积分："), QStringLiteral("已使用积分：") };
}

void tst_MyScoreView::summaryTexts()
{
    QFETCH(QVariant, available);
    QFETCH(QVariant, total);
    QFETCH(QVariant, used);
    QFETCH(QStringList, shown);
    MyScoreModel model;
    model.integralNum = available;
    model.totalIntegral = total;
    model.useIntegral = used;
    const MyScoreRules::Summary summary = MyScoreRules::summary(model);
    QCOMPARE((QStringList { summary.available, summary.total, summary.used }), shown);
}

// Steps: "pull", "more", "ok <ticket> <entries>", "fail <ticket>"; tickets count from 0 in the
// order the loads were sent. Then the page asked for next by a load-more, and the entries.
void tst_MyScoreView::paging_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("nextPage");
    QTest::addColumn<QString>("entries");
    // Ticket 0 is the first page's load, which a new statement has already begun. The load-more is
    // sent before that page is answered and gets ticket 1 for page 2; both answers count, so the
    // next request is for page 3.
    QTest::newRow("pages in order") << QStringList { QStringLiteral("more"), QStringLiteral("ok 0 3:a"),
                                                     QStringLiteral("ok 1 3:b") }
                                    << 3 << QStringLiteral("a,b");
    // Ticket 1 asked for page 2 and failed, so ticket 2 must ask for page 2 again. After it
    // arrives the next page is 3; had the failure not given its page back, it would be 4 and page
    // 2 would be missing.
    QTest::newRow("a failed load-more is asked again")
        << QStringList { QStringLiteral("ok 0 3:a"), QStringLiteral("more"), QStringLiteral("fail 1"),
                         QStringLiteral("more"), QStringLiteral("ok 2 3:b") }
        << 3 << QStringLiteral("a,b");
    // Ticket 2 is the pull-down. Its answer replaces "a" with "c", and the answer to ticket 1,
    // which arrives last, belongs to the list before the pull-down and must not be appended.
    QTest::newRow("a load sent before a pull-down is dropped")
        << QStringList { QStringLiteral("ok 0 3:a"), QStringLiteral("more"), QStringLiteral("pull"),
                         QStringLiteral("ok 2 3:c"), QStringLiteral("ok 1 3:b") }
        << 2 << QStringLiteral("c");
    // Tickets 1 and 2 asked for pages 2 and 3, ticket 3 is the pull-down back to page 1. When
    // ticket 1 then fails, giving its page back would move the counter of the new list; the next
    // load must still be page 2.
    QTest::newRow("a failure of an overtaken load changes nothing")
        << QStringList { QStringLiteral("ok 0 3:a"), QStringLiteral("more"), QStringLiteral("more"),
                         QStringLiteral("pull"), QStringLiteral("fail 1"), QStringLiteral("ok 3 3:z") }
        << 2 << QStringLiteral("z");
    // Page 1 has no page before it to fall back to. After its failure the counter stays at 1, so a
    // load-more asks for 2 and not for 1.
    QTest::newRow("a failed first page stays page 1") << QStringList { QStringLiteral("fail 0") } << 2 << QString();
}

void tst_MyScoreView::paging()
{
    QFETCH(QStringList, steps);
    QFETCH(int, nextPage);
    QFETCH(QString, entries);
    MyScoreStatement statement;
    // The list starts with the ticket of the load under way from the beginning, so the position of
    // a ticket in it is the number used in the steps.
    QList<MyScoreStatement::Ticket> tickets { statement.current() };
    for (const QString &step : steps) {
        // "ok 0 3:a" splits into the verb, the ticket number and the entries from the third word
        // on. A ticket can be named only after the step that made it, since at() asserts on a
        // position not yet filled.
        const QStringList words = step.split(QLatin1Char(' '));
        if (words.first() == u"pull")
            tickets << statement.pullDown();
        else if (words.first() == u"more")
            tickets << statement.loadMore();
        else if (words.first() == u"ok")
            statement.receive(tickets.at(words.at(1).toInt()), myScoreEntries(words.mid(2)));
        else
            statement.fail(tickets.at(words.at(1).toInt()));
    }
    QStringList shown;
    for (const auto &entry : statement.SaveArr)
        shown << entry->txt;
    QCOMPARE(shown.join(QLatin1Char(',')), entries);
    // The next page can only be read by asking for it, and loadMore() moves the statement on. That
    // is why this comes last, after the entries were compared.
    QCOMPARE(statement.loadMore().offset, nextPage);
}

void tst_MyScoreView::init()
{
    f = std::make_unique<MineFixture>();
    // The login has to be stored before a page opens, as the statement is loaded for the logged-in
    // seller.
    f->storeLogin(Sandbox::Seed::seller, 0);
}

void tst_MyScoreView::cleanup()
{
    f.reset();
}

MyScoreView *tst_MyScoreView::openStatement()
{
    // The page comes back before its first load is answered. Callers wait with f->quiet() before
    // they read entries or labels.
    auto *page = ShareView::open<MyScoreView>(Kit::Screen::bounds(), qint64(1));
    return page;
}

bool tst_MyScoreView::loadMore(MyScoreView *page)
{
    // The load is started through the footer, as by a user's drag, so the indicator takes part
    // too. The result is that of the wait; callers wrap it in QVERIFY so that a load that never
    // settles ends the test there.
    page->TableView->refreshFooter()->beginRefreshing();
    return f->quiet();
}

Kit::IndexPath tst_MyScoreView::pathOfOrder(MyScoreView *page, const QString &orderNo) const
{
    // The search goes through the grouped sections, because the table is addressed by them and not
    // by arrival. A path holds only for the list as it is now: a further page can bring in a month
    // and shift the sections, so it has to be looked up again after a load.
    for (int s = 0; s < page->statement.DataSource.size(); ++s) {
        for (int r = 0; r < page->statement.DataSource.at(s).size(); ++r) {
            if (page->statement.DataSource.at(s).at(r)->order_no == orderNo)
                return Kit::IndexPath::indexPathForRow(r, s);
        }
    }
    return Kit::IndexPath { -1, -1 };
}

// The ledger of the seller, newest first, as the statement should list it.
QStringList tst_MyScoreView::ledgerTexts(int limit) const
{
    QStringList out;
    // Read straight from the table, so the expected list does not pass through the service or the
    // page. The id breaks ties between entries of the same time and keeps the order fixed. 1001
    // has to be the seller logged in by init().
    for (const QVariantMap &row : f->sandbox.server().store().all(
             QStringLiteral("SELECT txt, num FROM points_entries WHERE seller_id = 1001 ORDER BY created_at DESC, id DESC LIMIT ?"),
             { limit }))
        out << row.value(QStringLiteral("txt")).toString() + QLatin1Char(' ') + row.value(QStringLiteral("num")).toString();
    return out;
}

static QStringList myScoreTexts(const MyScoreView *page)
{
    QStringList out;
    // SaveArr holds the entries in arrival order, which can be compared with the ledger by date.
    // DataSource could not: it puts the Decembers of two years next to each other.
    for (const auto &entry : page->statement.SaveArr)
        out << entry->txt + QLatin1Char(' ') + ReplyValue::text(entry->num);
    return out;
}

void tst_MyScoreView::statementPagedToItsEnd()
{
    auto *page = openStatement();
    QVERIFY(f->quiet());
    QCOMPARE(page->titleLabel->text(), QStringLiteral("我的积分"));
    QCOMPARE(page->statusBarLightContent, true);
    // The sandbox's seeds: 560 available, 760 earned, 200 used.
    QCOMPARE(page->Can_Use_ScoreLab->text(), QStringLiteral("560"));
    QCOMPARE(page->All_ScoreLab->text(), QStringLiteral("累计总积分：760"));
    QCOMPARE(page->Used_ScoreLab->text(), QStringLiteral("已使用积分：200"));
    // A page holds ten entries, so the first load must equal the ten newest rows of the ledger.
    QCOMPARE(myScoreTexts(page), ledgerTexts(10));
    // The user scrolls on until nothing more comes.
    for (int i = 0; i < 3; ++i)
        QVERIFY(loadMore(page));
    // The limit of 100 lies above the 28 seeded entries and so means the whole ledger. The loads
    // bring 10, 20 and 28 entries; the last load-more finds nothing and must leave the list as it
    // is.
    QCOMPARE(myScoreTexts(page), ledgerTexts(100));
    QCOMPARE(page->statement.SaveArr.size(), 28);
    // December holds the entries of both years, newest first, and comes first.
    QCOMPARE(page->statement.monthArray.first(), QStringLiteral("12月"));
    QStringList december;
    // The first seven characters of a shown date are year and month: "2026.12.17 10:00" gives
    // "2026.12". This separates the two years that share the December section.
    for (const auto &entry : page->statement.DataSource.first())
        december << MyScoreCell::GetHBUseDate(entry->createtime).left(7);
    QCOMPARE(december.first(), QStringLiteral("2026.12"));
    QVERIFY(december.contains(QStringLiteral("2025.12")));
    QCOMPARE(page->statement.monthArray.last(), QStringLiteral("1月"));
    // "积分" heads the amount column of the first section only.
    auto headerTexts = [page](int section) {
        QStringList texts;
        QWidget *header = page->viewForHeaderInSection(page->TableView, section);
        for (auto *label : header->findChildren<Kit::Label *>())
            texts << label->text();
        // The test asked for this header itself and so deletes it; the label texts have been
        // copied into the list by then.
        delete header;
        return texts;
    };
    QCOMPARE(headerTexts(0), (QStringList { QStringLiteral("12月"), QStringLiteral("积分") }));
    QCOMPARE(headerTexts(1), QStringList { page->statement.monthArray.at(1) });
    // The summary stays that of page 1; the indicators stopped.
    QCOMPARE(page->Can_Use_ScoreLab->text(), QStringLiteral("560"));
    QVERIFY(!page->TableView->refreshFooter()->isRefreshing());
    // A row of an order shows the disclosure, a row without none.
    const Kit::IndexPath withOrder = pathOfOrder(page, QStringLiteral("780001"));
    const Kit::IndexPath without = pathOfOrder(page, QString());
    // The row is brought into view before its cell is asked for, since the result is used at once
    // without a check for null.
    page->TableView->scrollToRowAtIndexPath(withOrder, Kit::TableViewScrollPosition::Middle, false);
    QCOMPARE(page->TableView->cellForRowAtIndexPath(withOrder)->accessoryType(),
             Kit::TableViewCellAccessoryType::DisclosureIndicator);
    page->TableView->scrollToRowAtIndexPath(without, Kit::TableViewScrollPosition::Middle, false);
    QCOMPARE(page->TableView->cellForRowAtIndexPath(without)->accessoryType(), Kit::TableViewCellAccessoryType::None);
    // Pulled down: page 1 again, the rest gone.
    page->TableView->refreshHeader()->beginRefreshing();
    QVERIFY(f->quiet());
    // The list had grown to 28 entries. Pulling down must replace it with the first ten, not add
    // them to it.
    QCOMPARE(myScoreTexts(page), ledgerTexts(10));
    page->back();
    QCOMPARE(page->statusBarLightContent, false);
}

void tst_MyScoreView::overtakenPageNeverShows()
{
    auto *page = openStatement();
    QVERIFY(f->quiet());
    Sandbox::Fault late;
    late.action = QStringLiteral("get_integral_water");
    late.mode = Sandbox::Fault::Mode::Delay;
    late.delayMs = 400;
    // The delay applies to one request only, the next of this action. The footer's load therefore
    // has to be started first: page 2 takes the delay and the header's page 1 overtakes it.
    late.times = 1;
    f->sandbox.server().addFault(late);
    page->TableView->refreshFooter()->beginRefreshing(); // page 2, answered late
    page->TableView->refreshHeader()->beginRefreshing(); // page 1 again at once
    QVERIFY(f->quiet()); // both answers have come
    // The late page 2 has been answered by now. Appended to the new list, it would make 20 entries
    // instead of ten.
    QCOMPARE(myScoreTexts(page), ledgerTexts(10));
    // The next load-more asks for page 2, which follows on without a gap or a repeat.
    QVERIFY(loadMore(page));
    QCOMPARE(myScoreTexts(page), ledgerTexts(20));
}

void tst_MyScoreView::failedLoadMoreLeavesNoGap()
{
    auto *page = openStatement();
    QVERIFY(f->quiet());
    Sandbox::Fault refusal;
    refusal.action = QStringLiteral("get_integral_water");
    refusal.mode = Sandbox::Fault::Mode::Code;
    refusal.times = 1;
    f->sandbox.server().addFault(refusal);
    // Forgets any earlier toast, so the text compared below can only come from the refused load.
    Kit::Toast::clearLastText();
    QVERIFY(loadMore(page));
    QCOMPARE(Kit::Toast::lastText(), refusal.message);
    QCOMPARE(myScoreTexts(page), ledgerTexts(10)); // nothing changed
    QVERIFY(loadMore(page));
    // The fault was used up by the first attempt, so this load succeeds. It must bring entries 11
    // to 20; asking for page 3 instead would leave a gap after the tenth.
    QCOMPARE(myScoreTexts(page), ledgerTexts(20));
}

void tst_MyScoreView::rowsOpenTheirOrder_data()
{
    QTest::addColumn<QString>("orderNo");
    // The class name of the page expected on top after the click. Empty means that the statement
    // itself stays on top, either because the entry has no order or because the order query finds
    // none.
    QTest::addColumn<QString>("opens");
    QTest::newRow("top-up order") << QStringLiteral("780001") << QStringLiteral("OrderDetailPhoneViewV2");
    QTest::newRow("mall order") << QStringLiteral("201603010001") << QStringLiteral("OrderDetailViewV2");
    QTest::newRow("no order") << QString() << QString();
    QTest::newRow("an order the mall does not know") << QStringLiteral("780999") << QString();
}

void tst_MyScoreView::rowsOpenTheirOrder()
{
    QFETCH(QString, orderNo);
    QFETCH(QString, opens);
    // An entry of an order that no longer exists.
    f->sandbox.server().store().exec(
        QStringLiteral("INSERT INTO points_entries (seller_id, created_at, month, num, txt, state_txt, order_no) "
                       "VALUES (1001, '2026-12-17 10:00:00', 12, 0, '旧订单', '已完成', '780999')"));
    auto *page = openStatement();
    QVERIFY(f->quiet());
    // The 28 seeded entries and the one inserted above make 29. The bound ends the loop when the
    // order is nowhere in the list; the check for a valid path below then fails.
    while (pathOfOrder(page, orderNo).section < 0 && page->statement.SaveArr.size() < 29)
        QVERIFY(loadMore(page));
    // Scrolled to the end, the list asks for more first (its loading indicator takes the touch
    // meanwhile, and the row may move): the user waits and finds the row again.
    Kit::TableViewCell *cell = nullptr;
    for (int tries = 0; tries < 5 && !cell; ++tries) {
        const Kit::IndexPath path = pathOfOrder(page, orderNo);
        QVERIFY(path.section >= 0);
        page->TableView->scrollToRowAtIndexPath(path, Kit::TableViewScrollPosition::Middle, false);
        const qint64 sent = f->pageRequests();
        QVERIFY(f->quiet());
        // An unchanged request count means that scrolling started no load, so the path still
        // points at the right row and its cell can be used. Otherwise the cell stays null and the
        // next round looks the row up again.
        if (f->pageRequests() == sent)
            cell = page->TableView->cellForRowAtIndexPath(path);
    }
    QVERIFY(cell);
    auto orderQueries = [this] {
        return f->sandbox.server().recentLog().filter(QStringLiteral("GetOrderInfo")).size();
    };
    // Counted right before the click, so the comparison sees only the queries the click causes. An
    // entry without an order must cause none.
    const qsizetype before = orderQueries();
    TestSupport::click(cell);
    QVERIFY(f->quiet());
    QCOMPARE(orderQueries() > before, !orderNo.isEmpty()); // the detail page then loads its order too
    QWidget *top = f->topPage(nullptr);
    if (opens.isEmpty()) {
        QCOMPARE(top, static_cast<QWidget *>(page));
        return;
    }
    QCOMPARE(MineFixture::className(top), opens);
    // The cast is null for the top-up page, so the flag is checked for the mall order only.
    if (auto *detail = qobject_cast<OrderDetailViewV2 *>(top))
        QVERIFY(detail->iSNeedChangeColor);
}

void tst_MyScoreView::loadSurvivesFaults()
{
    QFETCH(FaultKind, fault);
    // A QPointer turns null when the page is destroyed, so the two lambdas can test it before use,
    // also before the first page was opened.
    QPointer<MyScoreView> page;
    FaultStep step;
    step.service = QStringLiteral("ActivityService");
    step.action = QStringLiteral("get_integral_water");
    // Each run removes the page of the run before and opens a new one, so an attempt is never
    // judged by what an earlier page still shows.
    step.act = [&page] {
        if (page)
            page->removeFromSuperview();
        page = ShareView::open<MyScoreView>(Kit::Screen::bounds(), qint64(1));
    };
    // The label stays empty while the total is missing, so a text in it shows that a readable
    // reply has reached the page.
    step.succeeded = [&page] { return page && !page->Can_Use_ScoreLab->text().isEmpty(); };
    // A reply that never came readable: the statement says so itself.
    step.noReplyNotice = QStringLiteral("网络异常");
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
    // Usable after the failure: pulled down, it shows the statement.
    QVERIFY(f->quiet());
    QCOMPARE(myScoreTexts(page), ledgerTexts(10));
}

void tst_MyScoreView::orderQuerySurvivesFaults()
{
    QFETCH(FaultKind, fault);
    auto *page = openStatement();
    QVERIFY(f->quiet());
    Kit::IndexPath path = pathOfOrder(page, QStringLiteral("201603010001"));
    // No entry is added here, so the 28 seeded ones bound the search. The path is looked up anew
    // after every load.
    while (path.section < 0 && page->statement.SaveArr.size() < 28) {
        QVERIFY(loadMore(page));
        path = pathOfOrder(page, QStringLiteral("201603010001"));
    }
    QVERIFY(path.section >= 0);
    FaultStep step;
    step.service = QStringLiteral("OrderService");
    step.method = QStringLiteral("GetOrderInfo");
    // The selection is called directly instead of clicking a cell, so repeating the step depends
    // on neither scrolling nor a touch. The path stays right because selecting a row loads no
    // further entries.
    step.act = [page, path] { page->didSelectRowAtIndexPath(page->TableView, path); };
    step.succeeded = [this] { return !f->pages<OrderDetailViewV2>().isEmpty(); };
    // A refused order query is expected to pass without a notice: the user simply stays on the
    // statement.
    step.refusal = TestSupport::RefusalNotice::Nothing;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
}

void tst_MyScoreView::screenshot()
{
    auto *page = openStatement();
    QVERIFY(f->quiet());
    QVERIFY(!TestSupport::screenshot(page, QStringLiteral("points-statement")).isEmpty());
}

// The class is declared in this .cpp, so the moc output has to be included after it, or the
// meta-object that QtTest reads the slots from would not be linked.
MALL_TEST_MAIN(tst_MyScoreView)
#include "tst_MyScoreView.moc"
