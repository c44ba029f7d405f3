/*
 * Checks the cart row on two levels. The table-driven tests at the top call MyShoppingCellRules
 * directly: whether an edit is accepted, what a step gives, what leaving the field gives and how
 * spec JSON reads. The later tests put real cells in a window, click and type in them, and read
 * back labels, callbacks and the toast. Their lines come from cellTestLine. Before each data row
 * and each plain test Qt Test calls init(), which resets the stores and the last toast, so a toast
 * read in a test was raised by that test.
 */
#include "TestMain.h"

#include "Cart/MyShoppingCartCell.h"
#include "Cart/MyShoppingCartRules.h"
#include "Cart/MyShoppingCell.h"
#include "Kit/Button.h"
#include "Kit/Label.h"
#include "Kit/Toast.h"
#include "TestSupport.h"

#include <QTest>

// The cart line row: what the quantity field accepts, the stepper's bounds, the end of typing,
// and what a filled row shows.
class tst_MyShoppingCell : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void vetting_data();
    void vetting();
    void stepper_data();
    void stepper();
    void endOfTyping_data();
    void endOfTyping();
    void specText_data();
    void specText();
    // A filled row as the user meets it: tag and date by price kind, the stepper reporting.
    void filledRow_data();
    void filledRow();
    void typingInTheRow();
    void listOfRowsIsSizedByItsLines();
};

namespace {

// With the defaults both limit fields stay invalid QVariants, which stands for a line that came
// without them. The id 7, the price 12.5 and the passed number are compared again in filledRow and
// typingInTheRow, so changing them here changes what those tests must expect.
std::shared_ptr<MyShoppingCartModel> cellTestLine(int number, QVariant isXg = QVariant(), QVariant xgnum = QVariant())
{
    auto line = std::make_shared<MyShoppingCartModel>();
    line->Id = 7;
    line->number = number;
    line->is_xg = isXg;
    line->xgnum = xgnum;
    line->cost_price = 12.5;
    line->name = QStringLiteral("竹语 手工茶匙");
    return line;
}

} // namespace

void tst_MyShoppingCell::init()
{
    TestSupport::freshStores();
    Kit::Toast::clearLastText();
}

// Each row is one edit: the length characters of current from location on are replaced by
// inserted. The verdict depends on the text that would result, not on the inserted part alone.
void tst_MyShoppingCell::vetting_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("location");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("a digit") << "1" << 1 << 0 << "2" << true;
    QTest::newRow("third digit") << "12" << 2 << 0 << "3" << true;
    QTest::newRow("fourth digit") << "123" << 3 << 0 << "4" << false;
    QTest::newRow("pasting four") << "" << 0 << 0 << "1234" << false;
    // The text is already three digits long, but one of them is replaced: "123" becomes "923",
    // still three, so the edit passes. Adding a digit without removing one is refused, as in
    // "fourth digit".
    QTest::newRow("replacing keeps three") << "123" << 0 << 1 << "9" << true;
    QTest::newRow("leading 0") << "12" << 0 << 0 << "0" << false;
    QTest::newRow("0 into an empty field") << "" << 0 << 0 << "0" << false;
    // A 0 is refused only where it would lead the number: "1" becomes "10" here, while "012" and a
    // lone "0" are turned down above.
    QTest::newRow("0 after a digit") << "1" << 1 << 0 << "0" << true;
    QTest::newRow("letters") << "1" << 1 << 0 << "a" << false;
    QTest::newRow("digit and letter") << "1" << 1 << 0 << "2a" << false;
    QTest::newRow("negative") << "" << 0 << 0 << "-3" << false;
    QTest::newRow("a blank") << "1" << 1 << 0 << " " << false;
    QTest::newRow("deleting") << "12" << 1 << 1 << "" << true;
    // An empty insertion passes when it removes something ("12" becomes "1") but not when there is
    // nothing to remove.
    QTest::newRow("deleting in an empty field") << "" << 0 << 0 << "" << false;
    QTest::newRow("first digit") << "" << 0 << 0 << "5" << true;
}

