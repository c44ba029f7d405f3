/*
 * Runs the real home page against a sandbox server whose tables are rewritten to give unusual
 * replies. A test changes the stored ads or floors first, then opens the page or pulls it down,
 * waits for the replies and compares the page's data, frames and cells. The tables have to be
 * changed before the request that reads them goes out. Some tests also switch the bundle
 * identifier or the screen size, both process-wide, so these are restored after each run. Price
 * texts and placeholder names are checked by direct calls on the tile class.
 */
#include "HomeFixture.h"
#include "TestMain.h"

#include "GoodsDetail/GuessLikeCell.h"
#include "Home/Cells/HomeSectionCell.h"
#include "Home/HomeFloorRules.h"
#include "Kit/Bundle.h"
#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "sandbox/Store.h"

#include <QJsonDocument>

#include <algorithm>

// The home replies as the server may send them: subsets of keys, odd values, pictures that
// fail, huge lists; and the grid's cart variant and its tile texts.
class tst_HomeReplies : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void noticeImageThatFailsTakesNoSpace_data();
    void noticeImageThatFailsTakesNoSpace();
    void bannerReplyWithoutNoticeRemovesIt();
    void titleWithoutFloorsHeadsTheThemeStreet();
    void worthBuyFloorsInOrder();
    void oddFloorsAreSkippedOrEmpty();
    void noDataAtAll();
    void hugeReplies();
    void priceTexts_data();
    void priceTexts();
    void placeholderByEdition_data();
    void placeholderByEdition();
    void entranceIconsFillTheirCells_data();
    void entranceIconsFillTheirCells();
    void cartVariantForTheGuest();
    void threeGoodsAt320();

private:
    void setAds(const char *list, const QList<QByteArray> &items);
    void setFloors(const char *reply, const char *list, const QList<QPair<QVariant, QByteArray>> &floors);
    // Built anew for every test and every data row; it holds the sandbox server, the window and
    // the stored login.
    std::unique_ptr<HomeFixture> f;
};

void tst_HomeReplies::init()
{
    f = std::make_unique<HomeFixture>();
    f->storeLogin(Sandbox::Seed::seller, 0);
}

// The order matters: open requests are settled while the fixture still exists, and only then is it
// destroyed. The identifier and the screen size do not belong to the fixture and are put back
// separately.
void tst_HomeReplies::cleanup()
{
    // Requests a test started end in it, not in the next test.
    AccountPageFixture::settle();
    f.reset();
    Kit::Bundle::setBundleIdentifier(QString());
    Kit::Screen::setSize(QSizeF(375, 667));
}

// Replaces one whole list; other lists keep their rows. Each item is stored as JSON text and the
// position, counted from 0, gives its place. An empty item list just empties the table for that
// list.
void tst_HomeReplies::setAds(const char *list, const QList<QByteArray> &items)
{
    auto &store = f->sandbox.server().store();
    store.exec(QStringLiteral("DELETE FROM home_ads WHERE list = ?"), { QString::fromLatin1(list) });
    int position = 0;
    for (const QByteArray &item : items) {
        store.insert(QStringLiteral("INSERT INTO home_ads (list, position, item) VALUES (?, ?, ?)"),
                     { QString::fromLatin1(list), position++, QString::fromUtf8(item) });
    }
}

// Floors are keyed by reply and list together, so clearing "F1" of "worth" leaves its "F2" and
// "F3" alone. An invalid QVariant as type is stored as NULL, which is how a test makes a floor
// without a type. The data goes in unchecked, so it may also be something other than a list.
void tst_HomeReplies::setFloors(const char *reply, const char *list,
                                const QList<QPair<QVariant, QByteArray>> &floors)
{
    auto &store = f->sandbox.server().store();
    store.exec(QStringLiteral("DELETE FROM home_floors WHERE reply = ? AND list = ?"),
               { QString::fromLatin1(reply), QString::fromLatin1(list) });
    int position = 0;
    for (const auto &[type, data] : floors) {
        store.insert(QStringLiteral("INSERT INTO home_floors (reply, list, position, type, data) VALUES (?, ?, ?, ?, ?)"),
                     { QString::fromLatin1(reply), QString::fromLatin1(list), position++, type,
                       QString::fromUtf8(data) });
    }
}

// Three ways to end up without a picture: the address leads nowhere, it delivers something that is
// no image, or it is empty.
void tst_HomeReplies::noticeImageThatFailsTakesNoSpace_data()
{
    QTest::addColumn<QString>("image");
    QTest::newRow("missing picture") << "images/none-such.png";
    QTest::newRow("not a picture") << "goods.html";
    QTest::newRow("no address") << "";
}

