// The certification photo page as a user meets it: the sample, the picked photo, the photo
// confirmed during this visit, the photo on record by state, and the pickers' other outcomes.
#include "CertSteps.h"
#include "TestMain.h"

#include "Common/Singleton.h"
#include "Kit/Image.h"
#include "Kit/ImageView.h"
#include "Kit/UserDefaults.h"
#include "Shop/Setup/CertificationPhotoStore.h"
#include "Shop/Setup/Models/ShopInfoModel.h"
#include "Shop/Setup/Models/ShopRenZhenModel.h"

#include <QFile>

// Each test opens TakeIDCardView on a certification row, makes a choice through the action sheet
// with choose(), and checks the buttons, the picture shown and what was kept. The picker is
// steered by process-wide test overrides, which have to be set before choose() and are cleared in
// cleanup(). A confirmed photo leaves the page in two ways, through the callback under the row's
// key and into CertificationPhotoStore, while the row itself is flagged valid. That row is shared
// between pages, so its flag carries over from one opening to the next.
class tst_TakeIDCardView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void sampleThenPickThenConfirm();
    void photoOnRecordByState_data();
    void photoOnRecordByState();
    void choicesThatChangeNothing_data();
    void choicesThatChangeNothing();

private:
    // The type picks the document: 0 is the front of the ID card, 1 the back and 2 the business
    // licence, as the titles checked below show.
    TakeIDCardView *open(int type, bool canXiuGai, const std::shared_ptr<ShopRenZhenModel> &row)
    {
        auto *page = new TakeIDCardView(Kit::Screen::bounds(), type, row, canXiuGai);
        page->present(f->root());
        return page;
    }
    // Works only where the page has a choose button, which the locked states on record lack. A
    // failed QVERIFY in here by default returns from this helper alone, so the calling test
    // carries on with the failure recorded.
    static void choose(TakeIDCardView *page, int sheetButton)
    {
        TestSupport::click(page->SelectIMGBtn);
        QVERIFY(TestSupport::waitFor([] { return !Kit::ActionSheet::visibleSheets().isEmpty(); }));
        TestSupport::click(Kit::ActionSheet::visibleSheets().last()->buttonAtIndex(sheetButton));
    }
    std::unique_ptr<MineFixture> f;
};

void tst_TakeIDCardView::init()
{
    f = std::make_unique<MineFixture>();
    f->storeLogin(Sandbox::Seed::pendingMerchant, 0);
    // The store is reached through static calls and is not part of the fixture, so a photo
    // confirmed in one test would otherwise replace the sample in the next.
    CertificationPhotoStore::removeAll();
}

void tst_TakeIDCardView::cleanup()
{
    // These overrides outlive the fixture, so they are withdrawn here even when a test stopped
    // early.
    Kit::PhotoPicker::setTestLibraryFile(std::nullopt);
    Kit::PhotoPicker::setTestCamera(std::nullopt);
    f.reset();
}

