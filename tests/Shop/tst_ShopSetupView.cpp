// The shop settings page as a merchant meets it against the sandbox: which sections show, the
// price row drawn from the shop record, "完成" with its checks and what the server then holds,
// the logo from a camera photo, and the rows' editors with what the settings show when opened
// again.
#include "TestMain.h"
#include "tst_ShopSetupFixture.h"

#include "Account/MineView.h"
#include "Account/NickNameView.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Switch.h"
#include "Kit/Toast.h"
#include "Shop/Setup/PriceStrategySetting.h"
#include "Shop/Setup/ShopPageView.h"
#include "Shop/Setup/ShopSignView.h"

#include <QPointer>

namespace {

// Reads the label tagged 1 in the row with this title. A missing row and a row without such a
// label both give an empty text, so compare the result with a text that is not empty.
QString rowText(ShopSetupView *page, const QString &title)
{
    auto *cell = ShopSetupFixture::row(page, title);
    auto *label = cell ? qobject_cast<Kit::Label *>(cell->contentView()->viewWithTag(1)) : nullptr;
    return label ? label->text() : QString();
}

// Deletes the field's text as the user would (the change reaches the page).
void clearField(Kit::TextField *field)
{
    field->becomeFirstResponder();
    // The range covers the whole text, counted in UTF-16 units as QString::size() does.
    field->replaceRange(0, int(field->text().size()), QString());
}

} // namespace

// The tests share one field, the fixture, and through it reach the sandbox server, the window and
// the shop record. What a test sets on the server has to be set before it opens the page that
// reads it.
class tst_ShopSetupView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void sectionsByAccountKind_data();
    void sectionsByAccountKind();
    void priceRowDrawnFromTheRecord_data();
    void priceRowDrawnFromTheRecord();
    void switchTurnedOnAndOffSavesTheDefaultAlone();
    void priceSettingSaved_data();
    void priceSettingSaved();
    void logoFromAnUprightedCameraPhoto();
    void logoPickerWithoutAPicture_data();
    void logoPickerWithoutAPicture();
    void changesShowWhenOpenedAgain();

private:
    std::unique_ptr<ShopSetupFixture> f;
};

void tst_ShopSetupView::init()
{
    // QtTest calls init() before every data row as well as every test, so each one starts with the
    // seeded shop and its own counters.
    f = std::make_unique<ShopSetupFixture>();
}

void tst_ShopSetupView::cleanup()
{
    // Settling comes first, while the sandbox and the window still stand; reset() then takes them
    // away.
    AccountPageFixture::settle();
    f.reset();
}

void tst_ShopSetupView::sectionsByAccountKind_data()
{
    QTest::addColumn<bool>("certified");
    QTest::addColumn<int>("sections");
    QTest::addColumn<QString>("name");
    // Two sections for the certified merchant, one for the other: the pricing section is the
    // second one and is left out as a whole.
    QTest::newRow("merchant") << true << 2 << QStringLiteral("王记商行旗舰店");
    QTest::newRow("uncertified merchant") << false << 1 << QString();
}

