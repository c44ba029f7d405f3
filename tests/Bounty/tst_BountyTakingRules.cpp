// The rules of taking part in a bounty task: the proof text's limit, the photo lists, the request
// of a submission, the review history's placement and tags, the reason pop-up, the task records'
// tabs, badges, strips and countdowns, and the records themselves.
#include "TestMain.h"

#include "Bounty/Hall/BountyTakingRules.h"
#include "Bounty/Hall/Models/AssignmentRecordModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace BountyTakingRules;

namespace {

// The picture has one flat colour, so a test can recognise it later by reading a single pixel.
QImage takingPicture(QRgb colour)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

const QString takingEmoji = QStringLiteral("😀"); // two UTF-16 units

// A stand-in measure: 20 points a line of 10 characters.
double takingMeasure(const QString &text, double)
{
    // Rounds up to whole lines: 1 to 10 characters give 20, 11 give 40, and an empty text takes no
    // height. The width is ignored, which keeps the expected positions easy to work out.
    return text.isEmpty() ? 0 : 20.0 * ((text.size() + 9) / 10);
}

// Builds one round of the review history as the server sends it. An empty reason stands for a
// submission that has no review to show.
QVariantMap takingEntry(const QString &reason, int images, const QString &content = QStringLiteral("proof"))
{
    QVariantList list;
    for (int i = 0; i < images; ++i)
        list << QVariantMap { { QStringLiteral("img_url"), QStringLiteral("http://x/%1.jpg").arg(i) } };
    return { { QStringLiteral("review_content"), reason }, { QStringLiteral("submit_content"), content }, { QStringLiteral("img_str"), list } };
}

} // namespace

class tst_BountyTakingRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textLimit_data();
    void textLimit();
    void composedInputIsCut_data();
    void composedInputIsCut();
    void imageAndHandleLists_data();
    void imageAndHandleLists();
    void imageListForCounts_data();
    void imageListForCounts();
    void detailIdByType_data();
    void detailIdByType();
    void contentEncodingSet_data();
    void contentEncodingSet();
    void historyPlacement_data();
    void historyPlacement();
    void historyEntriesOfAnyShape_data();
    void historyEntriesOfAnyShape();
    void imageTagsRoundTrip_data();
    void imageTagsRoundTrip();
    void reasonBoxGrowsForALongReason_data();
    void reasonBoxGrowsForALongReason();
    void reasonBoxStaysOnScreen_data();
    void reasonBoxStaysOnScreen();
    void tabStatesBadgesAndStrips_data();
    void tabStatesBadgesAndStrips();
    void countdownText_data();
    void countdownText();
    void recordReadsStateAmountAndTimes_data();
    void recordReadsStateAmountAndTimes();
    void failureNotice_data();
    void failureNotice();
    void browserStartClamps_data();
    void browserStartClamps();
};

// An edit replaces the range given by location and length. If the outcome has at most 500 UTF-16
// units it is accepted and the field types it itself; otherwise as much of the replacement as fits
// is put in and the rest is dropped.
void tst_BountyTakingRules::textLimit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("location");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("result"); // the field's text when refused ("" and accept: as typed)
    const QString full(500, u'a');
    const QString almost(499, u'a');
    QTest::newRow("500 typed") << almost << 499 << 0 << "b" << true << QString();
    // No room is left, so the text stays as it was.
    QTest::newRow("501st refused") << full << 500 << 0 << "b" << false << full;
    // 480 leaves room for 20, so the first 20 of the 50 pasted characters go in.
    QTest::newRow("paste 50 into 480") << QString(480, u'a') << 480 << 0 << QString(50, u'p') << false
                                       << QString(480, u'a') + QString(20, u'p');
    // 490 leaves room for 10. The cut falls on the pasted text, which loses XYZ; the 480
    // characters behind the cursor are kept.
    QTest::newRow("mid-text paste") << QString(490, u'a') << 10 << 0 << QStringLiteral("0123456789XYZ") << false
                                    << QString(10, u'a') + QStringLiteral("0123456789") + QString(480, u'a');
    // Taking out the 5 selected characters makes room for 5 of the 7 new ones. Counting the old
    // range as still there would leave no room at all.
    QTest::newRow("replace a range") << full << 0 << 5 << QStringLiteral("1234567") << false
                                     << QStringLiteral("12345") + QString(495, u'a');
    // One unit is free but the emoji needs two. Half a surrogate pair would be a broken character,
    // so it is left out whole and the text stays at 499.
    QTest::newRow("takingEmoji at the cut") << almost << 499 << 0 << takingEmoji << false << almost;
    QTest::newRow("takingEmoji fits") << QString(498, u'a') << 498 << 0 << takingEmoji << true << QString();
    // Three units are free: the first emoji takes two, the second would be split, so the text ends
    // at 499 and not at 500.
    QTest::newRow("takingEmoji after one that fits") << QString(497, u'a') << 497 << 0 << takingEmoji + takingEmoji << false
                                               << QString(497, u'a') + takingEmoji;
    QTest::newRow("line breaks in a paste stay") << QString() << 0 << 0 << QStringLiteral("a\nb") << true << QString();
}

