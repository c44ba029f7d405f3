// Every request of the shop settings page under the fault matrix: its own load of the shop
// record, the save of the price setting and the logo upload.
#include "TestMain.h"
#include "tst_ShopSetupFixture.h"

#include "FaultMatrix.h"
#include "Kit/Toast.h"
#include "sandbox/Fault.h"
#include "sandbox/Server.h"

#include <QPointer>

// Puts the settings page's requests through the fault matrix and then checks what its done button
// does when the shop record never arrived. One test body serves three requests: the row's name
// selects the service, the user action and the sign of success, and the matrix runs the resulting
// step. In both tests a set shopPreviewInfo is the sign that the record came. The declaration
// below lets the fault mode be a test data column and has to precede its first use as one.
Q_DECLARE_METATYPE(Sandbox::Fault::Mode)

class tst_ShopSetupFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { f = std::make_unique<ShopSetupFixture>(); }
    void cleanup()
    {
        AccountPageFixture::settle();
        f.reset();
    }
    void requestsSurviveFaults_data();
    void requestsSurviveFaults();
    void doneAfterAFailedLoadBlamesNoOne_data();
    void doneAfterAFailedLoadBlamesNoOne();

private:
    std::unique_ptr<ShopSetupFixture> f;
};

void tst_ShopSetupFaults::requestsSurviveFaults_data()
{
    // These names are compared literally in requestsSurviveFaults(); one that is neither load nor
    // save ends up in the logo branch.
    TestSupport::FaultMatrix::addRows({ QStringLiteral("28 load"), QStringLiteral("29 save"),
                                        QStringLiteral("36 logo") });
}

void tst_ShopSetupFaults::requestsSurviveFaults()
{
    QFETCH(QString, request);
    QFETCH(TestSupport::FaultKind, fault);
    f->logInMerchant();
    QPointer<ShopSetupView> page;
    TestSupport::FaultStep step;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    if (request == u"28 load") {
        step.service = QStringLiteral("GoodsWebService");
        step.action = QStringLiteral("get_seller");
        step.act = [&] {
            f->closePagesBut(nullptr);
            // Opened without waiting for the record, because under a fault it may not come and the
            // wait would only run out.
            page = f->openSettings(false);
        };
        step.succeeded = [&] { return page && page->shopPreviewInfo; };
        step.refusal = TestSupport::RefusalNotice::Nothing;
    } else if (request == u"29 save") {
        // The preset is written to the shop row before the page opens, and the page is loaded
        // before the matrix starts, so this case is about the save alone.
        page = f->openWithPreset(2, QStringLiteral("20"));
        QVERIFY(page && ShopSetupFixture::row(page, QStringLiteral("售价默认建议价")));
        step.service = QStringLiteral("GoodsWebService");
        step.action = QStringLiteral("set_seller");
        step.act = [&] { TestSupport::click(page->doneButton); };
        step.succeeded = [&] { return Kit::Toast::lastText() == u"修改成功"; };
        step.noReplyNotice = QStringLiteral("修改失败");
    } else {
        const QString shot = f->writePhoto(QStringLiteral("album.jpg"), QSize(300, 200),
                                           QImageIOHandler::TransformationNone);
        // The picker needs its file before the act runs; the fixture's destructor takes the
        // setting back.
        Kit::PhotoPicker::setTestLibraryFile(shot);
        page = f->openSettings();
        QVERIFY(page);
        step.service = QStringLiteral("UploadService");
        step.method = QStringLiteral("UploadSellerImg");
        step.act = [&] {
            // The upload follows from saving the crop. If the sheet is not as expected, the crop
            // is skipped and the step simply does not succeed.
            if (f->pickLogo(page, QStringLiteral("从相册中选取")))
                f->saveCrop();
        };
        step.succeeded = [&] { return Kit::Toast::lastText() == u"上传成功!"; };
        step.refusal = TestSupport::RefusalNotice::Nothing;
    }
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
    if (request == u"36 logo")
        QVERIFY(page && !page->image.isNull());
}

void tst_ShopSetupFaults::doneAfterAFailedLoadBlamesNoOne_data()
{
    QTest::addColumn<Sandbox::Fault::Mode>("mode");
    QTest::newRow("connection closed") << Sandbox::Fault::Mode::Close;
    QTest::newRow("HTTP 500") << Sandbox::Fault::Mode::Http500;
    QTest::newRow("failure code") << Sandbox::Fault::Mode::Code;
}

// The shop's record did not come: "完成" says why and asks for the record again, sending no
// save and never telling the user to choose what the page could not show.
void tst_ShopSetupFaults::doneAfterAFailedLoadBlamesNoOne()
{
    QFETCH(Sandbox::Fault::Mode, mode);
    f->logInMerchant();
    Sandbox::Fault broken;
    broken.service = QStringLiteral("GoodsWebService");
    broken.action = QStringLiteral("get_seller");
    broken.mode = mode;
    // Set before the page opens, since opening it starts the load that has to fail.
    f->sandbox.server().addFault(broken);
    QPointer<ShopSetupView> page = f->openSettings(false);
    QVERIFY(f->quiet());
    QVERIFY(page && !page->shopPreviewInfo);
    // Has to come before the tap, or the repeated load would fail as well.
    f->sandbox.server().clearFaults();
    // Taken once all is quiet, so the failed load is not counted.
    const qint64 before = f->pageRequests();
    TestSupport::click(page->doneButton);
    // The same text for all three modes, the server's failure code included, and it is there
    // straight after the tap.
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("网络异常"));
    // The record is asked for again, and comes this time; no save went out.
    QVERIFY(TestSupport::waitFor([&] { return page && page->shopPreviewInfo; }));
    QVERIFY(f->quiet());
    // Exactly one request more is the reload; a save sent along with it would make two.
    QCOMPARE(f->pageRequests(), before + 1);
    QVERIFY(page->isVisible());
}

MALL_TEST_MAIN(tst_ShopSetupFaults)
#include "tst_ShopSetupFaults.moc"
