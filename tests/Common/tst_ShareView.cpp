/*
 * Exercises the two page bases, ShareView and ShareVC, through small subclasses: their size for
 * each screen, the slide in and out, the title and back button, the rating sheet and the page-view
 * row. Most tests open a page into the root view of a RootWindow. A sliding ShareView has a mask
 * that swallows taps, so tests wait for maskView to clear before tapping the page. A page goes
 * away by itself some time after back, so a QPointer is used wherever a test waits for that.
 * Animations finish at once unless a test turns this off to watch the slide.
 */
#include "Common/ShareVC.h"
#include "TestMain.h"
#include "Common/ShareView.h"
#include "DataBase/UserBehaviorInfo.h"
#include "Kit/ActionSheet.h"
#include "Kit/Animation.h"
#include "Kit/Bundle.h"
#include "Kit/Button.h"
#include "Kit/Label.h"
#include "Kit/ImageView.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/Settings.h"
#include "Kit/UserDefaults.h"
#include "TestSupport.h"

#include <QDesktopServices>
#include <QtTest>

// A page as the subsystems write them.
class SamplePage : public ShareView
{
    Q_OBJECT

public:
    using ShareView::ShareView;
    // Stays 0 when a page is merely opened; the opener has to ask for the load.
    int loads = 0;
    void loadAndRefreshData() override { ++loads; }
};

// A page whose author forgot Q_OBJECT still logs its own name.
class PlainPage : public ShareView
{
public:
    using ShareView::ShareView;
};

class SampleVC : public ShareVC
{
    Q_OBJECT

public:
    // Has to stay at 1 however often loadViewIfNeeded is called.
    int loaded = 0;
    void viewDidLoad() override
    {
        ShareVC::viewDidLoad();
        ++loaded;
    }
};

// Besides holding the tests, this object receives the opened links. The receiving slot is public
// because Qt Test runs private slots as tests.
class tst_ShareView : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    // Stands in for the system's URL opener.
    void openUrl(const QUrl &url) { m_opened << url; }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void tabPageHeights_data();
    void tabPageHeights();
    void slideByShowType_data();
    void slideByShowType();
    void refreshNotificationOnlyForShowTypeOne_data();
    void refreshNotificationOnlyForShowTypeOne();
    void maskSwallowsTapWhileSlidingIn();
    void pageFromDataArray();
    void titleAndBackButton();
    void rateSheetByEdition_data();
    void rateSheetByEdition();
    void controllerPageChromeAndDismiss();
    void screenshotOfTitledPage();

private:
    // Links handed to the opener, in order; emptied before each test so that a test sees only its
    // own.
    QList<QUrl> m_opened;
    // The screen size found at the start, put back after each test because some change it.
    QSizeF m_screen;
};

void tst_ShareView::initTestCase()
{
    m_screen = Kit::Screen::bounds().size();
    // The handler is called by the slot's name, which must take a single QUrl. Without it, opening
    // a link would go to the real desktop.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openUrl");
    QDesktopServices::setUrlHandler(QStringLiteral("itms-apps"), this, "openUrl");
}

void tst_ShareView::cleanupTestCase()
{
    // The handlers point at this object and must be gone before it is destroyed.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("itms-apps"));
}

void tst_ShareView::init()
{
    Kit::setAnimationsFinishAtOnce(true);
    m_opened.clear();
}

void tst_ShareView::cleanup()
{
    Kit::Screen::setSize(m_screen);
    // The identifier holds for the whole process and selects the edition, so the rating test's
    // choice must not reach later tests.
    Kit::Bundle::setBundleIdentifier(QStringLiteral("com.tvmmall.b2bappios"));
    Kit::setAnimationsFinishAtOnce(false);
}

void tst_ShareView::tabPageHeights_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::addColumn<float>("btnHeight");
    QTest::addColumn<float>("pageHeight");
    QTest::newRow("480") << QSizeF(320, 480) << 60.f << 420.f;
    // The page height comes from a table, not from a subtraction: 568 - 68 would be 500, but 497
    // is expected. For the other three the two agree, as in 667 - 67 = 600.
    QTest::newRow("568") << QSizeF(320, 568) << 68.f << 497.f;
    QTest::newRow("667") << QSizeF(375, 667) << 67.f << 600.f;
    QTest::newRow("736") << QSizeF(414, 736) << 66.f << 670.f;
}

