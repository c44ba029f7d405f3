// The certification row as typed into: what it reports, keeps and shows when editing ends,
// its keyboard and layout by row, and the notice that empties every row's field.
#include "TestMain.h"
#include "TestSupport.h"
#include "Waiting.h"

#include "Kit/Animation.h"
#include "Kit/NotificationCenter.h"
#include "Kit/TableView.h"
#include "Kit/Toast.h"
#include "Shop/Setup/Models/ShopRenZhenModel.h"
#include "Shop/Setup/ShopRenZhenCellTableViewCell.h"

#include <QLineEdit>
#include <QtTest>

// Types into certification rows as a user would and checks what leaving the field does to the
// model, the report block and the toast. Each test makes a row model, puts it into a cell on a
// fresh root window and, where input matters, enters text and gives up the focus, which is what
// triggers the check. An accepted value goes to the block and the model; a refused one leaves the
// model's earlier text in place. The remaining tests cover the keyboard and layout chosen by row,
// and the notice that clears the fields.
class tst_RenZhenCell : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void endOfEditing_data();
    void endOfEditing();
    void withoutABlockNothingIsReported();
    void keyboardAndLayoutByRow_data();
    void keyboardAndLayoutByRow();
    void clearNoticeEmptiesTheFieldOnly();

private:
    // Puts a cell of fixed size, 375 by 40, on the window and fills it from the model. The layout
    // test's expected numbers follow from that size.
    ShopRenZhenCellTableViewCell *makeCell(const std::shared_ptr<ShopRenZhenModel> &row)
    {
        auto *cell = new ShopRenZhenCellTableViewCell(Kit::TableViewCellStyle::Default, QStringLiteral("TableCell"));
        cell->setFrame(QRectF(0, 0, 375, 40));
        window->root()->addSubview(cell);
        cell->fillCellWithModel(row);
        cell->show();
        return cell;
    }
    // Replaces the whole text and ends the editing; the check of the input runs when the field
    // gives up the focus. The field is selected first, so that typed keys replace what was there
    // instead of adding to it.
    static void typeAndLeave(ShopRenZhenCellTableViewCell *cell, const QString &text)
    {
        cell->TextFiled->becomeFirstResponder();
        cell->TextFiled->setSelectedRange(0, int(cell->TextFiled->text().size()));
        // Typing an empty string sends no key at all, so emptying the field takes a Backspace on
        // the selection.
        if (text.isEmpty())
            QTest::keyClick(cell->TextFiled->editor(), Qt::Key_Backspace);
        else
            QTest::keyClicks(cell->TextFiled->editor(), text);
        cell->TextFiled->resignFirstResponder();
    }
    std::unique_ptr<TestSupport::RootWindow> window;
};

void tst_RenZhenCell::init()
{
    TestSupport::freshStores();
    window = std::make_unique<TestSupport::RootWindow>();
    // Without this a test could read a state that is still being animated.
    Kit::setAnimationsFinishAtOnce(true);
    // The rows that expect no toast compare with an empty string, so text left by an earlier row
    // would fail them.
    Kit::Toast::clearLastText();
}

void tst_RenZhenCell::cleanup()
{
    window.reset();
}

void tst_RenZhenCell::endOfEditing_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("toast");
    QTest::newRow("name") << "contact_name" << "Wang" << true << "";
    // Seventeen digits and a closing X are accepted; the next row drops the X and is refused.
    QTest::newRow("identity 18 with X") << "card_no" << "11010119800101001X" << true << "";
    QTest::newRow("identity 17") << "card_no" << "11010119800101001" << false << "请输入正确的身份证号";
    QTest::newRow("phone 10") << "contact_phone" << "1380000000" << false << "请输入正确的手机号";
    QTest::newRow("phone emptied") << "contact_phone" << "" << false << "请输入正确的手机号";
    QTest::newRow("mail") << "contact_email" << "a@b.cn" << true << "";
    // The ending "email" has five letters and is refused, while the two letters of "cn" pass in
    // the row above.
    QTest::newRow("mail 5-letter end") << "contact_email" << "a@b.email" << false << "请输入正确的邮箱";
    // An emptied name is invalid like an emptied phone, but it is refused without a toast.
    QTest::newRow("name emptied") << "contact_name" << "" << false << "";
}

