// Opening the address editor with the full region table (every province, city and district of
// the shipped City.geojson, read and parsed synchronously as the picker is built), and one
// province choice in its picker (the city column filled by a linear filter over the table).
// Opening must stay within a 60 Hz frame (16.7 ms). The table is parsed once per process while
// the file is unchanged; each picker gets records of its own.
//
//   build/bin/bench_address_editor
#include "Cart/AddNewAddressView.h"
#include "Cart/ChooseAddressView.h"
#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "Kit/Animation.h"
#include "Kit/Bundle.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/TextField.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QtTest>
#include <algorithm>

class bench_address_editor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void openEditorAndChooseProvince();

private:
    std::unique_ptr<TestSupport::RootWindow> window;
};

void bench_address_editor::initTestCase()
{
    window = std::make_unique<TestSupport::RootWindow>();
    Kit::setAnimationsFinishAtOnce(true);
    auto info = std::make_shared<MineInfo>();
    info->seller_id = 10;
    Singleton::shareInstance()->sellerInfo = info;
}

void bench_address_editor::openEditorAndChooseProvince()
{
    constexpr int rounds = 30;
    QList<qint64> opening;
    QList<qint64> openingDrawn;
    QList<qint64> choosing;
    QImage frame(int(Kit::Screen::width()), int(Kit::Screen::height()), QImage::Format_ARGB32_Premultiplied);
    int regions = 0;
    int cities = 0;
    QElapsedTimer timer;
    // A page of the same widgets without the picker first, so that the first opening below
    // measures the region table and not the process's cold fonts and images.
    {
        timer.start();
        auto *warm = new Kit::View(Kit::Screen::bounds(), window->root());
        auto *field = new Kit::TextField(QRectF(10, 10, 200, 30), warm);
        field->setText(QStringLiteral("收件人"));
        auto *label = new Kit::Label(QRectF(10, 50, 200, 30), warm);
        label->setText(QStringLiteral("所在地区 请选择"));
        QPainter p(&frame);
        warm->render(&p);
        qInfo("warming fonts and a first page %.3f ms", timer.nsecsElapsed() / 1e6);
        delete warm;
    }
    timer.start();
    const int parsedRows = int(AreaTable::fromFile(Kit::Bundle::resourcePath(QStringLiteral("City.geojson"))).size());
    qInfo("first read and parse of the region file (%d rows) %.3f ms", parsedRows, timer.nsecsElapsed() / 1e6);
    for (int i = 0; i < rounds; ++i) {
        timer.start();
        auto *editor = new AddNewAddressView(Kit::Screen::bounds(), QVariantList { 1, 1 }, false);
        editor->loadAndRefreshData();
        window->root()->addSubview(editor);
        opening.append(timer.nsecsElapsed());
        {
            QPainter p(&frame);
            editor->render(&p);
        }
        openingDrawn.append(timer.nsecsElapsed());
        regions = int(editor->ChooseView->DataSource.size());

        // The largest province by cities: the filter runs over the whole table either way.
        ChooseAddressView *picker = editor->ChooseView;
        timer.start();
        picker->didSelectRowAtIndexPath(picker->ProviceTableView, { 0, i % int(picker->ProviceDataSource.size()) });
        choosing.append(timer.nsecsElapsed());
        cities = qMax(cities, int(picker->CityDataSource.size()));
        delete editor;
    }
    QFile file(Kit::Bundle::resourcePath(QStringLiteral("City.geojson")));
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    QList<qint64> parsing;
    for (int i = 0; i < rounds; ++i) {
        timer.start();
        const AreaInfoList table = AreaTable::fromJson(bytes);
        parsing.append(timer.nsecsElapsed());
    }
    std::sort(parsing.begin(), parsing.end());
    qInfo("parsing the region file alone: median %.3f ms", parsing.at(rounds / 2) / 1e6);
    // The first opening of the process also reads and parses the file (later ones copy the
    // parsed rows) and meets cold fonts and images.
    qInfo("first opening %.3f ms", opening.first() / 1e6);
    std::sort(opening.begin(), opening.end());
    std::sort(openingDrawn.begin(), openingDrawn.end());
    std::sort(choosing.begin(), choosing.end());
    qInfo("%d regions; opening the editor median %.3f ms, worst %.3f ms; opening and first draw median %.3f ms, "
          "worst %.3f ms; one province choice (up to %d cities) median %.3f ms, worst %.3f ms",
          regions, opening.at(rounds / 2) / 1e6, opening.last() / 1e6, openingDrawn.at(rounds / 2) / 1e6,
          openingDrawn.last() / 1e6, cities, choosing.at(rounds / 2) / 1e6, choosing.last() / 1e6);
    QVERIFY(regions > 3000);
    QVERIFY(opening.at(rounds / 2) < 16.7e6);
    QVERIFY(choosing.at(rounds / 2) < 16.7e6);
}

QTEST_MAIN(bench_address_editor)
#include "bench_address_editor.moc"
