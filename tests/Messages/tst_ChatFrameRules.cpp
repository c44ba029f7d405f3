// The chat service's wire texts: the bind and heartbeat frames byte for byte, the reading of the
// message frames the server pushes (bad input included), the cutting of the byte stream into
// frames across reads, and the HTTP form bodies.
#include "TestMain.h"

#include "Messages/ChatFrameBuffer.h"
#include "Messages/ChatFrameRules.h"

#include <QTest>

using Outcome = ChatFrameRules::Outcome;
// Lets the outcome be a data column; without the declaration it could not be put into a QVariant
// on every Qt version.
Q_DECLARE_METATYPE(ChatFrameRules::Outcome)

namespace {

// Builds one frame without the closing byte 0x08, which the stream tests append themselves. The
// values go in unescaped, so a test can place white space or broken bytes inside an element. The
// timestamp is 05:40 UTC, read back later as 13:40:00 at UTC+8.
QByteArray messageFrame(const QByteArray &mid, const QByteArray &content = "你好",
                        const QByteArray &type = "0")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><message><mid>" + mid + "</mid><type>" + type
        + "</type><content>" + content
        + "</content><sender>1201</sender><receiver>1200</receiver>"
          "<timestamp>1458798000000</timestamp></message>";
}

// Cuts `stream` at the given offsets and feeds the pieces in order.
QList<QByteArray> feedInPieces(ChatFrameBuffer &buffer, const QByteArray &stream,
                               const QList<int> &cuts)
{
    // The cuts are offsets into the whole stream in rising order. The stream's end is added as a
    // last cut, so cuts 20 and 50 on 80 bytes feed 20, 30 and 30 bytes, and no cuts feed
    // everything at once. The frames of all reads are joined in the order they were finished.
    QList<QByteArray> out;
    int from = 0;
    QList<int> all = cuts;
    all << int(stream.size());
    for (int cut : all) {
        out << buffer.feed(stream.mid(from, cut - from));
        from = cut;
    }
    return out;
}

} // namespace

class tst_ChatFrameRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bindAndHeartbeatBytes();
    void keptFrames_data();
    void keptFrames();
    void parse_data();
    void parse();
    void streamCutIntoFrames_data();
    void streamCutIntoFrames();
    void overLongFrameIsDroppedAndTheNextOneKept();
    void formBodies_data();
    void formBodies();
};

// The comparison is on raw bytes because the peer sees exactly these: the order of the elements,
// the milliseconds written without grouping or rounding, and the single byte 0x08 that marks the
// end of a frame.
void tst_ChatFrameRules::bindAndHeartbeatBytes()
{
    QCOMPARE(ChatFrameRules::bindFrame(1458798000123LL, QStringLiteral("1200"),
                                       QStringLiteral("A1B2-C3"), QStringLiteral("iPhone")),
             QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><sent><key>client_bind</key>"
                        "<timestamp>1458798000123</timestamp><data><account>1200</account>"
                        "<deviceId>A1B2-C3</deviceId><channel>IOS</channel><device>iPhone</device>"
                        "</data></sent>\x08"));
    QCOMPARE(ChatFrameRules::heartbeatFrame(),
             QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><sent><key>client_heartbeat"
                        "</key></sent>\x08"));
}

// A piece is kept if, once trimmed, it begins with an XML declaration, ends with the closing
// message tag and is valid UTF-8. Each refused row breaks one of these, or has nothing left after
// trimming.
void tst_ChatFrameRules::keptFrames_data()
{
    QTest::addColumn<QByteArray>("piece");
    QTest::addColumn<bool>("kept");
    QTest::newRow("message") << messageFrame("1") << true;
    QTest::newRow("white space around") << " \r\n" + messageFrame("1") + "\n " << true;
    QTest::newRow("no declaration") << QByteArray("<message><mid>1</mid></message>") << false;
    QTest::newRow("other root end") << QByteArray("<?xml version=\"1.0\"?><sent/>") << false;
    QTest::newRow("empty") << QByteArray("  \n") << false;
    // The declaration takes 38 bytes and the opening message tag 9, so offset 50 lies inside the
    // mid tag. Start and end of the piece stay right, and just the encoding check can refuse it.
    QByteArray bad = messageFrame("1");
    bad.insert(50, "\xff\xfe");
    QTest::newRow("invalid UTF-8") << bad << false;
    // These are the first two of the three bytes of 你, followed directly by the closing tag. The
    // sequence is incomplete although neither byte is wrong by itself.
    QByteArray cutChar = messageFrame("1", "\xe4\xbd");
    QTest::newRow("half a character") << cutChar << false;
}

