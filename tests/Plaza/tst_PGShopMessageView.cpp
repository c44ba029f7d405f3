/*
 * Checks the shop information page on three levels: the static functions that turn a shop model
 * into rows and heights, the page object itself, and a single cell laid out against the height
 * computed for it. The row and height functions need no page, so the table of facts calls them
 * directly. The last test joins the two sides, since the height and the cell's layout are worked
 * out apart and must agree.
 */
#include "PlazaFixture.h"
#include "TestMain.h"
#include "TestSupport.h"

#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Plaza/ShopFront/PGShopMessageView.h"
#include "Plaza/ShopFront/ShopMessageCell.h"

// The shop information page: the facts of the shop in their rows and heights, its header,
// and its entry from the right whatever show type it is given.
class tst_PGShopMessageView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void facts_data();
    void facts();
    void alwaysFromTheRight_data();
    void alwaysFromTheRight();
    void headerOfTheShop();
    void noTextIsCutOff();

private:
    std::unique_ptr<PlazaFixture> f;
};

// Runs before every data row, so each one gets a new fixture with the seller logged in.
void tst_PGShopMessageView::init()
{
    f = std::make_unique<PlazaFixture>();
    f->storeLogin(Sandbox::Seed::seller, 0);
}

// Settles while the fixture is still there, because what is left to run may use its window. Only
// then is the fixture destroyed.
void tst_PGShopMessageView::cleanup()
{
    AccountPageFixture::settle();
    f.reset();
}

// A comma between two numbers becomes a line break on the page. A phoneLines of 0 means that the
// height of the phone row is not compared.
void tst_PGShopMessageView::facts_data()
{
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("telephone");
    QTest::addColumn<QString>("shownPhone");
    QTest::addColumn<int>("phoneLines");
    QTest::newRow("two numbers on two lines") << "好茶" << "0591-1,400-2" << "0591-1\n400-2" << 2;
    QTest::newRow("one number") << "好茶" << "0591-1" << "0591-1" << 1;
    QTest::newRow("empty summary") << "" << "" << "" << 0;
}

void tst_PGShopMessageView::facts()
{
    QFETCH(QString, summary);
    QFETCH(QString, telephone);
    QFETCH(QString, shownPhone);
    QFETCH(int, phoneLines);
    ShopMessageModel model;
    model.summary = summary;
    model.address = QStringLiteral("福州");
    model.website = QStringLiteral("http://shop.example");
    model.telephone = telephone;
    // The first section holds the summary alone. The second holds three rows with the telephone
    // last, and the checks below find them by these positions.
    const auto rows = PGShopMessageView::rowsFor(&model);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).size(), 1);
    QCOMPARE(rows.at(1).size(), 3);
    QCOMPARE(rows.at(0).at(0).Title, QStringLiteral("店铺简介"));
    QCOMPARE(rows.at(1).at(2).Title, QStringLiteral("客服电话"));
    QCOMPARE(rows.at(1).at(2).Content, shownPhone);
    const double W = 375;
    const double oneLine = PGShopMessageView::rowHeight(QStringLiteral("0591-1"), W);
    // An empty summary still gets a row of 20: the 10 points above and the 10 below, with no text
    // between.
    if (summary.isEmpty())
        QCOMPARE(PGShopMessageView::rowHeight(rows.at(0).at(0).Content, W), 20.0);
    // Each number adds a line to the phone row.
    const double phone = PGShopMessageView::rowHeight(shownPhone, W);
    // The exact height of a line depends on the font, so only a clear growth of more than 10 is
    // asked for.
    if (phoneLines == 2)
        QVERIFY2(phone > oneLine + 10, qPrintable(QStringLiteral("%1 vs %2").arg(phone).arg(oneLine)));
    else if (phoneLines == 1)
        QCOMPARE(phone, oneLine);
}

void tst_PGShopMessageView::alwaysFromTheRight_data()
{
    QTest::addColumn<int>("showType");
    for (int type : { 0, 1, 2, 3 })
        QTest::newRow(qPrintable(QString::number(type))) << type;
}

void tst_PGShopMessageView::alwaysFromTheRight()
{
    QFETCH(int, showType);
    auto *page = new PGShopMessageView(Kit::Screen::bounds(), showType, std::make_shared<ShopMessageModel>());
    // The page keeps 1 for each of the four types passed in.
    QCOMPARE(page->showType, qint64(1));
    // The page was never presented and has no parent, so the test deletes it itself.
    delete page;
}

void tst_PGShopMessageView::headerOfTheShop()
{
    // A shop without logo and goods count keeps the places of name and count, and counts 0.
    auto model = std::make_shared<ShopMessageModel>();
    model->name = QStringLiteral("海外直营店");
    auto *page = new PGShopMessageView(Kit::Screen::bounds(), 1, model);
    page->present(f->root());
    QVERIFY(AccountPageFixture::settle());
    QWidget *header = page->MainTableView->tableHeaderView();
    QVERIFY(header);
    QStringList texts;
    for (auto *label : header->findChildren<Kit::Label *>())
        texts << label->text();
    QVERIFY(texts.contains(QStringLiteral("海外直营店")));
    QVERIFY(texts.contains(QStringLiteral("商品数量:0")));
    const double W = Kit::Screen::width();
    // With W at 375 this is about 117.6 plus 5, so 122.6. A widget's height is a whole number,
    // hence the tolerance of 1.
    QVERIFY(qAbs(header->height() - (W / 3.19 + 5)) <= 1);
    // Rows: one caption each, in order.
    QCOMPARE(page->numberOfSectionsInTableView(page->MainTableView), 2);
    QCOMPARE(page->numberOfRowsInSection(page->MainTableView, 1), 3);
    QCOMPARE(page->heightForFooterInSection(page->MainTableView, 0), 5.0);
}

// Goes through the text one character at a time, so that the lengths just before and just after a
// line break are both met. A height that counts one line too few shows up there.
void tst_PGShopMessageView::noTextIsCutOff()
{
    // Summaries of every length up to three lines: the row holds the whole text the cell lays
    // out, 10 points above and below it.
    const QString text = QStringLiteral("专注好茶二十年产地直采品质保证欢迎选购新茶上市敬请品鉴好茶好水好心情");
    auto model = std::make_shared<ShopMessageModel>();
    auto *page = new PGShopMessageView(Kit::Screen::bounds(), 1, model);
    page->present(f->root());
    for (int length = 1; length <= text.size(); ++length) {
        PGShopModel row;
        row.Title = QStringLiteral("店铺简介");
        row.Content = text.left(length);
        ShopMessageCell cell;
        cell.FillCellWithModel(row);
        // Computed for the full screen width. The cell has to wrap its text for the same width, or
        // the line counts would differ.
        const double height = PGShopMessageView::rowHeight(row.Content, Kit::Screen::width());
        // The 0.01 only allows for rounding of the fractions.
        QVERIFY2(cell.ContentLab->frame().bottom() + 10 <= height + 0.01,
                 qPrintable(QStringLiteral("%1 characters: text to %2 in a row of %3")
                                .arg(length)
                                .arg(cell.ContentLab->frame().bottom())
                                .arg(height)));
    }
}

MALL_TEST_MAIN(tst_PGShopMessageView)
#include "tst_PGShopMessageView.moc"