void tst_TakeIDCardView::sampleThenPickThenConfirm()
{
    auto row = ShopRenZhenModel::make(QStringLiteral("身份证正面照片"), QStringLiteral("请选择"),
                                      QStringLiteral("photo_data"), false);
    auto *first = open(0, false, row);
    QCOMPARE(first->titleName, QStringLiteral("身份证正面"));
    QCOMPARE(first->SelectIMGBtn->title(), QStringLiteral("上传您的照片"));
    QVERIFY(first->UpdateIMGBtn->isHidden());
    QCOMPARE(first->MainIMGView->image().toImage(), Kit::Image::named(QStringLiteral("ID_front")).toImage());
    // Two null images compare equal, so the comparison above would pass with the sample missing
    // altogether.
    QVERIFY(!first->MainIMGView->image().isNull());
    TestSupport::screenshot(f->window->window(), QStringLiteral("cert-photo-sample"));
    // Picked, then left with the back button: nothing is kept.
    Kit::PhotoPicker::setTestLibraryFile(CertSteps::photoFile("picked", QSize(1200, 900), QColor(200, 60, 40)));
    choose(first, 0);
    // The confirm button stays hidden until a photo has been picked, which makes it the signal
    // that the picker's answer has arrived.
    QVERIFY(TestSupport::waitFor([first] { return !first->UpdateIMGBtn->isHidden(); }));
    QCOMPARE(first->SelectIMGBtn->title(), QStringLiteral("重新选择"));
    QCOMPARE(first->SelectedIMG.size(), QSize(1200, 900));
    TestSupport::screenshot(f->window->window(), QStringLiteral("cert-photo-picked"));
    first->back();
    // Picking alone must not count: neither the store nor the row's flag changes until the photo
    // is confirmed.
    QVERIFY(CertificationPhotoStore::photo(QStringLiteral("ShopIDCard1")).isEmpty());
    QVERIFY(!row->IsVaild);

    // Picked and confirmed: handed back under the row's key and kept for this visit only.
    auto *second = open(0, false, row);
    QVariantMap handed;
    // Set before the confirming tap, as the photo is handed over during it.
    second->setIMGCallBack([&handed](const QVariantMap &entry) { handed = entry; });
    choose(second, 0);
    QVERIFY(TestSupport::waitFor([second] { return !second->UpdateIMGBtn->isHidden(); }));
    QPointer<TakeIDCardView> alive(second);
    TestSupport::click(second->UpdateIMGBtn);
    // The page may already be destroyed or only detached from its parent, and either means that it
    // has closed.
    QVERIFY(alive.isNull() || !alive->parentWidget());
    QCOMPARE(handed.keys(), QStringList{"photo_data"});
    QVERIFY(row->IsVaild);
    const QByteArray jpeg = QByteArray::fromBase64(handed.value("photo_data").toString().toLatin1());
    // FF D8 FF is how a JPEG file begins, so the text handed back is Base64 of an encoded picture
    // and not of raw pixels.
    QVERIFY(jpeg.startsWith("\xff\xd8\xff"));
    QCOMPARE(QImage::fromData(jpeg).size(), QSize(1200, 900)); // whole, not cropped
    QCOMPARE(CertificationPhotoStore::photo(QStringLiteral("ShopIDCard1")), handed.value("photo_data").toString());
    // Synchronized first so that a pending write would show up, then the key's absence proves that
    // the photo was not put into the defaults.
    Kit::UserDefaults::standardUserDefaults().synchronize();
    QVERIFY(!Kit::UserDefaults::standardUserDefaults().dictionaryRepresentation().contains("ShopIDCard1"));

    // A new page of the same type starts from the confirmed photo, not the sample.
    auto *again = open(0, false, row);
    QCOMPARE(again->SelectIMGBtn->title(), QStringLiteral("重新选择"));
    QCOMPARE(again->MainIMGView->image().size(), QSize(1200, 900));
    // Photos are kept per type, so confirming the front must leave the back on its own sample.
    auto *back = open(1, false, row);
    QCOMPARE(back->titleName, QStringLiteral("身份证反面"));
    QCOMPARE(back->SelectIMGBtn->title(), QStringLiteral("上传您的照片"));
    QCOMPARE(back->MainIMGView->image().toImage(), Kit::Image::named(QStringLiteral("ID_back")).toImage());
    auto *licence = open(2, false, row);
    QCOMPARE(licence->titleName, QStringLiteral("营业执照"));
    QVERIFY(!licence->MainIMGView->image().isNull());
}

void tst_TakeIDCardView::photoOnRecordByState_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("choosable");
    QTest::newRow("uploaded") << 0 << false;
    QTest::newRow("in review") << 1 << false;
    QTest::newRow("certified") << 2 << false;
    QTest::newRow("rejected") << 3 << true;
}

