// Paged lists: which page or last id is asked for, and which replies a list takes.
#include "TestMain.h"

#include "Common/PageCursor.h"

#include <QTest>

using Outcome = PageCursor::Outcome;
Q_DECLARE_METATYPE(PageCursor::Outcome)

class tst_PageCursor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nextPage_data();
    void nextPage();
    void lateRepliesAreDropped();
    void oneNextPageAtATime();
    void lastIdCursor();
};

void tst_PageCursor::nextPage_data()
{
    // After the first page arrived with rows, a next page gets the reply below; the page after it is then asked.
    QTest::addColumn<bool>("answered");
    QTest::addColumn<int>("count");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<qint64>("askedAfter");
    QTest::newRow("rows arrive") << true << 10 << Outcome::Appended << qint64(3);
    QTest::newRow("empty page") << true << 0 << Outcome::NoMore << qint64(2);
    QTest::newRow("no answer: the same page again") << false << 0 << Outcome::Failed << qint64(2);
}

void tst_PageCursor::nextPage()
{
    QFETCH(bool, answered);
    QFETCH(int, count);
    QFETCH(Outcome, outcome);
    QFETCH(qint64, askedAfter);

    PageCursor cursor;
    const PageCursor::Request first = cursor.reload();
    QCOMPARE(first.page, qint64(1));
    QVERIFY(!first.append);
    QCOMPARE(cursor.take(first, true, 10), Outcome::Replaced);

    const auto second = cursor.next();
    QVERIFY(second);
    QCOMPARE(second->page, qint64(2));
    QVERIFY(second->append);
    QCOMPARE(cursor.take(*second, answered, count), outcome);

    const auto then = cursor.next();
    QVERIFY(then);
    QCOMPARE(then->page, askedAfter);
}

void tst_PageCursor::lateRepliesAreDropped()
{
    PageCursor cursor;
    QVERIFY(!cursor.next()); // nothing to follow before the first load

    const PageCursor::Request first = cursor.reload();
    QCOMPARE(cursor.take(first, true, 10), Outcome::Replaced);
    const auto second = cursor.next();
    QVERIFY(second);

    // A pull-down overtakes the next page: the next page's late rows belong to the old list.
    const PageCursor::Request pulled = cursor.reload();
    QCOMPARE(cursor.take(*second, true, 10), Outcome::Stale);
    QCOMPARE(cursor.take(first, true, 10), Outcome::Stale);
    QCOMPARE(cursor.take(pulled, true, 4), Outcome::Replaced);
    QCOMPARE(cursor.next()->page, qint64(2));

    // A failed pull-down leaves the counter of the list still shown.
    PageCursor other(0);
    QCOMPARE(other.take(other.reload(), true, 10), Outcome::Replaced);
    const auto more = other.next();
    QCOMPARE(more->page, qint64(1));
    QCOMPARE(other.take(*more, true, 10), Outcome::Appended);
    QCOMPARE(other.take(other.reload(), false, 0), Outcome::Failed);
    QCOMPARE(other.page(), qint64(1));
}

void tst_PageCursor::oneNextPageAtATime()
{
    PageCursor cursor;
    QCOMPARE(cursor.take(cursor.reload(), true, 10), Outcome::Replaced);
    const auto second = cursor.next();
    QVERIFY(second);
    QVERIFY(cursor.isLoadingMore());
    QVERIFY(!cursor.next()); // the footer fired again while the page is on its way
    QCOMPARE(cursor.take(*second, false, 0), Outcome::Failed);
    QVERIFY(!cursor.isLoadingMore());
    QCOMPARE(cursor.next()->page, qint64(2));

    // A reload while a next page is on its way lets the new list ask for its own.
    cursor.reload();
    QVERIFY(!cursor.isLoadingMore());
}

void tst_PageCursor::lastIdCursor()
{
    PageCursor cursor(1, 0);
    const PageCursor::Request first = cursor.reload();
    QCOMPARE(first.lastId, qint64(0));
    QCOMPARE(cursor.take(first, true, 3, 5003), Outcome::Replaced);
    auto next = cursor.next();
    QCOMPARE(next->lastId, qint64(5003));
    QCOMPARE(cursor.take(*next, true, 0, 0), Outcome::NoMore);
    next = cursor.next();
    QCOMPARE(next->lastId, qint64(5003)); // an empty page moves nothing
    QCOMPARE(cursor.take(*next, true, 2, 5001), Outcome::Appended);
    QCOMPARE(cursor.next()->lastId, qint64(5001));

    // An empty first page starts over from the start id.
    QCOMPARE(cursor.take(cursor.reload(), true, 0, 77), Outcome::Replaced);
    QCOMPARE(cursor.lastId(), qint64(0));
}

MALL_TEST_GUILESS_MAIN(tst_PageCursor)
#include "tst_PageCursor.moc"