void tst_BountyTakingRules::textLimit()
{
    QFETCH(QString, text);
    QFETCH(int, location);
    QFETCH(int, length);
    QFETCH(QString, replacement);
    QFETCH(bool, accept);
    QFETCH(QString, result);
    const TextLimit::Edit edit = proofEdit(text, location, length, replacement);
    QCOMPARE(edit.accept, accept);
    // For an accepted edit the rule supplies no text, as the field makes the change itself, so
    // there is nothing to compare.
    if (!accept) {
        // Without a replacement text the field keeps what it had, hence the fallback to the old
        // text.
        QCOMPARE(edit.replaceWith.value_or(text), result);
        QVERIFY(result.size() <= proofTextLimit);
        QCOMPARE(proofCounter(result), QStringLiteral("%1/500").arg(result.size()));
    }
}

// Text from an input method is checked as a whole once it is there, not as an edit, so what is
// over the limit is cut from the end.
void tst_BountyTakingRules::composedInputIsCut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    QTest::newRow("under") << QStringLiteral("abc") << QStringLiteral("abc");
    QTest::newRow("exactly 500") << QString(500, u'x') << QString(500, u'x');
    QTest::newRow("past 500") << QString(520, u'x') << QString(500, u'x');
    // A cut at 500 would go through the surrogate pair, so it moves back to 499, and the yy behind
    // it goes too.
    QTest::newRow("takingEmoji across the cut") << QString(499, u'x') + takingEmoji + QStringLiteral("yy") << QString(499, u'x');
    // The e and its combining accent are two units but one visible character. Cutting between them
    // would leave a plain e, so both go.
    QTest::newRow("accent across the cut") << QString(499, u'x') + QStringLiteral("e\u0301") << QString(499, u'x');
}

void tst_BountyTakingRules::composedInputIsCut()
{
    QFETCH(QString, text);
    QFETCH(QString, kept);
    QCOMPARE(proofLimited(text), kept);
    QCOMPARE(proofCounter(QString()), QStringLiteral("0/500"));
}

void tst_BountyTakingRules::imageAndHandleLists_data()
{
    QTest::addColumn<QStringList>("steps"); // "pick:a,b,c", "delete:1", "limit:2"
    QTest::addColumn<QStringList>("handles");
    QTest::newRow("delete the middle") << QStringList { "pick:a,b,c", "delete:1" } << QStringList { "a", "c" };
    // A pick replaces the whole list and is not added to it; b and c would otherwise appear twice.
    QTest::newRow("re-pick replaces") << QStringList { "pick:a,b,c", "delete:0", "pick:b,c,d" } << QStringList { "b", "c", "d" };
    QTest::newRow("overlay delete of the last") << QStringList { "pick:a,b", "delete:1" } << QStringList { "a" };
    // An index past the end changes nothing.
    QTest::newRow("delete out of range") << QStringList { "pick:a", "delete:3" } << QStringList { "a" };
    // The picker may return more than allowed; the first three are kept.
    QTest::newRow("picker over the limit") << QStringList { "pick:a,b,c,d,e" } << QStringList { "a", "b", "c" };
    // A pick that brings nothing replaces the list as well, so the earlier a is gone too.
    QTest::newRow("cancelled pick keeps nothing new") << QStringList { "pick:a", "pick:" } << QStringList {};
}