void tst_ChatFrameRules::keptFrames()
{
    QFETCH(QByteArray, piece);
    QFETCH(bool, kept);
    QCOMPARE(ChatFrameRules::isKeptFrame(piece), kept);
}

void tst_ChatFrameRules::parse_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("mid");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("time");

    // The frames built by hand start with the same declaration but leave out elements that
    // messageFrame would write, which shows what the parser puts in the place of a missing one.
    const QByteArray decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    QTest::newRow("chat text") << messageFrame("88", "你好") << Outcome::Message << "88" << 0
                               << "你好" << "2016-03-24 13:40:00";
    QTest::newRow("trimmed") << messageFrame(" \n 42 ", "\n  hi there \t") << Outcome::Message
                             << "42" << 0 << "hi there" << "2016-03-24 13:40:00";
    QTest::newRow("type 1") << messageFrame("5", "x", " 1 ") << Outcome::Message << "5" << 1
                            << "x" << "2016-03-24 13:40:00";
    // A type that is not a number does not fail the frame; it counts as 0. In the next row "3rd"
    // gives 3, so leading digits are used and the rest is ignored.
    QTest::newRow("type no number") << messageFrame("5", "x", "abc") << Outcome::Message << "5"
                                    << 0 << "x" << "2016-03-24 13:40:00";
    QTest::newRow("type number first") << messageFrame("5", "x", "3rd") << Outcome::Message << "5"
                                       << 3 << "x" << "2016-03-24 13:40:00";
    // Zero is a real time, the epoch at UTC+8. A frame without a timestamp element gives an empty
    // time instead, as the rows further down show.
    QTest::newRow("timestamp 0")
        << decl + "<message><mid>1</mid><timestamp>0</timestamp></message>" << Outcome::Message
        << "1" << 0 << "" << "1970-01-01 08:00:00";
    // 999 ms is still second 0, so the fraction is dropped. The elements also come in the other
    // order here, which must not matter.
    QTest::newRow("timestamp 999")
        << decl + "<message><timestamp> 999 </timestamp><mid>1</mid></message>"
        << Outcome::Message << "1" << 0 << "" << "1970-01-01 08:00:00";
    QTest::newRow("escaped text")
        << decl + "<message><mid>2</mid><content>a &amp; b &lt;c&gt;</content></message>"
        << Outcome::Message << "2" << 0 << "a & b <c>" << "";
    // Text directly under the message and elements with unknown names are passed over without
    // disturbing the fields around them.
    QTest::newRow("text between elements stays out")
        << decl + "<message><mid>3</mid>junk<x>y</x><content>z</content></message>"
        << Outcome::Message << "3" << 0 << "z" << "";
    // A reply element settles the outcome even though a mid follows, so the frame is not taken for
    // a chat message.
    QTest::newRow("reply ends the frame")
        << decl + "<message><reply>ok</reply><mid>9</mid></message>" << Outcome::Reply << "" << 0
        << "" << "";
    // The inner closing tag ends the reading: mid 2 stands in place of 1, and the content that
    // follows in the outer message is not taken.
    QTest::newRow("inner message decides")
        << decl + "<message><mid>1</mid><message><mid>2</mid></message><content>c</content>"
                  "</message>"
        << Outcome::Message << "2" << 0 << "" << "";
    QTest::newRow("not well-formed")
        << decl + "<message><mid>1</mid><content>x</message>" << Outcome::Failed << "" << 0 << ""
        << "";
    // This frame is well-formed and its entity is declared, yet it fails: text built from a
    // frame's own entity definitions is not accepted.
    QTest::newRow("DTD with entity")
        << decl + "<!DOCTYPE message [<!ENTITY big \"aaaa\">]><message><mid>1</mid><content>&big;"
                  "</content></message>"
        << Outcome::Failed << "" << 0 << "" << "";
    QTest::newRow("undeclared entity")
        << decl + "<message><mid>1</mid><content>&boom;</content></message>" << Outcome::Failed
        << "" << 0 << "" << "";
    // Good XML without a message element has an outcome of its own, apart from Failed, so a caller
    // can tell an unrelated frame from a broken one.
    QTest::newRow("no message element")
        << decl + "<other><mid>1</mid></other>" << Outcome::Nothing << "" << 0 << "" << "";
}

