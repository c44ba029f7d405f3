// The app-promotion pages as a seller meets them: the wealth tab with its headings and a list
// that stays empty whatever the wealth task list holds, and an app's page with its version,
// screenshots and inert feature buttons; the fault matrix on the list request.
#include "TestMain.h"
#include "ShareTaskFixture.h"

#include "FaultMatrix.h"
#include "Kit/ImageView.h"
#include "Kit/Screen.h"
#include "Kit/TextView.h"
#include "Promotion/AppDetailView.h"
#include "Promotion/RewardView.h"

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;

// Runs the wealth tab and an app's page inside a ShareTaskFixture window, and checks the bounty
// parser on its own. Functions ending in _data fill rows that the test of the same name fetches,
// and Qt Test calls init and cleanup around each row, so no row inherits the previous row's
// fixture object. Page tests go through openTab, which needs the fixture alive because the page is
// added to its root. Replies come later, so tests about the list wait on the page's own reply
// counters before judging it. The app page is reached by placing a record in the tab and calling
// its row-selection method.
class tst_RewardView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // openTab takes its frame from Kit::Screen::bounds(), so the size has to be fixed before a
        // page is built.
        Kit::Screen::setSize(QSizeF(375, 667));
        f = std::make_unique<ShareTaskFixture>();
    }
    void cleanup() { f.reset(); }
    void headingsAndAnEmptyList_data();
    void headingsAndAnEmptyList();
    void appPage_data();
    void appPage();
    void bountyRecords_data();
    void bountyRecords();
    void listFaults_data();
    void listFaults();

private:
    RewardView *openTab()
    {
        auto *page = new RewardView(Kit::Screen::bounds());
        f->root()->addSubview(page);
        page->show();
        return page;
    }
    // findChildren searches the whole subtree, and isVisibleTo(page) drops labels hidden
    // themselves or under a hidden ancestor, even if the page itself is not on screen.
    static QStringList texts(QWidget *page)
    {
        QStringList list;
        for (Kit::Label *label : page->findChildren<Kit::Label *>())
            if (label->isVisibleTo(page))
                list << label->text();
        return list;
    }
    std::unique_ptr<ShareTaskFixture> f;
};

void tst_RewardView::headingsAndAnEmptyList_data()
{
    QTest::addColumn<bool>("emptyTasks");
    QTest::newRow("seeded wealth tasks") << false;
    QTest::newRow("no wealth tasks") << true;
}

void tst_RewardView::headingsAndAnEmptyList()
{
    QFETCH(bool, emptyTasks);
    if (emptyTasks)
        f->store().exec(QStringLiteral("DELETE FROM wealth_tasks"));
    RewardView *page = openTab();
    // A list still waiting for its reply is empty too, so the row count below means something only
    // after the reply has been counted.
    QVERIFY(TestSupport::waitFor([page] { return page->replies == 1; }));
    QVERIFY(AccountPageFixture::settle());
    QCOMPARE(page->titleName, QStringLiteral("财富"));
    const QStringList shown = texts(page);
    QVERIFY(shown.contains(QStringLiteral("APP推广")));
    QVERIFY(shown.contains(QStringLiteral("达标奖励")));
    QCOMPARE(page->AppsTV->tag(), 1300);
    QCOMPARE(page->numberOfRowsInSection(page->AppsTV, 0), 0);
    QVERIFY(page->findChildren<AppDetailView *>().isEmpty());
    if (!emptyTasks)
        TestSupport::screenshot(f->window->window(), QStringLiteral("RewardView"));
}

void tst_RewardView::appPage_data()
{
    QTest::addColumn<QString>("imgs");
    QTest::addColumn<QStringList>("shots");
    QTest::newRow("two") << R"({"img":["s1.png","s2.png"]})" << QStringList{"s1.png", "s2.png"};
    // Six names go in and four come out: the page keeps the first four in their order.
    QTest::newRow("six") << R"({"img":["1.png","2.png","3.png","4.png","5.png","6.png"]})"
                         << QStringList{"1.png", "2.png", "3.png", "4.png"};
    // Unreadable text, like JSON without "img", yields a page with no screenshots instead of no
    // page.
    QTest::newRow("not JSON") << "1.png,2.png" << QStringList{};
    QTest::newRow("without img") << R"({"pics":["1.png"]})" << QStringList{};
}

