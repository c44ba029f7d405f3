// The small views of the hall's rows: a task row filled and filled again through reuse, the heat
// stars and the progress bar.
#include "TestMain.h"
#include "TestSupport.h"

#include "Bounty/Hall/Models/MoneyRewardModel.h"
#include "Bounty/Hall/MoneyRewardCell.h"
#include "Bounty/Hall/ProgressView.h"
#include "Bounty/Hall/StarView.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// The test cases dereference the result at once, so the text must be a JSON object. Broken JSON
// gives a null document, and a variant that is no object gives a null pointer instead of a model.
std::shared_ptr<MoneyRewardModel> rowTask(const char *json)
{
    return MoneyRewardModel::fromJson(QJsonDocument::fromJson(QByteArray(json)).toVariant());
}

// Counts the image views that sit directly in the strip, not those nested deeper. An avatar that
// is merely hidden, or still waits for deleteLater, counts too, so a refill must really take the
// old ones out of the strip.
int avatarsIn(MoneyRewardCell &cell)
{
    return int(cell.participanceImageView->findChildren<Kit::ImageView *>(QString(), Qt::FindDirectChildrenOnly).size());
}

// Twenty is more than fits either tested screen: at 375 points the strip is at most 375 - 50 = 325
// wide, room for 10 places of 30.
QString twentyEntries()
{
    QStringList entries;
    for (int i = 0; i < 20; ++i)
        entries << QStringLiteral("{\"logo\": \"\"}");
    return QStringLiteral("[") + entries.join(QLatin1Char(',')) + QStringLiteral("]");
}

} // namespace

class tst_BountyRowViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after every test function and every data row. avatarsFitTheStrip changes the size for
    // the whole process, and progressColourAndShare reads the screen width, so the default has to
    // be put back.
    void cleanup() { Kit::Screen::setSize(QSizeF(375, 667)); }
    void reusedRowIsFilledCompletely();
    void avatarsFitTheStrip_data();
    void avatarsFitTheStrip();
    void badAvatarListsShowNone_data();
    void badAvatarListsShowNone();
    void starsLightTheirShare_data();
    void starsLightTheirShare();
    void progressColourAndShare_data();
    void progressColourAndShare();
};

