// The sign-board chooser against the sandbox's five presets: tiles two a row, the mark of the
// stored preset, a tap moving it, "确定" applying the chosen (or first) preset with its picture
// handed back, the brand switch stored at once, the own-photo step and the reload when it
// closes, and both requests under the fault matrix.
#include "TestMain.h"
#include "tst_ShopSetupFixture.h"

#include "FaultMatrix.h"
#include "Kit/Bundle.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/ScrollView.h"
#include "Kit/Switch.h"
#include "Kit/Toast.h"
#include "Shop/Setup/PhotoSetupView.h"
#include "Shop/Setup/ShopSignView.h"

#include <QPointer>

// Each test row runs between init(), which logs a merchant into a fresh fixture, and cleanup(),
// which tears it down. open() presents a ShopSignView, and the tests wait for its five presets
// before touching a tile, because the list arrives from the sandbox. Results are then read from
// four places: the page's own fields, the user defaults, the server's shop row and handedBack,
// which the page fills through its backIMG callback. Defaults that a test wants the page to start
// from must be stored before open() is called.
class tst_ShopSignView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void tilesAndTheirMark_data();
    void tilesAndTheirMark();
    void brandSwitchStoredAtOnce_data();
    void brandSwitchStoredAtOnce();
    void ownPhotoStepReloadsWhenItCloses();
    void noPresetsNothingToApply();
    void requestsSurviveFaults_data();
    void requestsSurviveFaults();

private:
    // Needs the fixture from init(), since it reads the shop row for the record and presents the
    // page on the fixture's root.
    ShopSignView *open();
    // The tile under the mark, or -1.
    static int markedTile(ShopSignView *page);
    std::unique_ptr<ShopSetupFixture> f;
    // Written by the backIMG callback set in open() and cleared in init(), so a picture from an
    // earlier row can't satisfy a later comparison.
    QPixmap handedBack;
};

void tst_ShopSignView::init()
{
    f = std::make_unique<ShopSetupFixture>();
    f->logInMerchant();
    handedBack = QPixmap();
}

void tst_ShopSignView::cleanup()
{
    // Settling comes before the reset because the reset destroys the fixture the open pages still
    // stand on.
    AccountPageFixture::settle();
    f.reset();
}

ShopSignView *tst_ShopSignView::open()
{
    auto *page = new ShopSignView(Kit::Screen::bounds(), 1);
    auto record = std::make_shared<ShopPreviewInfo>();
    // The stored picture path carries a "{base}" mark in place of the server's address, so it is
    // filled in here to give the page a URL it can load.
    record->paper_img = f->shop().value(QStringLiteral("paper_img")).toString().replace(
        QStringLiteral("{base}"), f->sandbox.server().baseUrl());
    page->setShopInfo(record);
    page->backIMG = [this](const QPixmap &picture) { handedBack = picture; };
    page->present(f->root());
    return page;
}

int tst_ShopSignView::markedTile(ShopSignView *page)
{
    // The mark may not exist yet or may be hidden, and both count as no tile marked.
    if (!page->OKView || page->OKView->isHidden())
        return -1;
    // The mark is matched to a tile by position: it lies exactly over one button, so equal frames
    // give the index. A mark that is even one pixel off returns -1.
    for (int i = 0; i < page->IMGArr.size(); ++i) {
        if (page->tileButton(i)->frame() == page->OKView->frame())
            return i;
    }
    return -1;
}

void tst_ShopSignView::tilesAndTheirMark_data()
{
    // An invalid QVariant means the key is left unset, which is a different case from a stored 0.
    QTest::addColumn<QVariant>("stored"); // "Shop_Sign"
    QTest::addColumn<int>("tapped");      // -1: no tap
    QTest::addColumn<int>("marked");      // on opening
    QTest::addColumn<int>("applied");
    QTest::newRow("stored 2 marks the third") << QVariant(2) << -1 << 2 << 2;
    QTest::newRow("nothing stored applies the first") << QVariant() << -1 << -1 << 0;
    QTest::newRow("a tap moves the mark") << QVariant(2) << 4 << 2 << 4;
    // With five presets the valid values are 0 to 4, so 9 marks nothing on opening. The tap on
    // tile 1 then sets the mark, and 1 is what gets applied.
    QTest::newRow("stored beyond the presets") << QVariant(9) << 1 << -1 << 1;
}

