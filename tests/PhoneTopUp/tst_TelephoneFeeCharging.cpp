// The top-up page as a user meets it, against the sandbox: typing a number, its carrier and
// offers, choosing a face value, numbers looked up one after another, a reply for a number no
// longer in the field, the address book, the banners, the check before the confirmation, and
// every request through every fault.
#include "FaultMatrix.h"
#include "MineFixture.h"
#include "LoggedInSeller.h"
#include "TestMain.h"
#include "Waiting.h"

#include "CrossBorder/SeaBuyChooseVC.h"
#include "Kit/AlertView.h"
#include "Kit/Button.h"
#include "Kit/ContactsPicker.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/TextField.h"
#include "Kit/Toast.h"
#include "PhoneTopUp/ConfirmPhoneFreeView.h"
#include "PhoneTopUp/PhoneFreeRecordView.h"
#include "PhoneTopUp/TelephoneFeeChargingView.h"
#include "Promotion/ShareTaskView.h"
#include "Search/GoodsListVC.h"
#include "sandbox/Fault.h"
#include "sandbox/Server.h"

#include <QListWidget>
#include <QPointer>
#include <QPushButton>

using Kit::ContactsPicker;

// Drives a real TelephoneFeeChargingView by keys and clicks while a sandbox server answers its
// requests. Each test makes its own MineFixture, gets the page from open() or presents it itself,
// and then waits on the page's counters carrierLoads, offerLoads and checkLoads instead of on
// time. Where nothing is supposed to happen, the test first lets requests and queued work finish,
// so that an absence means "not done" and not "not yet". The only state set outside a fixture is
// the ContactsPicker test overrides, which cleanup() takes back.
class tst_TelephoneFeeCharging : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void typedNumberShowsItsOffers();
    void choosingAndEditing();
    void twoNumbersInARow();
    void replyForAnEarlierNumberIsDropped();
    void wrongNumberIsRefused_data();
    void wrongNumberIsRefused();
    void contactsByAccess_data();
    void contactsByAccess();
    void bannersRoute_data();
    void bannersRoute();
    void tappedBannerOpensItsBrand();
    void checkOpensTheConfirmation();
    void editWhileTheCheckIsOut_data();
    void editWhileTheCheckIsOut();
    void requestsSurviveFaults_data();
    void requestsSurviveFaults();

private:
    // Stores the login before the page is made, presents the page and waits until its text field
    // exists, because the field is not there as soon as present() returns. Gives nullptr when the
    // field never appears, so callers check the result before using it.
    static TelephoneFeeChargingView *open(MineFixture &f)
    {
        f.storeLogin(Sandbox::Seed::seller, 1);
        auto *page = new TelephoneFeeChargingView(Kit::Screen::bounds(), 1);
        page->present(f.root());
        if (!TestSupport::waitFor([page] { return page->textField != nullptr; }))
            return nullptr;
        return page;
    }
    // Types a number key by key into the field and waits for its carrier and offers.
    static bool typeNumber(TelephoneFeeChargingView *page, const QString &digits, bool waitOffers = true)
    {
        // Read before typing, so the wait is for exactly one more load. This is what lets a test
        // type a second number on the same page, where the counter no longer starts at 0.
        const int offers = page->offerLoads;
        page->textField->becomeFirstResponder();
        TestSupport::type(page->textField, digits);
        // With waitOffers false the result is true at once and says nothing about replies; tests
        // that expect no offers use it that way.
        return !waitOffers || TestSupport::waitFor([&] { return page->offerLoads == offers + 1; });
    }
    // Gives the texts of the amount buttons that can be tapped, in button order. Index 0 is 10
    // yuan, 1 is 20, 2 is 30 and 3 is 50, and the tests click by these positions. Each button's
    // label is found by the tag 2000 + index, so tags and button order have to change together
    // with this helper.
    static QStringList enabledFaces(TelephoneFeeChargingView *page)
    {
        QStringList faces;
        for (int i = 0; i < 8; ++i) {
            if (page->amountButton(i)->isEnabled())
                faces << qobject_cast<Kit::Label *>(page->amountButton(i)->viewWithTag(2000 + i))->text();
        }
        return faces;
    }
    // Empties the field with real Backspace keys, so the page sees each deletion as it would from
    // a user. The field is made first responder again because completing a number ends editing.
    // The loop runs until the text is empty and looks up the focus widget anew for each key.
    static void eraseField(TelephoneFeeChargingView *page)
    {
        page->textField->becomeFirstResponder();
        while (!page->textField->text().isEmpty())
            QTest::keyClick(page->textField->focusWidget() ? page->textField->focusWidget() : page->textField,
                            Qt::Key_Backspace);
    }
};

