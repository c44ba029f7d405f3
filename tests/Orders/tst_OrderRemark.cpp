// The note editor as the merchant meets it, against the sandbox: the order note and the
// customer note chosen by the title, notes of every kind of text, refused saves and the back
// button.
#include "OrdersFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Kit/TextView.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"
#include "Orders/OrderRemarkView.h"

#include <QPointer>

// Drives the note editor through its own controls, then compares what its callback received, what
// the sandbox store holds and which requests were logged. Each test starts from a new fixture, and
// openEditor connects the editor's callback to the shared list saved, which init empties. The
// title decides which note is meant: the customer title reads the note in a customer row, and
// other titles read the note of the order. An editor that is expected to close is held by a
// QPointer, so its deletion can be waited for without touching a dead object.
class tst_OrderRemark : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void savesByTitle_data();
    void savesByTitle();
    void refusedSaveKeepsTheEditor_data();
    void refusedSaveKeepsTheEditor();
    void aSecondTapSavesOnce_data();
    void aSecondTapSavesOnce();
    void backLeavesTheNote();

private:
    OrderRemarkView *openEditor(const QString &title, const QString &current);
    QString storedNote(const QString &title) const;
    std::unique_ptr<OrdersFixture> f;
    QStringList saved;
};

void tst_OrderRemark::init()
{
    f = std::make_unique<OrdersFixture>(Sandbox::Seed::merchant);
    Kit::Toast::clearLastText();
    saved.clear();
}

void tst_OrderRemark::cleanup()
{
    // Must run before the reset below, because that destroys the fixture together with the sandbox
    // the pages talk to.
    AccountPageFixture::settle();
    f.reset();
}

OrderRemarkView *tst_OrderRemark::openEditor(const QString &title, const QString &current)
{
    auto *editor = new OrderRemarkView(Kit::Screen::bounds(), title);
    // Both targets are set whatever the title, so one helper serves both kinds of note. They are
    // the same order and customer that storedNote reads; if one changes, the other has to follow.
    editor->setOrder_No(QStringLiteral("190002"));
    editor->setUser_ID(1001);
    editor->setRemark(current);
    // Appends instead of overwriting, so a save reported twice shows up as two entries. The list
    // belongs to the test object and therefore outlives the editor.
    editor->callback = [this](const QVariant &text) { saved << text.toString(); };
    editor->present(f->root());
    return editor;
}

// Reads the database directly, not the editor. QString compares null and empty as equal, so a note
// that was never written and one that was emptied look the same to the callers.
QString tst_OrderRemark::storedNote(const QString &title) const
{
    if (title == u"客户备注")
        return f->sandbox.server()
            .store()
            .value(QStringLiteral(
                "SELECT note FROM shop_customers WHERE shop_seller_id = 1002 AND custom_id = 1001"))
            .toString();
    return f->sandbox.server()
        .store()
        .value(QStringLiteral("SELECT note FROM orders WHERE order_no = '190002'"))
        .toString();
}

void tst_OrderRemark::savesByTitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("note");
    // An empty text here means that no toast may appear at all: init clears the last one, so
    // anything shown during the save would be found.
    QTest::addColumn<QString>("toast");
    QTest::newRow("order note") << "订单备注"
                                << "周末送货"
                                << "成功";
    // Any title but the customer one edits the order note. This row also carries a line break
    // through the save.
    QTest::newRow("any other title") << "备注"
                                     << "第一行\n第二行"
                                     << "成功";
    QTest::newRow("order note emptied") << "订单备注"
                                        << ""
                                        << "成功";
    QTest::newRow("customer note") << "客户备注"
                                   << "爱喝\"龙井\" 🍵"
                                   << "";
    QTest::newRow("customer note emptied") << "客户备注"
                                           << ""
                                           << "";
}

void tst_OrderRemark::savesByTitle()
{
    QFETCH(QString, title);
    QFETCH(QString, note);
    QFETCH(QString, toast);
    // The old text is only put into the editor, not into the store. It gives the two emptied rows
    // something to remove.
    QPointer<OrderRemarkView> editor = openEditor(title, QStringLiteral("旧备注"));
    QCOMPARE(editor->isCustomerNote(), title == u"客户备注");
    QCOMPARE(editor->hintLabel->text(), QStringLiteral("*该备注买家不可见"));
    if (note == u"周末送货")
        TestSupport::screenshot(editor, QStringLiteral("order-remark-editor"));
    editor->textView->setText(note);
    TestSupport::click(editor->doneButton);
    QVERIFY(TestSupport::waitFor([&] { return !saved.isEmpty(); }));
    // For the emptied order note the store held nothing beforehand either, as backLeavesTheNote
    // shows, so this single entry is the proof that the save went through.
    QCOMPARE(saved, QStringList { note });
    QCOMPARE(storedNote(title), note);
    QVERIFY(TestSupport::waitFor([&] { return editor.isNull(); }));
    QCOMPARE(Kit::Toast::lastText(), toast);
}

