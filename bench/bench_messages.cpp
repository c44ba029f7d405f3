// The message centre's reads over a full local table: the unread counts (all kinds and one
// kind) and a page of 6 newest rows of one kind, over 10,000 stored messages of one seller and
// 10,000 of another. Each should fit in a 16 ms frame, as the red dots and the lists read them on
// the main thread.
//
//   build/bin/bench_messages
#include "Kit/Paths.h"
#include "Messages/MessageBaseInfo.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

class bench_messages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        Kit::Paths::setBaseFolder(m_dir.path());
        QVERIFY(MessageBaseInfo::createDataTable());
        MessageBaseInfo r;
        for (int i = 0; i < 20000; ++i) {
            r.messgeID = QString::number(100000 + i);
            r.account = i % 2 ? QStringLiteral("1001") : QStringLiteral("1002");
            r.type = 1 + i % 5;
            r.title = QStringLiteral("消息 %1").arg(i);
            r.timestamp = QStringLiteral("2016-%1-%2 %3:00:00")
                              .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                              .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                              .arg(i % 24, 2, 10, QLatin1Char('0'));
            r.message = QStringLiteral("{\"title\":\"t\",\"content\":\"c\"}");
            r.isread = i % 3 == 0;
            QVERIFY(MessageBaseInfo::saveMessage(r));
        }
    }

    void countsAndAPage()
    {
        constexpr int rounds = 50;
        QElapsedTimer timer;
        timer.start();
        int all = 0;
        for (int i = 0; i < rounds; ++i)
            all = MessageBaseInfo::getAllUnreadMessageCount(QStringLiteral("1001"));
        const double allMs = timer.nsecsElapsed() / 1e6 / rounds;

        timer.restart();
        int one = 0;
        for (int i = 0; i < rounds; ++i)
            one = MessageBaseInfo::getUnreadMessageCountByType(QStringLiteral("1001"), 3);
        const double oneMs = timer.nsecsElapsed() / 1e6 / rounds;

        timer.restart();
        QList<MessageBaseInfo> page;
        for (int i = 0; i < rounds; ++i)
            page = MessageBaseInfo::getMessages(QStringLiteral("1001"), 3, 7, 6);
        const double pageMs = timer.nsecsElapsed() / 1e6 / rounds;
        QCOMPARE(page.size(), 6);
        QVERIFY(all > one);

        qInfo("over 20,000 rows: all unread %.2f ms, one kind %.2f ms, a page of 6 %.2f ms "
              "(a frame is 16 ms)",
              allMs, oneMs, pageMs);
        QVERIFY2(allMs < 16 && oneMs < 16 && pageMs < 16, "a read does not fit a frame");
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(bench_messages)
#include "bench_messages.moc"
