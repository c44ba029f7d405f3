// The merchant's certification pages as a merchant meets them against the sandbox: the first
// form of either kind, the view page in each state, the resubmission of a rejected or a
// certified record, the kind switch, the down-line case and the code button.
#include "CertSteps.h"
#include "Clocks.h"
#include "TestMain.h"

#include "Common/Singleton.h"
#include "Kit/AlertView.h"
#include "Kit/Clock.h"
#include "Kit/Label.h"
#include "Kit/RadioButton.h"
#include "Kit/UserDefaults.h"
#include "Shop/Setup/CertificationPhotoStore.h"
#include "Shop/Setup/Models/ShopInfoModel.h"
#include "Shop/Setup/ShopRenZhenXiuGaiView.h"
#include "Shop/Setup/ShoperRenZhen.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

// Drives the first-time form and the view page through their own widgets, then compares what the
// page holds (MainDic, DataSource), the last toast and the record the sandbox has stored. Each
// case logs an account in before it creates a page, fills rows with the CertSteps helpers and
// submits with a tap. The fixture f is built anew for each case, while alerts, the photo picker,
// the photo store and the clock are reached through static calls and so are put back in init() and
// cleanup(). Leaving a page may destroy it, so the cases that submit and expect it to go watch it
// through a QPointer.
class tst_RenZhenForms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void firstFormSubmitsThenShowsUploaded_data();
    void firstFormSubmitsThenShowsUploaded();
    void emptyRowsSendNothing();
    void tapOnAKindEmptiesTheForm_data();
    void tapOnAKindEmptiesTheForm();
    void viewPageByState_data();
    void viewPageByState();
    void rejectedRecordResubmitsWithANewPhoto();
    void certifiedRecordSendsOnlyChangedContactRows();
    void unreadableAddressLeavesTheFieldsEmpty();
    void downLineShop_data();
    void downLineShop();
    void secondCodeTapDuringTheCountdownSendsNothing();
    void refusedPhotoKeepsTheForm();
    void successAfterTheUserLeftStillCounts();
    void rejectedRecordSwitchedToOnline();

private:
    // Returns the page with its concrete type, so a case can create it, show it and go on using
    // its members from one expression. It needs the root of f, so it works only between init() and
    // cleanup().
    template<class Page> Page *present(Page *page)
    {
        page->present(f->root());
        return page;
    }
    // The page counts as built once SumbitBtn is set, and the result is null when that does not
    // happen in time. Callers check the result with QVERIFY before using it; the check cannot sit
    // in here, because a failing QVERIFY returns without a value and this function must return a
    // pointer.
    ShopRenZhenXiuGaiView *openViewPage()
    {
        auto *page = present(new ShopRenZhenXiuGaiView(Kit::Screen::bounds(), 1));
        if (!TestSupport::waitFor([page] { return page->SumbitBtn != nullptr; }))
            return nullptr;
        return page;
    }
    // Held by pointer so that init() can build it and cleanup() can destroy it around every data
    // row, not just once for the whole class.
    std::unique_ptr<MineFixture> f;
};

// Qt Test calls this before each test function and again before each of its data rows, so no row
// sees the records or the login of the one before.
void tst_RenZhenForms::init()
{
    f = std::make_unique<MineFixture>();
    // The photo store is reached by a static call, not through the fixture, so a new fixture alone
    // is not relied on to empty it.
    CertificationPhotoStore::removeAll();
}

// Runs after a failed case too, where an early return may have left any of this state behind.
void tst_RenZhenForms::cleanup()
{
    // The rejected row of viewPageByState ends with its alert still open. Left there, it would be
    // counted by the next case that compares the number of visible alerts.
    for (Kit::AlertView *alert : Kit::AlertView::visibleAlerts())
        alert->dismissWithClickedButtonIndex(0, false);
    Kit::PhotoPicker::setTestLibraryFile(std::nullopt);
    // The fixture is torn down before the clock goes back to system time, so whatever still runs
    // during the teardown sees the clock the case was using.
    f.reset();
    Kit::Clock::useSystemClock();
}

