// The sharing material as a reseller meets it: the three-page intro once per device, the QR and
// link area and the sections, copying text and links, putting goods on the shelf (then "已上架"
// after the reload) and a refusal, a saved QR code read back, saving pictures (a broken picture
// fails the save and counts nothing), the big-image viewer from the last item of a long section,
// back, and the requests under every fault.
#include "PromotionFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "FaultMatrix.h"
#include "Kit/AlertView.h"
#include "Kit/Control.h"
#include "Kit/ImageView.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Pasteboard.h"
#include "Kit/PhotoAlbum.h"
#include "Kit/Toast.h"
#include "Kit/QRCodeReader.h"
#include "Kit/ScrollView.h"
#include "Kit/UserDefaults.h"
#include "Promotion/WeArmsBigImageViewController.h"
#include "Promotion/WeArmsFristViewController.h"
#include "Promotion/WeArmsTableViewCell.h"
#include "Promotion/WeArmsViewController.h"

#include <QDir>

namespace {

// Drives the material page against the fixture's own server. A test opens the page with openArms,
// waits for armsLoaded, acts through cells from armsCell or through the page's methods, closes
// alerts with answerAlert, and then compares the page, the server's tables and the photo folder.
// The page's counters loads and shelfReplies tell the tests which answer has arrived, so they are
// waited on before anything that depends on it. The stored everLaunched flag decides whether the
// intro or the table comes up.
WeArmsViewController *openArms(PromotionFixture &f, bool introSeen = true)
{
    // Without the flag the intro stands in place of the table and WeArmsTableView is still null.
    // Passing false leaves the flag as it is and does not clear it.
    if (introSeen)
        Kit::UserDefaults::standardUserDefaults().setBool(true, QStringLiteral("everLaunched"));
    auto *vc = new WeArmsViewController();
    vc->setShopLogoUrl(QString());
    vc->present(f.root(), false);
    return vc;
}

// The number of loads runs on over the page's life, so 2 means the reload after the first load. It
// also rises when a load gets no reply, which withoutLinksNoCodeToSave needs. Settling is tried
// only once the count is reached.
bool armsLoaded(WeArmsViewController *vc, int loads = 1)
{
    return vc->loads >= loads && AccountPageFixture::settle();
}

// Takes section before row, the reverse of cellAt. The cast is unchecked, so it holds only while
// the rows of this table are WeArmsTableViewCell.
WeArmsTableViewCell *armsCell(WeArmsViewController *vc, int section, int row)
{
    return static_cast<WeArmsTableViewCell *>(PromotionFixture::cellAt(vc->WeArmsTableView, row, section));
}

// Answers the alert on screen with its button `index`; its title, or nothing when none came.
QString answerAlert(int index)
{
    Kit::AlertView *alert = waitForAlert();
    // A marker instead of an empty text, so a failed comparison shows that no alert came.
    if (!alert)
        return QStringLiteral("<no alert>");
    // Read before the click, because the alert may be gone afterwards.
    const QString title = alert->title();
    TestSupport::click(alert->buttonAtIndex(index));
    // Waits for the alert to leave, so the next waitForAlert does not pick up this one again.
    TestSupport::waitFor([] { return Kit::AlertView::visibleAlerts().isEmpty(); });
    return title;
}

// Reads the server's table rather than the page's label, so a rise proves that the count request
// arrived.
int shareTimes(PromotionFixture &f, int armid)
{
    return f.sandbox.server().store().value(QStringLiteral("SELECT share_times FROM micro_arms WHERE armid = ?"), { armid }).toInt();
}

// Counts for the seller the page is opened as, the 1001 in its links; tests compare it with a
// number taken before the tap.
int shelfCount(PromotionFixture &f)
{
    return f.sandbox.server().store().value(QStringLiteral("SELECT COUNT(*) FROM shelf_goods WHERE seller_id = 1001")).toInt();
}

} // namespace