void tst_MyShoppingCell::vetting()
{
    QFETCH(QString, current);
    QFETCH(int, location);
    QFETCH(int, length);
    QFETCH(QString, inserted);
    QTEST(MyShoppingCellRules::shouldChange(current, location, length, inserted), "accepted");
}

// In both result columns -1 stands for an empty optional. It can't be mistaken for a real result,
// because the smallest quantity a step yields in these rows is 1.
void tst_MyShoppingCell::stepper_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("isXg");
    QTest::addColumn<QVariant>("xgnum");
    QTest::addColumn<int>("plus"); // -1: nothing
    QTest::addColumn<int>("minus");
    QTest::newRow("1") << "1" << QVariant() << QVariant() << 2 << -1;
    QTest::newRow("2") << "2" << QVariant() << QVariant() << 3 << 1;
    // The limit itself can be reached: 4 + 1 = 5 is allowed with a limit of 5, and only the step
    // from 5 to 6 is held back in the next row.
    QTest::newRow("below the limit") << "4" << QVariant(1) << QVariant(5) << 5 << 3;
    QTest::newRow("at the limit") << "5" << QVariant(1) << QVariant(5) << -1 << 4;
    QTest::newRow("limit flag off") << "5" << QVariant(0) << QVariant(5) << 6 << 4;
    // The cap applies whenever the flag is non-zero.
    QTest::newRow("flag 2") << "5" << QVariant(2) << QVariant(5) << -1 << 4;
    // An empty field counts as 0, so plus gives 1 and minus gives nothing.
    QTest::newRow("empty field") << "" << QVariant() << QVariant() << 1 << -1;
}

void tst_MyShoppingCell::stepper()
{
    QFETCH(QString, field);
    QFETCH(QVariant, isXg);
    QFETCH(QVariant, xgnum);
    QFETCH(int, plus);
    QFETCH(int, minus);
    // The line's own number is 1 in each row while the field differs, so the expected values show
    // that a step is counted from the text in the field and not from the stored number.
    const auto line = cellTestLine(1, isXg, xgnum);
    QCOMPARE(MyShoppingCellRules::added(field, *line).value_or(-1), plus);
    QCOMPARE(MyShoppingCellRules::subtracted(field).value_or(-1), minus);
}

// The line under test holds the number 3. The columns give the text the field is left with,
// whether the limit cut it, and the quantity passed on.
void tst_MyShoppingCell::endOfTyping_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("isXg");
    QTest::addColumn<QVariant>("xgnum");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("overLimit");
    QTest::addColumn<int>("reported");
    QTest::newRow("blank") << "" << QVariant() << QVariant() << "1" << false << 1;
    // Blanks are treated like an empty field and become 1. That is a default and not a cut, so
    // overLimit stays false even with a limit set.
    QTest::newRow("blanks") << "  " << QVariant(1) << QVariant(5) << "1" << false << 1;
    QTest::newRow("8 limited to 5") << "8" << QVariant(1) << QVariant(5) << "5" << true << 5;
    QTest::newRow("5 limited to 5") << "5" << QVariant(1) << QVariant(5) << "5" << false << 5;
    QTest::newRow("8 without limit") << "8" << QVariant(0) << QVariant(5) << "8" << false << 8;
    // The field equals the line's own 3 and the quantity is still reported, so a receiver has to
    // cope with a report that changes nothing.
    QTest::newRow("unchanged still reports") << "3" << QVariant() << QVariant() << "3" << false << 3;
}

void tst_MyShoppingCell::endOfTyping()
{
    QFETCH(QString, field);
    QFETCH(QVariant, isXg);
    QFETCH(QVariant, xgnum);
    const auto end = MyShoppingCellRules::endOfTyping(field, *cellTestLine(3, isXg, xgnum));
    QTEST(end.fieldText, "shown");
    QTEST(end.overLimit, "overLimit");
    QTEST(end.reported, "reported");
}