void tst_RenZhenForms::firstFormSubmitsThenShowsUploaded_data()
{
    QTest::addColumn<bool>("online");
    QTest::newRow("offline store") << false;
    QTest::newRow("online shop") << true;
}

void tst_RenZhenForms::firstFormSubmitsThenShowsUploaded()
{
    QFETCH(bool, online);
    f->storeLogin(Sandbox::Seed::pendingMerchant, 0);
    auto *form = present(new ShoperRenZhen(Kit::Screen::bounds(), true));
    int backCalls = 0;
    // Adds up the flags instead of counting calls: one call with 1 gives 1, two such calls give 2,
    // and a call with 0 would leave no trace.
    form->setBackBlock([&backCalls](int flag) { backCalls += flag; });
    QCOMPARE(form->DataSource.value(1).value(0)->PlaceHolder, QStringLiteral("未选择"));
    // Only the online row taps a kind. The offline row relies on a new form starting as a physical
    // store, which the next checks confirm.
    if (online)
        TestSupport::click(form->OnLineShopBtn);
    QCOMPARE(form->OnLineShopBtn->isChecked(), online);
    // The online kind has two more rows in section 0, and they come first. The shop name therefore
    // moves from row 0 to row 2, which the later cell lookups allow for.
    QCOMPARE(form->DataSource.value(0).size(), online ? 6 : 4);
    QCOMPARE(form->MainDic.value("online_offline").toString(), online ? QStringLiteral("1") : QStringLiteral("2"));

    QVERIFY(CertSteps::fillMerchantRows(*f, form));
    QCOMPARE(CertSteps::cell(form, 1, 0)->TextFiled->placeholder(), QStringLiteral("已选择"));
    // A JPEG starts with the bytes FF D8 FF. Cut into groups of six bits they give 63, 61, 35 and
    // 63, which Base64 writes as "/9j/".
    QVERIFY(form->MainDic.value("photo_data").toString().startsWith(u"/9j/")); // JPEG in Base64
    // Identity photos never reach the preferences file.
    Kit::UserDefaults::standardUserDefaults().synchronize();
    // Looks at the values in memory, whatever their keys. The file is searched separately below,
    // after synchronize() has written it out.
    for (const auto &value : Kit::UserDefaults::standardUserDefaults().dictionaryRepresentation())
        QVERIFY(!value.toString().startsWith(u"/9j/"));
    // A preferences file that cannot be opened holds nothing to search, so the check is skipped
    // then and the case goes on.
    QFile stored(Kit::UserDefaults::standardUserDefaults().filePath());
    if (stored.open(QIODevice::ReadOnly))
        QVERIFY(!stored.readAll().contains("ShopIDCard"));

    QVERIFY(CertSteps::enterCode(*f, form, QStringLiteral("13800000006")));
    // The map line has to be tapped even though no place is chosen on it; emptyRowsSendNothing
    // shows the form refused without this tap.
    CertSteps::tap(form, form->AddressLine);
    // The address is typed and the form sent without leaving the field first.
    AccountPageFixture::typeInto(form->AddressTextFiled, QStringLiteral("南锣鼓巷99号"));
    TestSupport::screenshot(form, online ? QStringLiteral("cert-form-online") : QStringLiteral("cert-form-offline"));
    QPointer<ShoperRenZhen> alive(form);
    CertSteps::tap(form, form->SumbitBtn);
    // After a successful upload the page may be deleted or merely taken off its parent, and both
    // count as gone. isNull() is asked first, so a deleted page is never dereferenced. On a
    // timeout the last toast is printed, which usually tells why the form stayed.
    QVERIFY2(TestSupport::waitFor([&] { return alive.isNull() || !alive->parentWidget(); }),
             qPrintable(Kit::Toast::lastText()));
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("上传成功"));
    QCOMPARE(backCalls, 1);
    QVERIFY(Singleton::shareInstance()->ShopRenZhenModel);
    // The reply's success also reaches the shared model, with status 0. refusedPhotoKeepsTheForm
    // checks the opposite, that a refusal leaves this model unset.
    QCOMPARE(Singleton::shareInstance()->ShopRenZhenModel->status.toInt(), 0);

    const QVariantMap row = CertSteps::record(*f, 1006, QStringLiteral("shop"));
    QCOMPARE(row.value("status").toInt(), 0);
    QCOMPARE(row.value("shops_name").toString(), QStringLiteral("初创小铺"));
    QCOMPARE(row.value("online_offline").toInt(), online ? 1 : 2);
    // toString() gives an empty string for a NULL column as well as for an empty one, so the
    // offline row accepts either.
    QCOMPARE(row.value("online_shops_name").toString(), online ? QStringLiteral("淘宝") : QString());
    QVERIFY(row.value("business_license").toString().contains(u"/uploads/"));
    // The address is stored as JSON text. Its only key here is the typed one, so tapping the map
    // line without a chosen place adds nothing to it.
    const QJsonObject address = QJsonDocument::fromJson(row.value("shops_address").toString().toUtf8()).object();
    QCOMPARE(address.keys(), QStringList{"address"});
    QCOMPARE(address.value("address").toString(), QStringLiteral("南锣鼓巷99号"));
    QCOMPARE(row.value("contact_address"), row.value("shops_address"));

    // Opened again: the view page, read-only in status 0.
    auto *view = openViewPage();
    QVERIFY(view);
    QCOMPARE(view->SumbitBtn->title(), QStringLiteral("已上传....."));
    QVERIFY(!view->SumbitBtn->isUserInteractionEnabled());
    QVERIFY(!view->CodeBtn->isUserInteractionEnabled());
    QCOMPARE(view->OnLineShopBtn->isChecked(), online);
    auto *name = CertSteps::cell(view, 0, online ? 2 : 0);
    // On a read-only page the stored values stand as placeholders and not as text; viewPageByState
    // relies on the same difference for the address.
    QCOMPARE(name->TextFiled->placeholder(), QStringLiteral("初创小铺"));
    QVERIFY(!name->TextFiled->isUserInteractionEnabled());
    QCOMPARE(view->AddressTextFiled->placeholder(), QStringLiteral("南锣鼓巷99号"));
    QVERIFY(!view->AddressTextFiled->isUserInteractionEnabled());
}