void tst_HomeReplies::noticeImageThatFailsTakesNoSpace()
{
    QFETCH(QString, image);
    const QString address = image.isEmpty() ? QString() : f->sandbox.servicesUrl() + image;
    setAds("banner2", { QStringLiteral(R"({"Id":1,"img_url":"%1"})").arg(address).toUtf8() });
    FirstPagerVC *page = f->openHome();
    QVERIFY(HomeFixture::waitFilled(page));
    QVERIFY(page->TopIMGView);
    // The height is only final once loading has ended, also when it ended in a failure. The queued
    // work after it is run before any frame is read.
    QVERIFY(TestSupport::waitFor([page] { return !page->TopIMGView->isLoadingImage(); }));
    QVERIFY(TestSupport::runQueued());
    const double carousel = 375 / 1.79;
    QCOMPARE(page->TopIMGView->frame().height(), 0.0);
    // With a notice height of 0 the entrance icons start right under the carousel, at 375 / 1.79,
    // about 209.5.
    QCOMPARE(page->EntranceView->frame().y(), carousel);
}

void tst_HomeReplies::bannerReplyWithoutNoticeRemovesIt()
{
    FirstPagerVC *page = f->openHome();
    QVERIFY(HomeFixture::waitFilled(page));
    // Makes sure the notice was really shown with a height first; without this the test would also
    // pass on a page that never had one.
    QVERIFY(TestSupport::waitFor([page] { return page->TopIMGView && page->TopIMGView->frame().height() > 0; }));
    setAds("banner2", {});
    // Three icons take a single row, which keeps the expected height below to one icon height.
    setAds("entrance", { R"({"Id":1})", R"({"Id":2})", R"({"Id":3})" });
    // The count is taken before the pull, so the wait below ends on the new request and not on the
    // one from opening the page.
    const int before = f->sent(QStringLiteral("get_main_page_banner"));
    HomeFixture::pullDown(page);
    QVERIFY(TestSupport::waitFor([&] { return f->sent(QStringLiteral("get_main_page_banner")) > before; }));
    QVERIFY(HomeFixture::waitFilled(page));
    // A request that was sent is not yet a reply that was handled, and the page still looks filled
    // from the first load. The emptied list is the sign that the new reply has arrived.
    QVERIFY(TestSupport::waitFor([page] { return page->banner2Arr.isEmpty(); }));
    QVERIFY(!page->TopIMGView);
    // The dereference needs an edition in force, because without one there is no aspect. With an
    // aspect of 1.13 the icon is about 82.96 high and the header 209.5 + 82.96 + 5, about 297.5.
    const double icon = (375 / 4.0) / *HomeFloorRules::entranceAspect();
    QCOMPARE(page->EntranceView->frame(), QRectF(0, 375 / 1.79, 375, icon));
    QCOMPARE(page->HeaderView->frame().height(), 375 / 1.79 + icon + 5);
}

void tst_HomeReplies::titleWithoutFloorsHeadsTheThemeStreet()
{
    // A floor with an empty item list is dropped, so the worth-buy part yields a title but no
    // section.
    setFloors("worth", "F1", { { "ST1A", "[]" } });
    setFloors("worth", "F2", {});
    setFloors("worth", "F3", {});
    FirstPagerVC *page = f->openHome();
    // Two titles for one section is the state under test: titles and sections are separate lists,
    // and their indexes no longer belong together.
    QVERIFY(TestSupport::waitFor([page] { return page->DataSource.size() == 1 && page->TitleSource.size() == 2; }));
    QVERIFY(AccountPageFixture::settle());
    QCOMPARE(page->DataSource.first().size(), 10);
    // The worth-buy title is the first title item, so it heads the theme-street section.
    QCOMPARE(page->TitleSource.first()->Id.toInt(), 9500);
    // The header button carries the id of its title item as tag, which shows which title the
    // section took.
    auto *header = qobject_cast<Kit::Button *>(page->MainTableView->headerViewForSection(0));
    QVERIFY(header);
    QCOMPARE(header->tag(), 9500);
}

void tst_HomeReplies::worthBuyFloorsInOrder()
{
    // "ST3A" is stored before "ST1B" so that sorting by type would show up. The empty "ST2B" floor
    // in the last list must add no row.
    setFloors("worth", "F1", { { "ST3A", R"([{"Id":1},{"Id":2}])" }, { "ST1B", R"([{"Id":3}])" } });
    setFloors("worth", "F2", {});
    setFloors("worth", "F3", { { "ST2B", "[]" } });
    FirstPagerVC *page = f->openHome();
    QVERIFY(HomeFixture::waitFilled(page));
    QCOMPARE(page->DataSource.first().size(), 2);
    QCOMPARE(page->DataSource.first().at(0)->Type, QStringLiteral("ST3A"));
    QCOMPARE(page->DataSource.first().at(1)->Type, QStringLiteral("ST1B"));
}