void tst_BountyTakingRules::imageAndHandleLists()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, handles);
    ProofImages list;
    for (const QString &step : steps) {
        const QString argument = step.section(u':', 1);
        if (step.startsWith(QLatin1String("pick"))) {
            // Splitting an empty text gives a list with one empty name, and name.at(0) below would
            // then read past its end. An empty argument therefore becomes an empty list.
            const QStringList names = argument.isEmpty() ? QStringList() : argument.split(u',');
            QList<QImage> images;
            for (const QString &name : names)
                images << takingPicture(qRgb(name.at(0).unicode(), 0, 0));
            list.replace(images, names, 3);
        } else {
            list.removeAt(argument.toInt());
        }
    }
    QCOMPARE(list.handles, handles);
    // The two lists must stay equally long, since a picture and its handle are matched by
    // position.
    QCOMPARE(list.count(), handles.size());
    // Each image still belongs to its handle.
    for (int i = 0; i < handles.size(); ++i)
        QCOMPARE(qRed(list.images.at(i).pixel(0, 0)), int(handles.at(i).at(0).unicode()));
}

void tst_BountyTakingRules::imageListForCounts_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("none") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("three") << 3;
}

void tst_BountyTakingRules::imageListForCounts()
{
    QFETCH(int, count);
    QList<QImage> images;
    for (int i = 0; i < count; ++i)
        images << takingPicture(qRgb(40 * i, 200, 10));
    images << QImage(); // a picture that cannot be encoded is left out
    const QString text = imageListText(images);
    // An empty list is the plain text [] without indentation, so it is checked before the line
    // break that is expected otherwise.
    if (count == 0) {
        QCOMPARE(text, QStringLiteral("[]"));
        return;
    }
    QVERIFY(text.contains(u'\n')); // indented
    const QJsonArray list = QJsonDocument::fromJson(text.toUtf8()).array();
    QCOMPARE(list.size(), count);
    for (int i = 0; i < count; ++i) {
        const QJsonObject o = list.at(i).toObject();
        // The names count from 0 in the order of the list, so three pictures are 0.png, 1.png and
        // 2.png.
        QCOMPARE(o.value(QStringLiteral("imgname")).toString(), QStringLiteral("%1.png").arg(i));
        const QByteArray data = QByteArray::fromBase64(o.value(QStringLiteral("imgstr")).toString().toLatin1());
        QVERIFY(data.startsWith("\xFF\xD8")); // JPEG
        // The base64 text is one unbroken run; the line breaks of the whole come from the
        // indentation alone.
        QVERIFY(!o.value(QStringLiteral("imgstr")).toString().contains(u'\n'));
    }
}

// Type 0 is a new submission and sends no record number, even when one is at hand. Type 1 repeats
// an earlier one and sends its number.
void tst_BountyTakingRules::detailIdByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("number");
    QTest::addColumn<QString>("sent");
    QTest::newRow("new") << 0 << QVariant(750102) << QString();
    QTest::newRow("again") << 1 << QVariant(750102) << QStringLiteral("750102");
    // A number from JSON can arrive as a double, yet it must be sent as plain digits, without a
    // fraction or an exponent.
    QTest::newRow("again, double") << 1 << QVariant(750102.0) << QStringLiteral("750102");
    QTest::newRow("again, none") << 1 << QVariant() << QString();
}

void tst_BountyTakingRules::detailIdByType()
{
    QFETCH(int, type);
    QFETCH(QVariant, number);
    QFETCH(QString, sent);
    QCOMPARE(detailIdText(type, number), sent);
    const QVariantMap params = submitParams(750001, type, number, {}, QStringLiteral("x"));
    QCOMPARE(params.value(QStringLiteral("detail_id")).toString(), sent);
    // The type sent is 0 for both kinds of submission; the server's sign of a repeated one is
    // detail_id.
    QCOMPARE(params.value(QStringLiteral("type")).toInt(), 0);
    QCOMPARE(params.value(QStringLiteral("RewardTaskAction")).toString(), QStringLiteral("submit_task"));
    QCOMPARE(params.value(QStringLiteral("imglist")).toString(), QStringLiteral("[]"));
}