void tst_ShopSetupView::sectionsByAccountKind()
{
    QFETCH(bool, certified);
    QFETCH(int, sections);
    QFETCH(QString, name);
    f->logInMerchant(certified);
    if (!certified)
        name = QStringLiteral("待认证小铺"); // the uncertified merchant's seeded shop
    ShopSetupView *page = f->openSettings();
    QVERIFY(page);
    QCOMPARE(page->titleName, QStringLiteral("店铺设置"));
    // The uncertified merchant is the combination for which hasPricingSection() says no.
    QCOMPARE(page->SSVTableView->numberOfSections(), sections);
    QCOMPARE(page->SSVTableView->numberOfRowsInSection(0), 4);
    QCOMPARE(rowText(page, QStringLiteral("店铺名称")), name);
    // Index paths are section, then row. The first and last rows of the first section are 80 high,
    // the name row 50.
    QCOMPARE(page->SSVTableView->rectForRowAtIndexPath({ 0, 0 }).height(), 80.0);
    QCOMPARE(page->SSVTableView->rectForRowAtIndexPath({ 0, 1 }).height(), 50.0);
    QCOMPARE(page->SSVTableView->rectForRowAtIndexPath({ 0, 3 }).height(), 80.0);
    // Section 1 exists only with pricing, so its rows may be asked for only then.
    if (sections == 2) {
        QCOMPARE(page->SSVTableView->rectForRowAtIndexPath({ 1, 0 }).height(), 50.0);
        QCOMPARE(page->SSVTableView->rectForRowAtIndexPath({ 1, 2 }).height(), 30.0);
    }
    TestSupport::screenshot(f->window->window(),
                            certified ? QStringLiteral("shop-setup-merchant") : QStringLiteral("shop-setup-uncertified"));

    // Without a drawn price choice "完成" asks for one and sends nothing.
    const qint64 sent = f->sandbox.server().requestCount();
    TestSupport::click(page->doneButton);
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("请选择售价默认建议价类型"));
    // Anything the click had queued gets its turn before the count is read; compared at once, the
    // count would prove little.
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(f->sandbox.server().requestCount(), sent);
}

void tst_ShopSetupView::priceRowDrawnFromTheRecord_data()
{
    QTest::addColumn<int>("isDefault");
    QTest::addColumn<int>("profitType");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("amount"); // the fields' texts; "-" when not drawn
    QTest::addColumn<QString>("percent");
    QTest::addColumn<double>("height");
    // An empty text means a field that is drawn but holds nothing, which differs from "-". The
    // stored 15.5 appears with two decimals.
    QTest::newRow("amount") << 1 << 1 << "15.5" << "15.50" << "" << 130.0;
    QTest::newRow("percent") << 1 << 2 << "15" << "" << "15.00" << 130.0;
    QTest::newRow("type 0 checks the percent") << 1 << 0 << "10" << "" << "10.00" << 130.0;
    // The stored amount does not matter while the switch is off: the row stays short and has no
    // fields.
    QTest::newRow("switch off") << 0 << 1 << "15.5" << "-" << "-" << 50.0;
}

void tst_ShopSetupView::priceRowDrawnFromTheRecord()
{
    QFETCH(int, isDefault);
    QFETCH(int, profitType);
    QFETCH(QString, value);
    QFETCH(QString, amount);
    QFETCH(QString, percent);
    QFETCH(double, height);
    f->logInMerchant();
    // The record is changed before the page opens, as the row is drawn from what the page loads
    // then.
    f->setShop(QStringLiteral("is_default"), isDefault);
    f->setShop(QStringLiteral("profit_type"), profitType);
    f->setShop(QStringLiteral("profit_value"), value);
    ShopSetupView *page = f->openSettings();
    QVERIFY(page);
    QVERIFY(ShopSetupFixture::row(page, QStringLiteral("售价默认建议价")));
    QCOMPARE(page->SSVTableView->rectForRowAtIndexPath({ 1, 1 }).height(), height);
    QCOMPARE(page->switchIsDefault->isOn(), isDefault == 1);
    // With the switch off neither the radio nor the field exists, so the checks below would go
    // through null pointers.
    if (amount == u"-") {
        QVERIFY(!page->btnSolidValue && !page->tfSolidValue);
        return;
    }
    // "-" has been dealt with above, so an empty amount here means that the percent is the checked
    // kind.
    const bool byAmount = !amount.isEmpty();
    QCOMPARE(page->btnSolidValue->isChecked(), byAmount);
    QCOMPARE(page->btnSolidPercent->isChecked(), !byAmount);
    QCOMPARE(page->tfSolidValue->text(), amount);
    QCOMPARE(page->tfSolidPercent->text(), percent);
    // A field takes input only while its own radio is checked, so the other kind's field is
    // disabled.
    QCOMPARE(page->tfSolidValue->isEnabled(), byAmount);
    QCOMPARE(page->tfSolidPercent->isEnabled(), !byAmount);
    // Checking the other kind swaps which field takes input.
    TestSupport::click(byAmount ? page->btnSolidPercent.data() : page->btnSolidValue.data());
    QCOMPARE(page->btnSolidValue->isChecked(), !byAmount);
    QCOMPARE(page->tfSolidValue->isEnabled(), !byAmount);
    QCOMPARE(page->tfSolidPercent->isEnabled(), byAmount);
    // One row takes the picture, because the file name is the same for all of them.
    if (profitType == 2)
        TestSupport::screenshot(f->window->window(), QStringLiteral("shop-setup-price-row-open"));
    // A tap on the table below the rows puts the keyboard away.
    Kit::TextField *field = byAmount ? page->tfSolidPercent.data() : page->tfSolidValue.data();
    // This is the field of the kind just checked. The other one is disabled now and could not take
    // the keyboard.
    TestSupport::click(field);
    QVERIFY(field->isEditing());
    // 20 points above the table's lower edge, which is below the last row.
    TestSupport::clickAt(page->SSVTableView, QPoint(100, int(page->SSVTableView->frame().height()) - 20));
    QVERIFY(!field->isEditing());
}