void tst_ShareView::tabPageHeights()
{
    QFETCH(QSizeF, screen);
    QFETCH(float, btnHeight);
    QFETCH(float, pageHeight);
    QVERIFY(Kit::Screen::setSize(screen));

    ShareView page(Kit::Screen::bounds());
    page.setIsSP(false); // does nothing
    QCOMPARE(page.m_height, 0.f);
    page.setIsSP(true);
    QCOMPARE(page.btn_height, btnHeight);
    // The usable height leaves out the 60 at the top where the title bar lies: a page of 600
    // leaves 540.
    QCOMPARE(page.m_height, pageHeight - 60);
    QCOMPARE(page.frame(), QRectF(0, 0, screen.width(), pageHeight));

    // A controller page follows the same table.
    SampleVC vc;
    // This controller is never opened, so its view has to be loaded by hand before it is given a
    // size.
    vc.loadViewIfNeeded();
    vc.setIsSP(true);
    QCOMPARE(vc.btn_height, btnHeight);
    QCOMPARE(vc.m_height, pageHeight - 60);
    // The frame's height is a double and QCOMPARE wants the same type on both sides.
    QCOMPARE(vc.frame().height(), double(pageHeight));
}

void tst_ShareView::slideByShowType_data()
{
    QTest::addColumn<qint64>("showType");
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("out");
    // 375 x 667: the centre is (187.5, 333.5).
    QTest::newRow("0 bottom") << qint64(0) << QPointF(187.5, 1000.5) << QPointF(187.5, 1000.5);
    // The page starts one whole screen away from the centre: 187.5 + 375 = 562.5 to the right, or
    // 333.5 - 667 = -333.5 above. It leaves by the side it came from, so both columns are the
    // same.
    QTest::newRow("1 right") << qint64(1) << QPointF(562.5, 333.5) << QPointF(562.5, 333.5);
    QTest::newRow("2 top") << qint64(2) << QPointF(187.5, -333.5) << QPointF(187.5, -333.5);
    QTest::newRow("3 left") << qint64(3) << QPointF(-187.5, 333.5) << QPointF(-187.5, 333.5);
}

void tst_ShareView::slideByShowType()
{
    QFETCH(qint64, showType);
    QFETCH(QPointF, start);
    QFETCH(QPointF, out);
    // Must come before the page is opened, or the slide would be over before its start could be
    // seen.
    Kit::setAnimationsFinishAtOnce(false);
    TestSupport::RootWindow window;
    QPointer<SamplePage> page = ShareView::open<SamplePage>(Kit::Screen::bounds(), showType);
    // On screen it starts off its side; its frame already holds the end of the slide.
    QCOMPARE(page->presentationFrame().center(), start);
    QCOMPARE(page->center(), QPointF(187.5, 333.5));
    QVERIFY(page->maskView);
    // The mask lives as long as the slide, so its end serves as the sign that the page has
    // arrived.
    QVERIFY(TestSupport::waitFor([&] { return !page->maskView; }));
    QCOMPARE(page->presentationFrame().center(), QPointF(187.5, 333.5));

    page->back();
    // The frame jumps to the end of the slide at once; only what is drawn still moves.
    QCOMPARE(page->center(), out);
    QVERIFY(TestSupport::waitFor([&] { return !page || !page->parentWidget(); }));
}

void tst_ShareView::refreshNotificationOnlyForShowTypeOne_data()
{
    QTest::addColumn<qint64>("showType");
    QTest::addColumn<int>("posts");
    QTest::newRow("0") << qint64(0) << 0;
    QTest::newRow("1") << qint64(1) << 1;
    QTest::newRow("2") << qint64(2) << 0;
    QTest::newRow("3") << qint64(3) << 0;
}