void tst_RenZhenForms::emptyRowsSendNothing()
{
    f->storeLogin(Sandbox::Seed::pendingMerchant, 0);
    auto *form = present(new ShoperRenZhen(Kit::Screen::bounds(), true));
    // Requests made while the page opens must finish before they are counted, or a late one would
    // look like a submission.
    QVERIFY(f->quiet());
    const qint64 before = f->pageRequests();
    CertSteps::tap(form, form->SumbitBtn);
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("所有条目为必填项"));
    // Every row filled but the map-address line never tapped: still nothing goes out.
    QVERIFY(CertSteps::fillMerchantRows(*f, form));
    AccountPageFixture::typeInto(form->AddressTextFiled, QStringLiteral("南锣鼓巷99号"));
    // The same toast is expected again. Without clearing it, the text left from the first tap
    // would satisfy the next check even if the second tap did nothing.
    Kit::Toast::clearLastText();
    CertSteps::tap(form, form->SumbitBtn);
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("所有条目为必填项"));
    // A bad phone drops its row again.
    CertSteps::tap(form, form->AddressLine);
    // Seven digits instead of eleven. The row was valid after fillMerchantRows(), so this shows
    // that a bad value takes the earlier good one away and does not leave it to be sent.
    QVERIFY(CertSteps::type(form, 2, 1, QStringLiteral("1390000")));
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("请输入正确的手机号"));
    Kit::Toast::clearLastText();
    CertSteps::tap(form, form->SumbitBtn);
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("所有条目为必填项"));
    // Waiting once more lets a wrongly sent request show up in the count before the two figures
    // are compared.
    QVERIFY(f->quiet());
    QCOMPARE(f->pageRequests(), before);
    QVERIFY(CertSteps::record(*f, 1006, QStringLiteral("shop")).isEmpty());
}

