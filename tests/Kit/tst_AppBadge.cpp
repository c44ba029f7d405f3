/*
 * Sets the application's badge number and checks how it shows in a window title, as a number in
 * brackets after the name. One test feeds sequences of numbers and looks at the final title; the
 * other counts the change signals. The number and the window are shared by the whole process, so
 * cleanup resets both between tests.
 */
#include "Kit/AppBadge.h"
#include "TestMain.h"
#include "Kit/View.h"

#include "TestSupport.h"

#include <QSignalSpy>
#include <QtTest>

using Kit::AppBadge;

class tst_AppBadge : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { AppBadge::setApplicationIconBadgeNumber(0); AppBadge::setWindow(nullptr); }
    void showsTheNumberInTheWindowTitle_data();
    void showsTheNumberInTheWindowTitle();
    void signalsOnlyChanges();
};

void tst_AppBadge::showsTheNumberInTheWindowTitle_data()
{
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<QString>("title");
    QTest::newRow("one") << QList<int> { 3 } << QStringLiteral("Mall (3)");
    QTest::newRow("replaced") << QList<int> { 3, 12 } << QStringLiteral("Mall (12)");
    QTest::newRow("back to zero") << QList<int> { 5, 0 } << QStringLiteral("Mall");
    // A negative number is stored as 0, so after 4 and -2 the brackets disappear instead of
    // showing "(-2)".
    QTest::newRow("negative is zero") << QList<int> { 4, -2 } << QStringLiteral("Mall");
}

void tst_AppBadge::showsTheNumberInTheWindowTitle()
{
    QFETCH(QList<int>, numbers);
    QFETCH(QString, title);
    TestSupport::RootWindow window;
    window.window()->setWindowTitle(QStringLiteral("Mall"));
    // The numbers are set one after another, so each title is built on the one before.
    for (int n : numbers)
        AppBadge::setApplicationIconBadgeNumber(n);
    QCOMPARE(window.window()->windowTitle(), title);
    QCOMPARE(AppBadge::applicationIconBadgeNumber(), qMax(0, numbers.last()));
}

void tst_AppBadge::signalsOnlyChanges()
{
    QWidget other;
    other.setWindowTitle(QStringLiteral("Tovima (1)"));
    AppBadge::setWindow(&other);
    // The spy is connected before the first call, so both are watched; the second 7 changes
    // nothing and must stay silent.
    QSignalSpy changed(&AppBadge::instance(), &AppBadge::badgeNumberChanged);
    AppBadge::setApplicationIconBadgeNumber(7);
    AppBadge::setApplicationIconBadgeNumber(7);
    QCOMPARE(changed.size(), 1);
    // An old badge in the title is replaced, not added to.
    QCOMPARE(other.windowTitle(), QStringLiteral("Tovima (7)"));
}

MALL_TEST_MAIN(tst_AppBadge)
#include "tst_AppBadge.moc"