// Has no members: each test builds its own fixture and takes its starting counts from it.
class tst_WeArmsView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after every test and every data row, when the fixture, a local of the test, is already
    // destroyed.
    void cleanup() { AccountPageFixture::settle(); }
    void introOnlyOnce();
    void materialAndLinks();
    void copies_data();
    void copies();
    void putOnShelf();
    void shelfRefusalSaysWhy();
    void quickTapsPutOnShelfOnce();
    void savedQRCodeReadsBack_data();
    void savedQRCodeReadsBack();
    void withoutLinksNoCodeToSave();
    void savePictures_data();
    void savePictures();
    void viewerOpensAtTheTappedPicture();
    void backPostsRefresh();
    void standaloneIntroEndsOnItsLastPage();
    void requestsSurviveFaults_data();
    void requestsSurviveFaults();
};

void tst_WeArmsView::introOnlyOnce()
{
    PromotionFixture f;
    WeArmsViewController *vc = openArms(f, false);
    QVERIFY(vc->scrollView);
    QVERIFY(!vc->WeArmsTableView);
    // The intro built into this page is three screens wide; the standalone one further down has
    // two.
    QCOMPARE(vc->scrollView->contentSize(), QSizeF(3 * Kit::Screen::width(), Kit::Screen::height()));
    f.screenshot(QStringLiteral("material-intro"));
    // The second page is not the end.
    vc->scrollView->setContentOffset(QPointF(Kit::Screen::width(), 0));
    // The offset is set by code, so the test reports the end of the scroll itself; the handler
    // judges the page by the offset.
    vc->scrollViewDidEndDecelerating(vc->scrollView);
    QVERIFY(vc->scrollView);
    vc->scrollView->setContentOffset(QPointF(2 * Kit::Screen::width(), 0));
    // At an offset of two widths the handler removes the intro, builds the table and stores the
    // flag.
    vc->scrollViewDidEndDecelerating(vc->scrollView);
    QVERIFY(!vc->scrollView);
    QVERIFY(vc->WeArmsTableView);
    QVERIFY(Kit::UserDefaults::standardUserDefaults().boolForKey(QStringLiteral("everLaunched")));
    QVERIFY(TestSupport::waitFor([&] { return armsLoaded(vc); }));
    vc->back();
    f.flush();
    // Nothing in the test sets the flag, so this page can skip the intro only because the first
    // one stored it.
    auto *again = new WeArmsViewController();
    again->present(f.root(), false);
    QVERIFY(!again->scrollView);
    QVERIFY(again->WeArmsTableView);
}

void tst_WeArmsView::materialAndLinks()
{
    PromotionFixture f;
    WeArmsViewController *vc = openArms(f);
    QVERIFY(TestSupport::waitFor([&] { return armsLoaded(vc); }));
    const QString base = f.sandbox.server().baseUrl();
    QCOMPARE(vc->numberOfSectionsInTableView(vc->WeArmsTableView), 2);
    QCOMPARE(vc->numberOfRowsInSection(vc->WeArmsTableView, 0), 5);
    QCOMPARE(vc->numberOfRowsInSection(vc->WeArmsTableView, 1), 4);
    QCOMPARE(vc->shopUrl, base + QStringLiteral("/shop.html?seller_id=1001"));
    QCOMPARE(vc->shareUrl, base + QStringLiteral("/share.html?seller_id=1001&from=arms"));
    // 1001 holds the shop code and 1002 the invitation code.
    for (int tag : { 1001, 1002 }) {
        auto *qr = qobject_cast<Kit::ImageView *>(vc->qrArea->viewWithTag(tag));
        QVERIFY(qr && !qr->image().isNull());
        // Both codes have a subview with the same tag, so the search starts at the code and not at
        // qrArea.
        QVERIFY(qr->viewWithTag(12000));
    }
    // The labels show the short links, while the codes hold the long addresses in shopUrl and
    // shareUrl.
    QCOMPARE(qobject_cast<Kit::Label *>(vc->qrArea->viewWithTag(200))->text(), base + QStringLiteral("/r/1001"));
    QCOMPARE(qobject_cast<Kit::Label *>(vc->qrArea->viewWithTag(201))->text(), base + QStringLiteral("/s/1001"));
    // Rows: nine pictures, a text-only item without a save control, a goods item.
    WeArmsTableViewCell *nine = armsCell(vc, 0, 3);
    QCOMPARE(nine->pictureViews.size(), 9);
    QCOMPARE(nine->bottomLabel->text(), QStringLiteral("已经分享40次"));
    WeArmsTableViewCell *textOnly = armsCell(vc, 0, 2);
    QVERIFY(textOnly->pictureViews.isEmpty());
    QVERIFY(textOnly->downloadButton->isHidden());
    QVERIFY(!textOnly->goodsButton);
    // The no-picture case of the row height: text + 0 + 60.
    QCOMPARE(vc->heightForRowAtIndexPath(vc->WeArmsTableView, { 0, 2 }),
             WeArmsViewController::textHeight(textOnly->titleLabel->text()) + 60);
    // Having pictures is not enough for a shelf button; this row has two and still gets none.
    WeArmsTableViewCell *sharingOnly = armsCell(vc, 1, 2);
    QCOMPARE(sharingOnly->pictureViews.size(), 2);
    QVERIFY(!sharingOnly->goodsButton);
    // The screenshot starts at the top, wherever the cell lookups left the table.
    vc->WeArmsTableView->setContentOffset(QPointF(0, 0));
    f.screenshot(QStringLiteral("material"));
}