void tst_RenZhenForms::tapOnAKindEmptiesTheForm_data()
{
    QTest::addColumn<bool>("tapOnline");
    // Tapping the kind that is already checked empties the form just as a switch does, so both
    // rows share the expectations except for which button ends up checked.
    QTest::newRow("tap on the checked 线下门店") << false;
    QTest::newRow("switch to 线上网店") << true;
}

void tst_RenZhenForms::tapOnAKindEmptiesTheForm()
{
    QFETCH(bool, tapOnline);
    f->storeLogin(Sandbox::Seed::pendingMerchant, 0);
    auto *form = present(new ShoperRenZhen(Kit::Screen::bounds(), true));
    QVERIFY(CertSteps::type(form, 0, 0, QStringLiteral("初创小铺")));
    QVERIFY(CertSteps::choosePhoto(*f, form, 1, 0));
    AccountPageFixture::typeInto(form->AddressTextFiled, QStringLiteral("南锣鼓巷99号"));
    // Ends the editing before the tap on a kind, so the address is already taken over and its
    // survival below depends on that tap alone.
    form->AddressTextFiled->resignFirstResponder();
    // Proves that the name had been entered. Otherwise its absence after the tap would prove
    // nothing.
    QVERIFY(form->MainDic.contains("shops_name"));
    TestSupport::click(tapOnline ? form->OnLineShopBtn : form->DownLineShopBtn);
    QCOMPARE(form->OnLineShopBtn->isChecked(), tapOnline);
    QCOMPARE(form->DownLineShopBtn->isChecked(), !tapOnline);
    // Nine entries are left in either kind, and the rows the user filled are not among them.
    QCOMPARE(form->MainDic.size(), 9);
    QVERIFY(!form->MainDic.contains("shops_name") && !form->MainDic.contains("photo_data"));
    for (const auto &section : form->DataSource)
        for (const auto &row : section)
            QVERIFY2(!row->IsVaild && row->InputStr.isEmpty(), qPrintable(row->Key));
    // The rows in DataSource are checked straight after the tap, but the cells only once queued
    // work has run, so that what is read is the table as redrawn.
    QVERIFY(TestSupport::runQueued());
    QVERIFY(CertSteps::cell(form, 0, tapOnline ? 2 : 0)->TextFiled->text().isEmpty());
    QCOMPARE(CertSteps::cell(form, 1, 0)->TextFiled->placeholder(), QStringLiteral("未选择"));
    // The address entry stays with the address shown.
    QCOMPARE(form->AddressDic.value("address").toString(), QStringLiteral("南锣鼓巷99号"));
    QCOMPARE(form->AddressTextFiled->text(), QStringLiteral("南锣鼓巷99号"));
}

// Each row pairs a seeded account with what its page must show, the digit in the row's name being
// the record's status. An empty shot means that no screenshot is taken.
void tst_RenZhenForms::viewPageByState_data()
{
    QTest::addColumn<int>("account"); // index into Seed::accounts
    QTest::addColumn<QString>("submit");
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("mapLine");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("shot");
    // Qt Test turns a plain string literal streamed into a QString column into a QString read as
    // UTF-8, so the Chinese texts need no QStringLiteral here.
    QTest::newRow("0 uploaded, full map address") << 7 << "已上传....." << false << false << "西单商场"
                                                  << "西单北大街8号2层" << "";
    QTest::newRow("1 in review, online") << 8 << "认证中....." << false << true << "" << "南锣鼓巷12号"
                                         << "cert-view-status1";
    QTest::newRow("2 certified") << 2 << "保存并提交修改" << true << false << "" << "北京市东城区王府井大街1号" << "";
    QTest::newRow("3 rejected") << 9 << "保存并提交修改" << true << false << "" << "南锣鼓巷12号"
                                << "cert-view-status3";
}

