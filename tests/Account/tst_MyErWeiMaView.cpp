/*
 * Logs a seeded merchant in, opens the card page with a shop link and decodes the code twice: from
 * a screenshot of the window and from the image the page holds. The second test skips the login
 * and gives an empty link, which must leave the image null. A new fixture for each test keeps
 * their state apart.
 */
#include "LoggedInSeller.h"
#include "TestMain.h"

#include "Account/LoginStore.h"
#include "Account/MyErWeiMaView.h"
#include "Common/Models/MineInfo.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/QRCodeReader.h"
#include "sandbox/SeedAccounts.h"

// The QR card of a logged-in seller: the code reads back to the link.
class tst_MyErWeiMaView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void cardReadsBackToTheLink();
    void emptyLinkShowsNoCode();

private:
    std::unique_ptr<AccountPageFixture> f;
};

void tst_MyErWeiMaView::init()
{
    f = std::make_unique<AccountPageFixture>();
}

void tst_MyErWeiMaView::cleanup()
{
    f.reset();
}

void tst_MyErWeiMaView::cardReadsBackToTheLink()
{
    QVERIFY(logInThroughLoginPage(*f, Sandbox::Seed::merchant.mobile,
                                  Sandbox::Seed::merchant.password));
    const QString link = f->sandbox.servicesUrl() + QStringLiteral("shop.html?seller_id=1002");
    auto *page = new MyErWeiMaView(Kit::Screen::bounds(), link);
    page->present(f->root());
    QCOMPARE(page->titleName, QStringLiteral("我的二维码"));
    QCOMPARE(page->NameLab->text(), Singleton::shareInstance()->sellerInfo->seller_name);
    QCOMPARE(page->NickLab->text(), QStringLiteral("扫一扫上面的二维码，关注我的店铺"));
    const double W = Kit::Screen::width();
    // The code is a square inset by 30 on either side: on a screen 360 wide it is 300 by 300, and
    // the icon is a tenth of that, 30.
    QCOMPARE(page->MainIMG->frame(), QRectF(30, 30, W - 60, W - 60));
    QCOMPARE(page->IconIMG->frame().width(), (W - 60) / 10);
    // What the screen shows reads back to the link, avatar and all.
    QVERIFY(TestSupport::waitFor([&] { return !page->IconIMG->isLoadingImage(); }));
    const QString shot = TestSupport::screenshot(f->window->window(), QStringLiteral("my-qr-card"));
    // A failed decode gives an empty string here, so the comparison fails and prints the expected
    // link.
    QCOMPARE(Kit::QRCodeReader::qrTextInFile(shot).value_or(QString()), link);
    QCOMPARE(Kit::QRCodeReader::qrTextInImage(page->MainIMG->image().toImage()).value_or(QString()),
             link);
}

void tst_MyErWeiMaView::emptyLinkShowsNoCode()
{
    // No login runs in this test, so the stored type is set by hand before the page is built.
    LoginStore::setValue(QStringLiteral("seller_type"), 2);
    auto *page = new MyErWeiMaView(Kit::Screen::bounds(), QString());
    page->present(f->root());
    QVERIFY(page->MainIMG->image().isNull());
    QCOMPARE(page->NickLab->text(), QString());
    QCOMPARE(page->NameLab->text(), QString());
}

MALL_TEST_MAIN(tst_MyErWeiMaView)
#include "tst_MyErWeiMaView.moc"
