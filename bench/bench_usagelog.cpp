// How long the usage log takes per page view: each row is one open, one insert and one close
// of the database file, on the main thread. Also the upload's read of all rows and its delete
// of each row by ID.
//
//   build/bin/bench_usagelog
#include "DataBase/UserBehaviorInfo.h"
#include "Kit/Paths.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

class bench_usagelog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        Kit::Paths::setBaseFolder(m_dir.path());
        QVERIFY(UserBehaviorInfo::createTable());
    }

    void pageViewsUploadAndDelete()
    {
        constexpr int rows = 500;
        UserBehaviorInfo row;
        row.sellerID = QStringLiteral("10");
        row.mobileModel = QStringLiteral("Simulator");
        row.sreenSize = QStringLiteral("375*667");
        row.taskType = QStringLiteral("1");
        row.logonTime = QStringLiteral("2024-05-01 09:30:00");
        row.page = QStringLiteral("GoodsDetailView");

        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < rows; ++i) {
            row.ID = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
            QVERIFY(UserBehaviorInfo::saveData(row));
        }
        const double saveMs = timer.nsecsElapsed() / 1e6 / rows;

        timer.restart();
        const QList<UserBehaviorInfo> all = UserBehaviorInfo::getAll();
        const double readMs = timer.nsecsElapsed() / 1e6;
        QCOMPARE(all.size(), rows);

        timer.restart();
        for (const UserBehaviorInfo &r : all)
            QVERIFY(UserBehaviorInfo::deleteBYID(r.ID));
        const double deleteMs = timer.nsecsElapsed() / 1e6 / rows;

        qInfo("saveData: %.3f ms per row; getAll of %d rows: %.2f ms; deleteBYID: %.3f ms per row",
              saveMs, rows, readMs, deleteMs);
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(bench_usagelog)
#include "bench_usagelog.moc"