// QTest runs this after each test and each data row, also after a failed one. Without it a denied
// address book or the test contact would carry over into the next row, because both are set on the
// class and not on a page.
void tst_TelephoneFeeCharging::cleanup()
{
    ContactsPicker::setTestAuthorizationStatus(std::nullopt);
    ContactsPicker::setTestVCard(std::nullopt);
}

void tst_TelephoneFeeCharging::typedNumberShowsItsOffers()
{
    MineFixture f;
    // A QPointer turns null if the page is deleted while the test runs, so a later QVERIFY(page)
    // can notice it.
    QPointer<TelephoneFeeChargingView> page = open(f);
    QVERIFY(page);
    QCOMPARE(page->adsMutArray.size(), 3);
    QVERIFY(page->BannerScrollView);
    TestSupport::screenshot(page, QStringLiteral("topup-page-empty"));
    // Before a number is typed there are no offers, so no amount can be tapped and nothing can be
    // confirmed.
    QVERIFY(enabledFaces(page).isEmpty());
    QVERIFY(!page->confirmButton->isEnabled());

    QVERIFY(typeNumber(page, QStringLiteral("13800138000")));
    // Three, four and four digits; the last one put in by the page, which ended editing.
    QCOMPARE(page->textField->text(), QStringLiteral("138 0013 8000"));
    QVERIFY(!page->textField->isEditing());
    QCOMPARE(page->affiliationLabel->text(), QStringLiteral("广东移动"));
    QVERIFY(!page->affiliationLabel->isHidden());
    // The carrier offers 10, 30, 50 and 100: the others stay grey and untappable.
    QCOMPARE(enabledFaces(page), (QStringList { QStringLiteral("10元"), QStringLiteral("30元"), QStringLiteral("50元"),
                                                QStringLiteral("100元") }));
    // Button 6 has no offer for this number. A click on it must change nothing: no selection, no
    // confirm button, and the price still at zero.
    TestSupport::click(page->amountButton(6));
    QVERIFY(!page->amountButton(6)->isSelected());
    QVERIFY(!page->confirmButton->isEnabled());
    QCOMPARE(page->dealWithLabel->text(), QStringLiteral("¥0.00"));
}

void tst_TelephoneFeeCharging::choosingAndEditing()
{
    MineFixture f;
    QPointer<TelephoneFeeChargingView> page = open(f);
    QVERIFY(page);
    QVERIFY(typeNumber(page, QStringLiteral("13800138000")));
    // The 10 yuan face value costs 9.98 here, so the price shown comes from the offer and not from
    // the button's text.
    TestSupport::click(page->amountButton(0));
    QVERIFY(page->amountButton(0)->isSelected());
    QCOMPARE(page->dealWithLabel->text(), QStringLiteral("¥9.98"));
    QCOMPARE(page->maxCaseDoughLabel->text(), QStringLiteral("1小时内到账"));
    QCOMPARE(page->listView->frame().height(), 330.0);
    // 30 has an empty note: the note of 10 stays; price and caps are 30's, exact.
    TestSupport::click(page->amountButton(2));
    QVERIFY(page->amountButton(2)->isSelected());
    // Only one amount can be chosen: picking 30 has to release 10.
    QVERIFY(!page->amountButton(0)->isSelected());
    QCOMPARE(page->maxCaseDoughLabel->text(), QStringLiteral("1小时内到账"));
    QCOMPARE(page->dealWithLabel->text(), QStringLiteral("¥29.85"));
    // Amounts are compared as Money in fen: 3000 fen is the 30 yuan face value and 2985 fen the
    // 29.85 yuan price. This checks them without floating-point rounding.
    QCOMPARE(page->phoneFeeMoney, Money::fromFen(3000));
    QCOMPARE(page->phonePayMoney, Money::fromFen(2985));
    QCOMPARE(page->maxCaseDoughMoney, Money::fromFen(500));
    QCOMPARE(page->maxGoldTicketMoney, Money::fromFen(2000));
    QVERIFY(page->confirmButton->isEnabled());
    TestSupport::screenshot(page, QStringLiteral("topup-page-offers"));

    // Deleting a digit of the complete number: no number any more.
    page->textField->becomeFirstResponder();
    // One Backspace turns the 13 characters into 12. That alone has to hide the carrier, disable
    // the amounts and reset the choice and the price, or an amount chosen for the old number could
    // still be confirmed.
    QTest::keyClick(page->textField->focusWidget(), Qt::Key_Backspace);
    QCOMPARE(page->textField->text(), QStringLiteral("138 0013 800"));
    QVERIFY(page->affiliationLabel->isHidden());
    QVERIFY(enabledFaces(page).isEmpty());
    QVERIFY(!page->amountButton(2)->isSelected());
    QCOMPARE(page->dealWithLabel->text(), QStringLiteral("¥0.00"));
    QVERIFY(!page->confirmButton->isEnabled());
    QCOMPARE(page->phoneFeeMoney, Money());
    // The note is the exception: it keeps the text of the last offer that had one, even after the
    // choice is cleared.
    QCOMPARE(page->maxCaseDoughLabel->text(), QStringLiteral("1小时内到账"));
}

