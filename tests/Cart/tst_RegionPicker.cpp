// The region picker over a small region file: the three slots as rows are tapped, the tab strip,
// repeated district taps, rows read leniently, and a missing or broken file.
#include "TestMain.h"

#include "Cart/AddNewAddressView.h"
#include "Cart/ChooseAddressView.h"
#include "Kit/Animation.h"
#include "Kit/Bundle.h"
#include "Kit/Button.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/TextField.h"
#include "Kit/Toast.h"
#include "TestSupport.h"
#include "Waiting.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Two provinces, one given its parent as a text of no number and one as a text id; a city of
// each; districts with a null name and an id as text.
const char regionFixture[] = R"({"Data": [
  {"area_id": 1, "parent_id": 0, "area_name": "甲省"},
  {"area_id": "2", "parent_id": "abc", "area_name": "乙省"},
  {"area_id": 11, "parent_id": 1, "area_name": "甲市"},
  {"area_id": 12, "parent_id": 1, "area_name": "甲二市"},
  {"area_id": 21, "parent_id": "2", "area_name": "乙市"},
  {"area_id": 111, "parent_id": 11, "area_name": "东区"},
  {"area_id": "112", "parent_id": 11, "area_name": null},
  {"area_id": 3, "area_name": "丙省"}
]})";

struct RegionFixture
{
    QTemporaryDir dir;
    std::unique_ptr<TestSupport::RootWindow> window;

    explicit RegionFixture(const QByteArray &content)
    {
        if (!content.isNull()) {
            QFile file(dir.filePath(QStringLiteral("City.geojson")));
            file.open(QIODevice::WriteOnly);
            file.write(content);
        }
        window = std::make_unique<TestSupport::RootWindow>();
        Kit::Bundle::setResourcesFolder(dir.path());
    }
    ~RegionFixture() { Kit::Bundle::setResourcesFolder(QString()); }
};

QStringList regionNames(const AreaInfoList &list)
{
    QStringList out;
    for (const auto &row : list)
        out << row->area_name;
    return out;
}

QStringList regionTabs(ChooseAddressView *picker)
{
    QStringList out;
    for (int i = 0; i < 3; ++i) {
        auto *tab = qobject_cast<Kit::Button *>(picker->SelectBtnView->viewWithTag(1000 + i));
        if (tab)
            out << tab->titleLabel()->text();
    }
    return out;
}

// Taps a row as a finger would, once its column has slid into view.
bool regionTap(ChooseAddressView *picker, Kit::TableView *table, int row)
{
    const double x = table->frame().x();
    if (!TestSupport::waitFor([&] { return qFuzzyCompare(picker->MainScrollView->contentOffset().x() + 1, x + 1); }))
        return false;
    Kit::TableViewCell *cell = table->cellForRowAtIndexPath({ 0, row });
    if (!cell)
        return false;
    TestSupport::click(cell);
    return true;
}

} // namespace

class tst_RegionPicker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsAreReadLeniently();
    void eachPickerHasItsOwnRecords();
    void slotsAndTabs();
    void badFiles_data();
    void badFiles();
    void editorTakesCompleteChoicesOnly();
};

void tst_RegionPicker::rowsAreReadLeniently()
{
    const AreaInfoList table = AreaTable::fromJson(regionFixture);
    QCOMPARE(table.size(), 8);
    // A parent that is no number, and no parent at all, both make a province.
    QCOMPARE(regionNames(AreaTable::children(table, 0)), (QStringList { "甲省", "乙省", "丙省" }));
    QCOMPARE(table.at(1)->area_id, 2);
    QCOMPARE(regionNames(AreaTable::children(table, 2)), QStringList { "乙市" });
    QCOMPARE(table.at(6)->area_id, 112);
    QCOMPARE(table.at(6)->area_name, QString());
}

void tst_RegionPicker::eachPickerHasItsOwnRecords()
{
    RegionFixture f(regionFixture);
    const QString path = Kit::Bundle::resourcePath(QStringLiteral("City.geojson"));
    const AreaInfoList first = AreaTable::fromFile(path);
    const AreaInfoList second = AreaTable::fromFile(path);
    QCOMPARE(first.size(), 8);
    first.at(0)->IsSelected = true;
    QVERIFY(!second.at(0)->IsSelected);
    // A changed file (here of another size) is read again.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(R"({"Data": [{"area_id": 9, "parent_id": 0, "area_name": "新省", "extra": 1}]})");
    file.close();
    QCOMPARE(regionNames(AreaTable::fromFile(path)), QStringList { "新省" });
}

