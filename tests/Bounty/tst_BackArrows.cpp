// Every page of the bounty hall and every page a home shortcut tile opens can be left by its back
// arrow: each is opened the way its opener opens it, shown with its data, and closed by a click
// that lands where a finger would, on whatever lies over the arrow. The page goes, and only it.
#include "BountyFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Bounty/Hall/AssignmentRecordView.h"
#include "Bounty/Hall/MoneyRewardMoreView.h"
#include "Bounty/Hall/MoneyRewardStateView.h"
#include "Bounty/Hall/MoneyRewardView.h"
#include "Bounty/Publish/MoneyRewardServiceProtocolView.h"
#include "Home/FirstPagerVC.h"
#include "Kit/AlertView.h"
#include "Kit/Button.h"
#include "Clocks.h"

#include <QPointer>

namespace {

// The way back of a page: the button in the top bar's left corner, or the button of the given
// title (the categories page leaves by "取消").
Kit::Button *wayBack(QWidget *page, const QString &title)
{
    // Returns the first button that fits, in child order, or null. Visibility is asked relative to
    // the page, so buttons inside hidden parts are passed over.
    const auto buttons = page->findChildren<Kit::Button *>();
    for (Kit::Button *button : buttons) {
        if (!button->isVisibleTo(page))
            continue;
        if (!title.isEmpty()) {
            if (button->title() == title)
                return button;
            // With a title given, position does not count: a button with another title is skipped
            // even when it sits in the corner.
            continue;
        }
        const QRect inPage(button->mapTo(page, QPoint(0, 0)), button->size());
        // The whole button must lie in the corner and carry an image. One 44 wide at x 10 has its
        // right edge at 53 and fits; at x 20 it reaches 63 and does not.
        if (inPage.right() < 60 && inPage.bottom() <= 60 && inPage.top() >= 0 && !button->image().isNull())
            return button;
    }
    return nullptr;
}

} // namespace

// The fixture is a member here, made in init() and dropped in cleanup() for each data row, because
// the opening helpers and the test share it.
class tst_BackArrows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void backArrowLeavesThePage_data();
    void backArrowLeavesThePage();

private:
    // Opens the page of the row through its opener; *below is the page it was opened from.
    QWidget *open(const QString &key, QWidget **below);
    FirstPagerVC *openHome();
    QWidget *tapTile(int position);
    MoneyRewardAssignmentView *hallFromHome();
    QWidget *taskFromHall(bool repeatable, MoneyRewardAssignmentView **hall);
    // The page laid last over the root view, past the loading indicator and toasts; with
    // `over`, only a page laid above that one.
    QWidget *topPage(QWidget *over) const
    {
        // Later children are drawn above earlier ones, so the walk runs from the back of the list.
        const auto children = f->root()->findChildren<Kit::View *>(QString(), Qt::FindDirectChildrenOnly);
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            // Tested before the hidden and Kit checks: once the walk reaches `over`, nothing that
            // counts as a page lies above it. With null it matches no child, and the topmost page
            // of all is returned.
            if (*it == over)
                return nullptr;
            if ((*it)->isHidden() || MineFixture::className(*it).startsWith(u"Kit::"))
                continue;
            return *it;
        }
        return nullptr;
    }
    std::unique_ptr<BountyFixture> f;
    // Clears itself when the page is deleted along with its fixture, so no stale pointer reaches
    // the next row.
    QPointer<FirstPagerVC> home;
};

void tst_BackArrows::init()
{
    f = std::make_unique<BountyFixture>();
    TestSupport::setClocks(QDateTime(QDate(2026, 5, 1), QTime(2, 0), Qt::UTC));
    Kit::defaults().setObject(1, QStringLiteral("FirstLogin"));
    Kit::defaults().setObject(1, QStringLiteral("KeFuStats"));
}

void tst_BackArrows::cleanup()
{
    // Settles while the fixture still exists, so that work under way ends before the objects it
    // uses are destroyed.
    AccountPageFixture::settle();
    f.reset();
}

FirstPagerVC *tst_BackArrows::openHome()
{
    home = new FirstPagerVC(QRectF(0, 0, Kit::Screen::width(), FirstPagerVC::pageHeight()));
    home->loadViewIfNeeded();
    f->root()->addSubview(home);
    // The tiles are found by position, so all eight entries must be there and loading must be over
    // before one is tapped. A timeout returns null and the row fails at its first check.
    const bool filled = TestSupport::waitFor([this] {
        return home->entranceArr.size() == 8 && Singleton::shareInstance()->loadingCount() == 0;
    });
    return filled ? home.data() : nullptr;
}

