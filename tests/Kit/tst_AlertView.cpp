/*
 * Shows alerts over a test window and checks what they report and when: the index and tag of the
 * tapped button, the order of the delegate's calls, and the end of the alert's life. Clicks go to
 * the buttons' places on screen, so stacking order is tested along with the numbering. Two tests
 * change the pages under a visible alert, one by deleting its delegate and one by adding a page
 * that would cover it. Shown alerts are also listed in visibleAlerts(), which a finished alert
 * must leave.
 */
#include "Kit/Animation.h"
#include "TestMain.h"
#include "Kit/AlertView.h"
#include "Kit/Button.h"
#include "TestSupport.h"

#include <QtTest>

using Kit::AlertView;

namespace {

// A page answering its alerts, as pages do.
class AlertPage : public Kit::View, public Kit::AlertViewDelegate
{
public:
    using Kit::View::View;
    QList<QPair<int, int>> clicks; // (tag, index)
    // Keeps the order of the two kinds of delegate calls, which the separate click list can't
    // show.
    QStringList events;
    void clickedButtonAtIndex(AlertView *alert, int index) override
    {
        clicks.append({ alert->tag(), index });
        events.append(QStringLiteral("clicked"));
    }
    void didDismissWithButtonIndex(AlertView *, int) override
    {
        events.append(QStringLiteral("dismissed"));
    }
};

} // namespace

class tst_AlertView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Global to the process, so it is switched on before each test and off after it.
    void init() { Kit::setAnimationsFinishAtOnce(true); }
    void cleanup() { Kit::setAnimationsFinishAtOnce(false); }
    void buttonsReportTheirIndexAndTag_data();
    void buttonsReportTheirIndexAndTag();
    void twoButtonsSideBySideCancelLeft();
    void goneDelegateIsNotCalled();
    void coversPagesAddedLater();
    void screenshot();
};

void tst_AlertView::buttonsReportTheirIndexAndTag_data()
{
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QStringList>("others");
    QTest::addColumn<QString>("tapped");
    QTest::addColumn<int>("index");
    QTest::newRow("only cancel") << QStringLiteral("重试") << QStringList() << QStringLiteral("重试")
                                 << 0;
    QTest::newRow("cancel of two") << QStringLiteral("取消") << QStringList { QStringLiteral("确定") }
                                   << QStringLiteral("取消") << 0;
    QTest::newRow("other of two") << QStringLiteral("取消") << QStringList { QStringLiteral("确定") }
                                  << QStringLiteral("确定") << 1;
    // Cancel holds index 0 here, unlike in an action sheet where it comes last; the others follow
    // as 1 and 2.
    QTest::newRow("third of three")
            << QStringLiteral("取消")
            << QStringList { QStringLiteral("拍照"), QStringLiteral("从相册选择") }
            << QStringLiteral("从相册选择") << 2;
    // An empty cancel title makes no button and uses up no index, so the first other button moves
    // to 0.
    QTest::newRow("no cancel") << QString()
                               << QStringList { QStringLiteral("A"), QStringLiteral("B") }
                               << QStringLiteral("A") << 0;
}

void tst_AlertView::buttonsReportTheirIndexAndTag()
{
    QFETCH(QString, cancel);
    QFETCH(QStringList, others);
    QFETCH(QString, tapped);
    QFETCH(int, index);
    TestSupport::RootWindow w;
    auto *page = new AlertPage(QRectF(0, 0, 375, 667));
    w.root()->addSubview(page);
    auto *alert = new AlertView(QStringLiteral("提示"), QStringLiteral("确定要退出吗？"), page,
                                cancel, others);
    // A page with several alerts tells them apart by this number. The delegate reads it from the
    // alert it is handed, so the alert must still be intact during the call.
    alert->setTag(18888);
    QList<int> viaBlock;
    alert->clicked = [&](int i) { viaBlock.append(i); };
    alert->show();
    // Compares the whole list, so an alert left up by an earlier row would fail here as well.
    QCOMPARE(AlertView::visibleAlerts(), QList<AlertView *> { alert });
    QPointer<AlertView> guard(alert);

    Kit::Button *target = nullptr;
    // Found by title, so the expected index is checked against what the user reads on the button.
    for (Kit::Button *b : alert->findChildren<Kit::Button *>())
        if (b->currentTitle() == tapped)
            target = b;
    QVERIFY(target);
    TestSupport::click(target); // a real click at the button's place on screen
    QCOMPARE(page->clicks, (QList<QPair<int, int>> { { 18888, index } }));
    QCOMPARE(viaBlock, QList<int> { index });
    // The alert deletes itself once it is dismissed. Waiting for that also gives the dismissal
    // call time to arrive before the events are compared.
    QVERIFY(TestSupport::waitFor([&] { return guard.isNull(); }));
    // The click comes first: a page acts on the choice before it hears that the alert has gone.
    QCOMPARE(page->events, (QStringList { QStringLiteral("clicked"), QStringLiteral("dismissed") }));
    QVERIFY(AlertView::visibleAlerts().isEmpty());
}