void tst_RewardView::appPage()
{
    QFETCH(QString, imgs);
    QFETCH(QStringList, shots);
    const QString prefix = f->sandbox.server().baseUrl() + QStringLiteral("/images/");
    RewardView *tab = openTab();
    auto info = std::make_shared<BountyInfo>();
    info->name = QStringLiteral("快传");
    info->version = QStringLiteral("2.1");
    info->content = QStringLiteral("零流量传文件");
    info->title_image = QStringLiteral("icon.png");
    info->imgprefix = prefix;
    info->imgs = imgs;
    info->total_num = 12;
    // A row as the list would show it, tapped.
    tab->bounties = { info };
    // The record is placed by hand because replies leave the list empty; the table is reloaded so
    // that it matches bounties before row 0 is selected.
    tab->AppsTV->reloadData();
    tab->didSelectRowAtIndexPath(tab->AppsTV, Kit::IndexPath::indexPathForRow(0, 0));
    const auto pages = tab->findChildren<AppDetailView *>();
    QCOMPARE(pages.size(), 1);
    AppDetailView *page = pages.first();
    QCOMPARE(page->titleName, QStringLiteral("快传"));
    QCOMPARE(page->versionLabel->text(), QStringLiteral("版本 : 2.1版"));
    QCOMPARE(page->iconView->imageURL(), QUrl(prefix + QStringLiteral("icon.png")));
    QCOMPARE(page->introView->text(), QStringLiteral("零流量传文件"));
    QStringList got;
    // Cutting the prefix by length leaves the bare file name, so ".../images/s1.png" is compared
    // as "s1.png".
    for (Kit::ImageView *shot : page->screenshots)
        got << shot->imageURL().toString().mid(prefix.size());
    QCOMPARE(got, shots);
    QCOMPARE(page->dataArray, (QStringList{"xx_reward_sj", "xx_reward_hd", "xx_reward_sm", "xx_reward_kd"}));
    // Every feature button is inert: the page stays as it was.
    const QStringList before = texts(page);
    // Tags 6000 to 6003 belong to the four features. lastFeatureTag proves that the click arrived;
    // without it, a missed button would look just like an inert one.
    for (int tag = 6000; tag < 6004; ++tag) {
        TestSupport::click(page->viewWithTag(tag));
        QCOMPARE(page->lastFeatureTag, tag);
    }
    // Queued work runs first, so a page or text change posted by a click would be present when the
    // labels are compared.
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(texts(page), before);
    QCOMPARE(tab->findChildren<AppDetailView *>().size(), 1);
    QVERIFY(page->isVisible());
    if (shots.size() == 2)
        TestSupport::screenshot(f->window->window(), QStringLiteral("AppDetailView"));
}

void tst_RewardView::bountyRecords_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<int>("count"); // -1: no list
    const QString good = R"({"Id":1,"task_id":2,"total_num":3,"day_num":4,"type":5,"name":"A"})";
    QTest::newRow("one good") << "[" + good + "]" << 1;
    QTest::newRow("texts optional") << R"([{"Id":1,"task_id":2,"total_num":3,"day_num":4,"type":5}])" << 1;
    // The second record lacks day_num, and that costs the whole list, including the good record
    // before it.
    QTest::newRow("one without a whole number") << "[" + good + R"(,{"Id":1,"task_id":2,"total_num":3,"type":5}])" << -1;
    QTest::newRow("not a list") << good << -1;
}

void tst_RewardView::bountyRecords()
{
    QFETCH(QString, json);
    QFETCH(int, count);
    const auto list = BountyInfo::listFromData(QJsonDocument::fromJson(json.toUtf8()).toVariant());
    // An absent list and an empty one are different results: only a negative count expects no
    // value.
    QCOMPARE(list.has_value(), count >= 0);
    if (list)
        QCOMPARE(int(list->size()), count);
}

void tst_RewardView::listFaults_data()
{
    FaultMatrix::addRows();
}

void tst_RewardView::listFaults()
{
    QFETCH(FaultKind, fault);
    // Declared outside the step because act replaces it and succeeded reads it; act takes the
    // earlier page down before opening another.
    RewardView *page = nullptr;
    FaultStep step;
    step.action = QStringLiteral("get_wealth_task");
    step.refusal = TestSupport::RefusalNotice::Nothing;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    step.act = [&] {
        if (page)
            page->removeFromSuperview();
        page = openTab();
    };
    // The list is dropped whatever it holds: the tab is whole once the reply is taken.
    step.succeeded = [&] { return page && page->listsTaken == 1 && page->numberOfRowsInSection(page->AppsTV, 0) == 0; };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_RewardView)
#include "tst_RewardView.moc"