void tst_RenZhenForms::viewPageByState()
{
    QFETCH(int, account);
    QFETCH(QString, submit);
    QFETCH(bool, active);
    QFETCH(bool, online);
    QFETCH(QString, mapLine);
    QFETCH(QString, address);
    QFETCH(QString, shot);
    f->storeLogin(Sandbox::Seed::accounts.at(account), 0);
    auto *view = openViewPage();
    QVERIFY(view);
    QCOMPARE(view->SumbitBtn->title(), submit);
    QCOMPARE(view->SumbitBtn->isUserInteractionEnabled(), active);
    QCOMPARE(view->CodeBtn->isUserInteractionEnabled(), active);
    QCOMPARE(view->CodeTextField->isUserInteractionEnabled(), active);
    QCOMPARE(view->OnLineShopBtn->isChecked(), online);
    QCOMPARE(view->AddressLab->text(), mapLine);
    // The address is looked for where the state puts it: as text when the page can be edited, as a
    // placeholder when it is read-only.
    QCOMPARE(active ? view->AddressTextFiled->text() : view->AddressTextFiled->placeholder(), address);
    // Tied to the account index and not to the status, so a further rejected account added to the
    // data needs this line changed too.
    const bool rejected = account == 9;
    // Being editable is not enough to change the kind. The certified row has active true and still
    // finds the kind buttons locked; only the rejected row may switch.
    QCOMPARE(view->OnLineShopBtn->isUserInteractionEnabled(), rejected);
    // The reason of a rejection shows once, as the page is built.
    QCOMPARE(Kit::AlertView::visibleAlerts().size(), rejected ? 1 : 0);
    if (rejected) {
        QCOMPARE(Kit::AlertView::visibleAlerts().first()->title(), QStringLiteral("提醒"));
        QCOMPARE(Kit::AlertView::visibleAlerts().first()->message(), QStringLiteral("营业执照照片不清晰，\n请重新上传"));
    }
    if (!shot.isEmpty())
        TestSupport::screenshot(f->window->window(), shot);
    const auto contact = CertSteps::cell(view, 2, 0);
    QCOMPARE(contact->TextFiled->isUserInteractionEnabled(), active);
}

void tst_RenZhenForms::rejectedRecordResubmitsWithANewPhoto()
{
    f->storeLogin(Sandbox::Seed::shopRejected, 0);
    auto *view = openViewPage();
    QVERIFY(view);
    // A rejected record is loaded whole into MainDic, so a resubmission carries every field. A
    // certified one starts nearly empty, as the next case shows.
    QCOMPARE(view->MainDic.size(), 21);
    // first() needs at least one alert, so this relies on the rejection notice being up by the
    // time openViewPage() returns.
    Kit::AlertView::visibleAlerts().first()->dismissWithClickedButtonIndex(0, false);
    const QVariantMap before = CertSteps::record(*f, 1009, QStringLiteral("shop"));
    QVERIFY(CertSteps::choosePhoto(*f, view, 1, 0, CertSteps::photoFile("new-front", QSize(800, 600), Qt::red)));
    QCOMPARE(CertSteps::cell(view, 1, 0)->TextFiled->placeholder(), QStringLiteral("已选择"));
    // Only the front photo gets new data and the entry for the back stays empty. The comparison of
    // card_photo_back below shows that an empty entry leaves the stored photo in place.
    QVERIFY(!view->MainDic.value("photo_data").toString().isEmpty());
    QVERIFY(view->MainDic.value("photo_back_data").toString().isEmpty());
    QPointer<ShopRenZhenXiuGaiView> alive(view);
    CertSteps::tap(view, view->SumbitBtn);
    QVERIFY(TestSupport::waitFor([&] { return alive.isNull() || !alive->parentWidget(); }));
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("上传成功"));
    QCOMPARE(Kit::UserDefaults::standardUserDefaults().objectForKey("is_pass").toInt(), 2);
    const QVariantMap after = CertSteps::record(*f, 1009, QStringLiteral("shop"));
    // Status 0 again: the resubmission puts the rejected record back to uploaded, the state in
    // which the view page is read-only.
    QCOMPARE(after.value("status").toInt(), 0);
    QVERIFY(after.value("card_photo").toString().contains(u"/uploads/"));
    QCOMPARE(after.value("card_photo_back"), before.value("card_photo_back"));
    QCOMPARE(after.value("shops_address"), before.value("shops_address"));
    QCOMPARE(after.value("shops_name"), before.value("shops_name"));
}