void tst_HomeReplies::oddFloorsAreSkippedOrEmpty()
{
    // A floor of no known type, one with "Id" as text, one without "type", and items that are
    // no objects.
    setFloors("worth", "F1", { { "ZTA1", R"([{"Id":1}])" },
                               { "ST3A", R"([{"Id":"7","img_url":5},3,"x",{"Id":"abc"}])" },
                               { QVariant(), R"({"not":"a floor"})" } });
    setFloors("worth", "F2", {});
    setFloors("worth", "F3", {});
    FirstPagerVC *page = f->openHome();
    QVERIFY(HomeFixture::waitFilled(page));
    const auto &section = page->DataSource.first();
    // The third floor is gone because its data is an object, not a list. The unknown type stays as
    // a row, only with height 0.
    QCOMPARE(section.size(), 2);
    QCOMPARE(page->MainTableView->rectForRowAtIndexPath({ 0, 0 }).height(), 0.0);
    QCOMPARE(page->MainTableView->rectForRowAtIndexPath({ 0, 1 }).height(), 375 / 4.0);
    // Of the four entries only the two objects count. The id "7" is read as the number 7, while
    // "abc" is no number and gives tag 0.
    QCOMPARE(section.at(1)->ListArr.size(), 2);
    auto *cell = qobject_cast<HomeSectionCell *>(page->MainTableView->cellForRowAtIndexPath({ 0, 1 }));
    QVERIFY(cell);
    QCOMPARE(cell->slotButtons().at(0)->tag(), 7);
    QCOMPARE(cell->slotButtons().at(1)->tag(), 0);
    // The row of no known type gets an unfilled "ST1A" cell without a block.
    std::unique_ptr<Kit::TableViewCell> unknown(page->cellForRowAtIndexPath(page->MainTableView, { 0, 0 }));
    // The cell was requested from the page directly, not through the table, and the unique_ptr
    // deletes it at the end of the test.
    QVERIFY(unknown);
    QCOMPARE(unknown->reuseIdentifier(), QStringLiteral("ST1A"));
    auto *empty = qobject_cast<HomeSectionCell *>(unknown.get());
    QVERIFY(empty && !empty->Info && !empty->ClickViewBlock);
}

void tst_HomeReplies::noDataAtAll()
{
    auto &store = f->sandbox.server().store();
    store.exec(QStringLiteral("DELETE FROM home_floors"));
    store.exec(QStringLiteral("DELETE FROM home_ads"));
    FirstPagerVC *page = f->openHome();
    // The theme-street request follows the worth-buy reply, so once it has been sent the earlier
    // reply has been handled. Settling then lets its own reply come in.
    QVERIFY(TestSupport::waitFor([&] { return f->sent(QStringLiteral("get_theme_street_list")) == 1; }));
    QVERIFY(AccountPageFixture::settle());
    QVERIFY(TestSupport::runQueued());
    QVERIFY(page->DataSource.isEmpty());
    // The table still reports one section with one row of height 0 although DataSource is empty.
    // Code that looks up DataSource by section must allow for that.
    QCOMPARE(page->MainTableView->numberOfSections(), 1);
    QCOMPARE(page->MainTableView->numberOfRowsInSection(0), 1);
    QCOMPARE(page->MainTableView->rectForRowAtIndexPath({ 0, 0 }).height(), 0.0);
    QVERIFY(!page->BannerScrollView);
    TestSupport::screenshot(f->window->window(), QStringLiteral("home-empty"));
}