// Letters, digits and - . _ ~ stay as they are; everything else in the table becomes percent codes
// of its UTF-8 bytes. A space is %20 and not a plus sign, and each of the two Chinese characters
// gives three codes.
void tst_BountyTakingRules::contentEncodingSet_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sent");
    QTest::newRow("unreserved stay") << QStringLiteral("Az09-._~") << QStringLiteral("Az09-._~");
    QTest::newRow("reserved escaped") << QStringLiteral("!*'();:@&=+$,/?%#[] ")
                                      << QStringLiteral("%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D%20");
    QTest::newRow("chinese as utf-8") << QStringLiteral("完成") << QStringLiteral("%E5%AE%8C%E6%88%90");
    QTest::newRow("line break") << QStringLiteral("a\nb") << QStringLiteral("a%0Ab");
}

void tst_BountyTakingRules::contentEncodingSet()
{
    QFETCH(QString, text);
    QFETCH(QString, sent);
    QCOMPARE(submitParams(1, 0, {}, {}, text).value(QStringLiteral("content")).toString(), sent);
}

// The expected positions are built from the same parts as the layout, at a width of 375. The top
// is 375 / 14 + 20, about 46.8, and a submission without images is 81 high.
void tst_BountyTakingRules::historyPlacement_data()
{
    QTest::addColumn<QVariantList>("entries");
    QTest::addColumn<QList<bool>>("reviewShown");
    QTest::addColumn<QList<double>>("submitTops");
    QTest::addColumn<double>("bottom");
    const double W = 375;
    const double top = W / 14 + 20;
    // A submission block without images: 40 + 10 + text + 10 + 1; with them the grid and 10 more.
    const double plain = 40 + 10 + 20 + 10 + 1;
    // Four images fit in a row. A cell is 93.75 - 20 = 73.75 high, which makes the block 174.75; a
    // second row adds 83.75, giving 258.5.
    const double oneRow = plain + 10 + (W / 4 - 20) + 10;
    const double twoRows = oneRow + (W / 4 - 10);
    const double review = 40 + 20 + 20; // band, one line of reason, the box's 20
    // Without a reason there is no review block, so the submission starts right at the top.
    QTest::newRow("one waiting") << QVariantList { takingEntry(QString(), 0) } << QList<bool> { false } << QList<double> { top }
                                 << top + plain;
    // The review stands above the submission it belongs to and pushes it down by its 80 points.
    QTest::newRow("one rejected") << QVariantList { takingEntry(QStringLiteral("no"), 0) } << QList<bool> { true }
                                  << QList<double> { top + review } << top + review + plain;
    // Blocks follow one another without gaps: the second submission starts below the first one's
    // 174.75 and its own review's 80.
    QTest::newRow("two, first review hidden")
        << QVariantList { takingEntry(QString(), 1), takingEntry(QStringLiteral("blurred"), 0) } << QList<bool> { false, true }
        << QList<double> { top, top + oneRow + review } << top + oneRow + review + plain;
    // Seven images need two rows, four and three.
    QTest::newRow("seven images") << QVariantList { takingEntry(QString(), 7) } << QList<bool> { false } << QList<double> { top }
                                  << top + twoRows;
}

void tst_BountyTakingRules::historyPlacement()
{
    QFETCH(QVariantList, entries);
    QFETCH(QList<bool>, reviewShown);
    QFETCH(QList<double>, submitTops);
    QFETCH(double, bottom);
    const double W = 375;
    // The top and the width must be the ones the table was worked out with, or every expected
    // position shifts.
    const auto blocks = historyLayout(entries, W / 14 + 20, W, takingMeasure);
    QCOMPARE(blocks.size(), entries.size());
    for (int k = 0; k < blocks.size(); ++k) {
        QCOMPARE(blocks.at(k).reviewShown, reviewShown.at(k));
        QCOMPARE(blocks.at(k).submitTop, submitTops.at(k));
        if (blocks.at(k).reviewShown)
            QCOMPARE(blocks.at(k).reviewTop + blocks.at(k).reviewHeight, blocks.at(k).submitTop);
    }
    QCOMPARE(blocks.last().bottom(), bottom);
}

void tst_BountyTakingRules::historyEntriesOfAnyShape_data()
{
    QTest::addColumn<QVariant>("reviewList");
    QTest::addColumn<int>("entries");
    QTest::newRow("missing") << QVariant() << 0;
    QTest::newRow("not a list") << QVariant(QStringLiteral("x")) << 0;
    QTest::newRow("empty") << QVariant(QVariantList()) << 0;
    // One entry of three is an object; the others are dropped and leave no empty block.
    QTest::newRow("non-objects left out") << QVariant(QVariantList { 1, takingEntry(QString(), 0), QStringLiteral("x") }) << 1;
}