// One cell is filled with three contrasting records. Whatever a later record leaves out has to
// fall back to its empty look, or the row would go on showing the task it held before.
void tst_BountyRowViews::reusedRowIsFilledCompletely()
{
    TestSupport::RootWindow window;
    MoneyRewardCell cell;
    // Both is_sales and t_type are 1 here: the promoter label wins and the repeat label stays
    // hidden. State 5 has a badge, and the marks around 5元 are taken out of the shown line.
    cell.fill(*rowTask(R"({"id": 1, "title": "A", "task_state": 5, "is_sales": 1, "t_type": 1, "p_count": 3,
                           "surplus_number": 4, "hots": 5, "join_count": 2, "reward_str": "赏金<5元>/次",
                           "join_detail": [{"logo": ""}, {"logo": ""}]})"), 0);
    QVERIFY(!cell.rewardStateImageView->image().isNull());
    QVERIFY(!cell.chuxiaoLabel->isHidden());
    QVERIFY(cell.rewardLabel->isHidden());
    QCOMPARE(avatarsIn(cell), 2);
    QCOMPARE(cell.moneyRewardLabe->attributedText().string(), QStringLiteral("赏金5元/次"));

    // State 8 has no badge, t_type 0 and the missing is_sales leave both labels hidden, and a null
    // participant list must remove the two avatars of the first fill.
    cell.fill(*rowTask(R"({"id": 2, "title": "B", "task_state": 8, "t_type": 0, "surplus_number": 9,
                           "join_count": 0, "join_detail": null, "reward_str": "赏金3元"})"), 1);
    QVERIFY(cell.rewardStateImageView->image().isNull());
    QVERIFY(cell.chuxiaoLabel->isHidden());
    QVERIFY(cell.rewardLabel->isHidden());
    QCOMPARE(avatarsIn(cell), 0);
    QCOMPARE(cell.titleLabel->text(), QStringLiteral("B"));
    QCOMPARE(cell.remianNumLabel->text(), QStringLiteral("剩余次数:9"));
    QCOMPARE(cell.participanceLabel->text(), QStringLiteral("共0人参加"));
    QCOMPARE(cell.moneyRewardLabe->attributedText().string(), QStringLiteral("赏金3元"));
    // hots is missing, so no star is lit. The cast is unchecked: the view under starTag has to be
    // a StarView.
    QCOMPARE(static_cast<StarView *>(cell.contentView()->viewWithTag(MoneyRewardCell::starTag))
                 ->foregroundImageView->frame().width(), 0.0);

    // Numbers sent as texts work as well: "2.5" of 5 stars lights half of the 90 points, 45.
    cell.fill(*rowTask(R"({"id": 3, "t_type": 1, "is_sales": 0, "p_count": "3", "hots": "2.5"})"), 2);
    QVERIFY(!cell.rewardLabel->isHidden());
    QCOMPARE(cell.rewardLabel->text(), QStringLiteral("多次任务：3次/人"));
    QCOMPARE(cell.starView->foregroundImageView->frame().width(), 45.0);
    // The participants' tap reports the row the cell shows now.
    int tapped = -1;
    // The handler is set after the last fill, which gave row index 2. The start value -1 is no
    // row, so a tap that calls nothing fails the comparison.
    cell.participantsTapped = [&tapped](int row) { tapped = row; };
    cell.participantsButton->sendActionsForControlEvent(Kit::ControlEvent::TouchUpInside);
    QCOMPARE(tapped, 2);
}

void tst_BountyRowViews::avatarsFitTheStrip_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::newRow("320 points") << QSizeF(320, 568);
    QTest::newRow("375 points") << QSizeF(375, 667);
}

void tst_BountyRowViews::avatarsFitTheStrip()
{
    QFETCH(QSizeF, screen);
    // The size is set before the cell is built and filled, since the expected strip width is
    // worked out from the same screen width.
    QVERIFY(Kit::Screen::setSize(screen));
    TestSupport::RootWindow window;
    MoneyRewardCell cell;
    const QString json = QStringLiteral("{\"join_count\": 20, \"join_detail\": %1}").arg(twentyEntries());
    cell.fill(*rowTask(json.toUtf8().constData()), 0);
    // The strip takes what the count label and 50 points leave. A label 60 wide on 320 points
    // would leave 210, which is 7 places.
    QCOMPARE(cell.participanceImageView->frame().width(),
             screen.width() - cell.participanceLabel->frame().width() - 50);
    // As many as whole 30-point places fit: fewer than the 20 entries on these screens.
    const int places = int(cell.participanceImageView->frame().width() / 30);
    QVERIFY(places < 20);
    QCOMPARE(avatarsIn(cell), places);
    const auto avatars = cell.participanceImageView->findChildren<Kit::ImageView *>(QString(), Qt::FindDirectChildrenOnly);
    // Avatars stand edge to edge from the left: with 7 places the last one starts at 180.
    // findChildren keeps the order of the children, so last() is the one furthest right.
    QCOMPARE(avatars.last()->frame(), QRectF(30.0 * (places - 1), 0, 30, 30));
}

void tst_BountyRowViews::badAvatarListsShowNone_data()
{
    QTest::addColumn<QString>("detail");
    QTest::addColumn<int>("shown");
    QTest::newRow("null") << "null" << 0;
    QTest::newRow("an object") << R"({"logo": ""})" << 0;
    QTest::newRow("a text") << R"("abc")" << 0;
    // Of the four entries just the object gets an avatar; the number, the text and the null take
    // no place in the strip.
    QTest::newRow("non-objects left empty") << R"([1, "x", null, {"logo": ""}])" << 1;
}