void tst_WeArmsView::copies_data()
{
    // Either the word text, for the copy button of a row, or the tag of a control in qrArea
    // written as digits.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("copied"); // after the base address, or the whole text
    QTest::newRow("copy text") << "text" << "新茶上市，明前头采，限量一百份。";
    QTest::newRow("invitation link, short and unchanged") << "100" << "/r/1001";
    QTest::newRow("shop link") << "101" << "/s/1001";
}

void tst_WeArmsView::copies()
{
    QFETCH(QString, control);
    QFETCH(QString, copied);
    PromotionFixture f;
    WeArmsViewController *vc = openArms(f);
    QVERIFY(TestSupport::waitFor([&] { return armsLoaded(vc); }));
    // Emptied first, so text left from an earlier row cannot pass for a new copy.
    Kit::Pasteboard::setString(QString());
    if (control == u"text")
        TestSupport::click(armsCell(vc, 0, 0)->copysButton);
    else
        TestSupport::click(vc->qrArea->viewWithTag(control.toInt()));
    QCOMPARE(answerAlert(0), QStringLiteral("复制成功"));
    // The data rows are made without a server, so a link is stored as a path and gets the base
    // address here; a copied text is compared whole.
    QCOMPARE(Kit::Pasteboard::string(), copied.startsWith('/') ? f.sandbox.server().baseUrl() + copied : copied);
}

void tst_WeArmsView::putOnShelf()
{
    PromotionFixture f;
    WeArmsViewController *vc = openArms(f);
    QVERIFY(TestSupport::waitFor([&] { return armsLoaded(vc); }));
    const int before = shelfCount(f);
    WeArmsTableViewCell *all = armsCell(vc, 1, 1);
    QVERIFY(all->goodsButton);
    QVERIFY(!all->goodsButton->isEnabled());
    QCOMPARE(all->goodsLabel->text(), QStringLiteral("已上架"));
    // Saved pictures of the row go back to ready after the reload.
    vc->goodsMutArray[1][0]->goodsButtonFlag = QStringLiteral("1");
    WeArmsTableViewCell *cell = armsCell(vc, 1, 0);
    QVERIFY(cell->goodsButton->isEnabled());
    QCOMPARE(cell->goodsLabel->text(), QStringLiteral("商品上架"));
    TestSupport::click(cell->goodsButton);
    QCOMPARE(answerAlert(0), QStringLiteral("上架成功"));
    // The first load is already counted, so the wait is for the second.
    QVERIFY(TestSupport::waitFor([&] { return armsLoaded(vc, 2); }));
    // The row has two goods off the shelf, and each becomes one record.
    QCOMPARE(shelfCount(f), before + 2);
    // Fetched again because the reload may have given the row another cell.
    cell = armsCell(vc, 1, 0);
    QVERIFY(!cell->goodsButton->isEnabled());
    QCOMPARE(cell->goodsLabel->text(), QStringLiteral("已上架"));
    QVERIFY(cell->downloadButton->isEnabled());
    QCOMPARE(cell->downloadLabel->text(), QStringLiteral("保存图片"));
}