void tst_ShareView::refreshNotificationOnlyForShowTypeOne()
{
    QFETCH(qint64, showType);
    QFETCH(int, posts);
    TestSupport::RootWindow window;
    QObject observer;
    int count = 0;
    Kit::NotificationCenter::defaultCenter().addObserver(
        &observer, QStringLiteral("HomePageViewRefresh"),
        [&](const Kit::Notification &) { ++count; });
    QPointer<SamplePage> page = ShareView::open<SamplePage>(Kit::Screen::bounds(), showType);
    QVERIFY(TestSupport::waitFor([&] { return !page->maskView; }));
    // Opening posts nothing; the notification belongs to leaving the page.
    QCOMPARE(count, 0);
    page->back();
    // Posted as the slide starts, once, even when back is tapped again.
    QCOMPARE(count, posts);
    // The page still exists here, because it is deleted only after events have run.
    page->back();
    QVERIFY(TestSupport::waitFor([&] { return !page; }));
    // Compared again once the page is gone, to catch a late post from the end of the slide.
    QCOMPARE(count, posts);
}

void tst_ShareView::maskSwallowsTapWhileSlidingIn()
{
    Kit::setAnimationsFinishAtOnce(false);
    TestSupport::RootWindow window;
    auto *below = new Kit::Button(QRectF(10, 300, 100, 40));
    int taps = 0;
    below->addTarget(this, [&] { ++taps; });
    window.root()->addSubview(below);
    TestSupport::click(below);
    // Proves that the button reacts at all, so that the missing second tap can be put down to the
    // mask.
    QCOMPARE(taps, 1);

    // The page comes from the right and has not reached the button yet: only the mask is there.
    QPointer<SamplePage> page = ShareView::open<SamplePage>(Kit::Screen::bounds(), qint64(1));
    QVERIFY(page->maskView);
    // The button ends at x = 110. As long as the page's drawn edge is to the right of that, the
    // page itself cannot be what stops the tap.
    QVERIFY(page->presentationFrame().left() > 110);
    TestSupport::click(below);
    QCOMPARE(taps, 1);

    QVERIFY(TestSupport::waitFor([&] { return !page->maskView; }));
    // Arrived: the mask is gone from the root view.
    QVERIFY(TestSupport::waitFor([&] {
        // Anything in the root view other than the button and the page would be a leftover mask.
        // The page may forget its mask before the widget itself is gone, hence the second wait.
        for (QWidget *w : window.root()->subviews())
            if (w != below && w != page)
                return false;
        return true;
    }));

    page->back();
    QVERIFY(TestSupport::waitFor([&] { return !page; }));
    // A page its opener removes while it still slides in takes its mask with it.
    QPointer<SamplePage> removed = ShareView::open<SamplePage>(Kit::Screen::bounds(), qint64(1));
    // Kept in a pointer of its own, since the mask can no longer be reached through the page once
    // that is deleted.
    QPointer<Kit::View> mask = removed->maskView;
    QVERIFY(mask);
    removed->removeFromSuperview();
    QVERIFY(TestSupport::waitFor([&] { return !removed && !mask; }));
    TestSupport::click(below);
    // One tap from the start and this one; the tap under the mask was lost, not delayed.
    QCOMPARE(taps, 2);
}

void tst_ShareView::pageFromDataArray()
{
    TestSupport::RootWindow window;
    // The first entry becomes showType, the second superType, and the whole list is kept in
    // superData, so further entries such as "x" stay available to the page.
    const QVariantList data { 1, 3, QStringLiteral("x") };
    SamplePage *page = ShareView::open<SamplePage>(Kit::Screen::bounds(), data);
    page->loadAndRefreshData();
    QCOMPARE(page->showType, qint64(1));
    QCOMPARE(page->superType, 3);
    QCOMPARE(page->superData, data);
    QCOMPARE(page->loads, 1);
    QCOMPARE(page->dataFrom, 1);
    QCOMPARE(page->dataLength, 10);
    QCOMPARE(page->parentWidget(), window.root());

    // The page-view log names the page's own class; before any login it carries no seller.
    QCOMPARE(page->pageName(), QStringLiteral("SamplePage"));
    const QList<UserBehaviorInfo> rows = UserBehaviorInfo::getAll();
    // Opening the page writes exactly one row, without any call from the page's own class.
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().page, QStringLiteral("SamplePage"));
    QVERIFY(rows.first().sellerID.isNull());
    QCOMPARE(rows.first().sreenSize, QStringLiteral("375*667"));
    QCOMPARE(rows.first().taskType, QStringLiteral("1"));
    QCOMPARE(rows.first().location, QString(""));
    PlainPage plain(Kit::Screen::bounds(), qint64(1));
    // Without Q_OBJECT the meta-object reports the base class ShareView, so the name has to come
    // from somewhere else.
    QCOMPARE(plain.pageName(), QStringLiteral("PlainPage"));
}