void tst_RenZhenForms::certifiedRecordSendsOnlyChangedContactRows()
{
    f->storeLogin(Sandbox::Seed::merchant, 1);
    auto *view = openViewPage();
    QVERIFY(view);
    QVERIFY(!CertSteps::cell(view, 0, 0)->TextFiled->isUserInteractionEnabled());
    QVERIFY(!view->OnLineShopBtn->isUserInteractionEnabled());
    const QVariantMap before = CertSteps::record(*f, 1002, QStringLiteral("shop"));
    QVERIFY(CertSteps::type(view, 2, 1, QStringLiteral("13900000002")));
    // Out of the rows on the page only the phone that was changed has an entry; contact_name, left
    // alone, has none. The expected keys stand in sorted order, capitals first.
    QCOMPARE(view->MainDic.keys(), (QStringList{"UploadAction", "contact_phone", "note", "seller_id", "shops_id"}));
    QPointer<ShopRenZhenXiuGaiView> alive(view);
    CertSteps::tap(view, view->SumbitBtn);
    QVERIFY(TestSupport::waitFor([&] { return alive.isNull() || !alive->parentWidget(); }));
    const QVariantMap after = CertSteps::record(*f, 1002, QStringLiteral("shop"));
    QCOMPARE(after.value("contact_phone").toString(), QStringLiteral("13900000002"));
    // None of these fields was in MainDic when the form was sent, so their values must come
    // through the update untouched.
    for (const char *kept : {"shops_name", "card_photo", "shops_address", "contact_name", "online_offline"})
        QCOMPARE(after.value(kept), before.value(kept));
    // Even one changed contact row takes a certified record back to status 0.
    QCOMPARE(after.value("status").toInt(), 0);
}

void tst_RenZhenForms::unreadableAddressLeavesTheFieldsEmpty()
{
    f->storeLogin(Sandbox::Seed::merchant, 1);
    // The record is spoiled before the page is opened, so the page loads it in this state. The
    // address is plain text with a stray brace, which no JSON parser accepts.
    f->sandbox.server().store().exec(
        QStringLiteral("UPDATE certifications SET shops_address = '王府井{', online_offline = NULL WHERE seller_id = 1002"));
    auto *view = openViewPage();
    QVERIFY(view);
    QVERIFY(view->AddressLab->text().isEmpty());
    QVERIFY(view->AddressTextFiled->text().isEmpty());
    // A record without a kind shows as an online shop.
    QVERIFY(view->OnLineShopBtn->isChecked());
    QCOMPARE(view->DataSource.value(0).size(), 6);
}

void tst_RenZhenForms::downLineShop_data()
{
    QTest::addColumn<qint64>("shop");
    QTest::addColumn<bool>("accepted");
    // Qt Test wants the streamed type to match the column exactly, so a bare 1013, being an int,
    // would not fit the qint64 column.
    QTest::newRow("the promoter's down-line merchant") << qint64(1013) << true;
    QTest::newRow("another account") << qint64(1006) << false;
}

