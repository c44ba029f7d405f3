/*
 * Puts each page into the window of a fresh AccountPageFixture, acts on it through view tags and
 * public fields, and then looks at the widget tree. Tiles, login and registration are tested on
 * one chooser page, the real-name page on its own. Screen size is shared state outside the
 * fixture, so it has to be put back after each test.
 */
#include "AccountPageFixture.h"
#include "TestMain.h"

#include "Account/LoginAndRegisterView.h"
#include "Account/RealNameAuthentication.h"
#include "Account/RegisterView.h"
#include "Kit/Button.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"

// The login chooser and the real-name sample page.
class tst_LoginAndRegisterView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void tilesOnANarrowScreen();
    void buttonsOpenLoginAndRegistration();
    void realNameSample();

private:
    std::unique_ptr<AccountPageFixture> f;
};

void tst_LoginAndRegisterView::init()
{
    f = std::make_unique<AccountPageFixture>();
}

void tst_LoginAndRegisterView::cleanup()
{
    f.reset();
    // Kit::Screen keeps its size outside the fixture, so without this line the 320-point width set
    // by the tile test would carry over into the tests after it.
    Kit::Screen::setSize(QSizeF(375, 667));
}

void tst_LoginAndRegisterView::tilesOnANarrowScreen()
{
    Kit::Screen::setSize(QSizeF(320, 568));
    auto *chooser = new LoginAndRegisterView(Kit::Screen::bounds());
    f->root()->addSubview(chooser);
    QList<double> xs;
    for (int tag : { 6000, 6001, 6002 }) {
        auto *tile = qobject_cast<Kit::Button *>(chooser->viewWithTag(tag));
        QVERIFY(tile);
        QCOMPARE(tile->frame().width(), 86.0);
        xs.append(tile->frame().x());
    }
    // The tiles stand 106 apart, 86 of width plus a gap of 20: 10, 116, 222. The last one ends at
    // 308, inside the 320-point screen.
    QCOMPARE(xs, (QList<double> { 10, 116, 222 }));
    // A quick-login tile changes nothing.
    const int before = int(f->root()->findChildren<ShareView *>().size());
    TestSupport::click(chooser->viewWithTag(6001));
    QCOMPARE(int(f->root()->findChildren<ShareView *>().size()), before);
}

void tst_LoginAndRegisterView::buttonsOpenLoginAndRegistration()
{
    auto *chooser = new LoginAndRegisterView(Kit::Screen::bounds());
    bool clicked = false;
    chooser->loginClickBlock = [&clicked] { clicked = true; };
    f->root()->addSubview(chooser);
    TestSupport::click(chooser->viewWithTag(1110));
    // The login page is looked up beneath the chooser, while the registration page further down
    // must be a direct child of the root.
    QList<LoginView *> logins = chooser->findChildren<LoginView *>();
    QCOMPARE(logins.size(), 1);
    // The block set on the chooser must be reachable through the login page, so calling the inner
    // one has to set clicked.
    QVERIFY(logins.first()->loginClickBlock);
    logins.first()->loginClickBlock();
    QVERIFY(clicked);
    // The login page lies over the chooser until it goes (after its slide, which lifts its mask).
    QVERIFY(TestSupport::waitFor([&] { return !logins.first()->maskView; }));
    logins.first()->removeFromSuperview();
    AccountPageFixture::flush();
    TestSupport::click(chooser->viewWithTag(1111));
    QList<RegisterView *> registers = f->pages<RegisterView>();
    QCOMPARE(registers.size(), 1);
    QCOMPARE(registers.first()->parentWidget(), f->root());
    QCOMPARE(registers.first()->superType, 0);
}

void tst_LoginAndRegisterView::realNameSample()
{
    auto *page = new RealNameAuthentication(Kit::Screen::bounds(), 1);
    page->present(f->root());
    page->loadAndRefreshData();
    QCOMPARE(page->titleName, QStringLiteral("实名认证"));
    QVERIFY(page->labelName->text().startsWith(QStringLiteral("姓名:")));
    QVERIFY(page->labelCard->text().startsWith(QStringLiteral("身份证:")));
    // Exactly 18 characters must follow the label, whatever they are.
    QCOMPARE(page->labelCard->text().size(), QStringLiteral("身份证:").size() + 18);
    QCOMPARE(page->labelStatus->text(), QStringLiteral("认证状态:已认证"));
    QCOMPARE(page->labelCard->frame().y(), page->labelName->frame().bottom() + 10);
}

MALL_TEST_MAIN(tst_LoginAndRegisterView)
#include "tst_LoginAndRegisterView.moc"