void tst_RenZhenCell::endOfEditing()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QString, toast);
    auto row = ShopRenZhenModel::make(QStringLiteral("Title"), QStringLiteral("Hint"), key, true);
    // A value accepted earlier.
    row->InputStr = key == u"card_no" ? QStringLiteral("110101800101001")
                  : key == u"contact_phone" ? QStringLiteral("13800000000")
                  : key == u"contact_email" ? QStringLiteral("old@mail.cn") : QStringLiteral("Old");
    // Starting from valid makes a refusal visible as a change to false.
    row->IsVaild = true;
    const QString earlier = row->InputStr;
    auto *cell = makeCell(row);
    QVariantMap reported;
    bool began = false;
    cell->MessageCallBackBlock = [&reported](const QVariantMap &entry) { reported = entry; };
    cell->TextStatsBlock = [&began](bool editing) { began = editing; };
    typeAndLeave(cell, text);
    // The flag keeps the block's latest argument, so this also requires that no call with false
    // followed the one at the start of editing.
    QVERIFY(began);
    QCOMPARE(row->IsVaild, valid);
    QCOMPARE(Kit::Toast::lastText(), toast);
    if (valid) {
        // The report holds one entry, from the row's key to the text typed.
        QCOMPARE(reported, (QVariantMap{{key, text}}));
        QCOMPARE(row->InputStr, text);
    } else {
        QVERIFY(reported.isEmpty());
        // The value accepted earlier stays in the row: a reload shows it again.
        QCOMPARE(row->InputStr, earlier);
        // Filling the cell again stands for a table reload: the refused text disappears and the
        // earlier value returns.
        cell->fillCellWithModel(row);
        QCOMPARE(cell->TextFiled->text(), earlier);
    }
}

void tst_RenZhenCell::withoutABlockNothingIsReported()
{
    auto row = ShopRenZhenModel::make(QStringLiteral("店铺名称"), QStringLiteral("认证通过后不可修改"),
                                      QStringLiteral("shops_name"), true);
    auto *cell = makeCell(row);
    typeAndLeave(cell, QStringLiteral("Shop"));
    // With no block set, even a text that the check would take is not kept: the model stays
    // invalid and empty.
    QVERIFY(!row->IsVaild);
    QVERIFY(row->InputStr.isEmpty());
}

void tst_RenZhenCell::keyboardAndLayoutByRow_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<int>("keyboard");
    QTest::addColumn<QRectF>("field");
    // An editable field starts at the middle of the cell, 375 / 2 = 187.5, and ends at 355, which
    // leaves 20 on the right.
    QTest::newRow("phone") << "contact_phone" << true << int(Kit::KeyboardType::NumberPad) << QRectF(187.5, 0, 167.5, 40);
    QTest::newRow("name") << "contact_name" << true << int(Kit::KeyboardType::Default) << QRectF(187.5, 0, 167.5, 40);
    // A read-only field starts further left at 147.5 and ends at 335, leaving 40 on the right. It
    // also keeps the default keyboard.
    QTest::newRow("read-only") << "shops_name" << false << int(Kit::KeyboardType::Default) << QRectF(147.5, 0, 187.5, 40);
}

void tst_RenZhenCell::keyboardAndLayoutByRow()
{
    QFETCH(QString, key);
    QFETCH(bool, editable);
    QFETCH(int, keyboard);
    QFETCH(QRectF, field);
    auto row = ShopRenZhenModel::make(QStringLiteral("Title"), QStringLiteral("on record"), key, editable);
    auto *cell = makeCell(row);
    QCOMPARE(int(cell->TextFiled->keyboardType()), keyboard);
    QCOMPARE(cell->TextFiled->isUserInteractionEnabled(), editable);
    QCOMPARE(cell->TextFiled->frame(), field);
    QCOMPARE(cell->TitleLab->frame().left(), 10.0);
    QCOMPARE(cell->TextFiled->placeholder(), QStringLiteral("on record"));
}

void tst_RenZhenCell::clearNoticeEmptiesTheFieldOnly()
{
    auto first = ShopRenZhenModel::make(QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("contact_name"), true);
    auto second = ShopRenZhenModel::make(QStringLiteral("B"), QStringLiteral("b"), QStringLiteral("card_no"), true);
    first->InputStr = QStringLiteral("Wang");
    first->IsVaild = true;
    second->InputStr = QStringLiteral("110101800101001");
    auto *one = makeCell(first);
    auto *two = makeCell(second);
    // One notice reaches both cells, whatever their keys are.
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("ClearTextFiled"));
    QVERIFY(one->TextFiled->text().isEmpty());
    QVERIFY(two->TextFiled->text().isEmpty());
    QCOMPARE(one->TextFiled->placeholder(), QStringLiteral("a"));
    // Only the shown text is cleared; the model keeps its value and its valid mark, so filling the
    // cell again would bring the text back.
    QCOMPARE(first->InputStr, QStringLiteral("Wang"));
    QVERIFY(first->IsVaild);
    // A cell that is gone no longer listens.
    delete two;
    // There is nothing to compare after this second notice: the test passes if posting it does not
    // reach the deleted cell.
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("ClearTextFiled"));
}

MALL_TEST_MAIN(tst_RenZhenCell)
#include "tst_RenZhenCell.moc"
