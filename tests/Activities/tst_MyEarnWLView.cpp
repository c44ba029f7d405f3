// The prize delivery page's requests under the ways an exchange fails: the address strip and the
// tracking page stay as a failed reply leaves them (no address claimed, no page loaded), nothing
// is stored, and a second try shows them.
#include "TestMain.h"

#include "Activities/Lottery/MyEarnWLView.h"
#include "FaultMatrix.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "MineFixture.h"
#include "Waiting.h"

#include <QPointer>

class tst_MyEarnWLView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void requestsSurviveFaults_data();
    void requestsSurviveFaults();
};

void tst_MyEarnWLView::requestsSurviveFaults_data()
{
    TestSupport::FaultMatrix::addRows({QStringLiteral("18 address"), QStringLiteral("48 tracking")});
}

void tst_MyEarnWLView::requestsSurviveFaults()
{
    QFETCH(QString, request);
    QFETCH(TestSupport::FaultKind, fault);
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    // The shipped prize 810002: an address on record and a waybill.
    auto prize = std::make_shared<MyPrizeModel>();
    prize->draw_id = 810002;
    prize->activity_id = 810100;
    prize->state = 0;
    QPointer<MyEarnWLView> delivery;
    const auto open = [&delivery, prize, &request] {
        delivery = new MyEarnWLView(Kit::Screen::bounds(), qint64(1));
        delivery->setMyPrizeModel(prize);
        delivery->setCompany_code(QStringLiteral("yuantong"));
        delivery->setDelivery_code(QStringLiteral("YT810002"));
        if (request == u"18 address")
            delivery->LoadAddress();
        else
            delivery->LoadFromMyPrize();
        delivery->present();
    };
    TestSupport::FaultStep step;
    step.mayChangeTables = {QStringLiteral("tb_userbehavior")};
    // Neither request says anything of its own: the strip offers "选择地址", the web view stays blank.
    step.refusal = TestSupport::RefusalNotice::Nothing;
    step.act = open;
    if (request == u"18 address") {
        step.service = QStringLiteral("AddressService");
        step.action = QStringLiteral("get_prize_address");
        step.succeeded = [&delivery] { return delivery && delivery->NameLab && delivery->NameLab->text() == u"张三"; };
    } else {
        step.service = QStringLiteral("LoginService");
        step.method = QStringLiteral("GetConfigKey");
        step.succeeded = [&delivery] { return delivery && !delivery->trackingAddress.isEmpty(); };
    }
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
    // The shipped prize's strip never takes taps, whatever came back.
    QVERIFY(!delivery->stripTakesTaps);
}

MALL_TEST_MAIN(tst_MyEarnWLView)
#include "tst_MyEarnWLView.moc"