void tst_TakeIDCardView::photoOnRecordByState()
{
    QFETCH(int, status);
    QFETCH(bool, choosable);
    auto record = std::make_shared<ShopInfoModel>();
    record->status = status;
    // The page takes the certification state from this shared record and not from the row, so it
    // has to be in place before the page opens.
    Singleton::shareInstance()->ShopRenZhenModel = record;
    auto row = ShopRenZhenModel::make(QStringLiteral("身份证反面照片"), QStringLiteral("点击查看"),
                                      QStringLiteral("photo_back_data"), false);
    // Served by the sandbox, so the picture arrives some time after the page opens and has to be
    // waited for.
    row->IMGUrl = f->sandbox.server().baseUrl() + QStringLiteral("/images/card-back.png");
    auto *page = open(1, true, row);
    // In the locked states the button is not created at all, rather than hidden, so its title may
    // be read only in the rejected state.
    QCOMPARE(page->SelectIMGBtn != nullptr, choosable);
    if (choosable)
        QCOMPARE(page->SelectIMGBtn->title(), QStringLiteral("上传您的照片"));
    QVERIFY(page->UpdateIMGBtn->isHidden());
    QVERIFY(TestSupport::waitFor([page] { return !page->MainIMGView->image().isNull(); }));
}

void tst_TakeIDCardView::choicesThatChangeNothing_data()
{
    QTest::addColumn<int>("sheetButton"); // 0 library, 1 camera, 2 cancel
    QTest::addColumn<QString>("file");    // the library's answer ("" cancels)
    QTest::addColumn<QString>("toast");
    QTest::newRow("sheet cancelled") << 2 << "" << "";
    QTest::newRow("library cancelled") << 0 << "" << "";
    QTest::newRow("no camera") << 1 << "" << "";
    QTest::newRow("not an image") << 0 << "text" << "图片无法读取";
}

void tst_TakeIDCardView::choicesThatChangeNothing()
{
    QFETCH(int, sheetButton);
    QFETCH(QString, file);
    QFETCH(QString, toast);
    QString path;
    if (file == u"text") {
        // Static, so the directory and its file last until the program ends. An ordinary local
        // would delete them at the closing brace, before the picker reads the file.
        static QTemporaryDir dir;
        path = dir.filePath(QStringLiteral("notes.jpg"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // The name says JPEG but the content is text, so the failure comes from decoding and not
        // from the file being absent.
        out.write("these are not the pixels you are looking for");
    }
    Kit::PhotoPicker::setTestLibraryFile(path);
    // With the camera reported as absent, sheet button 1 has nothing to open and the page must
    // stay as it was.
    Kit::PhotoPicker::setTestCamera(false);
    auto row = ShopRenZhenModel::make(QStringLiteral("企业工商营业执照"), QStringLiteral("未选择"),
                                      QStringLiteral("business_license_data"), false);
    auto *page = open(2, false, row);
    // Taken before the choice, to prove afterwards that the picture on the page was not replaced.
    const QImage sample = page->MainIMGView->image().toImage();
    choose(page, sheetButton);
    if (!toast.isEmpty())
        QVERIFY(TestSupport::waitFor([&toast] { return Kit::Toast::lastText() == toast; }));
    // A choice that changes nothing gives no signal to wait for. Queued work is run, the dialog is
    // waited out, and whatever its closing queued is run as well.
    QVERIFY(TestSupport::runQueued());
    QVERIFY(TestSupport::waitFor([] { return Kit::PhotoPicker::visibleDialog() == nullptr; }));
    QVERIFY(TestSupport::runQueued());
    QVERIFY(page->UpdateIMGBtn->isHidden());
    QVERIFY(page->SelectedIMG.isNull());
    QCOMPARE(page->MainIMGView->image().toImage(), sample);
    QCOMPARE(page->SelectIMGBtn->title(), QStringLiteral("上传您的照片"));
    // Checked last and for each row, so the rows that expect no message also fail if one appeared.
    QCOMPARE(Kit::Toast::lastText(), toast);
}

MALL_TEST_MAIN(tst_TakeIDCardView)
#include "tst_TakeIDCardView.moc"
