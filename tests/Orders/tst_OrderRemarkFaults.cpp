// The note editor's two saves (order note, customer note) against every way their exchange can
// fail: the editor stays open with the text, nothing is stored, no success shows, and a second
// "完成" saves.
#include "FaultMatrix.h"
#include "OrdersFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Kit/TextView.h"
#include "Orders/OrderRemarkView.h"

#include <QPointer>

class tst_OrderRemarkFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void savesSurviveFaults_data();
    void savesSurviveFaults();
};

void tst_OrderRemarkFaults::savesSurviveFaults_data()
{
    TestSupport::FaultMatrix::addRows({ QStringLiteral("订单备注"), QStringLiteral("客户备注") });
}

void tst_OrderRemarkFaults::savesSurviveFaults()
{
    QFETCH(QString, request);
    const QString &title = request; // the remark page's title
    QFETCH(TestSupport::FaultKind, fault);
    OrdersFixture f(Sandbox::Seed::merchant);
    QStringList saved;
    QPointer<OrderRemarkView> editor = new OrderRemarkView(Kit::Screen::bounds(), title);
    editor->setOrder_No(QStringLiteral("190002"));
    editor->setUser_ID(1001);
    editor->callback = [&saved](const QVariant &text) { saved << text.toString(); };
    editor->present(f.root());
    editor->textView->setText(QStringLiteral("新备注"));

    TestSupport::FaultStep step;
    if (title == u"客户备注") {
        step.service = QStringLiteral("LoginService");
        step.method = QStringLiteral("UserMain");
        step.action = QStringLiteral("set_user_note");
    } else {
        step.service = QStringLiteral("OrderService");
        step.method = QStringLiteral("OrderActionMain");
        step.action = QStringLiteral("update_note");
    }
    step.act = [&] {
        QVERIFY(editor);
        QCOMPARE(editor->textView->text(), QStringLiteral("新备注"));
        TestSupport::click(editor->doneButton);
    };
    step.succeeded = [&] { return !saved.isEmpty(); };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_OrderRemarkFaults)
#include "tst_OrderRemarkFaults.moc"
