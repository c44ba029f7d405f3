/*
 * Exercises the pop-up menu by clicking in a real window: on a row, on the backdrop, and with a
 * second menu opened over the first. One menu is current at a time, and it stops being current
 * before its object is deleted, so the tests check both stages. Most tests make animations finish
 * at once to get a settled layout; the last one lets them run to watch the growth.
 */
#include "Kit/Animation.h"
#include "TestMain.h"
#include "Kit/PopMenu.h"
#include "Kit/Screen.h"
#include "TestSupport.h"

#include <QtTest>

using namespace Kit;

namespace {
// Three rows: the expected menu height and the last row index 2 depend on this count.
QList<PopMenuItem> items()
{
    return { { QStringLiteral("返回首页"), QString() },
             { QStringLiteral("消息"), QString() },
             { QStringLiteral("搜索"), QString() } };
}
} // namespace

class tst_PopMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void choosingARowReportsItsIndex_data();
    void choosingARowReportsItsIndex();
    void backdropClosesWithoutChoice();
    void secondMenuClosesFirst();
    void growsOverTime();
};

void tst_PopMenu::choosingARowReportsItsIndex_data()
{
    QTest::addColumn<int>("row");
    QTest::newRow("first") << 0;
    QTest::newRow("last") << 2;
}

void tst_PopMenu::choosingARowReportsItsIndex()
{
    QFETCH(int, row);
    // The switch is global, so it is set back at the end; growsOverTime() needs real animation.
    setAnimationsFinishAtOnce(true);
    TestSupport::RootWindow window;
    QObject page;
    QList<int> chosen;
    const double w = Screen::width();
    PopMenu *menu = PopMenu::showMenu(QPointF(w - 5, 60), w / 3, items(), &page,
                                      [&](int i) { chosen << i; });
    QCOMPARE(PopMenu::current(), menu);
    // The given point is the top right corner: the left edge is one menu width to its left. The
    // height is 10 plus three rows of 40, so 130.
    QCOMPARE(menu->content()->frame(), QRectF(w - 5 - w / 3, 60, w / 3, 10 + 3 * 40));
    TestSupport::screenshot(window.window(), QStringLiteral("kit-pop-menu"));
    TestSupport::clickAt(window.window(), menu->rowRect(row).center().toPoint());
    QCOMPARE(chosen, QList<int> { row });
    QVERIFY(!PopMenu::current());
    setAnimationsFinishAtOnce(false);
}

void tst_PopMenu::backdropClosesWithoutChoice()
{
    setAnimationsFinishAtOnce(true);
    TestSupport::RootWindow window;
    QList<int> chosen;
    QPointer<PopMenu> menu = PopMenu::showMenu(QPointF(370, 60), 125, items(), nullptr,
                                               [&](int i) { chosen << i; });
    TestSupport::clickAt(window.window(), QPoint(20, 400));
    QVERIFY(!PopMenu::current());
    QVERIFY(chosen.isEmpty());
    // current() is already null here, but the object itself goes on a later turn; the QPointer
    // shows when.
    QVERIFY(TestSupport::waitFor([&] { return menu.isNull(); }));
    setAnimationsFinishAtOnce(false);
}

void tst_PopMenu::secondMenuClosesFirst()
{
    setAnimationsFinishAtOnce(true);
    TestSupport::RootWindow window;
    int firstCalls = 0;
    auto *page = new QObject;
    QPointer<PopMenu> first = PopMenu::showMenu(QPointF(370, 60), 125, items(), page,
                                                [&](int) { ++firstCalls; });
    PopMenu *second = PopMenu::showMenu(QPointF(370, 60), 125, items(), nullptr, [](int) { });
    QCOMPARE(PopMenu::current(), second);
    QVERIFY(TestSupport::waitFor([&] { return first.isNull(); }));
    // A page that is gone gets no call from its menu.
    delete page;
    TestSupport::clickAt(window.window(), second->rowRect(1).center().toPoint());
    QCOMPARE(firstCalls, 0);
    setAnimationsFinishAtOnce(false);
}

void tst_PopMenu::growsOverTime()
{
    TestSupport::RootWindow window;
    PopMenu *menu = PopMenu::showMenu(QPointF(370, 60), 125, items(), nullptr, [](int) { });
    QVERIFY(menu->scale() < 1);
    // The content stays out of sight until the growth has reached full scale.
    QVERIFY(menu->content()->isHidden() || !menu->content()->isVisible());
    QVERIFY(TestSupport::waitFor([&] { return menu->scale() == 1.0; }));
    QVERIFY(menu->content()->isVisible());
    QPointer<PopMenu> gone = menu;
    PopMenu::hide();
    // hide() only begins the closing animation, so the menu can still be asked here; after the
    // wait below it is gone.
    QVERIFY(menu->isClosing());
    QVERIFY(TestSupport::waitFor([&] { return gone.isNull(); }));
}

MALL_TEST_MAIN(tst_PopMenu)
#include "tst_PopMenu.moc"