QWidget *tst_BackArrows::tapTile(int position)
{
    if (!openHome())
        return nullptr;
    // Tiles are tagged from 1000 by position, so position 3 is the view with tag 1003.
    auto *tile = qobject_cast<QWidget *>(home->EntranceView->viewWithTag(1000 + position));
    if (!tile)
        return nullptr;
    TestSupport::click(tile);
    QWidget *page = nullptr;
    // The predicate stores the page as it looks, so after a timeout `page` is still null and is
    // returned as such.
    TestSupport::waitFor([&] { return (page = topPage(home)) != nullptr; });
    return page;
}

MoneyRewardAssignmentView *tst_BackArrows::hallFromHome()
{
    // The cast turns both a missing page and a page of another class into null, so one test covers
    // the two.
    auto *hall = qobject_cast<MoneyRewardAssignmentView *>(tapTile(3));
    if (!hall || !BountyFixture::answered(hall))
        return nullptr;
    return hall;
}

QWidget *tst_BackArrows::taskFromHall(bool repeatable, MoneyRewardAssignmentView **hallOut)
{
    MoneyRewardAssignmentView *hall = hallFromHome();
    *hallOut = hall;
    // The hall has been handed out before this check, so the caller's pointer is set, perhaps to
    // null, on each return path.
    if (!hall)
        return nullptr;
    const auto &rows = hall->rows(1);
    for (int row = 0; row < rows.size(); ++row) {
        // A `type` other than 0 counts as repeatable. The first row of the wanted kind decides the
        // result; later ones are not tried if it fails to load.
        if ((MoneyRewardModel::whole(rows.at(row)->type) != 0) != repeatable)
            continue;
        hall->didSelectRowAtIndexPath(hall->list(1), { 0, row });
        QWidget *page = nullptr;
        TestSupport::waitFor([&] { return (page = topPage(hall)) != nullptr; });
        auto *task = qobject_cast<BountyTaskPage *>(page);
        // The page is ready once its state button exists and its replies have caught up with its
        // loads. Proof submission then reads that button's enabled state.
        if (!task || !TestSupport::waitFor([task] { return task->stateButton && task->replies >= task->loads; }))
            return nullptr;
        return task;
    }
    return nullptr;
}

QWidget *tst_BackArrows::open(const QString &key, QWidget **below)
{
    MoneyRewardAssignmentView *hall = nullptr;
    // The order is the tiles' order on the home page, since the index is passed on as the
    // position. The hall is at index 3, the same position hallFromHome() taps.
    const QStringList tiles { "分类", "积分商城", "摇一摇", "悬赏大厅", "私房钱", "充值", "推广", "客服" };
    if (tiles.contains(key)) {
        *below = nullptr;
        // The home page is created inside tapTile(), so `home` can be read into *below only
        // afterwards.
        QWidget *page = tapTile(int(tiles.indexOf(key)));
        *below = home;
        return page;
    }
    if (key == u"single task" || key == u"repeatable task") {
        QWidget *page = taskFromHall(key == u"repeatable task", &hall);
        *below = hall;
        return page;
    }
    if (key == u"proof submission") {
        auto *task = qobject_cast<BountyTaskPage *>(taskFromHall(false, &hall));
        // A disabled state button would not lead to the submission page, so the row fails here at
        // once and not after a wait.
        if (!task || !task->stateButton->isEnabled())
            return nullptr;
        *below = task;
        TestSupport::click(task->stateButton);
        QWidget *page = nullptr;
        TestSupport::waitFor([&] { return (page = topPage(task)) != nullptr; });
        return qobject_cast<MoneyRewardStateView *>(page);
    }
    // The keys left over all start from the hall and differ in what is pressed there.
    hall = hallFromHome();
    *below = hall;
    if (!hall)
        return nullptr;
    if (key == u"participants") {
        if (hall->dataMutArray().isEmpty())
            return nullptr;
        hall->cellTapAction(*hall->dataMutArray().first());
    }
    else if (key == u"task records")
        TestSupport::click(hall->TaskAddBtn);
    else if (key == u"publish agreement") {
        // The agreement hangs on the same button as the task records. On the publish tab that
        // button is selected and leads to the agreement instead, so the tab has to be switched
        // first.
        TestSupport::click(qobject_cast<QWidget *>(hall->tabBox->viewWithTag(MoneyRewardAssignmentView::publishTabTag)));
        // The selected state shows that the switch has happened. Settling comes next because the
        // loading indicator keeps touches from the button until it is gone.
        if (!TestSupport::waitFor([hall] { return hall->TaskAddBtn->isSelected(); }) || !AccountPageFixture::settle())
            return nullptr;
        TestSupport::click(hall->TaskAddBtn);
    }
    QWidget *page = nullptr;
    // Choosing the publish tab brings up the hall's own list, which can be the top page for a
    // moment, so it is not accepted as the result. After a timeout the last widget seen is still
    // returned, and the test's class name check rejects it.
    TestSupport::waitFor([&] {
        page = topPage(hall);
        return page && page != hall->taskView;
    });
    return page;
}