void tst_WeArmsView::shelfRefusalSaysWhy()
{
    PromotionFixture f;
    WeArmsViewController *vc = openArms(f);
    QVERIFY(TestSupport::waitFor([&] { return armsLoaded(vc); }));
    const int before = shelfCount(f);
    TestSupport::click(armsCell(vc, 1, 3)->goodsButton);
    // A refusal brings no reload, so the reply counter is the thing to wait for.
    QVERIFY(TestSupport::waitFor([&] { return vc->shelfReplies == 1; }));
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("商品不存在"));
    QVERIFY(Kit::AlertView::visibleAlerts().isEmpty()); // no "上架成功"
    // The comparisons below wait for quiet, so a late reload or record would still be noticed.
    QVERIFY(f.quiet());
    QCOMPARE(vc->loads, 1); // no reload
    QCOMPARE(shelfCount(f), before);
    // The button stays usable, so the reseller can try again.
    QVERIFY(armsCell(vc, 1, 3)->goodsButton->isEnabled());
}

// Taps before the mall answered, and one more while the rows load again: one request, one
// "上架成功".
void tst_WeArmsView::quickTapsPutOnShelfOnce()
{
    PromotionFixture f;
    WeArmsViewController *vc = openArms(f);
    QVERIFY(TestSupport::waitFor([&] { return armsLoaded(vc); }));
    const int before = shelfCount(f);
    // The space after one_key keeps a longer action name with the same start out of the count.
    const auto sent = [&f] { return f.sandbox.server().recentLog().filter(QStringLiteral("action=one_key ")).size(); };
    const qsizetype sentBefore = sent();
    // Both holds are set after the first load and before the tap. The first keeps the shelf
    // request open during the extra taps, the second keeps the reload open for the last one; set
    // earlier, the second would catch the opening load.
    TestSupport::holdNextReply(f.sandbox.server(), QStringLiteral("one_key"));
    TestSupport::holdNextReply(f.sandbox.server(), QStringLiteral("get_micro_arms"));
    WeArmsTableViewCell *cell = armsCell(vc, 1, 0);
    TestSupport::click(cell->goodsButton);
    TestSupport::tapThrough(cell->goodsButton);
    TestSupport::tapThrough(cell->goodsButton);
    // Waits for one or more, so a second reply fails the exact comparison below instead of
    // stalling here.
    QVERIFY(TestSupport::waitFor([&] { return vc->shelfReplies >= 1; }));
    QCOMPARE(vc->loads, 1); // the rows still load
    // The riskiest moment: the shelf request is answered, but the row still shows its old goods,
    // so a tap could send them again.
    TestSupport::tapThrough(cell->goodsButton);
    QVERIFY(f.quiet());
    QCOMPARE(sent(), sentBefore + 1);
    QCOMPARE(vc->shelfReplies, 1);
    QCOMPARE(Kit::AlertView::visibleAlerts().size(), qsizetype(1));
    QCOMPARE(Kit::AlertView::visibleAlerts().first()->title(), QStringLiteral("上架成功"));
    QCOMPARE(shelfCount(f), before + 2);
    QCOMPARE(vc->loads, 2);
    QVERIFY(!armsCell(vc, 1, 0)->goodsButton->isEnabled());
    // Closed here so that the alert does not stay on screen after the test.
    TestSupport::click(Kit::AlertView::visibleAlerts().first()->buttonAtIndex(0));
}

void tst_WeArmsView::savedQRCodeReadsBack_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("link");
    QTest::newRow("shop") << 1001 << "/shop.html?seller_id=1001";
    // The code must carry the same address as shareUrl, with & where the reply had #.
    QTest::newRow("invitation, # made &") << 1002 << "/share.html?seller_id=1001&from=arms";
}