void tst_ChatFrameRules::parse()
{
    QFETCH(QByteArray, frame);
    QFETCH(Outcome, outcome);
    const ChatFrameRules::Parsed parsed = ChatFrameRules::parseFrame(frame);
    QCOMPARE(parsed.outcome, outcome);
    // The remaining columns describe a record, which is compared for a Message outcome only.
    if (outcome != Outcome::Message)
        return;
    QTEST(parsed.record.messageId, "mid");
    QTEST(parsed.record.messageType, "type");
    QTEST(parsed.record.content, "content");
    QTEST(parsed.record.time, "time");
    // A frame carries no read mark; a received record starts as unread.
    QCOMPARE(parsed.record.isread, 0);
}

void tst_ChatFrameRules::streamCutIntoFrames_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QList<int>>("cuts");
    QTest::addColumn<QList<QByteArray>>("frames");

    const QByteArray a = messageFrame("1", "中文消息");
    const QByteArray b = messageFrame("2", "second");
    const QByteArray ab = a + '\x08' + b + '\x08';
    // The offset after the first of the three bytes of 中. Cutting here and one byte further on
    // spreads the character over three reads, so text decoded read by read would be damaged.
    const int inChar = int(a.indexOf("中")) + 1;
    QTest::newRow("whole") << a + '\x08' << QList<int>{} << QList<QByteArray>{a};
    QTest::newRow("several in one write") << ab << QList<int>{} << QList<QByteArray>{a, b};
    // The first cut falls in the declaration of the first frame, the second 29 bytes into the
    // second frame, since one end byte lies between them. The middle read thus both finishes a
    // frame and begins another.
    QTest::newRow("split across writes")
        << ab << QList<int>{20, int(a.size()) + 30} << QList<QByteArray>{a, b};
    QTest::newRow("split inside a Chinese character")
        << ab << QList<int>{inChar, inChar + 1} << QList<QByteArray>{a, b};
    // The end byte arrives as a read of its own, and has to complete the frame already waiting.
    QTest::newRow("split at the end byte")
        << ab << QList<int>{int(a.size()), int(a.size()) + 1} << QList<QByteArray>{a, b};
    QList<int> everyByte;
    for (int i = 1; i < ab.size(); ++i)
        everyByte << i;
    QTest::newRow("byte by byte") << ab << everyByte << QList<QByteArray>{a, b};
    // Before the two messages come a frame with another root, an empty one and one of two spaces,
    // each with its end byte. None may be returned or spoil the frame after it.
    QTest::newRow("other frames dropped")
        << QByteArray("<?xml version=\"1.0\"?><sent><key>ack</key></sent>\x08\x08  \x08") + ab
        << QList<int>{10} << QList<QByteArray>{a, b};
    // The buffer checks just the start, the end and the encoding, so this piece passes; finding
    // out that it is no XML is left to parseFrame.
    QTest::newRow("malformed kept for the parser")
        << QByteArray("<?xml <message></message>\x08") + b + '\x08' << QList<int>{}
        << QList<QByteArray>{"<?xml <message></message>", b};
    QTest::newRow("invalid UTF-8 frame dropped")
        << QByteArray("<?xml \xff</message>\x08") + b + '\x08' << QList<int>{5}
        << QList<QByteArray>{b};
    // Without its end byte the second frame is held back, so a reader gets whole frames or
    // nothing.
    QTest::newRow("unfinished last frame waits")
        << a + '\x08' + b.left(40) << QList<int>{} << QList<QByteArray>{a};
}