void tst_TelephoneFeeCharging::twoNumbersInARow()
{
    MineFixture f;
    QPointer<TelephoneFeeChargingView> page = open(f);
    QVERIFY(page);
    QVERIFY(typeNumber(page, QStringLiteral("13800138000")));
    eraseField(page);
    // The erased number has loaded its offers already, so this call waits for offerLoads to go
    // from 1 to 2.
    QVERIFY(typeNumber(page, QStringLiteral("18600186000")));
    QCOMPARE(page->affiliationLabel->text(), QStringLiteral("北京联通"));
    // The first number's offers stay in the list: its face values stay tappable.
    QCOMPARE(enabledFaces(page), (QStringList { QStringLiteral("10元"), QStringLiteral("20元"), QStringLiteral("30元"),
                                                QStringLiteral("50元"), QStringLiteral("100元") }));
    // A face value offered for both numbers takes the later offer.
    TestSupport::click(page->amountButton(3));
    // Both numbers have an offer for 50 yuan; 49.70 is the price from the second.
    QCOMPARE(page->dealWithLabel->text(), QStringLiteral("¥49.70"));
    // 20 yuan is offered only for the second number, so both the price and the note must be the
    // second number's.
    TestSupport::click(page->amountButton(1));
    QCOMPARE(page->dealWithLabel->text(), QStringLiteral("¥19.90"));
    QCOMPARE(page->maxCaseDoughLabel->text(), QStringLiteral("联通特惠"));
}

void tst_TelephoneFeeCharging::replyForAnEarlierNumberIsDropped()
{
    MineFixture f;
    QPointer<TelephoneFeeChargingView> page = open(f);
    QVERIFY(page);
    // The carrier lookup goes out on the eleventh digit; the user deletes one before it answers.
    QVERIFY(typeNumber(page, QStringLiteral("13800138000"), false));
    page->textField->becomeFirstResponder();
    QTest::keyClick(page->textField->focusWidget(), Qt::Key_Backspace);
    // carrierLoads goes up even when the reply is dropped. Waiting for it proves that the answer
    // has arrived before the checks below look for its absence.
    QVERIFY(TestSupport::waitFor([&] { return page->carrierLoads == 1; }));
    // Lets outstanding requests and queued work finish, so that offerLoads at 0 means the offers
    // were never loaded, not that they are still on their way.
    QVERIFY(f.settle());
    QVERIFY(TestSupport::runQueued());
    // Neither the carrier nor the offers of the number no longer in the field are shown.
    QCOMPARE(page->offerLoads, 0);
    QVERIFY(page->affiliationLabel->text().isEmpty());
    QVERIFY(enabledFaces(page).isEmpty());
    QVERIFY(page->dataMutArray.isEmpty());
}