void tst_RenZhenForms::downLineShop()
{
    QFETCH(qint64, shop);
    QFETCH(bool, accepted);
    f->storeLogin(Sandbox::Seed::promoter, 1);
    // A DownLineShop instead of the bool makes the form work for another account's shop. seller_id
    // then stays with the promoter who is logged in, 1003, while shops_id names the shop being
    // certified.
    auto *form = present(new ShoperRenZhen(Kit::Screen::bounds(), ShoperRenZhen::DownLineShop{shop}));
    QVERIFY(!form->backBlock);
    QCOMPARE(form->MainDic.value("seller_id").toString(), QStringLiteral("1003"));
    QCOMPARE(form->MainDic.value("shops_id").toString(), QString::number(shop));
    QVERIFY(CertSteps::fillMerchantRows(*f, form));
    CertSteps::tap(form, form->AddressLine);
    AccountPageFixture::typeInto(form->AddressTextFiled, QStringLiteral("社区路1号"));
    QPointer<ShoperRenZhen> alive(form);
    CertSteps::tap(form, form->SumbitBtn);
    // Waits for the traffic to end and not for the page to go, because in the refused row the page
    // stays and such a wait would only time out.
    QVERIFY(f->quiet());
    QCOMPARE(alive.isNull() || !alive->parentWidget(), accepted);
    QCOMPARE(Kit::Toast::lastText(), accepted ? QStringLiteral("上传成功") : QStringLiteral("无权认证该店铺"));
    QCOMPARE(CertSteps::record(*f, shop, QStringLiteral("shop")).isEmpty(), !accepted);
    // The record belongs to the down-line shop, so the promoter must not end up with one in either
    // row.
    QVERIFY(CertSteps::record(*f, 1003, QStringLiteral("shop")).isEmpty());
    // After an accepted submission form may point to a deleted page, so it is dereferenced only in
    // the refused row.
    if (!accepted)
        QVERIFY(form->MainDic.contains("photo_data")); // everything entered stays
}

void tst_RenZhenForms::secondCodeTapDuringTheCountdownSendsNothing()
{
    // With the clock set by hand the countdown cannot run on between the tap and the check, so the
    // title is reliably 59S.
    TestSupport::setClocks(QDateTime(QDate(2026, 12, 18), QTime(1, 0), Qt::UTC));
    f->storeLogin(Sandbox::Seed::pendingMerchant, 0);
    auto *form = present(new ShoperRenZhen(Kit::Screen::bounds(), true));
    QVERIFY(f->quiet());
    CertSteps::tap(form, form->CodeBtn);
    QVERIFY(TestSupport::waitFor([&] { return !f->sandbox.server().lastSentCode("13800000006").isEmpty(); }));
    QVERIFY(TestSupport::waitFor([form] { return !form->CodeBtn->m_touch; }));
    QCOMPARE(form->CodeBtn->title(), QStringLiteral("59S"));
    QVERIFY(f->quiet());
    const qint64 sent = f->pageRequests();
    CertSteps::tap(form, form->CodeBtn);
    QVERIFY(f->quiet());
    QCOMPARE(f->pageRequests(), sent);
    // Sixty seconds cover the whole countdown at once. The button is then waited for, since it
    // need not have been redrawn when advance() returns.
    Kit::Clock::advance(60 * 1000);
    QVERIFY(TestSupport::waitFor([form] { return form->CodeBtn->m_touch; }));
    QCOMPARE(form->CodeBtn->title(), QStringLiteral("重新验证"));
    // The code goes to the phone stored at login whatever contact phone is typed.
    QVERIFY(CertSteps::type(form, 2, 1, QStringLiteral("13900000000")));
    QVERIFY(f->sandbox.server().lastSentCode("13900000000").isEmpty());
    // A code of another length is not taken.
    AccountPageFixture::typeInto(form->CodeTextField, QStringLiteral("12345"));
    // The code's length is judged when the field is left, so this line is what brings up the
    // toast.
    form->CodeTextField->resignFirstResponder();
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("请输入正确的验证码"));
    QVERIFY(!form->MainDic.contains("verify_code"));
}

void tst_RenZhenForms::refusedPhotoKeepsTheForm()
{
    // The server takes photos up to a size; a larger one is refused and nothing is stored.
    f->storeLogin(Sandbox::Seed::pendingMerchant, 0);
    // A limit of 2000 bytes lets the ordinary test photos be refused, with no need for a huge
    // file.
    f->sandbox.server().store().exec(QStringLiteral(
        "INSERT OR REPLACE INTO sandbox_settings (key, value) VALUES ('max_upload_bytes', '2000')"));
    auto *form = present(new ShoperRenZhen(Kit::Screen::bounds(), true));
    QVERIFY(CertSteps::fillMerchantRows(*f, form));
    CertSteps::tap(form, form->AddressLine);
    AccountPageFixture::typeInto(form->AddressTextFiled, QStringLiteral("南锣鼓巷99号"));
    CertSteps::tap(form, form->SumbitBtn);
    QVERIFY(f->quiet());
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("图片太大"));
    // Still having a parent means that the page has not been taken down, so the user can choose
    // another photo and send the form again.
    QVERIFY(form->parentWidget());
    QVERIFY(CertSteps::record(*f, 1006, QStringLiteral("shop")).isEmpty());
    QVERIFY(form->MainDic.contains("business_license_data"));
    QVERIFY(!Singleton::shareInstance()->ShopRenZhenModel);
}