void tst_ShopSignView::tilesAndTheirMark()
{
    QFETCH(QVariant, stored);
    QFETCH(int, tapped);
    QFETCH(int, marked);
    QFETCH(int, applied);
    auto &defaults = Kit::UserDefaults::standardUserDefaults();
    if (stored.isValid())
        defaults.setObject(stored, QStringLiteral("Shop_Sign"));
    // A QPointer, because applying a preset closes the page and the test later checks that it has
    // been destroyed.
    QPointer<ShopSignView> page = open();
    QVERIFY(TestSupport::waitFor([&] { return page->IMGArr.size() == 5; }));
    QCOMPARE(page->titleName, QStringLiteral("店铺招牌"));
    QCOMPARE(page->brandLabel->text(), QStringLiteral("分享时显示") + Kit::Bundle::editionName());
    // Two, two and one, the buttons under the third row.
    QCOMPARE(page->tileButton(0)->frame().top(), page->tileButton(1)->frame().top());
    // Rows are 85 apart and hold two tiles, so tile 2 is in row 1 at 85 and tile 4 is in row 2 at
    // 2 * 85 = 170.
    QCOMPARE(page->tileButton(2)->frame().top(), page->tileButton(0)->frame().top() + 85);
    QCOMPARE(page->tileButton(4)->frame().top(), page->tileButton(0)->frame().top() + 170);
    QCOMPARE(page->tileButton(4)->frame().left(), page->tileButton(0)->frame().left());
    QCOMPARE(page->sureButton->frame().top(), page->tileButton(4)->frame().bottom() + 15);
    // The tag and the visible mark are checked separately, as one could move without the other.
    QCOMPARE(page->ShopSignTag, marked);
    QCOMPARE(markedTile(page), marked);
    // Every tile shows its preset.
    QVERIFY(TestSupport::waitFor([&] {
        for (int i = 0; i < 5; ++i)
            if (page->tile(i)->image().isNull())
                return false;
        return true;
    }));
    if (tapped >= 0) {
        TestSupport::click(page->tileButton(tapped));
        QCOMPARE(markedTile(page), tapped);
        QCOMPARE(page->ShopSignTag, tapped);
    }
    if (QTest::currentDataTag() == QByteArray("stored 2 marks the third"))
        TestSupport::screenshot(f->window->window(), QStringLiteral("shop-sign-chooser"));
    // Copied before the tap, since the tiles go away with the page once the preset is applied.
    const QPixmap shown = page->tile(applied)->image();
    TestSupport::click(page->sureButton);
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == u"设置成功"; }));
    AccountPageFixture::flush();
    QVERIFY(page.isNull());
    QCOMPARE(defaults.objectForKey(QStringLiteral("Shop_Sign")).toInt(), applied);
    // Tiles count from 0 and the picture files from 1, so applying tile 4 must leave a path ending
    // in shop_topback_5.png.
    QVERIFY(f->shop().value(QStringLiteral("paper_img")).toString().endsWith(
        QStringLiteral("/shop_topback_%1.png").arg(applied + 1)));
    QCOMPARE(handedBack.toImage(), shown.toImage());
}

void tst_ShopSignView::brandSwitchStoredAtOnce_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("after");
    QTest::newRow("on turned off") << QVariant(1) << 0;
    QTest::newRow("nothing stored turned on") << QVariant() << 1;
}

void tst_ShopSignView::brandSwitchStoredAtOnce()
{
    QFETCH(QVariant, stored);
    QFETCH(int, after);
    auto &defaults = Kit::UserDefaults::standardUserDefaults();
    if (stored.isValid())
        defaults.setObject(stored, QStringLiteral("ShowShopLogo"));
    ShopSignView *page = open();
    QVERIFY(TestSupport::waitFor([&] { return page->IMGArr.size() == 5; }));
    // An invalid QVariant converts to 0, so the row with nothing stored expects the switch to
    // start off.
    QCOMPARE(page->logoSwitch->isOn(), stored.toInt() == 1);
    TestSupport::click(page->logoSwitch);
    // Read straight after the click, with no wait and no tap on "确定": the switch has to store its
    // value by itself.
    QCOMPARE(defaults.objectForKey(QStringLiteral("ShowShopLogo")).toInt(), after);
    // A missing key also reads as 0, so the row that turns the switch off needs this check to
    // prove that a 0 was really written.
    QVERIFY(defaults.objectForKey(QStringLiteral("ShowShopLogo")).isValid());
}