void tst_BountyTakingRules::historyEntriesOfAnyShape()
{
    QFETCH(QVariant, reviewList);
    QFETCH(int, entries);
    QCOMPARE(historyEntries(reviewList).size(), entries);
    // Images that are no list count as none, so a malformed entry can still show its text.
    QCOMPARE(entryImages({ { QStringLiteral("img_str"), QStringLiteral("x") } }).size(), 0);
}

// A tag is 4000 times the entry's number counted from 1, plus the position: entry 1, position 2
// gives 8002. Going back, 8002 / 4000 - 1 is 1 and the remainder is 2. This holds while an entry
// has fewer than 4000 images.
void tst_BountyTakingRules::imageTagsRoundTrip_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("tag");
    QTest::newRow("first image") << 0 << 0 << 4000;
    QTest::newRow("sixth of the first") << 0 << 5 << 4005;
    QTest::newRow("third of the second") << 1 << 2 << 8002;
}

void tst_BountyTakingRules::imageTagsRoundTrip()
{
    QFETCH(int, entry);
    QFETCH(int, position);
    QFETCH(int, tag);
    QCOMPARE(imageTag(entry, position), tag);
    QCOMPARE(tagEntry(tag), entry);
    QCOMPARE(tagPosition(tag), position);
    // The cells lie four to a row, with 10 points of margin. Position 5 is in the second column
    // and second row: left 10 + 93.75 = 103.75, top 110 + 83.75 = 193.75. The division by 4 has to
    // be a whole-number one.
    const QRectF cell = proofCell(position, 100, 375);
    QCOMPARE(cell.left(), 10 + (position % 4) * 375.0 / 4);
    QCOMPARE(cell.top(), 110 + (position / 4) * (375.0 / 4 - 10));
}

// The box is half the screen high, 333.5 of 667, unless the reason needs more: its bottom plus 60
// points. 273.5 + 60 is exactly the half; 500 + 60 gives 560.
void tst_BountyTakingRules::reasonBoxGrowsForALongReason_data()
{
    QTest::addColumn<double>("reasonBottom");
    QTest::addColumn<double>("height");
    QTest::newRow("short") << 120.0 << 333.5;
    QTest::newRow("just fits") << 273.5 << 333.5;
    QTest::newRow("long") << 500.0 << 560.0;
}

void tst_BountyTakingRules::reasonBoxGrowsForALongReason()
{
    QFETCH(double, reasonBottom);
    QFETCH(double, height);
    QCOMPARE(reasonBoxHeight(667, reasonBottom), height);
}

// The box keeps 50 points free at each side and starts a quarter down, at 166.75. As it grows it
// first keeps that top, then moves up, and at last stops growing.
void tst_BountyTakingRules::reasonBoxStaysOnScreen_data()
{
    QTest::addColumn<double>("reasonBottom");
    QTest::addColumn<QRectF>("frame");
    QTest::newRow("short: a quarter down, half high") << 120.0 << QRectF(50, 166.75, 275, 333.5);
    QTest::newRow("long: grows, stays at a quarter") << 400.0 << QRectF(50, 166.75, 275, 460);
    // From a quarter down, 560 points would end at 726.75, off the screen. The top moves to 667 -
    // 20 - 560 = 87, which keeps 20 points free below.
    QTest::newRow("longer: moves up") << 500.0 << QRectF(50, 87, 275, 560);
    // 2060 points cannot fit, so the height stops at 667 - 40 = 627, with 20 points left above and
    // below.
    QTest::newRow("longest: held at the screen less 40") << 2000.0 << QRectF(50, 20, 275, 627);
}

void tst_BountyTakingRules::reasonBoxStaysOnScreen()
{
    QFETCH(double, reasonBottom);
    QFETCH(QRectF, frame);
    const QRectF box = reasonBoxFrame(375, 667, reasonBottom);
    QCOMPARE(box, frame);
    QVERIFY(box.bottom() <= 667);
}