// 400 icons and 300 floors of 50 items each, 15000 items in all. Icons get a button each, whereas
// floor rows must share a small number of cells.
void tst_HomeReplies::hugeReplies()
{
    QList<QByteArray> icons;
    for (int i = 0; i < 400; ++i)
        icons.append(QByteArray(R"({"Id":)") + QByteArray::number(i) + "}");
    setAds("entrance", icons);
    QList<QPair<QVariant, QByteArray>> floors;
    QByteArray items = "[";
    for (int i = 0; i < 50; ++i)
        items += (i ? "," : "") + QByteArray(R"({"Id":)") + QByteArray::number(i) + "}";
    items += "]";
    for (int i = 0; i < 300; ++i)
        floors.append({ QStringLiteral("ST1C"), items });
    setFloors("worth", "F1", floors);
    setFloors("worth", "F2", {});
    setFloors("worth", "F3", {});
    FirstPagerVC *page = f->openHome();
    QVERIFY(HomeFixture::waitFilled(page));
    QCOMPARE(page->DataSource.first().size(), 300);
    QCOMPARE(page->EntranceView->findChildren<Kit::Button *>().size(), 400);
    // At an aspect of 1.13 the icons alone make a header of some 8300 points, so 20000 lies well
    // inside the floors. An "ST1C" row is about 211 high, so a 667 screen shows four or five; the
    // limit of 20 fails if cells are made for rows out of sight.
    page->MainTableView->setContentOffset(QPointF(0, 20000));
    QVERIFY(page->MainTableView->visibleCells().size() < 20);
}

void tst_HomeReplies::priceTexts_data()
{
    QTest::addColumn<QVariant>("price");
    QTest::addColumn<QString>("text");
    QTest::newRow("two decimals") << QVariant(128.5) << "￥128.50";
    QTest::newRow("whole") << QVariant(68) << "￥68.00";
    QTest::newRow("text") << QVariant(QStringLiteral("19.9")) << "￥19.90";
    // Single precision could not hold this value: the nearest float is 1234567.875, which would
    // print a different last cent.
    QTest::newRow("a million and cents, exact") << QVariant(1234567.89) << "￥1234567.89";
    QTest::newRow("none") << QVariant() << "￥0.00";
}

// The styled text splits after the decimal point: "￥128.50" becomes "￥128." and "50". Without a
// point, or with nothing behind it, there is a single run, so code must not expect a second one.
void tst_HomeReplies::priceTexts()
{
    QFETCH(QVariant, price);
    QFETCH(QString, text);
    QCOMPARE(GuessLikeCell::priceText(price), text);
    const Kit::AttributedText styled = GuessLikeCell::GetFrommatStr(text);
    QCOMPARE(styled.string(), text);
    QCOMPARE(styled.runs().size(), 2);
    QCOMPARE(styled.runs().last().text, text.mid(text.indexOf(QLatin1Char('.')) + 1));
    QCOMPARE(GuessLikeCell::GetFrommatStr(QStringLiteral("￥12")).runs().size(), 1);
    QCOMPARE(GuessLikeCell::GetFrommatStr(QStringLiteral("￥12.")).runs().size(), 1);
}

void tst_HomeReplies::entranceIconsFillTheirCells_data()
{
    QTest::addColumn<QString>("bundle");
    QTest::newRow("Tovima") << "com.tvmmall.b2biapp";
    QTest::newRow("Lunebra") << "com.corvanti.lunebra";
}

// The mall draws the entrance icons in the shape of the edition's cells: each icon fills its
// cell, so no strip of the band's background shows beside or after the icons.
void tst_HomeReplies::entranceIconsFillTheirCells()
{
    QFETCH(QString, bundle);
    // Set before the page is opened, because the edition decides the aspect of the cells that the
    // page lays out.
    Kit::Bundle::setBundleIdentifier(bundle);
    FirstPagerVC *page = f->openHome();
    QVERIFY(HomeFixture::waitFilled(page));
    QList<Kit::Button *> icons;
    QVERIFY(TestSupport::waitFor([&] {
        icons = page->EntranceView ? page->EntranceView->findChildren<Kit::Button *>() : QList<Kit::Button *>();
        // all_of is true for an empty list, so the check for icons has to come first or the wait
        // would end before there are any.
        return !icons.isEmpty() && std::all_of(icons.begin(), icons.end(), [](Kit::Button *b) {
            return !b->currentImage().isNull();
        });
    }));
    for (Kit::Button *icon : icons) {
        // The size is taken in device-independent units like the frame, so a high-density picture
        // is compared correctly.
        const QSizeF picture = icon->currentImage().deviceIndependentSize();
        const QSizeF cell = icon->frame().size();
        // Compares the shapes, not the sizes: a picture may be scaled, but a different ratio would
        // leave a strip uncovered. The 0.02 leaves room for pictures rounded to whole pixels.
        QVERIFY2(qAbs(picture.width() / picture.height() - cell.width() / cell.height()) < 0.02,
                 qPrintable(QStringLiteral("%1x%2 in %3x%4").arg(picture.width()).arg(picture.height())
                                .arg(cell.width()).arg(cell.height())));
    }
    TestSupport::screenshot(f->window->window(), QStringLiteral("home-entrance-") + QTest::currentDataTag());
}