void tst_ShareView::titleAndBackButton()
{
    TestSupport::RootWindow window;
    QPointer<SamplePage> page = ShareView::open<SamplePage>(Kit::Screen::bounds(), qint64(1));
    page->setTitleName(QStringLiteral("订单详情"));
    Kit::Label *label = page->titleLabel;
    QVERIFY(label);
    // 50 is left free on both sides: 375 - 2 x 50 = 275.
    QCOMPARE(label->frame(), QRectF(50, 10, 275, 20));
    page->setTitleName(QStringLiteral("我的订单"));
    QCOMPARE(page->titleLabel, label); // the same label, new text
    QCOMPARE(label->text(), QStringLiteral("我的订单"));
    QCOMPARE(page->titleName, QStringLiteral("我的订单"));

    page->setIsBackBtn(true);
    page->setIsBackBtn(false); // leaves the button in place
    QList<Kit::Button *> buttons = page->topImageView->findChildren<Kit::Button *>();
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(buttons.first()->frame(), QRectF(5, 5, 30, 30));
    QVERIFY(!buttons.first()->currentImage().isNull()); // "ic_menu_back" is in the bundle
    // A tap during the slide would land on the mask and the page would stay open.
    QVERIFY(TestSupport::waitFor([&] { return !page->maskView; }));
    TestSupport::click(buttons.first());
    QVERIFY(TestSupport::waitFor([&] { return !page; }));
}

void tst_ShareView::rateSheetByEdition_data()
{
    QTest::addColumn<QString>("bundleId");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("opensLink");
    // Buttons 0 and 1 both open the edition's store link if it has one, and 2 cancels. Two
    // identifiers can share one title. An index of -1 goes with an empty title, where no sheet
    // appears and no button is tapped.
    QTest::newRow("Tovima rate") << "com.tvmmall.b2bappios" << "喜欢Tovima吗？" << 0 << true;
    QTest::newRow("Tovima advice") << "com.tvmmall.b2biapp" << "喜欢Tovima吗？" << 1 << true;
    QTest::newRow("Tovima cancel") << "com.tvmmall.b2bappios" << "喜欢Tovima吗？" << 2 << false;
    QTest::newRow("Lunebra rate") << "com.corvanti.lunebra" << "喜欢Lunebra吗？" << 0 << true;
    QTest::newRow("Q7R2 no link") << "com.q7r2.b2bapp" << "喜欢Q7R2吗？" << 0 << false;
    QTest::newRow("Velhar no link") << "com.velharbaby.b2bappios" << "喜欢Velhar吗？" << 1 << false;
    QTest::newRow("no edition") << "com.example.other" << QString() << -1 << false;
}