void tst_AlertView::twoButtonsSideBySideCancelLeft()
{
    TestSupport::RootWindow w;
    auto *alert = new AlertView(QString(), QStringLiteral("m"), nullptr, QStringLiteral("取消"),
                                { QStringLiteral("确定") });
    alert->show();
    const QRect cancel = alert->buttonAtIndex(0)->geometry();
    const QRect ok = alert->buttonAtIndex(1)->geometry();
    // Equal y means one row, and the smaller x puts index 0 on the left. Both rectangles are
    // geometry() values, so they compare only if the buttons share a parent.
    QCOMPARE(cancel.y(), ok.y());
    QVERIFY(cancel.x() < ok.x());
    // Nobody taps in this test, so the alert is closed by hand, without animation, rather than
    // left up.
    alert->dismissWithClickedButtonIndex(0, false);
}

void tst_AlertView::goneDelegateIsNotCalled()
{
    TestSupport::RootWindow w;
    auto *page = new AlertPage(QRectF(0, 0, 375, 667));
    w.root()->addSubview(page);
    auto *alert = new AlertView(QStringLiteral("t"), QString(), page, QStringLiteral("好"));
    int blockCalls = 0;
    alert->clicked = [&](int) { ++blockCalls; };
    alert->show();
    delete page; // the page closed while its alert was up
    // The alert survives the deletion of its page, so it can't be a child of that page, and it
    // must have let go of the pointer by now. A stale one would be called by the tap below.
    QVERIFY(alert->delegate() == nullptr);
    TestSupport::click(alert->buttonAtIndex(0));
    // Losing the delegate must not cost the callback its call.
    QCOMPARE(blockCalls, 1);
}

void tst_AlertView::coversPagesAddedLater()
{
    TestSupport::RootWindow w;
    auto *alert = new AlertView(QStringLiteral("警告"), QStringLiteral("m"), nullptr,
                                QStringLiteral("确定"));
    alert->show();
    // Covers the whole window and joins the root view after the alert. If a new subview were
    // stacked above the alert, it would take the click and pageTaps would be 1.
    auto *laterPage = new Kit::Button(QRectF(0, 0, 375, 667));
    int pageTaps = 0;
    laterPage->addTarget(w.root(), [&] { ++pageTaps; });
    w.root()->addSubview(laterPage);
    int taps = 0;
    // Set after show(), so the alert has to look the callback up when the tap comes, not when it
    // is shown.
    alert->clicked = [&](int) { ++taps; };
    TestSupport::click(alert->buttonAtIndex(0));
    QCOMPARE(taps, 1);
    QCOMPARE(pageTaps, 0);
}

void tst_AlertView::screenshot()
{
    TestSupport::RootWindow w;
    auto *alert = new AlertView(QStringLiteral("提示"),
                                QStringLiteral("耽误您的时间，我们很抱歉。请检查您的网络接入"),
                                nullptr, QStringLiteral("取消"), { QStringLiteral("重试") });
    alert->show();
    auto *three = new AlertView(QStringLiteral("选择"), QString(), nullptr, QStringLiteral("取消"),
                                { QStringLiteral("拍照"), QStringLiteral("从相册选择") });
    three->show();
    TestSupport::screenshot(w.window(), QStringLiteral("kit-alert"));
    // A second alert joins the first instead of replacing it, and both count as visible.
    QCOMPARE(AlertView::visibleAlerts().size(), 2);
}

MALL_TEST_MAIN(tst_AlertView)
#include "tst_AlertView.moc"