void tst_TelephoneFeeCharging::wrongNumberIsRefused_data()
{
    QTest::addColumn<QString>("digits");
    // Separates the two ways to be refused: false when the page's own number check stops the
    // number, true when the number passes and the server is asked.
    QTest::addColumn<bool>("asksCarrier");
    QTest::newRow("second digit 6") << QStringLiteral("16600166000") << false;
    QTest::newRow("second digit 9") << QStringLiteral("19900199000") << false;
    QTest::newRow("second digit 2") << QStringLiteral("12800128000") << false;
    // A well-formed number whose carrier the server does not know.
    QTest::newRow("unknown carrier") << QStringLiteral("15000150000") << true;
}

void tst_TelephoneFeeCharging::wrongNumberIsRefused()
{
    QFETCH(QString, digits);
    QFETCH(bool, asksCarrier);
    MineFixture f;
    QPointer<TelephoneFeeChargingView> page = open(f);
    QVERIFY(page);
    QVERIFY(typeNumber(page, digits, false));
    if (asksCarrier)
        QVERIFY(TestSupport::waitFor([&] { return page->carrierLoads == 1; }));
    // Both ways of being refused show the same text, so the toast alone can't tell them apart; the
    // carrierLoads check below does.
    QVERIFY(waitForToast(QStringLiteral("请确认手机号是否输入正确")));
    QVERIFY(f.settle());
    QVERIFY(TestSupport::runQueued());
    // 0 shows that a badly formed number was refused without a carrier reply, 1 that the lookup
    // was answered once. In neither case may offers follow.
    QCOMPARE(page->carrierLoads, asksCarrier ? 1 : 0);
    QCOMPARE(page->offerLoads, 0);
    QVERIFY(enabledFaces(page).isEmpty());
    QVERIFY(page->affiliationLabel->isHidden());
}

void tst_TelephoneFeeCharging::contactsByAccess_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("picks");
    using S = ContactsPicker::AuthorizationStatus;
    // The status travels through the table as an int and is cast back in the test.
    QTest::newRow("authorised") << int(S::Authorized) << true;
    // An undecided status has to end like a granted one, with the picker open.
    QTest::newRow("asked and granted") << int(S::NotDetermined) << true;
    QTest::newRow("denied") << int(S::Denied) << false;
    QTest::newRow("restricted") << int(S::Restricted) << false;
}

void tst_TelephoneFeeCharging::contactsByAccess()
{
    QFETCH(int, status);
    QFETCH(bool, picks);
    MineFixture f;
    QPointer<TelephoneFeeChargingView> page = open(f);
    QVERIFY(page);
    // Both overrides have to be in place before the tap, which is what starts the access check and
    // the picker.
    ContactsPicker::setTestAuthorizationStatus(ContactsPicker::AuthorizationStatus(status));
    ContactsPicker::setTestVCard(QByteArray("BEGIN:VCARD\nVERSION:3.0\nFN:王五\nTEL;TYPE=CELL:+86 138-0013-8000\nEND:VCARD\n"));
    TestSupport::click(page->phoneBookButton);
    // Without access an alert explains why, no picker opens, and the field is still empty after
    // the alert is closed. The rest of the test needs the picker, so these rows end here.
    if (!picks) {
        Kit::AlertView *alert = waitForAlert();
        QVERIFY(alert);
        QCOMPARE(alert->title(), QStringLiteral("温馨提示"));
        QCOMPARE(alert->message(), QStringLiteral("请您设置允许APP访问您的通讯录"));
        QVERIFY(!ContactsPicker::visibleDialog());
        TestSupport::click(alert->buttonAtIndex(0));
        QVERIFY(page->textField->text().isEmpty());
        return;
    }
    QVERIFY(TestSupport::waitFor([] { return ContactsPicker::visibleDialog() != nullptr; }));
    QWidget *dialog = ContactsPicker::visibleDialog();
    // The list and the button are found by their object names "contacts" and "choose". The test
    // vCard holds a single contact, so row 0 is that contact.
    dialog->findChild<QListWidget *>(QStringLiteral("contacts"))->setCurrentRow(0);
    TestSupport::click(dialog->findChild<QPushButton *>(QStringLiteral("choose")));
    // "+86" cut, "-" removed, spaced as typed digits are, and looked up at once.
    QVERIFY(TestSupport::waitFor([&] { return page->offerLoads == 1; }));
    QCOMPARE(page->textField->text(), QStringLiteral("138 0013 8000"));
    QCOMPARE(page->affiliationLabel->text(), QStringLiteral("广东移动"));
    QVERIFY(page->amountButton(0)->isEnabled());
    QVERIFY(f.settle());
}