void tst_ShopSetupView::switchTurnedOnAndOffSavesTheDefaultAlone()
{
    f->logInMerchant(); // the seeded shop prices at the suggested price
    // The steps below rely on this seed: switch off, type 1, value 15.5.
    QCOMPARE(f->shop().value(QStringLiteral("is_default")).toInt(), 0);
    ShopSetupView *page = f->openSettings();
    QVERIFY(page);
    QCOMPARE(page->SSVTableView->rectForRowAtIndexPath({ 1, 1 }).height(), 50.0);
    // The seeded switch is off, so no radio has been drawn yet and there is no kind to save.
    TestSupport::click(page->doneButton);
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("请选择售价默认建议价类型"));

    QVERIFY(ShopSetupFixture::row(page, QStringLiteral("售价默认建议价")));
    TestSupport::click(page->switchIsDefault);
    QCOMPARE(page->SSVTableView->rectForRowAtIndexPath({ 1, 1 }).height(), 130.0);
    // Turning the switch on draws the radios and fields from the record, type 1 and 15.5, without
    // the user choosing anything.
    QVERIFY(page->btnSolidValue && page->btnSolidValue->isChecked());
    QCOMPARE(page->tfSolidValue->text(), QStringLiteral("15.50"));
    // The row is fetched again because the change of height redraws it; the switch is clicked in
    // the new cell.
    QVERIFY(ShopSetupFixture::row(page, QStringLiteral("售价默认建议价")));
    // The kind checked a moment ago still counts after this, which is why "完成" now saves where it
    // refused before.
    TestSupport::click(page->switchIsDefault);
    QCOMPARE(page->SSVTableView->rectForRowAtIndexPath({ 1, 1 }).height(), 50.0);

    // The server holds 1 meanwhile, so that the save shows.
    f->setShop(QStringLiteral("is_default"), 1);
    const int refreshes = f->refreshes;
    // The pointer becomes null when the page is deleted, so it can be asked after the page has
    // gone.
    QPointer<ShopSetupView> alive(page);
    TestSupport::click(page->doneButton);
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == u"修改成功"; }));
    AccountPageFixture::flush();
    // The page closes itself after a save. Each poll flushes, since the deletion needs further
    // turns of the event loop.
    QVERIFY(TestSupport::waitFor([&] { AccountPageFixture::flush(); return alive.isNull(); }));
    QCOMPARE(f->shop().value(QStringLiteral("is_default")).toInt(), 0);
    QCOMPARE(f->shop().value(QStringLiteral("profit_type")).toInt(), 1);
    // The field showed "15.50". The server still holding "15.5" shows that the profit was not part
    // of the body.
    QCOMPARE(f->shop().value(QStringLiteral("profit_value")).toString(), QStringLiteral("15.5"));
    // Leaving through the back slide tells the dashboard.
    QCOMPARE(f->refreshes, refreshes + 1);
}