void tst_RenZhenForms::successAfterTheUserLeftStillCounts()
{
    f->storeLogin(Sandbox::Seed::pendingMerchant, 0);
    auto *form = present(new ShoperRenZhen(Kit::Screen::bounds(), true));
    int backCalls = 0;
    form->setBackBlock([&backCalls](int flag) { backCalls += flag; });
    QVERIFY(CertSteps::fillMerchantRows(*f, form));
    CertSteps::tap(form, form->AddressLine);
    AccountPageFixture::typeInto(form->AddressTextFiled, QStringLiteral("南锣鼓巷99号"));
    QPointer<ShoperRenZhen> alive(form);
    CertSteps::tap(form, form->SumbitBtn);
    form->back(); // gone before the reply
    // Waits for the page to be destroyed, not just detached, so the reply is handled with no page
    // behind it. The back block must still run then, exactly once.
    QVERIFY(TestSupport::waitFor([&] { return alive.isNull(); }));
    // The block writes to a local variable of this function, so the function must not end before
    // the late call has arrived.
    QVERIFY(TestSupport::waitFor([&] { return backCalls == 1; }));
    QVERIFY(Singleton::shareInstance()->ShopRenZhenModel);
    QCOMPARE(Singleton::shareInstance()->ShopRenZhenModel->status.toInt(), 0);
    QCOMPARE(CertSteps::record(*f, 1006, QStringLiteral("shop")).value("status").toInt(), 0);
}

void tst_RenZhenForms::rejectedRecordSwitchedToOnline()
{
    f->storeLogin(Sandbox::Seed::shopRejected, 0);
    auto *view = openViewPage();
    QVERIFY(view);
    Kit::AlertView::visibleAlerts().first()->dismissWithClickedButtonIndex(0, false);
    QVERIFY(view->DownLineShopBtn->isChecked());
    TestSupport::click(view->OnLineShopBtn);
    QVERIFY(view->OnLineShopBtn->isChecked());
    QCOMPARE(view->DataSource.value(0).size(), 6);
    // The number of entries is the same as before the switch but the content is not: shops_id and
    // note have gone, and the kind is now "1".
    QCOMPARE(view->MainDic.size(), 21);
    QCOMPARE(view->MainDic.value("online_offline").toString(), QStringLiteral("1"));
    QVERIFY(!view->MainDic.contains("shops_id") && !view->MainDic.contains("note"));
    // Rows 0 and 1 are the two that the online kind adds, and they are the only ones typed here.
    // The submission still goes through with no other row entered.
    QVERIFY(CertSteps::type(view, 0, 0, QStringLiteral("淘宝")));
    QVERIFY(CertSteps::type(view, 0, 1, QStringLiteral("https://shop.example.com/laojie")));
    QPointer<ShopRenZhenXiuGaiView> alive(view);
    CertSteps::tap(view, view->SumbitBtn);
    QVERIFY2(TestSupport::waitFor([&] { return alive.isNull() || !alive->parentWidget(); }),
             qPrintable(Kit::Toast::lastText()));
    const QVariantMap row = CertSteps::record(*f, 1009, QStringLiteral("shop"));
    QCOMPARE(row.value("online_offline").toInt(), 1);
    QCOMPARE(row.value("online_website").toString(), QStringLiteral("https://shop.example.com/laojie"));
}

// The class is declared in a .cpp file, so the code moc generates for Q_OBJECT has to be included
// below it; without that the program would not link.
MALL_TEST_MAIN(tst_RenZhenForms)
#include "tst_RenZhenForms.moc"