void tst_WeArmsView::savedQRCodeReadsBack()
{
    QFETCH(int, tag);
    QFETCH(QString, link);
    PromotionFixture f;
    WeArmsViewController *vc = openArms(f);
    QVERIFY(TestSupport::waitFor([&] { return armsLoaded(vc); }));
    // The page picks the file name, so the new picture is found by comparing the folder before and
    // after.
    const QStringList before = QDir(Kit::PhotoAlbum::folder()).entryList(QDir::Files);
    vc->saveQRCode(tag);
    QCOMPARE(answerAlert(0), QStringLiteral("下载成功"));
    const QStringList after = QDir(Kit::PhotoAlbum::folder()).entryList(QDir::Files);
    QCOMPARE(after.size(), before.size() + 1);
    QString saved;
    for (const QString &name : after)
        if (!before.contains(name))
            saved = QDir(Kit::PhotoAlbum::folder()).filePath(name);
    // A code that cannot be read becomes an empty text and fails the comparison, instead of
    // dereferencing an empty optional.
    QCOMPARE(Kit::QRCodeReader::qrTextInFile(saved).value_or(QString()), f.sandbox.server().baseUrl() + link);
}

void tst_WeArmsView::withoutLinksNoCodeToSave()
{
    PromotionFixture f;
    Sandbox::Fault closed;
    closed.action = QStringLiteral("get_micro_arms");
    closed.mode = Sandbox::Fault::Mode::Close;
    // Added before the page opens, because the opening load is the one that has to fail.
    f.sandbox.server().addFault(closed);
    WeArmsViewController *vc = openArms(f);
    QVERIFY(TestSupport::waitFor([&] { return armsLoaded(vc); }));
    // No reply: the area with blank codes and empty links, no rows.
    QVERIFY(vc->qrArea);
    // The image view exists but its image is null, which leaves saveQRCode nothing to store.
    QVERIFY(qobject_cast<Kit::ImageView *>(vc->qrArea->viewWithTag(1001))->image().isNull());
    QCOMPARE(vc->numberOfSectionsInTableView(vc->WeArmsTableView), 0);
    const int photos = int(QDir(Kit::PhotoAlbum::folder()).entryList(QDir::Files).size());
    vc->saveQRCode(1001);
    Kit::AlertView *alert = waitForAlert();
    QVERIFY(alert);
    QCOMPARE(alert->title(), QStringLiteral("下载失败"));
    QCOMPARE(alert->message(), QStringLiteral("确定"));
    QCOMPARE(alert->buttonTitleAtIndex(0), QStringLiteral("取消"));
    QCOMPARE(int(QDir(Kit::PhotoAlbum::folder()).entryList(QDir::Files).size()), photos);
}

void tst_WeArmsView::savePictures_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("armid");
    QTest::addColumn<int>("answer"); // 0 取消, 1 确定
    QTest::addColumn<QString>("outcome"); // the alert after the save; empty: none
    QTest::addColumn<int>("counted");
    QTest::newRow("one picture") << 1 << 730202 << 1 << "" << 1;
    QTest::newRow("three pictures") << 0 << 730201 << 1 << "" << 1;
    // One bad picture fails the whole item: the alert comes, the count stays, and the button can
    // be used again.
    QTest::newRow("a broken picture") << 4 << 730205 << 1 << "保存失败" << 0;
    QTest::newRow("取消") << 1 << 730202 << 0 << "" << 0;
}

void tst_WeArmsView::savePictures()
{
    QFETCH(int, row);
    QFETCH(int, armid);
    QFETCH(int, answer);
    QFETCH(QString, outcome);
    QFETCH(int, counted);
    PromotionFixture f;
    WeArmsViewController *vc = openArms(f);
    QVERIFY(TestSupport::waitFor([&] { return armsLoaded(vc); }));
    const int times = shareTimes(f, armid);
    const int photos = int(QDir(Kit::PhotoAlbum::folder()).entryList(QDir::Files).size());
    WeArmsTableViewCell *cell = armsCell(vc, 0, row);
    TestSupport::click(cell->downloadButton);
    QCOMPARE(answerAlert(answer), QStringLiteral("是否保存到相册"));
    // After 取消 there is no result to wait for. Otherwise the sign depends on the row: an alert
    // when one is expected, else the changed label.
    if (answer == 1)
        QVERIFY(TestSupport::waitFor([&] { return !outcome.isEmpty() ? !Kit::AlertView::visibleAlerts().isEmpty()
                                                                     : cell->downloadLabel->text() == u"保存成功"; }));
    if (!outcome.isEmpty())
        QCOMPARE(answerAlert(0), outcome);
    // The label can change before the count request has arrived, so the server's number is read
    // only after quiet.
    QVERIFY(f.quiet());
    QCOMPARE(shareTimes(f, armid), times + counted);
    const bool saved = counted == 1;
    QCOMPARE(cell->downloadButton->isEnabled(), !saved);
    QCOMPARE(cell->downloadLabel->text(), saved ? QStringLiteral("保存成功") : QStringLiteral("保存图片"));
    // The item keeps the state as well as the cell, so a cell built later can show it.
    QCOMPARE(vc->goodsMutArray[0][row]->goodsButtonFlag, saved ? QStringLiteral("1") : QStringLiteral("0"));
    // A finished save adds one file for each picture of the row.
    if (saved)
        QCOMPARE(int(QDir(Kit::PhotoAlbum::folder()).entryList(QDir::Files).size()), photos + int(cell->pictureViews.size()));
}