// An empty storedType also tells the test that the save must be refused, so a refused row leaves
// both stored columns empty.
void tst_ShopSetupView::priceSettingSaved_data()
{
    QTest::addColumn<QString>("kind"); // the radio checked before typing
    QTest::addColumn<QString>("typed"); // "" leaves the field empty
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QString>("storedType"); // "" for unchanged
    QTest::addColumn<QString>("storedValue");
    QTest::newRow("amount 8.5") << "amount" << "8.5" << "修改成功" << "1" << "8.5";
    QTest::newRow("percent 100") << "percent" << "100" << "修改成功" << "2" << "100";
    QTest::newRow("percent 12.34") << "percent" << "12.34" << "修改成功" << "2" << "12.34";
    // The field lets 100.5 be typed; the refusal comes only with "完成".
    QTest::newRow("percent 100.5") << "percent" << "100.5" << "利润百分比不得超过100%" << "" << "";
    QTest::newRow("empty amount") << "amount" << "" << "请填写利润固定值" << "" << "";
    QTest::newRow("empty percent") << "percent" << "" << "请填写利润固定百分比" << "" << "";
    // The field's filter: a seventh whole digit and a third decimal never reach the server.
    QTest::newRow("seventh digit refused") << "amount" << "1234567" << "修改成功" << "1" << "123456";
    QTest::newRow("third decimal refused") << "amount" << "1.234" << "修改成功" << "1" << "1.23";
    // The point is refused at the start of the empty field and the 5 is then taken, so 5 percent
    // is stored.
    QTest::newRow("point first refused") << "percent" << ".5" << "修改成功" << "2" << "5";
}

void tst_ShopSetupView::priceSettingSaved()
{
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    QFETCH(QString, toast);
    QFETCH(QString, storedType);
    QFETCH(QString, storedValue);
    f->logInMerchant();
    // The row starts open with a stored profit, so both radios are there to be clicked.
    ShopSetupView *page = f->openWithPreset(1, QStringLiteral("15.5"));
    QVERIFY(page && ShopSetupFixture::row(page, QStringLiteral("售价默认建议价")));
    const bool amount = kind == u"amount";
    // The radio comes before the typing, because the field of the unchecked kind is disabled.
    TestSupport::click(amount ? page->btnSolidValue.data() : page->btnSolidPercent.data());
    Kit::TextField *field = amount ? page->tfSolidValue.data() : page->tfSolidPercent.data();
    // The field may already show the stored profit. Without clearing, the typed text would join
    // it, and the "empty amount" row would find an amount.
    clearField(field);
    if (!typed.isEmpty())
        AccountPageFixture::typeInto(field, typed);
    // Taken before "完成", so that a refused save can be compared with the whole record and not only
    // the price keys.
    const QVariantMap before = f->shop();
    QPointer<ShopSetupView> alive(page);
    TestSupport::click(page->doneButton);
    QVERIFY(TestSupport::waitFor([&] { return Kit::Toast::lastText() == toast; }));
    // Settling lets a request sent in spite of the refusal reach the server before the record is
    // read.
    QVERIFY(AccountPageFixture::settle());
    if (storedType.isEmpty()) {
        // A refusal leaves the page open for another try; a save closes it, as the last line
        // checks.
        QVERIFY(alive);
        QCOMPARE(f->shop(), before);
        return;
    }
    QCOMPARE(f->shop().value(QStringLiteral("is_default")).toInt(), 1);
    // Type and value are compared as texts: "12.34" must be stored just as typed.
    QCOMPARE(f->shop().value(QStringLiteral("profit_type")).toString(), storedType);
    QCOMPARE(f->shop().value(QStringLiteral("profit_value")).toString(), storedValue);
    QVERIFY(TestSupport::waitFor([&] { AccountPageFixture::flush(); return alive.isNull(); }));
}