void tst_ShopSignView::ownPhotoStepReloadsWhenItCloses()
{
    ShopSignView *page = open();
    QVERIFY(TestSupport::waitFor([&] { return page->IMGArr.size() == 5; }));
    QVERIFY(AccountPageFixture::settle());
    TestSupport::click(page->selfSetButton);
    PhotoSetupView *step = f->waitForPage<PhotoSetupView>();
    QVERIFY(step);
    QCOMPARE(step->superData.value(2).toString(), page->ShopInfo->paper_img);
    QCOMPARE(step->type, 0);
    // Closing the step loads the presets again: a new content.
    QPointer<Kit::ScrollView> before = page->ScrollView;
    step->ViewBack();
    QVERIFY(TestSupport::waitFor([&] { return before.isNull() && page->IMGArr.size() == 5; }));
    QVERIFY(AccountPageFixture::settle());
}

void tst_ShopSignView::noPresetsNothingToApply()
{
    // The preset list is refused: the header and the two buttons only, and "确定" sends nothing.
    f->sandbox.server().addFault({ QStringLiteral("UploadService"), QString(), QStringLiteral("get_paper_img"),
                                   Sandbox::Fault::Mode::Code, 0, QStringLiteral("9999"),
                                   QStringLiteral("服务繁忙，请稍后再试"), 1 });
    // A stored 0 would mark the first tile if there were one, which makes the -1 below meaningful.
    Kit::UserDefaults::standardUserDefaults().setObject(0, QStringLiteral("Shop_Sign"));
    QPointer<ShopSignView> page = open();
    // The preset list stays empty here, so the button's appearance is the sign that the page has
    // finished building.
    QVERIFY(TestSupport::waitFor([&] { return page->sureButton != nullptr; }));
    QVERIFY(AccountPageFixture::settle());
    QVERIFY(page->IMGArr.isEmpty());
    QVERIFY(!page->tileButton(0));
    QCOMPARE(page->ShopSignTag, -1);
    const QString sign = f->shop().value(QStringLiteral("paper_img")).toString();
    // Counted after settling, so that requests from opening the page are not mistaken for one sent
    // by the button.
    const qint64 sent = f->sandbox.server().requestCount();
    TestSupport::click(page->sureButton);
    QVERIFY(TestSupport::roundTrip());
    // If 40 requests were counted before the tap, 41 are expected now; 42 would mean that the
    // button had sent one too.
    QCOMPARE(f->sandbox.server().requestCount(), sent + 1); // the round trip alone
    AccountPageFixture::flush();
    QVERIFY(page);
    QCOMPARE(f->shop().value(QStringLiteral("paper_img")).toString(), sign);
    QCOMPARE(Kit::UserDefaults::standardUserDefaults().objectForKey(QStringLiteral("Shop_Sign")).toInt(), 0);
}

void tst_ShopSignView::requestsSurviveFaults_data()
{
    // These labels are compared as text in the test body, and an unknown label would fall into the
    // apply branch, so both places must change together.
    TestSupport::FaultMatrix::addRows({ QStringLiteral("138 presets"), QStringLiteral("139 apply") });
}

void tst_ShopSignView::requestsSurviveFaults()
{
    QFETCH(QString, request);
    QFETCH(TestSupport::FaultKind, fault);
    // Declared outside the branches because the step's lambdas hold it by reference and run later,
    // inside the matrix.
    QPointer<ShopSignView> page;
    TestSupport::FaultStep step;
    step.service = QStringLiteral("UploadService");
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    if (request == u"138 presets") {
        step.action = QStringLiteral("get_paper_img");
        // Opening the page is what sends the request, so the action closes the old pages and opens
        // a new one.
        step.act = [&] {
            f->closePagesBut(nullptr);
            page = open();
        };
        // The pointer is tested first because the page may be gone when this is asked.
        step.succeeded = [&] { return page && page->IMGArr.size() == 5; };
        step.refusal = TestSupport::RefusalNotice::Nothing;
    } else {
        Kit::UserDefaults::standardUserDefaults().setObject(3, QStringLiteral("Shop_Sign"));
        page = open();
        QVERIFY(TestSupport::waitFor([&] { return page->IMGArr.size() == 5; }));
        // The page is fully loaded before the matrix starts, which leaves the apply request as the
        // one under test.
        QVERIFY(AccountPageFixture::settle());
        step.action = QStringLiteral("set_paper_img");
        step.act = [&] { TestSupport::click(page->sureButton); };
        step.succeeded = [&] { return Kit::Toast::lastText() == u"设置成功"; };
        step.noReplyNotice = QStringLiteral("网络异常");
    }
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
    // The mark opens on the stored 3, so applying it must leave 3 in the defaults. The presets
    // case stores no value and has nothing to compare.
    if (request == u"139 apply")
        QCOMPARE(Kit::UserDefaults::standardUserDefaults().objectForKey(QStringLiteral("Shop_Sign")).toInt(), 3);
}

MALL_TEST_MAIN(tst_ShopSignView)
#include "tst_ShopSignView.moc"