// States come as numbers or as texts, and both must lead to the same pictures and the same
// countdown. Waiting for review counts down the review time; a rejected task counts down the time
// to submit again.
void tst_BountyTakingRules::tabStatesBadgesAndStrips_data()
{
    QTest::addColumn<QVariant>("state");
    QTest::addColumn<QString>("badge");
    QTest::addColumn<QString>("strip");
    QTest::addColumn<int>("countdown");
    QTest::newRow("2") << QVariant(2) << "pic_daishenhe" << "pic_jindutiao_daishenpi" << int(Countdown::Review);
    QTest::newRow("\"2\"") << QVariant(QStringLiteral("2")) << "pic_daishenhe" << "pic_jindutiao_daishenpi" << int(Countdown::Review);
    QTest::newRow("4") << QVariant(4) << "pic_bohui" << "pic_jindutiao_bohui" << int(Countdown::Submit);
    QTest::newRow("\"4\"") << QVariant(QStringLiteral("4")) << "pic_bohui" << "pic_jindutiao_bohui" << int(Countdown::Submit);
    QTest::newRow("5") << QVariant(5) << "pic_yiwancheng" << "pic_jindutiao_yiwancheng" << int(Countdown::None);
    QTest::newRow("7") << QVariant(7) << "pic_jiesu" << "pic_jindutiao_yijiesu" << int(Countdown::None);
    // States 0 and 6 have a strip and a countdown but no badge, so the three rules cannot be
    // derived from one another.
    QTest::newRow("0") << QVariant(0) << "" << "pic_jindutiao_yijiesu" << int(Countdown::Submit);
    QTest::newRow("6") << QVariant(6) << "" << "pic_jindutiao_yijiesu" << int(Countdown::Submit);
    QTest::newRow("3") << QVariant(3) << "" << "" << int(Countdown::None);
    QTest::newRow("\"3\"") << QVariant(QStringLiteral("3")) << "" << "" << int(Countdown::None);
    QTest::newRow("\"x\"") << QVariant(QStringLiteral("x")) << "" << "" << int(Countdown::None);
    // A missing state must not be read as 0, which would bring a strip and a countdown; it behaves
    // like an unreadable one.
    QTest::newRow("missing") << QVariant() << "" << "" << int(Countdown::None);
}

void tst_BountyTakingRules::tabStatesBadgesAndStrips()
{
    QFETCH(QVariant, state);
    QFETCH(QString, badge);
    QFETCH(QString, strip);
    QFETCH(int, countdown);
    AssignmentRecordModel record;
    record.state = state;
    QCOMPARE(recordBadge(record.stateValue()), badge);
    QCOMPARE(recordStrip(record.stateValue()), strip);
    QCOMPARE(int(recordCountdown(record.stateValue())), countdown);
    QCOMPARE(recordTabTitles(), (QStringList { "全部", "待审核", "驳回", "已关闭", "已完成" }));
    // The position of a tab is not the state it asks for: the fourth tab, 已关闭, asks for 3 and the
    // third, 驳回, for 4. Titles and states are matched by position, so a change in one order has to
    // be made in the other.
    const QList<int> states { recordTabState(0), recordTabState(1), recordTabState(2), recordTabState(3), recordTabState(4) };
    QCOMPARE(states, (QList<int> { 0, 2, 4, 3, 5 }));
}

// Zero and less give an empty text, so an expired countdown shows nothing. Hours are neither
// padded nor turned into days: 172799 seconds are 47:59:59.
void tst_BountyTakingRules::countdownText_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("done") << qint64(0) << QString();
    QTest::newRow("below 0") << qint64(-3) << QString();
    QTest::newRow("one second") << qint64(1) << QStringLiteral("0:00:01");
    QTest::newRow("two days") << qint64(47 * 3600 + 59 * 60 + 59) << QStringLiteral("47:59:59");
}

void tst_BountyTakingRules::countdownText()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    // The test slot has the same name and hides the function from the using directive, so the call
    // has to name the namespace.
    QCOMPARE(BountyTakingRules::countdownText(seconds), text);
}