// Only "value" entries of a JSON array are shown, and each is followed by the separator, the last
// one too: "红", "XL" and 2 with ";" give "红;XL;2;". Text that is no JSON array gives an empty
// string.
void tst_MyShoppingCell::specText_data()
{
    QTest::addColumn<QString>("spec");
    QTest::addColumn<QString>("separator"); // null: the cart row's blank
    QTest::addColumn<QString>("shown");
    QTest::newRow("two values") << R"([{"value":"原竹","name":"颜色"},{"value":"标准"}])" << QString() << "原竹 标准 ";
    QTest::newRow("a number value") << R"([{"value":500}])" << QString() << "500 ";
    QTest::newRow("not JSON") << "原竹标准" << QString() << "";
    QTest::newRow("an object") << R"({"value":"原竹"})" << QString() << "";
    QTest::newRow("missing") << QString() << QString() << "";
    // The confirmation's goods list and goods row.
    QTest::newRow("goods list") << R"([{"value":"红"},{"value":"XL"},{"value":2}])" << ";" << "红;XL;2;";
    QTest::newRow("goods row") << R"([{"value":"红"},{"value":"XL"},{"value":2}])" << "，" << "红，XL，2，";
    QTest::newRow("decimal number") << R"([{"value":1.5}])" << "，" << "1.5，";
    // A null value and an absent one both read as empty text but keep their separator, hence two
    // separators for two entries.
    QTest::newRow("null and missing value") << R"([{"value":null},{"name":"颜色"}])" << ";" << ";;";
    // Text holding place markers is shown as it is.
    QTest::newRow("percent signs") << R"([{"value":"%1"},{"value":"100%"}])" << "，" << "%1，100%，";
}

void tst_MyShoppingCell::specText()
{
    QFETCH(QString, spec);
    QFETCH(QString, separator);
    // The test is for null, not empty: a null column selects the call without a separator and so
    // covers the default argument.
    if (separator.isNull())
        QTEST(MyShoppingCellRules::specText(spec), "shown");
    else
        QTEST(MyShoppingCellRules::specText(spec, separator), "shown");
}

void tst_MyShoppingCell::filledRow_data()
{
    QTest::addColumn<QVariant>("kind");
    QTest::addColumn<QString>("tag");
    QTest::newRow("special price") << QVariant(1) << "特价";
    QTest::newRow("promotion") << QVariant(2) << "促销";
    QTest::newRow("neither") << QVariant(0) << "";
    QTest::newRow("missing") << QVariant() << "";
}

void tst_MyShoppingCell::filledRow()
{
    QFETCH(QVariant, kind);
    QFETCH(QString, tag);
    TestSupport::RootWindow window;
    auto *cell = new MyShoppingCell;
    cell->setFrame(QRectF(0, 0, 375, 110));
    window.root()->addSubview(cell);
    auto line = cellTestLine(1, 1, 5);
    line->zis_special_price = kind;
    // Only the ending of the date label is checked below, so the exact date format is not pinned
    // by this test.
    line->zend_date = QStringLiteral("/Date(1830254400000)/");
    line->spec_array = QStringLiteral(R"([{"value":"原竹"}])");
    cell->FillCellWith(line);
    QCOMPARE(cell->KindLab->text(), tag);
    QCOMPARE(cell->KindView->frame().width(), tag.isEmpty() ? 0.0 : 90.0);
    if (!tag.isEmpty())
        QVERIFY(cell->EndDateLab->text().endsWith(QStringLiteral("截止")));
    QCOMPARE(cell->PriceLab->text(), QStringLiteral("￥12.50"));
    QCOMPARE(cell->PriceLab->frame().y(), 70.0);
    QCOMPARE(cell->XGLab->text(), QStringLiteral("限购5台"));
    QVERIFY(!cell->XGLab->isHidden());

    QList<QList<int>> reports;
    cell->ChangeNumBlock = [&](int n, int o, const QVariant &, const std::shared_ptr<MyShoppingCartModel> &) { reports.append({ n, o }); };
    QList<bool> selections;
    cell->GoodSelectBlock = [&](const QVariant &id, bool selected) {
        // A failing QCOMPARE returns from the lambda only. The test function runs on, already
        // marked as failed, and the append below is skipped.
        QCOMPARE(id.toInt(), 7);
        selections.append(selected);
    };
    // This click must come before the one on AddBtn: at 1 there is nothing to subtract, while
    // after adding the row would stand at 2 and report.
    TestSupport::click(cell->SubtractBtn); // at 1: nothing
    QVERIFY(reports.isEmpty());
    TestSupport::click(cell->AddBtn);
    QCOMPARE(reports, (QList<QList<int>> { { 2, 1 } }));
    QCOMPARE(cell->NumFiled->text(), QStringLiteral("2"));
    TestSupport::click(cell->SelectBtn);
    QCOMPARE(selections, QList<bool> { true });
    // The row works on the shared line object, so selecting it shows in the model as well as in
    // the callback.
    QVERIFY(line->isSelected());
    if (kind.toInt() == 1)
        TestSupport::screenshot(window.window(), QStringLiteral("cart-line-row"));
}