void tst_ShareView::rateSheetByEdition()
{
    QFETCH(QString, bundleId);
    QFETCH(QString, title);
    QFETCH(int, button);
    QFETCH(bool, opensLink);
    TestSupport::RootWindow window; // fresh stores and settings first
    Kit::Bundle::setBundleIdentifier(bundleId);
    // Starts at 1 so that the 0 checked after the tap must come from the sheet. When there is no
    // edition the value has to stay 1.
    Kit::UserDefaults::standardUserDefaults().setObject(1, QStringLiteral("GetHaoPin"));
    SamplePage *page = ShareView::open<SamplePage>(Kit::Screen::bounds(), qint64(1));
    page->GoAppstore();
    const QList<Kit::ActionSheet *> sheets = Kit::ActionSheet::visibleSheets();
    if (title.isEmpty()) {
        QVERIFY(sheets.isEmpty());
        QCOMPARE(Kit::UserDefaults::standardUserDefaults().integerForKey("GetHaoPin"), 1);
        return;
    }
    QCOMPARE(sheets.size(), 1);
    Kit::ActionSheet *sheet = sheets.first();
    QCOMPARE(sheet->title(), title);
    QCOMPARE(sheet->buttonTitleAtIndex(0), QStringLiteral("当然，赏你五星"));
    QCOMPARE(sheet->buttonTitleAtIndex(1), QStringLiteral("不，我要提点意见"));
    QCOMPARE(sheet->buttonTitleAtIndex(2), QStringLiteral("取消"));
    TestSupport::click(sheet->buttonAtIndex(button));
    QVERIFY(TestSupport::waitFor([] { return Kit::ActionSheet::visibleSheets().isEmpty(); }));
    // Cleared by the cancel button as well, not just by the two answers. A removed entry also
    // reads as 0 here.
    QCOMPARE(Kit::UserDefaults::standardUserDefaults().objectForKey("GetHaoPin").toInt(), 0);
    const QString link = Kit::Settings::instance().editionValue("appStoreUrl").toString();
    if (opensLink) {
        // Without this check an empty setting could match an equally empty link in the comparison
        // below.
        QVERIFY(!link.isEmpty());
        QCOMPARE(m_opened, QList<QUrl> { QUrl(link) });
    } else {
        QVERIFY(m_opened.isEmpty());
    }
}

void tst_ShareView::controllerPageChromeAndDismiss()
{
    TestSupport::RootWindow window;
    QPointer<SampleVC> vc = SuperVC::open<SampleVC>();
    QCOMPARE(vc->loaded, 1);
    vc->loadViewIfNeeded();
    QCOMPARE(vc->loaded, 1);
    QCOMPARE(vc->parentWidget(), window.root());
    QCOMPARE(vc->frame(), Kit::Screen::bounds());
    // One pixel high at y = 59, so it closes the top 60 and the content can begin at 60.
    QCOMPARE(vc->lineView->frame(), QRectF(0, 59, 375, 1));
    QCOMPARE(vc->lineView->parentWidget(), vc.data());
    QCOMPARE(vc->dataFrom, 1);
    QCOMPARE(vc->dataLength, 10);
    QCOMPARE(vc->pageName(), QStringLiteral("SampleVC"));

    // Every title lays a new label over the last.
    vc->setTitleName(QStringLiteral("一"));
    vc->setTitleName(QStringLiteral("二"));
    // Two labels here, where a ShareView would still have its first one. Only direct children
    // count, so a label inside another child does not change the number.
    QCOMPARE(vc->topImageView->findChildren<Kit::Label *>(QString(), Qt::FindDirectChildrenOnly)
                 .size(),
             2);

    vc->setIsBackBtn(true);
    auto *back = vc->topImageView->findChild<Kit::Button *>();
    QVERIFY(back);
    QCOMPARE(back->frame(), QRectF(30, 5, 30, 30));
    QCOMPARE(back->title(), QStringLiteral("返回"));
    // Tapped without waiting for a mask, unlike on a ShareView page.
    TestSupport::click(back);
    QVERIFY(TestSupport::waitFor([&] { return !vc; }));
}

void tst_ShareView::screenshotOfTitledPage()
{
    TestSupport::RootWindow window;
    SamplePage *page = ShareView::open<SamplePage>(Kit::Screen::bounds(), qint64(1));
    page->setTitleName(QStringLiteral("我的订单"));
    page->setIsBackBtn(true);
    // At y = 75 it lies clear of the title bar, which ends at 60.
    auto *content = new Kit::Label(QRectF(15, 75, 345, 40));
    content->setText(QStringLiteral("页面内容从 y = 60 开始"));
    page->addSubview(content);
    // The picture is taken after the slide, so it shows the page at rest and not partly off the
    // screen.
    QVERIFY(TestSupport::waitFor([&] { return !page->maskView; }));
    const QString path = TestSupport::screenshot(window.window(), QStringLiteral("ShareView_title_back"));
    // Checks only that a file was written, not how the page looks in it.
    QVERIFY(QFile::exists(path));
}

MALL_TEST_MAIN(tst_ShareView)
#include "tst_ShareView.moc"