void tst_TelephoneFeeCharging::bannersRoute_data()
{
    QTest::addColumn<QString>("type");
    // The class name of the page that has to open; empty means that no page may open.
    QTest::addColumn<QString>("opens");
    QTest::newRow("share tasks") << QStringLiteral("13") << QStringLiteral("ShareTaskView");
    QTest::newRow("cross-border shelf") << QStringLiteral("16") << QStringLiteral("SeaBuyChooseVC");
    QTest::newRow("brand 17") << QStringLiteral("17") << QStringLiteral("GoodsListVC");
    QTest::newRow("brand 19") << QStringLiteral("19") << QStringLiteral("GoodsListVC");
    // Types 12 and 14 lead nowhere from this page, so the test expects no new page at all instead
    // of a fallback.
    QTest::newRow("challenge list is no banner") << QStringLiteral("12") << QString();
    QTest::newRow("partner is no banner") << QStringLiteral("14") << QString();
}

void tst_TelephoneFeeCharging::bannersRoute()
{
    QFETCH(QString, type);
    QFETCH(QString, opens);
    MineFixture f;
    QPointer<TelephoneFeeChargingView> page = open(f);
    QVERIFY(page);
    // The page's own requests are finished first, so they can't mix with what the jump sets off.
    QVERIFY(f.settle());
    // The 5 is passed along as the brand id and is looked for again in Brand_id below. Going
    // through JumpTo() tests the routing without needing a banner of each type.
    page->JumpTo(type, 5);
    QStringList opened;
    for (ShareView *view : f.pages<ShareView>()) {
        // The top-up page is itself among the ShareView pages, so it is left out and only newly
        // opened ones are collected.
        if (view != page)
            opened << MineFixture::className(view);
    }
    // Comparing the whole list also catches a second page opened by mistake, not just a wrong one.
    QCOMPARE(opened, opens.isEmpty() ? QStringList() : QStringList { opens });
    if (!f.pages<GoodsListVC>().isEmpty())
        QCOMPARE(f.pages<GoodsListVC>().first()->Brand_id.toInt(), 5);
    // What the opened page asks for is answered before the sandbox goes.
    QVERIFY(f.settle());
}

void tst_TelephoneFeeCharging::tappedBannerOpensItsBrand()
{
    MineFixture f;
    QPointer<TelephoneFeeChargingView> page = open(f);
    QVERIFY(page);
    QVERIFY(f.settle());
    // The second banner is the brand list of brand 17.
    page->BannerScrollView->setAutoScroll(false);
    // The index counts from 0, so 1 is the second banner.
    page->BannerScrollView->scrollToIndex(1, false);
    TestSupport::click(page->BannerScrollView);
    QVERIFY(TestSupport::waitFor([&] { return !f.pages<GoodsListVC>().isEmpty(); }));
    QCOMPARE(f.pages<GoodsListVC>().first()->Brand_id.toInt(), 17);
    QVERIFY(f.pages<GoodsListVC>().first()->IsBrand);
    QVERIFY(f.settle());
}