void tst_RegionPicker::slotsAndTabs()
{
    RegionFixture f(regionFixture);
    const double w = Kit::Screen::width();
    auto *picker = new ChooseAddressView(QRectF(0, 0, w, Kit::Screen::height() / 2), f.window->root());
    picker->show();
    QList<QStringList> heard;
    picker->AddressCallBack = [&heard](const AreaInfoList &choice) { heard << regionNames(choice); };
    QCOMPARE(regionNames(picker->ProviceDataSource), (QStringList { "甲省", "乙省", "丙省" }));
    QCOMPARE(regionTabs(picker), QStringList { "请选择" });

    QVERIFY(regionTap(picker, picker->ProviceTableView, 0));
    QCOMPARE(regionNames(picker->CityDataSource), (QStringList { "甲市", "甲二市" }));
    QCOMPARE(regionTabs(picker), (QStringList { "甲省", "请选择" }));
    QVERIFY(regionTap(picker, picker->CityTableView, 0));
    QCOMPARE(regionNames(picker->AreaDataSource), (QStringList { "东区", "" }));
    QCOMPARE(regionTabs(picker), (QStringList { "甲省", "甲市", "请选择" }));
    QVERIFY(heard.isEmpty());
    QVERIFY(regionTap(picker, picker->AreaTableView, 0));
    QCOMPARE(heard, (QList<QStringList> { { "甲省", "甲市", "东区" } }));
    QCOMPARE(regionTabs(picker), (QStringList { "甲省", "甲市", "东区" }));
    TestSupport::screenshot(f.window->window(), QStringLiteral("region-picker"));
    // The chosen district again: heard again.
    TestSupport::click(picker->AreaTableView->cellForRowAtIndexPath({ 0, 0 }));
    QCOMPARE(heard.size(), 2);
    QVERIFY(picker->AreaDataSource.at(0)->IsSelected);

    // The first tab scrolls back without changing the choice.
    TestSupport::click(picker->SelectBtnView->viewWithTag(1000));
    QVERIFY(TestSupport::waitFor([&] { return picker->MainScrollView->contentOffset().x() == 0; }));
    QCOMPARE(regionTabs(picker), (QStringList { "甲省", "甲市", "东区" }));
    QVERIFY(picker->ProviceDataSource.at(0)->IsSelected);

    // Another province empties the lower slots and the district column.
    QVERIFY(regionTap(picker, picker->ProviceTableView, 1));
    QCOMPARE(regionTabs(picker), (QStringList { "乙省", "请选择" }));
    QCOMPARE(regionNames(picker->CityDataSource), QStringList { "乙市" });
    QVERIFY(picker->AreaDataSource.isEmpty());
    QVERIFY(!picker->ProviceDataSource.at(0)->IsSelected);
    QVERIFY(!picker->SelectData.at(1) && !picker->SelectData.at(2));

    // A province without cities leaves the choice incomplete.
    QVERIFY(regionTap(picker, picker->ProviceTableView, 2));
    QVERIFY(picker->CityDataSource.isEmpty());
    QCOMPARE(regionTabs(picker), (QStringList { "丙省", "请选择" }));
    QCOMPARE(heard.size(), 2);
}

void tst_RegionPicker::badFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("not JSON") << QByteArray("{\"Data\": [ {\"area_id\": ");
    QTest::newRow("no Data list") << QByteArray("{\"Data\": {\"area_id\": 1}}");
}

void tst_RegionPicker::badFiles()
{
    QFETCH(QByteArray, content);
    RegionFixture f(content);
    auto *picker = new ChooseAddressView(QRectF(0, 0, 375, 333), f.window->root());
    picker->show();
    QVERIFY(picker->DataSource.isEmpty());
    QCOMPARE(picker->ProviceTableView->numberOfRowsInSection(0), 0);
    QCOMPARE(regionTabs(picker), QStringList { "请选择" });
}

void tst_RegionPicker::editorTakesCompleteChoicesOnly()
{
    RegionFixture f(regionFixture);
    Kit::setAnimationsFinishAtOnce(true);
    auto *editor = new AddNewAddressView(Kit::Screen::bounds(), QVariantList { 1, 1 }, false);
    editor->loadAndRefreshData();
    f.window->root()->addSubview(editor);
    TestSupport::click(editor->szdqText);
    QVERIFY(editor->MaskView);
    QCOMPARE(editor->ChooseView->center().y(), 3 * Kit::Screen::height() / 4);
    ChooseAddressView *picker = editor->ChooseView;
    QVERIFY(regionTap(picker, picker->ProviceTableView, 0));
    QVERIFY(regionTap(picker, picker->CityTableView, 0));
    TestSupport::screenshot(f.window->window(), QStringLiteral("address-editor-picker-open"));
    // A district without a name: the text empties and the panel stays.
    QVERIFY(regionTap(picker, picker->AreaTableView, 1));
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("收货地址信息不全"));
    QCOMPARE(editor->szdqText->text(), QString());
    QVERIFY(editor->MaskView);
    TestSupport::click(picker->AreaTableView->cellForRowAtIndexPath({ 0, 0 }));
    QCOMPARE(editor->szdqText->text(), QStringLiteral("甲省甲市东区"));
    QVERIFY(TestSupport::runQueued());
    QVERIFY(!editor->MaskView);
    QCOMPARE(editor->ChooseView->center().y(), Kit::Screen::height() * 5 / 4);
    QCOMPARE(editor->districtInfo->area_id, 111);
    // A tap on the mask hides the panel and leaves the region as it was.
    TestSupport::click(editor->szdqText);
    QPointer<Kit::View> mask = editor->MaskView;
    QVERIFY(mask);
    TestSupport::clickAt(mask, QPoint(20, 20));
    QVERIFY(TestSupport::runQueued());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!editor->MaskView && !mask);
    QCOMPARE(editor->szdqText->text(), QStringLiteral("甲省甲市东区"));
    // A tap on a text field hides the panel again.
    TestSupport::click(editor->szdqText);
    QVERIFY(editor->MaskView);
    editor->sjrText->becomeFirstResponder();
    QVERIFY(TestSupport::runQueued());
    QVERIFY(!editor->MaskView);
    QCOMPARE(editor->szdqText->text(), QStringLiteral("甲省甲市东区"));
}

MALL_TEST_MAIN(tst_RegionPicker)
#include "tst_RegionPicker.moc"