void tst_OrderRemark::refusedSaveKeepsTheEditor_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("toast");
    QTest::newRow("not the shop's order") << "订单备注"
                                          << "订单不存在";
    QTest::newRow("not the shop's customer") << "客户备注"
                                             << "客户不存在";
}

void tst_OrderRemark::refusedSaveKeepsTheEditor()
{
    QFETCH(QString, title);
    QFETCH(QString, toast);
    // Taken from order 190002 or customer 1001, not from the targets set below. Comparing it again
    // later shows that a refused save did not land on the merchant's own rows.
    const QString before = storedNote(title);
    OrderRemarkView *editor = openEditor(title, QString());
    editor->setOrder_No(QStringLiteral("201604010001"));
    editor->setUser_ID(1003);
    editor->textView->setText(QStringLiteral("新备注"));
    TestSupport::click(editor->doneButton);
    QVERIFY(waitForToast(toast));
    // The editor's X_Net children are its requests in progress. Once they are gone and queued
    // calls have run, a wrongly reported save would already be in the list, so the checks for
    // absence mean something.
    QVERIFY(TestSupport::waitFor([&] { return editor->findChildren<X_Net *>().isEmpty(); }));
    TestSupport::runQueued();
    QVERIFY(saved.isEmpty());
    QVERIFY(f->pages<OrderRemarkView>().contains(editor));
    QCOMPARE(editor->textView->text(), QStringLiteral("新备注"));
    QCOMPARE(storedNote(title), before);
    // A second save of the editor still works.
    editor->setOrder_No(QStringLiteral("190002"));
    editor->setUser_ID(1001);
    TestSupport::click(editor->doneButton);
    // The list was empty until this second tap, so exactly one entry also rules out a late report
    // of the refused try.
    QVERIFY(TestSupport::waitFor([&] { return saved == QStringList { "新备注" }; }));
}

void tst_OrderRemark::aSecondTapSavesOnce_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("action");
    QTest::newRow("order note") << "订单备注"
                                << "update_note";
    QTest::newRow("customer note") << "客户备注"
                                   << "set_user_note";
}

void tst_OrderRemark::aSecondTapSavesOnce()
{
    QFETCH(QString, title);
    QFETCH(QString, action);
    QPointer<OrderRemarkView> editor = openEditor(title, QString());
    editor->textView->setText(QStringLiteral("周末送货"));
    // Two taps in the same moment, before the loading indicator covers the page.
    TestSupport::tapThrough(editor->doneButton);
    TestSupport::tapThrough(editor->doneButton);
    QVERIFY(TestSupport::waitFor([&] { return editor.isNull(); }));
    // Asked before counting, since a second request still on its way would be missing from the
    // log.
    QVERIFY(f->quiet());
    // The filter matches substrings of log lines, so the action name alone is enough to count the
    // requests.
    QCOMPARE(f->sandbox.server().recentLog().filter(action).size(), 1);
    QCOMPARE(saved, QStringList { QStringLiteral("周末送货") });
}

void tst_OrderRemark::backLeavesTheNote()
{
    QPointer<OrderRemarkView> editor
        = openEditor(QStringLiteral("订单备注"), QStringLiteral("旧备注"));
    editor->textView->setText(QStringLiteral("没保存"));
    editor->back();
    QVERIFY(TestSupport::waitFor([&] { return editor.isNull(); }));
    QVERIFY(saved.isEmpty());
    // Empty, not the old text, because openEditor hands that text to the editor alone and the
    // seeded order has no note.
    QCOMPARE(storedNote(QStringLiteral("订单备注")), QString());
    QCOMPARE(f->sandbox.server().recentLog().filter(QStringLiteral("update_note")).size(), 0);
}

MALL_TEST_MAIN(tst_OrderRemark)
#include "tst_OrderRemark.moc"