void tst_MyShoppingCell::typingInTheRow()
{
    TestSupport::RootWindow window;
    auto *cell = new MyShoppingCell;
    cell->setFrame(QRectF(0, 0, 375, 110));
    window.root()->addSubview(cell);
    auto line = cellTestLine(3, 1, 5);
    cell->FillCellWith(line);
    QList<int> reported;
    int editing = 0;
    cell->EditingBlock = [&](Kit::TextField *field) {
        QCOMPARE(field, cell->NumFiled);
        ++editing;
    };
    cell->ChangeNumBlock = [&](int n, int o, const QVariant &, const std::shared_ptr<MyShoppingCartModel> &) {
        // Both reports, 5 and later 1, must give 3 as the old quantity, although the field shows 5
        // before the second. The old value is thus the line's number, which this callback leaves
        // alone.
        QCOMPARE(o, 3);
        reported.append(n);
    };
    QVERIFY(cell->NumFiled->becomeFirstResponder());
    QCOMPARE(editing, 1);
    // Selecting the single "3" makes the next insertion replace it. Without the selection the text
    // would be "83" or "38".
    cell->NumFiled->setSelectedRange(0, 1);
    QVERIFY(cell->NumFiled->insertText(QStringLiteral("8")));
    QVERIFY(!cell->NumFiled->insertText(QStringLiteral("a")));
    // Leaving the field ends the typing: 8 is over the limit of 5, so the field falls back to 5,
    // the toast appears and 5 is reported.
    QVERIFY(cell->NumFiled->resignFirstResponder());
    QCOMPARE(cell->NumFiled->text(), QStringLiteral("5"));
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("超出限购数量"));
    QCOMPARE(reported, QList<int> { 5 });

    // Cleared and left: 1.
    QVERIFY(cell->NumFiled->becomeFirstResponder());
    cell->NumFiled->setSelectedRange(0, 1);
    QVERIFY(cell->NumFiled->replaceRange(0, 1, QString()));
    QVERIFY(cell->NumFiled->resignFirstResponder());
    QCOMPARE(cell->NumFiled->text(), QStringLiteral("1"));
    QCOMPARE(reported, (QList<int> { 5, 1 }));
}

void tst_MyShoppingCell::listOfRowsIsSizedByItsLines()
{
    TestSupport::RootWindow window;
    auto *cell = new MyShoppingCartCell;
    window.root()->addSubview(cell);
    cell->FillCellWithModel({ cellTestLine(1), cellTestLine(2), cellTestLine(3) });
    // Three lines give a frame of 390, yet one row's rect is 150 high. The two heights are
    // separate numbers, so changing one does not adjust the other.
    QCOMPARE(cell->TableView->frame().height(), 390.0);
    QCOMPARE(cell->TableView->numberOfRowsInSection(0), 3);
    QCOMPARE(cell->TableView->rectForRowAtIndexPath({ 0, 2 }).height(), 150.0);
    cell->FillCellWithModel({});
    // Filling with an empty list leaves the former three lines in place.
    QCOMPARE(cell->DataSource.size(), 3);
}

MALL_TEST_MAIN(tst_MyShoppingCell)
#include "tst_MyShoppingCell.moc"