void tst_ChatFrameRules::streamCutIntoFrames()
{
    QFETCH(QByteArray, stream);
    QFETCH(QList<int>, cuts);
    QFETCH(QList<QByteArray>, frames);
    ChatFrameBuffer buffer;
    QCOMPARE(feedInPieces(buffer, stream, cuts), frames);
}

void tst_ChatFrameRules::overLongFrameIsDroppedAndTheNextOneKept()
{
    const QByteArray b = messageFrame("2");
    ChatFrameBuffer buffer;
    // 5 MB of one frame, in 64 KiB reads: the buffer never holds more than the cap.
    const QByteArray head = messageFrame("1").left(60);
    QVERIFY(buffer.feed(head).isEmpty());
    const QByteArray chunk(64 * 1024, 'x');
    // 80 reads of 65,536 bytes make 5,242,880. The cap is checked after each read, because a check
    // at the end would miss a buffer that grew and was then emptied.
    for (int i = 0; i < 80; ++i) {
        QVERIFY(buffer.feed(chunk).isEmpty());
        QVERIFY(buffer.pending() <= ChatFrameBuffer::defaultCap);
    }
    // The same read ends the dropped frame and brings the first 30 bytes of the next one. The
    // skipping has to stop exactly at the end byte, or those 30 bytes would be lost and the frame
    // below could not be put together.
    QVERIFY(buffer.feed(QByteArray("</message>\x08") + b.left(30)).isEmpty());
    QCOMPARE(buffer.feed(b.mid(30) + '\x08'), QList<QByteArray>{b});
    QCOMPARE(buffer.pending(), 0);
}

// The parts around the content take 41 characters, and the encoded content is added to that: 5 for
// hello make 46, 23 for the form characters 64, and 18 for 你好 59.
void tst_ChatFrameRules::formBodies_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QByteArray>("lenght");
    QTest::newRow("plain") << "hello" << "receiver=1201&sender=1200&content=hello&type=0"
                           << QByteArray("46");
    // A raw & or = would end the content field early. The space becomes %20, not a plus sign, and
    // a real plus is encoded too, so the two stay distinct.
    QTest::newRow("form characters")
        << "a&b=c d+e%?" << "receiver=1201&sender=1200&content=a%26b%3Dc%20d%2Be%25%3F&type=0"
        << QByteArray("64");
    // Each Chinese character is three bytes, nine characters once encoded.
    QTest::newRow("Chinese") << "你好" << "receiver=1201&sender=1200&content=%E4%BD%A0%E5%A5%BD&type=0"
                             << QByteArray("59");
}

void tst_ChatFrameRules::formBodies()
{
    QFETCH(QString, content);
    QFETCH(QString, body);
    QFETCH(QByteArray, lenght);
    // The receiver is the first argument and the sender the second, the same order as in the body.
    // Both are plain text, so swapped accounts would compile.
    const QString sent = ChatFrameRules::sendBody(QStringLiteral("1201"), QStringLiteral("1200"),
                                                  content, 0);
    QCOMPARE(sent, body);
    // The length is taken from the body as it is sent, percent signs included, and not from the
    // typed text.
    QCOMPARE(ChatFrameRules::contentLenght(sent), lenght);
    QCOMPARE(ChatFrameRules::receivedBody(QStringLiteral("a b&1")), QStringLiteral("gid=a%20b%261"));
}

MALL_TEST_GUILESS_MAIN(tst_ChatFrameRules)
#include "tst_ChatFrameRules.moc"