void tst_HomeReplies::placeholderByEdition_data()
{
    QTest::addColumn<QString>("bundle");
    QTest::addColumn<QString>("name");
    QTest::newRow("Tovima") << "com.tvmmall.b2biapp" << "TVMYULIU";
    QTest::newRow("Lunebra") << "com.corvanti.lunebra" << "LNB80";
    QTest::newRow("Q7R2") << "com.q7r2.b2bapp" << "Q7R280";
    QTest::newRow("Velhar") << "com.velharbaby.b2bappios" << "velhar80";
    // Without an edition the name is empty, so there is no fallback to another edition's picture.
    QTest::newRow("no edition") << "org.example.other" << "";
}

void tst_HomeReplies::placeholderByEdition()
{
    QFETCH(QString, bundle);
    QFETCH(QString, name);
    Kit::Bundle::setBundleIdentifier(bundle);
    QCOMPARE(GuessLikeCell::placeholderName(), name);
}

void tst_HomeReplies::cartVariantForTheGuest()
{
    f->asGuest();
    // Starts from 1 so that the 0 read further down can only come from the refresh.
    Kit::defaults().setObject(1, QStringLiteral("EmptyShoppingCart"));
    Kit::CollectionViewFlowLayout layout;
    layout.itemSize = QSizeF(177.5, 177.5 * 1.3 + 20);
    layout.sectionInset = Kit::EdgeInsets { 5, 5, 5, 5 };
    auto *grid = new GuessLikeCollectView(QRectF(0, 0, 375, 500), layout, 1);
    f->root()->addSubview(grid);
    int jumps = 0;
    Kit::NotificationCenter::defaultCenter().addObserver(grid, QStringLiteral("JumpToFirstPage"),
                                                         [&jumps](const Kit::Notification &) { ++jumps; });
    bool reloaded = false;
    // Set before the refresh starts, because the test has no other signal that the reply was
    // handled.
    grid->setReLoadTableBlock([&reloaded](bool) { reloaded = true; });
    grid->IsRefreshData();
    QVERIFY(TestSupport::waitFor([&] { return reloaded; }));
    QVERIFY(TestSupport::runQueued());
    // The guest's cart counts as empty: the strip shows above the title picture.
    QCOMPARE(Kit::defaults().integerForKey(QStringLiteral("EmptyShoppingCart")), 0);
    // The strip is found by its text, as the grid gives the test no pointer to it. The click goes
    // to the label's parent, the view that takes the tap.
    Kit::Label *label = nullptr;
    for (auto *l : grid->findChildren<Kit::Label *>()) {
        if (l->text() == u"购物车有点空，塞点东西进去吧！")
            label = l;
    }
    QVERIFY(label);
    TestSupport::click(label->parentWidget());
    QCOMPARE(jumps, 1);
    TestSupport::screenshot(grid, QStringLiteral("home-grid-cart-empty"));
}

void tst_HomeReplies::threeGoodsAt320()
{
    // The size has to change before the page is opened so that it is laid out at 320 from the
    // start.
    QVERIFY(Kit::Screen::setSize(QSizeF(320, 568)));
    // Positions count from 0, so this leaves exactly three goods.
    f->sandbox.server().store().exec(QStringLiteral("DELETE FROM guess_like_goods WHERE position >= 3"));
    FirstPagerVC *page = f->openHome();
    QVERIFY(HomeFixture::waitFilled(page));
    HomeFixture::loadMore(page);
    QVERIFY(TestSupport::waitFor([page] { return page->CollectView->IsHaveData(); }));
    QCOMPARE(page->CollectView->ListDataSource.size(), 3);
    // Compared in tenths of a point, that is 477.1, so floating-point noise in the sum does not
    // matter.
    QCOMPARE(qRound(page->CollectView->frame().height() * 10), 4771);
    QCOMPARE(page->CollectView->frame().width(), 320.0);
    // A page with only three goods does not yet mark the end of the list; the empty page that
    // follows does, and it leaves the three goods in place.
    QVERIFY(!page->CollectView->IsOver);
    // The next page is empty: the footer shows that everything is loaded.
    HomeFixture::loadMore(page);
    QVERIFY(TestSupport::waitFor([page] { return page->CollectView->IsOver; }));
    QCOMPARE(page->MainTableView->refreshFooter()->state(), Kit::RefreshState::NoMoreData);
    QCOMPARE(page->CollectView->ListDataSource.size(), 3);
}

MALL_TEST_MAIN(tst_HomeReplies)
#include "tst_HomeReplies.moc"