void tst_WeArmsView::viewerOpensAtTheTappedPicture()
{
    PromotionFixture f;
    // A long section: 30 items of two pictures each, more than the old numbering could tell apart.
    for (int i = 0; i < 30; ++i) {
        // Inserted before the page opens, so the first load brings them. kind_position 3 places
        // them after the two existing sections, at index 2, and the server puts its own address in
        // for {base}.
        f.sandbox.server().store().exec(
            QStringLiteral("INSERT INTO micro_arms (armid, type_name, kind_position, position, share_desc, is_checkOnsell, img_urls)"
                           " VALUES (?, '海报', 3, ?, ?, 0, ?)"),
            { 730300 + i, i, QStringLiteral("海报 %1").arg(i + 1),
              QStringLiteral("[\"{base}/pictures/goods/%1/300x300.png\", \"{base}/pictures/goods/%2/300x300.png\"]")
                  .arg(130001 + i % 9).arg(130002 + i % 8) });
    }
    WeArmsViewController *vc = openArms(f);
    QVERIFY(TestSupport::waitFor([&] { return armsLoaded(vc); }));
    QCOMPARE(vc->numberOfRowsInSection(vc->WeArmsTableView, 2), 30);
    WeArmsTableViewCell *last = armsCell(vc, 2, 29);
    QCOMPARE(last->titleLabel->text(), QStringLiteral("海报 30"));
    // The second picture, index 1, so a viewer that always started at the first would be caught.
    TestSupport::click(last->pictureViews.at(1));
    auto *viewer = f.root()->window()->findChild<WeArmsBigImageViewController *>();
    QVERIFY(viewer);
    QCOMPARE(viewer->tag, 1);
    QCOMPARE(viewer->page, 1);
    const QString base = f.sandbox.server().baseUrl();
    // Item 29 holds 130001 + 29 % 9 = 130003 and 130002 + 29 % 8 = 130007, which shows that the
    // viewer got this item's pictures and not another's.
    QCOMPARE(viewer->arrayImageUrl, (QStringList { base + QStringLiteral("/pictures/goods/130003/300x300.png"),
                                                   base + QStringLiteral("/pictures/goods/130007/300x300.png") }));
    // The offset is page times screen width, here 1 × width.
    QCOMPARE(viewer->scrollView->contentOffset(), QPointF(Kit::Screen::width(), 0));
    QVERIFY(TestSupport::waitFor([&] { return !viewer->imageViews.at(1)->isLoadingImage(); }));
    f.screenshot(QStringLiteral("material-viewer"));
    // Closing may delete the viewer, so the raw pointer must not be used after the tap; deleted
    // and hidden both count as closed.
    QPointer<WeArmsBigImageViewController> guard(viewer);
    TestSupport::click(viewer->imageViews.at(1));
    f.flush();
    QVERIFY(TestSupport::waitFor([&] { return !guard || guard->isHidden(); }));
}

void tst_WeArmsView::backPostsRefresh()
{
    PromotionFixture f;
    // The callback holds this by reference, so it has to outlive the observer; locals are
    // destroyed in reverse order.
    int posts = 0;
    QObject observer;
    Kit::NotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("RefreshMineView"),
                                                         [&](const Kit::Notification &) { ++posts; });
    WeArmsViewController *vc = openArms(f);
    QVERIFY(TestSupport::waitFor([&] { return armsLoaded(vc); }));
    QPointer<WeArmsViewController> guard(vc);
    vc->back();
    // Waits rather than compares at once, so the notification may arrive after back() has
    // returned.
    QVERIFY(TestSupport::waitFor([&] { return posts == 1; }));
    f.flush();
    QVERIFY(!guard || guard->isHidden());
}