void tst_TelephoneFeeCharging::checkOpensTheConfirmation()
{
    MineFixture f;
    QPointer<TelephoneFeeChargingView> page = open(f);
    QVERIFY(page);
    QVERIFY(typeNumber(page, QStringLiteral("13800138000")));
    TestSupport::click(page->amountButton(2));
    // Requests started by typing and choosing are finished before the tap, so what follows belongs
    // to the check alone.
    QVERIFY(f.settle());
    TestSupport::click(page->confirmButton);
    QVERIFY(TestSupport::waitFor([&] { return !f.pages<ConfirmPhoneFreeView>().isEmpty(); }));
    // The dictionary is all that the confirmation page is given here. The number keeps its spaces
    // as shown in the field, and the amounts are plain yuan: the 2985 fen held by the page arrive
    // as 29.85.
    const QVariantMap dict = f.pages<ConfirmPhoneFreeView>().first()->dataDict;
    QCOMPARE(dict.value(QStringLiteral("product_Id")).toLongLong(), 920102);
    QCOMPARE(dict.value(QStringLiteral("phoneNum")).toString(), QStringLiteral("138 0013 8000"));
    QCOMPARE(dict.value(QStringLiteral("affiliation")).toString(), QStringLiteral("广东移动"));
    QCOMPARE(dict.value(QStringLiteral("phoneFeeMoney")).toDouble(), 30.0);
    QCOMPARE(dict.value(QStringLiteral("phonePayMoney")).toDouble(), 29.85);
    QCOMPARE(dict.value(QStringLiteral("maxCaseDoughMoney")).toDouble(), 5.0);
    QCOMPARE(dict.value(QStringLiteral("maxGoldTicketMoney")).toDouble(), 20.0);
    // The top-up page stays beneath as it was.
    QVERIFY(page);
    QVERIFY(page->amountButton(2)->isSelected());
    // The confirmation page loads the account by itself. Waiting for that reply keeps a request
    // from being open when the fixture goes away.
    QVERIFY(TestSupport::waitFor([&] { return f.pages<ConfirmPhoneFreeView>().first()->accountLoads == 1; }));
}

void tst_TelephoneFeeCharging::editWhileTheCheckIsOut_data()
{
    // Empty leaves the page alone, "delete" presses Backspace once, and anything else is typed as
    // a new number after the field is erased.
    QTest::addColumn<QString>("edit");
    QTest::addColumn<bool>("opens");
    // The control row: with the same delay and no edit the confirmation must open, so the other
    // rows can't pass merely because the reply was slow.
    QTest::newRow("nothing edited") << "" << true;
    QTest::newRow("a digit deleted") << "delete" << false;
    QTest::newRow("another number, the same face value") << "18600186000" << false;
    // Typing again clears the chosen amount (the loading cover keeps the amounts out of reach).
    QTest::newRow("the same number typed again") << "13800138000" << false;
}

void tst_TelephoneFeeCharging::editWhileTheCheckIsOut()
{
    QFETCH(QString, edit);
    QFETCH(bool, opens);
    MineFixture f;
    QPointer<TelephoneFeeChargingView> page = open(f);
    QVERIFY(page);
    QVERIFY(typeNumber(page, QStringLiteral("13800138000")));
    TestSupport::click(page->amountButton(2));
    QVERIFY(f.settle());
    // Holds back only the reply to the number check, by 4000 ms and for one request. The carrier
    // and offer requests of a newly typed number are answered as usual, which leaves time to edit
    // while the check is out.
    Sandbox::Fault slow;
    slow.action = QStringLiteral("get_checknumrecharge");
    slow.mode = Sandbox::Fault::Mode::Delay;
    slow.delayMs = 4000;
    slow.times = 1;
    f.sandbox.server().addFault(slow);
    TestSupport::click(page->confirmButton);
    // The fault is used up when the check reaches the server, so an empty fault list shows that
    // the request is out. Editing before this point would test a check that had not been sent yet.
    QVERIFY(TestSupport::waitFor([&] { return f.sandbox.server().faults().isEmpty(); }));
    // The check of 138 0013 8000 at 30 yuan is out while the user goes on.
    if (edit == u"delete") {
        page->textField->becomeFirstResponder();
        QTest::keyClick(page->textField->focusWidget(), Qt::Key_Backspace);
    } else if (!edit.isEmpty()) {
        eraseField(page);
        QVERIFY(typeNumber(page, edit));
    }
    // checkLoads counts the reply whether or not the page acts on it. Only after that does a
    // missing confirmation page mean that the reply was dropped.
    QVERIFY(TestSupport::waitFor([&] { return page->checkLoads == 1; }));
    QVERIFY(f.settle());
    QVERIFY(TestSupport::runQueued());
    const QList<ConfirmPhoneFreeView *> shown = f.pages<ConfirmPhoneFreeView>();
    if (!opens) {
        QVERIFY(shown.isEmpty());
        return;
    }
    // One check opens one confirmation, and it carries the number, carrier and amounts that were
    // checked.
    QCOMPARE(shown.size(), 1);
    const QVariantMap dict = shown.first()->dataDict;
    QCOMPARE(dict.value(QStringLiteral("phoneNum")).toString(), QStringLiteral("138 0013 8000"));
    QCOMPARE(dict.value(QStringLiteral("affiliation")).toString(), QStringLiteral("广东移动"));
    QCOMPARE(dict.value(QStringLiteral("phoneFeeMoney")).toDouble(), 30.0);
    QCOMPARE(dict.value(QStringLiteral("phonePayMoney")).toDouble(), 29.85);
}

