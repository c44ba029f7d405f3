// Chat frames from the socket: 10,000 message frames (Chinese text) arriving in random splits,
// cut into frames, parsed, checked against the stored chat and stored, as the chat client does
// on each read. Prints the time per frame (median of 5 runs), meant to stay well within the
// 16 ms of one painted frame.

#include "TestSupport.h"

#include "Messages/ChatFrameBuffer.h"
#include "Messages/ChatFrameRules.h"
#include "Messages/ReceiveMessage.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QtTest>
#include <algorithm>

class bench_chat_frames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void framesInRandomSplits();
};

void bench_chat_frames::framesInRandomSplits()
{
    constexpr int frames = 10000;
    QByteArray stream;
    for (int i = 0; i < frames; ++i)
        stream += "<?xml version=\"1.0\" encoding=\"UTF-8\"?><message><mid>" + QByteArray::number(1050000 + i)
            + "</mid><type>0</type><content>您好，请问这件商品什么时候发货？第" + QByteArray::number(i)
            + "条</content><sender>1201</sender><receiver>1200</receiver><timestamp>"
            + QByteArray::number(1458798000000LL + i * 1000LL) + "</timestamp></message>\x08";
    QRandomGenerator random(1050000);
    QList<QByteArray> reads;
    for (qsizetype at = 0; at < stream.size();) {
        const qsizetype n = qMin<qsizetype>(1 + random.bounded(1500), stream.size() - at);
        reads << stream.mid(at, n);
        at += n;
    }
    QList<double> perFrameUs;
    for (int run = 0; run < 5; ++run) {
        TestSupport::freshStores();
        ReceiveMessage::createDataTable();
        ReceiveMessage seed;
        seed.messageId = QStringLiteral("seed");
        seed.sender = QStringLiteral("1201");
        seed.receiver = QStringLiteral("1200");
        ReceiveMessage::save(seed);
        QElapsedTimer timer;
        timer.start();
        ChatFrameBuffer buffer;
        int stored = 0;
        for (const QByteArray &read : reads) {
            for (const QByteArray &frame : buffer.feed(read)) {
                const ChatFrameRules::Parsed parsed = ChatFrameRules::parseFrame(frame);
                if (parsed.outcome == ChatFrameRules::Outcome::Message
                    && parsed.record.messageType == 0
                    && ReceiveMessage::isChatEver(parsed.record.sender))
                    stored += ReceiveMessage::save(parsed.record) ? 1 : 0;
            }
        }
        perFrameUs << timer.nsecsElapsed() / 1000.0 / frames;
        QCOMPARE(stored, frames);
    }
    std::sort(perFrameUs.begin(), perFrameUs.end());
    qInfo("chat frames: %d frames in %lld reads, %.1f us per frame (median of 5)", frames,
          qlonglong(reads.size()), perFrameUs.at(2));
}

QTEST_GUILESS_MAIN(bench_chat_frames)
#include "bench_chat_frames.moc"