void tst_BountyRowViews::badAvatarListsShowNone()
{
    QFETCH(QString, detail);
    QFETCH(int, shown);
    TestSupport::RootWindow window;
    MoneyRewardCell cell;
    const QString json = QStringLiteral("{\"join_count\": 4, \"join_detail\": %1}").arg(detail);
    cell.fill(*rowTask(json.toUtf8().constData()), 0);
    QCOMPARE(avatarsIn(cell), shown);
    // The label reads join_count, not the length of the list, so it says 4 even when no avatar is
    // shown.
    QCOMPARE(cell.participanceLabel->text(), QStringLiteral("共4人参加"));
}

// Five stars are 90 points wide, 18 for each star: 2.5 gives 45, and 7 is held at the full 90.
void tst_BountyRowViews::starsLightTheirShare_data()
{
    QTest::addColumn<double>("heat");
    QTest::addColumn<double>("lit");
    QTest::newRow("0") << 0.0 << 0.0;
    QTest::newRow("2.5") << 2.5 << 45.0;
    QTest::newRow("5") << 5.0 << 90.0;
    QTest::newRow("7") << 7.0 << 90.0;
}

void tst_BountyRowViews::starsLightTheirShare()
{
    QFETCH(double, heat);
    QFETCH(double, lit);
    TestSupport::RootWindow window;
    // The view starts from an empty rectangle, yet its two images get their sizes from the star
    // pictures' 90 by 23 and the heat.
    StarView stars(QRectF(0, 0, 0, 0));
    stars.setStar(heat);
    QCOMPARE(stars.foregroundImageView->frame(), QRectF(0, 0, lit, 23));
    QCOMPARE(stars.backgroundImageView->frame(), QRectF(0, 0, 90, 23));
    // Without clipping, whatever the foreground draws beyond its narrowed frame would show and
    // light more stars than the heat allows.
    QVERIFY(stars.foregroundImageView->clipsToBounds());
}

// The share is part by total, held between empty and full: 12 of 10 is 1.0, not 1.2, and 0 of 0 is
// empty instead of a division by zero. The type changes the colour, not the share.
void tst_BountyRowViews::progressColourAndShare_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("part");
    QTest::addColumn<double>("share");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("type 0, 25 of 100") << 0 << 100.0 << 25.0 << 0.25 << QColor(0x00, 0x90, 0xFF);
    QTest::newRow("type 1, 25 of 100") << 1 << 100.0 << 25.0 << 0.25 << QColor(0xFB, 0x41, 0x00);
    QTest::newRow("0 of 0: empty") << 1 << 0.0 << 0.0 << 0.0 << QColor(0xFB, 0x41, 0x00);
    QTest::newRow("12 of 10: full") << 0 << 10.0 << 12.0 << 1.0 << QColor(0x00, 0x90, 0xFF);
}

void tst_BountyRowViews::progressColourAndShare()
{
    QFETCH(int, type);
    QFETCH(double, total);
    QFETCH(double, part);
    QFETCH(double, share);
    QFETCH(QColor, colour);
    TestSupport::RootWindow window;
    ProgressView bar(QRectF(0, 0, 200, 10), type);
    bar.setProgress(total, part);
    // The track follows the screen, not the 200 points given to the constructor: 375 - 100 = 275,
    // of which 25 of 100 fills 68.75.
    const double track = Kit::Screen::width() - 100;
    QCOMPARE(bar.backgroundImageView->frame().width(), track);
    QCOMPARE(bar.foregroundImageView->frame().width(), track * share);
    QCOMPARE(bar.foregroundImageView->backgroundColor(), colour);
    QCOMPARE(bar.backgroundImageView->backgroundColor(), QColor(0xD9, 0xD9, 0xD9));
}

MALL_TEST_MAIN(tst_BountyRowViews)
#include "tst_BountyRowViews.moc"