void tst_ShopSetupView::logoFromAnUprightedCameraPhoto()
{
    f->logInMerchant();
    // Stored landscape with the tag "turn a quarter clockwise": upright, the red third is on top.
    const QString shot = f->writePhoto(QStringLiteral("shot.jpg"), QSize(600, 400),
                                       QImageIOHandler::TransformationRotate90);
    // An empty path means the photo could not be written, and the picker would have nothing to
    // return.
    QVERIFY(!shot.isEmpty());
    // The test camera has to be in place before "拍照" is chosen.
    Kit::PhotoPicker::setTestCamera(true, shot);
    ShopSetupView *page = f->openSettings();
    QVERIFY(page);
    // The old address and the refresh count are kept, so that the upload is proved by a change and
    // not just by a value being there.
    const QString oldLogo = f->shop().value(QStringLiteral("zshoplogo")).toString();
    const int refreshes = f->refreshes;
    QVERIFY(f->pickLogo(page, QStringLiteral("拍照")));
    CaptureViewController *crop = f->waitForCropScreen();
    QVERIFY(crop);
    // The logo is cropped to a square, hence a ratio of 1.
    QCOMPARE(crop->ratio(), 1.0);
    // Stored as 600 by 400; the quarter turn is applied before the crop screen shows it, so the
    // sides are swapped to 400 by 600.
    QCOMPARE(crop->editorView->image().size(), QSize(400, 600));
    QVERIFY(f->saveCrop());
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == u"上传成功!"; }));
    QCOMPARE(f->refreshes, refreshes + 1);

    // The page shows the square; the sandbox holds it as an upright JPEG.
    QCOMPARE(page->image.width(), page->image.height());
    const QString logo = f->shop().value(QStringLiteral("zshoplogo")).toString();
    QVERIFY(logo != oldLogo);
    // The picture is read back from what the server stored, not from the page, so the encoding is
    // tested with it.
    const QImage stored = f->uploaded(logo);
    QVERIFY(!stored.isNull());
    QCOMPARE(stored.width(), stored.height());
    // Red at a tenth of the height and blue at eight tenths prove the direction. Left unturned,
    // the red third would lie along a side, and a half turn would put it at the bottom.
    QVERIFY(ShopSetupFixture::isRed(stored.pixel(stored.width() / 2, stored.height() / 10)));
    QVERIFY(ShopSetupFixture::isBlue(stored.pixel(stored.width() / 10, stored.height() * 8 / 10)));
    // In this row tag 1 is an image view, while rowText() expects a label under the same number in
    // the text rows.
    auto *logoView = qobject_cast<Kit::ImageView *>(
        ShopSetupFixture::row(page, QStringLiteral("店铺头像"))->contentView()->viewWithTag(1));
    QVERIFY(logoView && !logoView->image().isNull());
    TestSupport::screenshot(f->window->window(), QStringLiteral("shop-setup-new-logo"));

    // The personal centre, loaded again, shows the new logo.
    f->closePagesBut(nullptr);
    auto *mine = new MineView(QRectF(0, 0, Kit::Screen::width(), 600));
    f->root()->addSubview(mine);
    // The view loads its record by itself, so the test waits for the record before reading it.
    QVERIFY(TestSupport::waitFor([mine] { return bool(mine->shopPreviewInfo); }));
    // Only the file name is compared; the two addresses need not begin alike.
    QVERIFY(mine->shopPreviewInfo->zshoplogo.endsWith(logo.section(u'/', -1)));
    QVERIFY(AccountPageFixture::settle());
}

void tst_ShopSetupView::logoPickerWithoutAPicture_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("source"); // "no camera", "not an image", "corrupt jpeg", "cancel"
    // "*" stands for some message other than the upload's success, whatever its wording; an empty
    // text means that no message appears.
    QTest::addColumn<QString>("toast");
    // The row sets up no camera at all, and choosing "拍照" must then do nothing.
    QTest::newRow("no camera") << "拍照" << "no camera" << "";
    QTest::newRow("album: not an image") << "从相册中选取" << "not an image" << "*";
    QTest::newRow("album: corrupt jpeg") << "从相册中选取" << "corrupt jpeg" << "*";
    QTest::newRow("album cancelled") << "从相册中选取" << "cancel" << "";
}

