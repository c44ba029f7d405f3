// How long mapping a page of goods takes, and a user-defaults write.
#include "Kit/RecordMapper.h"
#include "Kit/UserDefaults.h"
#include "TestSupport.h"

#include <QJsonDocument>
#include <QtTest>

// Measures two unrelated costs: turning a list of 10,000 variant maps into typed records, and
// changing user defaults with and without waiting for the disk. This gadget is the mapping target;
// its fields are exposed as Qt properties, so they can be found by name at run time. Both defaults
// tests start from fresh stores and make the same two changes per pass, which leaves the final
// call in the loop as the difference between them.
struct BenchGoods
{
    Q_GADGET
    Q_PROPERTY(int good_id MEMBER good_id)
    Q_PROPERTY(int sku_nums MEMBER sku_nums)
    Q_PROPERTY(QString good_no MEMBER good_no)
    Q_PROPERTY(QString good_name MEMBER good_name)
    Q_PROPERTY(QString sell_price MEMBER sell_price)
    Q_PROPERTY(QString market_price MEMBER market_price)
    Q_PROPERTY(QString img_url MEMBER img_url)
    Q_PROPERTY(QVariant sell_num MEMBER sell_num)
    Q_PROPERTY(QVariant is_virtual MEMBER is_virtual)
    Q_PROPERTY(QVariant zis_special_price MEMBER zis_special_price)

public:
    int good_id = 0;
    int sku_nums = 0;
    QString good_no, good_name, sell_price, market_price, img_url;
    QVariant sell_num, is_virtual, zis_special_price;
};

class bench_RecordMapper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mapTenThousandGoods()
    {
        QVariantList items;
        for (int i = 0; i < 10000; ++i) {
            // The value types differ from the fields on purpose of coverage: good_no is an int and
            // sell_price a double while both fields are strings, so conversion is part of the
            // measured time. The key "unused" matches no property.
            items.append(QVariantMap { { "good_id", i },
                                       { "sku_nums", 1 },
                                       { "good_no", 100000 + i },
                                       { "good_name", "商品名称" },
                                       { "sell_price", 19.9 },
                                       { "market_price", "29.90" },
                                       { "img_url", "http://127.0.0.1/a.jpg" },
                                       { "sell_num", i * 3 },
                                       { "is_virtual", "0" },
                                       { "zis_special_price", 1 },
                                       { "unused", "x" } });
        }
        // The input is built and wrapped once, outside the measured block, so only the mapping and
        // a size check are timed.
        const QVariant json(items);
        QBENCHMARK
        {
            const auto list = Kit::mapRecordList<BenchGoods>(json);
            QCOMPARE(list->size(), 10000);
        }
    }

    // What a page pays on the main thread for a change (the file is written by a worker).
    void userDefaultsChange()
    {
        TestSupport::freshStores();
        Kit::UserDefaults &defaults = Kit::UserDefaults::standardUserDefaults();
        const QVariantList history = searchHistory();
        // The counter rises on every pass, so the stored integer is a new value each time and not
        // a repeat of the last one.
        int n = 0;
        QBENCHMARK
        {
            defaults.setObject(history, QStringLiteral("SearchList"));
            defaults.setInteger(++n, QStringLiteral("LiXianCount"));
            QCoreApplication::processEvents();
        }
        // Flushing sits outside the measured block: it checks that the changes can be written
        // without adding the disk time to the figure.
        QVERIFY(defaults.synchronize());
    }

    // A write to disk now, as synchronize() does.
    void userDefaultsSynchronize()
    {
        TestSupport::freshStores();
        Kit::UserDefaults &defaults = Kit::UserDefaults::standardUserDefaults();
        const QVariantList history = searchHistory();
        int n = 0;
        // Here synchronize is inside the block, so each pass pays for its own write.
        QBENCHMARK
        {
            defaults.setObject(history, QStringLiteral("SearchList"));
            defaults.setInteger(++n, QStringLiteral("LiXianCount"));
            QVERIFY(defaults.synchronize());
        }
    }

private:
    static QVariantList searchHistory()
    {
        QVariantList history;
        for (int i = 0; i < 20; ++i)
            history.append(QStringLiteral("搜索词 %1").arg(i));
        // Twenty short strings, built by both callers before their timing starts.
        return history;
    }
};

// The guiless main creates a QCoreApplication, which is enough for processEvents and needs no
// display.
QTEST_GUILESS_MAIN(bench_RecordMapper)
#include "bench_recordmapper.moc"