void tst_BackArrows::backArrowLeavesThePage_data()
{
    // `page` is the expected class name. An empty `way` means the corner button is searched for,
    // and an empty `confirm` means no alert is answered.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("way");
    // The button that confirms leaving, for a page that asks first.
    QTest::addColumn<QString>("confirm");
    // The pages the home's shortcut tiles open.
    QTest::newRow("tile 分类") << "分类" << "FLView" << "取消" << "";
    QTest::newRow("tile 积分商城") << "积分商城" << "ScoreMall" << "" << "";
    QTest::newRow("tile 摇一摇") << "摇一摇" << "ShakeActivity" << "" << "";
    QTest::newRow("tile 悬赏大厅") << "悬赏大厅" << "MoneyRewardAssignmentView" << "" << "";
    QTest::newRow("tile 私房钱") << "私房钱" << "NewCaseDoughView" << "" << "";
    QTest::newRow("tile 充值") << "充值" << "TelephoneFeeChargingView" << "" << "";
    QTest::newRow("tile 推广") << "推广" << "QDDView" << "" << "";
    QTest::newRow("tile 客服") << "客服" << "BaiChuanViewController" << "" << "";
    // The bounty hall's own pages.
    QTest::newRow("single task") << "single task" << "MoneyRewardView" << "" << "";
    QTest::newRow("repeatable task") << "repeatable task" << "MoneyRewardMoreView" << "" << "";
    // The one row with a confirmation: leaving this page raises an alert, and the page stays until
    // its button is pressed.
    QTest::newRow("proof submission") << "proof submission" << "MoneyRewardStateView" << "" << "确定";
    QTest::newRow("participants") << "participants" << "JoinUserView" << "" << "";
    QTest::newRow("task records") << "task records" << "AssignmentRecordView" << "" << "";
    QTest::newRow("publish agreement") << "publish agreement" << "MoneyRewardServiceProtocolView" << "" << "";
}

void tst_BackArrows::backArrowLeavesThePage()
{
    QFETCH(QString, key);
    QFETCH(QString, page);
    QFETCH(QString, way);
    QFETCH(QString, confirm);
    QWidget *below = nullptr;
    // Closing may delete the page, so a guarded pointer is held; the wait further down reads it
    // after the click.
    QPointer<QWidget> opened = open(key, &below);
    QVERIFY(opened);
    QCOMPARE(MineFixture::className(opened), page);
    QVERIFY(AccountPageFixture::settle() && TestSupport::runQueued());
    // Guarded as well: if the click closed the opener too and deleted it, this turns null and the
    // check at the end fails.
    const QPointer<QWidget> under = below;
    Kit::Button *arrow = wayBack(opened, way);
    QVERIFY(arrow);
    TestSupport::screenshot(f->root(), QStringLiteral("back-arrow-%1").arg(page));
    TestSupport::click(arrow);
    if (!confirm.isEmpty()) {
        Kit::Button *yes = nullptr;
        // Looks through the first three button positions of each visible alert for the title,
        // repeating until the alert has appeared. The null check comes first because an alert can
        // have fewer buttons.
        QVERIFY(TestSupport::waitFor([&] {
            for (Kit::AlertView *alert : Kit::AlertView::visibleAlerts())
                for (int i = 0; i < 3; ++i)
                    if (alert->buttonAtIndex(i) && alert->buttonTitleAtIndex(i) == confirm)
                        yes = alert->buttonAtIndex(i);
            return yes != nullptr;
        }));
        TestSupport::click(yes);
    }
    // Deleted and hidden both count as closed, so the test does not depend on when the page object
    // is freed.
    QVERIFY2(TestSupport::waitFor([&] { return !opened || !opened->isVisible(); }),
             qPrintable(QStringLiteral("%1 stayed after a click on its back arrow").arg(page)));
    // Only that page went: the one it was opened from is the top page again.
    QVERIFY(AccountPageFixture::settle() && TestSupport::runQueued());
    QVERIFY(under);
    // With null the search covers everything over the root. The opener must come out on top:
    // another page there means too little was closed, and a page below it means too much was.
    QCOMPARE(topPage(nullptr), under.data());
}

MALL_TEST_MAIN(tst_BackArrows)
#include "tst_BackArrows.moc"