void tst_TelephoneFeeCharging::requestsSurviveFaults_data()
{
    // Makes the rows that pair each of these four actions with the fault kinds; the test reads
    // them back as "request" and "fault".
    TestSupport::FaultMatrix::addRows({ QStringLiteral("get_vexorecharge_ads"), QStringLiteral("get_mobilephone_service"),
                                        QStringLiteral("get_vexorecharge_config"), QStringLiteral("get_checknumrecharge") });
}

// Describes one request as a FaultStep and leaves the run to FaultMatrix: act sets off the
// request, succeeded tells when its result is on the page, and refusal says what the user is told
// when the server refuses. The page is prepared differently for each action, so that the action
// under test is the one set off by act.
void tst_TelephoneFeeCharging::requestsSurviveFaults()
{
    QFETCH(QString, request);
    QFETCH(TestSupport::FaultKind, fault);
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 1);
    // The lambdas below capture this pointer and the fixture by reference, so both have to live
    // until run() returns.
    QPointer<TelephoneFeeChargingView> page;
    TestSupport::FaultStep step;
    step.service = QStringLiteral("VexoRechargeService");
    step.method = QStringLiteral("VexoRechargeMain");
    step.action = request;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    // The banners are requested when a page is presented, so here the act is to build a page. An
    // earlier page is deleted first, which makes act repeatable; on the first call the pointer is
    // null and the delete does nothing.
    if (request == u"get_vexorecharge_ads") {
        step.refusal = TestSupport::RefusalNotice::Nothing;
        step.act = [&] {
            delete page;
            page = new TelephoneFeeChargingView(Kit::Screen::bounds(), 1);
            page->present(f.root());
        };
        // The code is not read: a refusal still builds the panel, only banners are missing.
        step.succeeded = [&] { return page && page->adsMutArray.size() == 3; };
    } else {
        page = open(f);
        QVERIFY(page);
        // The number, its offers and the chosen amount are set up before the fault matrix runs, so
        // that act is no more than the tap on the confirm button.
        if (request == u"get_checknumrecharge") {
            QVERIFY(typeNumber(page, QStringLiteral("13800138000")));
            TestSupport::click(page->amountButton(2));
            QVERIFY(f.settle());
            step.act = [&] { TestSupport::click(page->confirmButton); };
            // The refusal notice keeps its default for this action; the other three set theirs
            // explicitly.
            step.succeeded = [&] { return !f.pages<ConfirmPhoneFreeView>().isEmpty(); };
        } else {
            step.refusal = TestSupport::RefusalNotice::Fixed;
            // The carrier lookup and the offer request refuse with different fixed texts. The
            // first is the same text that a badly formed number gets.
            step.refusalText = request == u"get_mobilephone_service" ? QStringLiteral("请确认手机号是否输入正确")
                                                                     : QStringLiteral("哟，姿势不对，再来一次！");
            // Carrier and offers are both set off by typing, so one act serves both actions. The
            // field is erased first so that the eleventh digit is typed anew each time, and the
            // offers are not waited for because a fault may keep them away.
            step.act = [&] {
                eraseField(page);
                typeNumber(page, QStringLiteral("13800138000"), false);
            };
            // Button 2, the 30 yuan one, becomes tappable only after both the carrier and the
            // offers have arrived, so one condition fits either request.
            step.succeeded = [&] { return page && page->amountButton(2)->isEnabled(); };
        }
    }
    // After the run the page must still exist: a fault may cost a reply but not the page.
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
    QVERIFY(page);
}

MALL_TEST_MAIN(tst_TelephoneFeeCharging)
#include "tst_TelephoneFeeCharging.moc"
