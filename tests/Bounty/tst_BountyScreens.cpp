// Screenshots of the bounty pages at 375 × 667 for looking at: the hall (an order, empty, the
// publish tab), both task pages, the image browser and the participants.
#include "BountyFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Bounty/Hall/MoneyRewardMoreView.h"
#include "Bounty/Hall/MoneyRewardPhotoBrowerVC.h"
#include "Bounty/Hall/MoneyRewardView.h"
#include "Bounty/Hall/BountyImageGrid.h"

namespace {

// Waits until the remote pictures a page asked for have come (or failed).
bool picturesIn(QWidget *page)
{
    // The views are looked up again at every poll, since more can appear while the page fills. A
    // page without any picture passes at once, so the callers first wait for its content;
    // runQueued then lets pending work finish before the shot.
    return TestSupport::waitFor([page] {
        for (auto *image : page->findChildren<Kit::ImageView *>())
            if (image->isLoadingImage())
                return false;
        return true;
    }) && TestSupport::runQueued();
}

// A shot may have twice the size in pixels, for a screen with a pixel ratio of 2. A file that
// could not be written loads as a null image of size 0 by 0 and fails here. The look itself is not
// compared.
bool shoot(QWidget *window, const QString &name)
{
    const QString path = TestSupport::screenshot(window, name);
    const QImage shot(path);
    return shot.size() == QSize(375, 667) || shot.size() == QSize(750, 1334);
}

} // namespace

class tst_BountyScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs when the test function has returned and its local BountyFixture is already gone.
    void cleanup() { AccountPageFixture::settle(30000); }
    void hallScreens();
    void taskPageScreens();
    void participantsScreen();
};

void tst_BountyScreens::hallScreens()
{
    // Comes first because shoot() accepts just the two sizes that belong to this screen.
    QCOMPARE(Kit::Screen::bounds().size(), QSizeF(375, 667));
    BountyFixture f;
    auto *hall = f.openHall();
    QVERIFY(BountyFixture::answered(hall));
    QVERIFY(picturesIn(hall));
    QVERIFY(shoot(hall, QStringLiteral("bounty-hall-heat")));
    // The click loads another order, so answers and pictures have to be awaited again, or the shot
    // could show a half-filled list.
    TestSupport::click(hall->btnMutArray.at(2));
    QVERIFY(BountyFixture::answered(hall));
    QVERIFY(picturesIn(hall));
    QVERIFY(shoot(hall, QStringLiteral("bounty-hall-reward")));
    // The tasks stay in the store and change their state instead of being deleted. The open page
    // learns of it through the pull-down below; without that the shot would still show the old
    // rows.
    f.sandbox.server().store().exec(QStringLiteral("UPDATE reward_tasks SET publish_state = 0"));
    BountyFixture::pullDown(hall->list(3));
    QVERIFY(BountyFixture::answered(hall));
    QVERIFY(shoot(hall, QStringLiteral("bounty-hall-empty")));
    auto *publish = new MoneyRewardAssignmentView(Kit::Screen::bounds(), 1);
    publish->present();
    QVERIFY(BountyFixture::answered(publish));
    QVERIFY(shoot(publish, QStringLiteral("bounty-hall-publish")));
}

void tst_BountyScreens::taskPageScreens()
{
    BountyFixture f;
    auto *single = ShareView::open<MoneyRewardView>(Kit::Screen::bounds(), 1, QStringLiteral("750004"), QString(), 0);
    // The page exists as soon as open() returns, but its state button is made later, so the
    // pointer becoming non-null is the sign that the content has been built.
    QVERIFY(TestSupport::waitFor([single] { return single->stateButton != nullptr; }));
    QVERIFY(picturesIn(single));
    QVERIFY(shoot(single, QStringLiteral("bounty-task-single")));
    auto *more = ShareView::open<MoneyRewardMoreView>(Kit::Screen::bounds(), 1, QStringLiteral("750010"), QString(), 0);
    // The repeatable page counts its builds; the first one means there are image views for
    // picturesIn to look at.
    QVERIFY(TestSupport::waitFor([more] { return more->builds > 0; }));
    QVERIFY(picturesIn(more));
    QVERIFY(shoot(more, QStringLiteral("bounty-task-repeatable")));
    more->imageViewTapAction(1);
    // The browser is looked for directly after the tap with no wait between, so imageViewTapAction
    // has to open it before it returns, somewhere below the root window.
    auto *browser = f.root()->findChild<MoneyRewardPhotoBrowerVC *>();
    QVERIFY(browser);
    QVERIFY(shoot(browser, QStringLiteral("bounty-photo-browser")));
}

void tst_BountyScreens::participantsScreen()
{
    BountyFixture f;
    auto *users = ShareView::open<JoinUserView>(Kit::Screen::bounds(), 1, QVariant(750010));
    QVERIFY(BountyFixture::answered(users));
    QVERIFY(picturesIn(users));
    QVERIFY(shoot(users, QStringLiteral("bounty-participants")));
}

MALL_TEST_MAIN(tst_BountyScreens)
#include "tst_BountyScreens.moc"