void tst_ShopSetupView::logoPickerWithoutAPicture()
{
    QFETCH(QString, button);
    QFETCH(QString, source);
    QFETCH(QString, toast);
    f->logInMerchant();
    // The sources are set before the page opens. The broken JPEG is built with an explicit length
    // of 10 because its bytes contain a zero, where a plain C string would end; 64 filler bytes
    // follow. Its beginning looks like a JPEG, so only decoding can turn it down, unlike the plain
    // text.
    if (source == u"not an image")
        Kit::PhotoPicker::setTestLibraryFile(f->writeFile(QStringLiteral("notes.jpg"), "just some text"));
    else if (source == u"corrupt jpeg")
        Kit::PhotoPicker::setTestLibraryFile(
            f->writeFile(QStringLiteral("broken.jpg"), QByteArray("\xff\xd8\xff\xe0\x00\x10JFIF", 10) + QByteArray(64, 'x')));
    else if (source == u"cancel")
        Kit::PhotoPicker::setTestLibraryFile(QString());
    ShopSetupView *page = f->openSettings();
    QVERIFY(page);
    // The record, request count and refresh count are taken before the pick, and all three must be
    // untouched at the end.
    const QVariantMap before = f->shop();
    const qint64 sent = f->sandbox.server().requestCount();
    const int refreshes = f->refreshes;
    QVERIFY(f->pickLogo(page, button));
    // The picker answers on a later turn; then nothing follows.
    QVERIFY(TestSupport::runQueued());
    // The second turn is for work that the picker's answer may itself have queued.
    QVERIFY(TestSupport::runQueued());
    // No picture, so the crop screen must not open.
    QVERIFY(f->root()->findChildren<CaptureViewController *>().isEmpty());
    if (toast == u"*")
        QVERIFY(!Kit::Toast::lastText().isEmpty() && Kit::Toast::lastText() != u"上传成功!");
    else
        QCOMPARE(Kit::Toast::lastText(), toast);
    // A full exchange with the server: a stray upload sent before it would have been counted by
    // the time it returns.
    QVERIFY(TestSupport::roundTrip());
    QCOMPARE(f->sandbox.server().requestCount(), sent + 1); // the round trip alone
    QCOMPARE(f->shop(), before);
    QCOMPARE(f->refreshes, refreshes);
    // The page has not taken up a picture for the row either.
    QVERIFY(page->image.isNull());
}