void tst_WeArmsView::standaloneIntroEndsOnItsLastPage()
{
    PromotionFixture f;
    auto *intro = new WeArmsFristViewController();
    intro->present(f.root(), false);
    QCOMPARE(intro->scrollView->contentSize(), QSizeF(2 * Kit::Screen::width(), Kit::Screen::height()));
    // Still at offset 0, the first page: the end of a scroll here must not finish the intro.
    intro->scrollViewDidEndDecelerating(intro->scrollView);
    QVERIFY(!intro->isOut);
    intro->scrollView->setContentOffset(QPointF(Kit::Screen::width(), 0));
    intro->scrollViewDidEndDecelerating(intro->scrollView);
    QVERIFY(intro->isOut);
    QVERIFY(Kit::UserDefaults::standardUserDefaults().boolForKey(QStringLiteral("everLaunched")));
    // The standalone intro opens the material page itself, with the flag already stored.
    QVERIFY(f.root()->window()->findChild<WeArmsViewController *>());
}

void tst_WeArmsView::requestsSurviveFaults_data()
{
    // Builds the rows with the request and fault columns that the test fetches.
    TestSupport::FaultMatrix::addRows({ QStringLiteral("get_micro_arms"), QStringLiteral("one_key"),
                                        QStringLiteral("share_micro_arms") });
}

void tst_WeArmsView::requestsSurviveFaults()
{
    QFETCH(QString, request);
    QFETCH(TestSupport::FaultKind, fault);
    PromotionFixture f;
    TestSupport::FaultStep step;
    step.action = request;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    // Declared outside the branches because the step's functions hold it by reference and run only
    // inside run() at the end.
    WeArmsViewController *vc = nullptr;
    if (request == u"get_micro_arms") {
        Kit::UserDefaults::standardUserDefaults().setBool(true, QStringLiteral("everLaunched"));
        // Opening the page is the request itself, so the fault meets the first load; the retry
        // then loads again on the same page.
        step.act = [&] { vc = openArms(f); };
        step.retry = [&] { vc->getData(); };
        // vc is still null until act has run.
        step.succeeded = [&] { return vc && !vc->goodsMutArray.isEmpty(); };
    } else if (request == u"share_micro_arms") {
        // Loaded in full before run() starts, so the opening request stays out of the step being
        // tested.
        vc = openArms(f);
        QVERIFY(TestSupport::waitFor([&] { return armsLoaded(vc); }));
        // The pictures of a row saved; the count's reply is not looked at, so its success is the
        // mall's count, and a failure shows nothing of its own.
        const int before = shareTimes(f, 730201) + shareTimes(f, 730202);
        const auto save = [&vc](int row) {
            TestSupport::click(armsCell(vc, 0, row)->downloadButton);
            if (Kit::AlertView *ask = waitForAlert())
                TestSupport::click(ask->buttonAtIndex(1));
        };
        // save is copied into the step, since the local is gone when run() calls it; the vc it
        // refers to lives on outside the branch.
        step.act = [save] { save(1); };
        step.retry = [save] { save(0); };
        step.succeeded = [&f, before] { return shareTimes(f, 730201) + shareTimes(f, 730202) > before; };
        step.refusal = TestSupport::RefusalNotice::Nothing;
    } else {
        vc = openArms(f);
        QVERIFY(TestSupport::waitFor([&] { return armsLoaded(vc); }));
        step.act = [&] { TestSupport::click(armsCell(vc, 1, 0)->goodsButton); };
        step.succeeded = [&] {
            // Looks through all alerts on screen, as the success alert need not be the first.
            for (auto *alert : Kit::AlertView::visibleAlerts())
                if (alert->title() == u"上架成功")
                    return true;
            return false;
        };
        step.noReplyNotice = QStringLiteral("网络异常");
    }
    // Must stay in this function, while f, vc and the other locals that the step refers to are
    // alive.
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_WeArmsView)
#include "tst_WeArmsView.moc"