void tst_BountyTakingRules::recordReadsStateAmountAndTimes_data()
{
    QTest::addColumn<QVariantMap>("row");
    QTest::addColumn<QVariant>("rewardID");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("reward");
    QTest::addColumn<qint64>("review");
    // The state may be a text, the amount gets two decimals, a fraction of a second is dropped
    // (30.7 gives 30), and the unknown key later is ignored.
    QTest::newRow("full") << QVariantMap { { "id", 57 }, { "state", "4" }, { "amount", 1.5 }, { "last_review_time", 30.7 }, { "later", 1 } }
                          << QVariant(57) << 4 << QStringLiteral("奖励红包1.50元") << qint64(30);
    QTest::newRow("amount null") << QVariantMap { { "state", 4 }, { "amount", QVariant() } } << QVariant() << 4
                                 << QStringLiteral("奖励红包0.00元") << qint64(0);
    // A state that is no number becomes -1, which has no badge, strip or countdown. A time below 0
    // is raised to 0.
    QTest::newRow("state x") << QVariantMap { { "state", "x" }, { "amount", "12.5" }, { "last_review_time", "-4" } } << QVariant() << -1
                             << QStringLiteral("奖励红包12.50元") << qint64(0);
}

void tst_BountyTakingRules::recordReadsStateAmountAndTimes()
{
    QFETCH(QVariantMap, row);
    QFETCH(QVariant, rewardID);
    QFETCH(int, state);
    QFETCH(QString, reward);
    QFETCH(qint64, review);
    const auto record = AssignmentRecordModel::fromJson(row);
    QVERIFY(record);
    QCOMPARE(record->rewardID.toInt(), rewardID.toInt());
    // A missing id also reads as 0 through toInt(), so the check above cannot tell it from a real
    // 0; this one makes sure it stays empty.
    QCOMPARE(record->rewardID.isValid() && !record->rewardID.isNull(), rewardID.isValid());
    QCOMPARE(record->stateValue(), state);
    QCOMPARE(rewardText(record->amount), reward);
    QCOMPARE(record->reviewSeconds(), review);
    QCOMPARE(record->submitSeconds(), qint64(0));
    QVERIFY(!AssignmentRecordModel::fromJson(QVariant(QStringLiteral("x"))));
}

// A non-empty text in Data is the most exact reason and comes first. If Data is empty, is no text,
// or there is no reply at all, the verdict worked out by the caller is shown.
void tst_BountyTakingRules::failureNotice_data()
{
    QTest::addColumn<QVariant>("reply");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QString>("shown");
    QTest::newRow("data text") << QVariant(QVariantMap { { "Code", "5001" }, { "Message", "m" }, { "Data", "任务记录不存在" } }) << "m"
                               << "任务记录不存在";
    QTest::newRow("empty data: the message") << QVariant(QVariantMap { { "Code", "9999" }, { "Message", "m" }, { "Data", "" } }) << "m" << "m";
    // An object has no sensible text form to show to a user, so it is passed over.
    QTest::newRow("object data: the message") << QVariant(QVariantMap { { "Code", "9999" }, { "Data", QVariantMap { { "a", 1 } } } }) << "m"
                                              << "m";
    QTest::newRow("no reply") << QVariant() << "网络异常" << "网络异常";
}

void tst_BountyTakingRules::failureNotice()
{
    QFETCH(QVariant, reply);
    QFETCH(QString, verdict);
    QFETCH(QString, shown);
    QCOMPARE(loadFailureNotice(reply, verdict).value_or(QString()), shown);
}

// The browser holds just the pictures that have loaded, so the tapped position may lie past its
// end. It is then pulled back to the last one: position 2 with two loaded starts at 1.
void tst_BountyTakingRules::browserStartClamps_data()
{
    QTest::addColumn<int>("tapped");
    QTest::addColumn<int>("loaded");
    QTest::addColumn<int>("start"); // -1: no browser
    QTest::newRow("all loaded") << 5 << 7 << 5;
    QTest::newRow("third of two") << 2 << 2 << 1;
    // With nothing loaded there is no valid start, so the rule returns no value and the browser is
    // not opened.
    QTest::newRow("none loaded") << 0 << 0 << -1;
}

void tst_BountyTakingRules::browserStartClamps()
{
    QFETCH(int, tapped);
    QFETCH(int, loaded);
    QFETCH(int, start);
    QCOMPARE(browserStart(tapped, loaded).value_or(-1), start);
}

MALL_TEST_MAIN(tst_BountyTakingRules)
#include "tst_BountyTakingRules.moc"