// One session edits the name, notice, strategy and price in turn, then opens the settings afresh.
// The same page object serves all four edits, so each one also checks that the page survived the
// one before.
void tst_ShopSetupView::changesShowWhenOpenedAgain()
{
    f->logInMerchant();
    ShopSetupView *page = f->openSettings();
    QVERIFY(page);

    // The name, on its one-field page.
    int refreshes = f->refreshes;
    ShopSetupFixture::tapRow(page, QStringLiteral("店铺名称"));
    auto *name = f->waitForPage<NickNameView>();
    QVERIFY(name);
    // The editor starts with the stored name.
    QCOMPARE(name->label2->text(), QStringLiteral("王记商行旗舰店"));
    AccountPageFixture::typeInto(name->TextField1, QStringLiteral("王记新店"));
    TestSupport::click(name->button1);
    // The row changes on the page still open below, without the settings being loaded by hand.
    QVERIFY(TestSupport::waitFor([&] { return rowText(page, QStringLiteral("店铺名称")) == u"王记新店"; }));
    QCOMPARE(f->refreshes, refreshes + 1);

    // The notice.
    refreshes = f->refreshes;
    ShopSetupFixture::tapRow(page, QStringLiteral("店铺公告"));
    auto *notice = f->waitForPage<ShopPageView>();
    QVERIFY(notice);
    QCOMPARE(notice->shopPageView->text(), QStringLiteral("正品保障"));
    notice->shopPageView->becomeFirstResponder();
    // A selection of length 0 at the end is the caret; insertText() then adds to the notice and
    // does not replace part of it.
    notice->shopPageView->setSelectedRange(int(notice->shopPageView->text().size()), 0);
    // Four signs plus six make 10, far below the notice's limit of 50, so nothing is cut.
    notice->shopPageView->insertText(QStringLiteral("，七天无理由"));
    TestSupport::click(notice->saveButton);
    QVERIFY(TestSupport::waitFor([&] { return rowText(page, QStringLiteral("店铺公告")) == u"正品保障，七天无理由"; }));
    QCOMPARE(f->refreshes, refreshes + 1);
    AccountPageFixture::flush();
    // The flush before this lets the closed editor be deleted, so none may be found.
    QVERIFY(f->root()->findChildren<ShopPageView *>().isEmpty());

    // The strategy: the seeded 1 checked; "上架商品售价保持不变" saved.
    ShopSetupFixture::tapRow(page, QStringLiteral("调价价格策略"));
    auto *strategy = f->waitForPage<PriceStrategySetting>();
    QVERIFY(strategy);
    // The checked row is the strategy number itself, so row 1 is strategy 1.
    QCOMPARE(strategy->checkedRow(), 1);
    TestSupport::click(strategy->tableviewStrategy->cellForRowAtIndexPath({ 0, 2 }));
    TestSupport::click(strategy->saveButton);
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == u"修改成功"; }));
    AccountPageFixture::flush();
    // Opened again from the same page, it shows the strategy now stored.
    ShopSetupFixture::tapRow(page, QStringLiteral("调价价格策略"));
    // The first editor closed after its save, so the pointer must be set anew before it is used.
    strategy = f->waitForPage<PriceStrategySetting>();
    QVERIFY(strategy);
    QCOMPARE(strategy->checkedRow(), 2);
    // Leaves without saving, so strategy 2 stays stored for the check further down.
    strategy->back();
    AccountPageFixture::settle();

    // The price setting: on, 12% of the cost.
    QVERIFY(ShopSetupFixture::row(page, QStringLiteral("售价默认建议价")));
    TestSupport::click(page->switchIsDefault);
    // The radios exist only while the switch is on, so the row is fetched again before one is
    // clicked.
    QVERIFY(ShopSetupFixture::row(page, QStringLiteral("售价默认建议价")));
    TestSupport::click(page->btnSolidPercent);
    // The stored type is 1, so the percent field starts empty and needs no clearing first.
    AccountPageFixture::typeInto(page->tfSolidPercent, QStringLiteral("12"));
    QPointer<ShopSetupView> alive(page);
    TestSupport::click(page->doneButton);
    QVERIFY(TestSupport::waitFor([&] { AccountPageFixture::flush(); return alive.isNull(); }));

    // Opened again, the settings show all of it.
    f->closePagesBut(nullptr);
    // A new page holds nothing from the edits above, so what it shows has come from the server.
    page = f->openSettings();
    QVERIFY(page);
    QCOMPARE(rowText(page, QStringLiteral("店铺名称")), QStringLiteral("王记新店"));
    QCOMPARE(rowText(page, QStringLiteral("店铺公告")), QStringLiteral("正品保障，七天无理由"));
    QCOMPARE(page->shopPreviewInfo->pricing_strategy, 2);
    QVERIFY(ShopSetupFixture::row(page, QStringLiteral("售价默认建议价")));
    QVERIFY(page->btnSolidPercent && page->btnSolidPercent->isChecked());
    // The text sent was "12"; it returns as a number and is shown with two decimals.
    QCOMPARE(page->tfSolidPercent->text(), QStringLiteral("12.00"));

    // The personal centre, loaded again, shows the new name.
    f->closePagesBut(nullptr);
    auto *mine = new MineView(QRectF(0, 0, Kit::Screen::width(), 600));
    // root() takes the view as its subview; the test does not delete it itself.
    f->root()->addSubview(mine);
    QVERIFY(TestSupport::waitFor([mine] { return bool(mine->shopPreviewInfo); }));
    // A second page reading the same shop proves that the edits are in the record, not just in the
    // settings page.
    QCOMPARE(mine->shopPreviewInfo->zshop_name, QStringLiteral("王记新店"));
    QCOMPARE(mine->shopPreviewInfo->zannouncement, QStringLiteral("正品保障，七天无理由"));
    // Lets the loads that this view started finish inside the test, where a failure to settle is
    // still reported.
    QVERIFY(AccountPageFixture::settle());
}

// The .moc include below belongs to the Q_OBJECT class declared in this .cpp; without it the test
// does not link.
MALL_TEST_MAIN(tst_ShopSetupView)
#include "tst_ShopSetupView.moc"
