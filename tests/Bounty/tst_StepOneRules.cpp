// The task form's rules without a window: what each field takes, the order of the checks of
// "下一步", the picture note and the picture area.
#include "TestMain.h"

#include "Bounty/Publish/Models/MoneyRewardAddModel.h"
#include "Bounty/Publish/StepOneRules.h"

#include <QTest>

using StepOneRules::Failure;

namespace {

// The text a change leaves in the field: the change itself, or what the rule put there.
QString apply(StepOneRules::Edit (*rule)(const QString &, int, int, const QString &), const QString &text,
              int location, int length, const QString &replacement)
{
    // The rule only judges the change and does not carry it out: it gets the old text, the range
    // to be replaced and the new text, and returns a verdict.
    const auto edit = rule(text, location, length, replacement);
    // An accepted change is carried out here the way a text field would do it.
    if (edit.accept) {
        QString out = text;
        out.replace(location, length, replacement);
        return out;
    }
    // A refusal can bring its own text, such as a paste cut to fit. Without one the field keeps
    // what it had.
    return edit.replaceWith.value_or(text);
}

// Length is counted in QString units. The default character takes one unit, so chars(20) has size
// 20, while an emoji takes two.
QString chars(int n, QChar c = u'字')
{
    return QString(n, c);
}

} // namespace

// Lets Failure be the type of a test column, so that QFETCH can read it back in checksInOrder.
Q_DECLARE_METATYPE(StepOneRules::Failure)

class tst_StepOneRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void title_data();
    void title();
    void counts_data();
    void counts();
    void phone_data();
    void phone();
    void description_data();
    void description();
    void counterCountsUnits();
    void swapOrZero_data();
    void swapOrZero();
    void checksInOrder_data();
    void checksInOrder();
    void rejectedTaskNeedsNoPhone();
    void pictureNoteByEdition_data();
    void pictureNoteByEdition();
    void tilesForEachCount_data();
    void tilesForEachCount();
    void deleteMapping_data();
    void deleteMapping();
    void pickerLimit_data();
    void pickerLimit();
};

void tst_StepOneRules::title_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    // 17 and 3 make exactly 20, the longest title, so the change is taken whole.
    QTest::newRow("3 more into 17") << chars(17) << chars(3, u'a') << chars(17) + chars(3, u'a');
    // A paste that is too long is cut to the first 20 and not refused outright.
    QTest::newRow("25 pasted") << QString() << chars(25, u'b') << chars(20, u'b');
    QTest::newRow("one past 20") << chars(20) << QStringLiteral("x") << chars(20);
    // The emoji takes two units, so 19 would become 21. Cutting at 20 would leave half of it
    // behind, so the title stays at 19.
    QTest::newRow("emoji at the cut is left out whole")
        << chars(19) << QStringLiteral("😀") << chars(19);
    QTest::newRow("emoji that fits") << chars(18) << QStringLiteral("😀") << chars(18) + QStringLiteral("😀");
}

void tst_StepOneRules::title()
{
    QFETCH(QString, text);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QCOMPARE(apply(StepOneRules::titleChange, text, int(text.size()), 0, typed), after);
}

void tst_StepOneRules::counts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("taken");
    // The field holds a single digit from 0 to 6. The rows try both ends, the first digit beyond,
    // and a second digit, which would make "31".
    QTest::newRow("6 into empty") << QString() << QStringLiteral("6") << true;
    QTest::newRow("0 into empty") << QString() << QStringLiteral("0") << true;
    QTest::newRow("7 into empty") << QString() << QStringLiteral("7") << false;
    QTest::newRow("a second digit") << QStringLiteral("3") << QStringLiteral("1") << false;
    QTest::newRow("a letter") << QString() << QStringLiteral("a") << false;
    QTest::newRow("a deletion") << QStringLiteral("3") << QString() << true;
}

void tst_StepOneRules::counts()
{
    QFETCH(QString, text);
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    // An empty typed text stands for deleting everything, so the range covers the whole text from
    // 0. Otherwise the range is empty and lies at the end, which is an insertion.
    const int length = typed.isEmpty() ? int(text.size()) : 0;
    const int location = typed.isEmpty() ? 0 : int(text.size());
    const auto edit = StepOneRules::countChange(text, location, length, typed);
    QCOMPARE(edit.accept, taken);
    // The count rule takes a change or refuses it, and offers no text of its own in either case.
    QVERIFY(!edit.replaceWith);
}

void tst_StepOneRules::phone_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::newRow("digits") << QStringLiteral("1380") << QStringLiteral("0") << QStringLiteral("13800");
    QTest::newRow("a letter") << QStringLiteral("1380") << QStringLiteral("x") << QStringLiteral("1380");
    QTest::newRow("the 12th digit") << QStringLiteral("13800000002") << QStringLiteral("9") << QStringLiteral("13800000002");
    // Of the 13 digits the first 11 are kept: 1380000000299 becomes 13800000002. A single digit
    // typed after the 11th changes nothing.
    QTest::newRow("pasted 13 digits") << QString() << QStringLiteral("1380000000299") << QStringLiteral("13800000002");
}

void tst_StepOneRules::phone()
{
    QFETCH(QString, text);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QCOMPARE(apply(StepOneRules::phoneChange, text, int(text.size()), 0, typed), after);
}

void tst_StepOneRules::description_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    // 490 leaves room for 10 more, so half of the pasted 20 is kept.
    QTest::newRow("20 pasted into 490") << chars(490) << chars(20, u'x') << chars(490) + chars(10, u'x');
    QTest::newRow("exactly 500") << chars(499) << QStringLiteral("x") << chars(499) + QStringLiteral("x");
    QTest::newRow("nothing fits") << chars(500) << QStringLiteral("x") << chars(500);
    // This leaves 501 units in the field for a moment, which is why the page needs a separate cut
    // after the change.
    QTest::newRow("a line break is always taken") << chars(500) << QStringLiteral("\n") << chars(500) + QStringLiteral("\n");
    // 499 and the emoji's two units make 501. As it cannot be split, nothing is added and the last
    // free place stays empty.
    QTest::newRow("emoji over the edge") << chars(499) << QStringLiteral("😀") << chars(499);
}

void tst_StepOneRules::description()
{
    QFETCH(QString, text);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    const QString changed = apply(StepOneRules::descriptionChange, text, int(text.size()), 0, typed);
    QCOMPARE(changed, after);
    // After the change the page cuts what is over 500 (the line break included).
    QVERIFY(StepOneRules::cutDescription(changed).size() <= 500);
}

void tst_StepOneRules::counterCountsUnits()
{
    QCOMPARE(StepOneRules::counterText(QString()), QStringLiteral("0/500"));
    // Two characters and an emoji of two units count as 4. The counter uses the same units as the
    // limit, so it reaches 500 exactly when the field is full.
    QCOMPARE(StepOneRules::counterText(QStringLiteral("任务😀")), QStringLiteral("4/500"));
}

void tst_StepOneRules::swapOrZero_data()
{
    QTest::addColumn<QString>("least");
    QTest::addColumn<QString>("most");
    QTest::addColumn<QString>("storedLeast");
    QTest::addColumn<QString>("storedMost");
    QTest::newRow("5 and 2 swap") << QStringLiteral("5") << QStringLiteral("2") << QStringLiteral("2") << QStringLiteral("5");
    // An empty field is stored as "0" and the pair is not swapped, although 5 is more than 0. The
    // swap is for two filled fields in the wrong order.
    QTest::newRow("5 and empty") << QStringLiteral("5") << QString() << QStringLiteral("5") << QStringLiteral("0");
    QTest::newRow("empty and 3") << QString() << QStringLiteral("3") << QStringLiteral("0") << QStringLiteral("3");
    QTest::newRow("in order") << QStringLiteral("1") << QStringLiteral("6") << QStringLiteral("1") << QStringLiteral("6");
}

void tst_StepOneRules::swapOrZero()
{
    QFETCH(QString, least);
    QFETCH(QString, most);
    QFETCH(QString, storedLeast);
    QFETCH(QString, storedMost);
    // The rest of the form is valid, so goOn reaches its end and the two counts are what differs
    // between the rows. The icon is not part of the form; it is looked up in the draft.
    StepOneRules::Form form{ QStringLiteral("拍摄门店照片"), QStringLiteral("描述"), least, most, QStringLiteral("13800000002") };
    MoneyRewardAddModel draft;
    draft.icon = QStringLiteral("http://host/icon.png");
    // goOn checks the form and writes it into the draft in one call, so the stored counts can be
    // read right after it.
    QCOMPARE(StepOneRules::goOn(form, draft), Failure::None);
    QCOMPARE(draft.min_num_img, storedLeast);
    QCOMPARE(draft.img_count, storedMost);
}

void tst_StepOneRules::checksInOrder_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("hasIcon");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QString>("message");
    // Four characters is the shortest title that passes; the row with chars(20) tries the longest.
    const QString ok4 = QStringLiteral("四个字的");
    // Everything is missing here and one failure comes back, which shows that the checks stop at
    // the first.
    QTest::newRow("all empty: the title first") << QString() << false << QString() << QString() << Failure::TitleEmpty
                                                << QStringLiteral("任务标题不得为空");
    // Spaces alone count as empty, not as a title of three characters, so the message is the one
    // for an empty title.
    QTest::newRow("blank title") << QStringLiteral("   ") << true << QStringLiteral("d") << QStringLiteral("1")
                                 << Failure::TitleEmpty << QStringLiteral("任务标题不得为空");
    QTest::newRow("3 characters") << QStringLiteral("三个字") << true << QStringLiteral("d") << QStringLiteral("1")
                                  << Failure::TitleLength << QStringLiteral("任务标题字数限制为4~20字");
    QTest::newRow("4 characters, no icon") << ok4 << false << QStringLiteral("d") << QStringLiteral("1") << Failure::NoIcon
                                           << QStringLiteral("请选择任务图标");
    QTest::newRow("20 characters, no description") << chars(20) << true << QString() << QStringLiteral("1")
                                                   << Failure::DescriptionEmpty << QStringLiteral("任务描述不得为空");
    QTest::newRow("no phone") << ok4 << true << QStringLiteral("d") << QString() << Failure::PhoneEmpty
                              << QStringLiteral("请填写手机号");
    // The form asks only that the phone is not empty. Its length is not checked at this point, and
    // one digit is enough to go on.
    QTest::newRow("a short phone passes") << ok4 << true << QStringLiteral("d") << QStringLiteral("1") << Failure::None
                                          << QString();
}

void tst_StepOneRules::checksInOrder()
{
    QFETCH(QString, title);
    QFETCH(bool, hasIcon);
    QFETCH(QString, description);
    QFETCH(QString, phone);
    QFETCH(Failure, failure);
    QFETCH(QString, message);
    StepOneRules::Form form{ title, description, QStringLiteral("0"), QStringLiteral("6"), phone };
    MoneyRewardAddModel draft;
    if (hasIcon)
        draft.icon = QStringLiteral("http://host/icon.png");
    // The draft is filled as the checks pass, so a failure halfway leaves the earlier fields
    // written.
    QCOMPARE(StepOneRules::goOn(form, draft), failure);
    QCOMPARE(StepOneRules::failureMessage(failure), message);
    // What passed before the failure is stored; what comes after is not.
    QCOMPARE(draft.title.isEmpty(), failure == Failure::TitleEmpty || failure == Failure::TitleLength);
    // The description is stored once it has passed, so it is present when the phone is missing or
    // nothing failed. Without an icon it is still absent, as that check comes earlier.
    QCOMPARE(draft.content.isEmpty(), failure != Failure::PhoneEmpty && failure != Failure::None);
    // The phone is the last check, so it is stored only when the whole form passes.
    QCOMPARE(draft.mobile.isEmpty(), failure != Failure::None);
}

void tst_StepOneRules::rejectedTaskNeedsNoPhone()
{
    // The phone in the form is empty, which stops a new task with PhoneEmpty but not a rejected
    // one.
    StepOneRules::Form form{ QStringLiteral("四个字的"), QStringLiteral("d"), QStringLiteral("0"), QStringLiteral("6"), QString() };
    MoneyRewardAddModel draft;
    draft.icon = QStringLiteral("http://host/icon.png");
    draft.mobile = QStringLiteral("13800000002");
    // State 3 marks a rejected task, and it must be recognised when it is held as text too.
    draft.task_state = QStringLiteral("3");
    QVERIFY(StepOneRules::isRejected(draft));
    QCOMPARE(StepOneRules::goOn(form, draft), Failure::None);
    // The number already in the draft must survive; writing the empty field over it would lose the
    // publisher's phone.
    QCOMPARE(draft.mobile, QStringLiteral("13800000002"));
}

void tst_StepOneRules::pictureNoteByEdition_data()
{
    QTest::addColumn<QString>("bundle");
    QTest::addColumn<bool>("shown");
    QTest::newRow("Tovima") << QStringLiteral("com.tvmmall.b2bappios") << true;
    QTest::newRow("Tovima other") << QStringLiteral("com.tvmmall.b2biapp") << true;
    QTest::newRow("Lunebra") << QStringLiteral("com.corvanti.lunebra") << true;
    QTest::newRow("Q7R2") << QStringLiteral("com.q7r2.b2bapp") << true;
    QTest::newRow("Velhar") << QStringLiteral("com.velharbaby.b2bappios") << true;
    // A bundle that is not known gets an empty note and not a general one.
    QTest::newRow("unknown") << QStringLiteral("com.example.app") << false;
}

void tst_StepOneRules::pictureNoteByEdition()
{
    QFETCH(QString, bundle);
    QFETCH(bool, shown);
    const QString note = StepOneRules::pictureNote(bundle, QStringLiteral("400-800-1234"));
    if (!shown) {
        QVERIFY(note.isEmpty());
        return;
    }
    // The five known bundles share this text, and the phone number in it is the one passed in, not
    // a fixed one.
    QCOMPARE(note, QStringLiteral("说明：\n图片最多支持6张，每张大小不超过1M，如果定制需求，可与客服联系，客服电话：400-800-1234"
                                  "(工作日8:30-17:30)"));
}

void tst_StepOneRules::tilesForEachCount_data()
{
    QTest::addColumn<int>("pictures");
    QTest::addColumn<int>("tiles");
    QTest::addColumn<bool>("addTile");
    QTest::addColumn<int>("rows");
    QTest::newRow("0") << 0 << 1 << true << 1;
    // Three pictures and the add tile fill a row of four exactly. The fourth picture pushes the
    // add tile to the next row, so the area grows before that row holds a picture.
    QTest::newRow("3: one row with the add tile") << 3 << 4 << true << 1;
    QTest::newRow("4: the add tile on a second row") << 4 << 5 << true << 2;
    QTest::newRow("5") << 5 << 6 << true << 2;
    QTest::newRow("6: no add tile") << 6 << 6 << false << 2;
    // A task can already hold more than six pictures. They must all stay visible so that they can
    // be deleted, while nothing more can be added.
    QTest::newRow("7 kept: all shown, no add tile") << 7 << 7 << false << 2;
}

void tst_StepOneRules::tilesForEachCount()
{
    QFETCH(int, pictures);
    QFETCH(int, tiles);
    QFETCH(bool, addTile);
    QFETCH(int, rows);
    const double W = 375;
    // For a width of 375 a tile is (375 - 100) / 4 = 68.75 on each side.
    const double s = (W - 100) / 4;
    const auto laid = StepOneRules::tiles(pictures, W);
    QCOMPARE(laid.size(), tiles);
    QCOMPARE(laid.last().isAdd, addTile);
    for (int i = 0; i < laid.size(); ++i) {
        const auto &tile = laid.at(i);
        // Four tiles to a row, with a step of 88.75 both ways. Tile 5 is in column 1 of row 1, at
        // x 98.75 and y 108.75.
        QCOMPARE(tile.frame, QRectF((i % 4) * (s + 20) + 10, (i / 4) * (s + 20) + 20, s, s));
        if (!tile.isAdd) {
            // The index can be read back from either tag, by taking off 1000 for the picture and
            // 2000 for its badge. The add tile has no picture behind it and is left out of this
            // check.
            QCOMPARE(tile.tag, 1000 + i);
            QCOMPARE(tile.badgeTag, 2000 + i);
            // The badge starts 10 to the left of the tile and 10 above it and is 20 wide, so its
            // centre lies on the tile's top left corner.
            QCOMPARE(tile.badge, QRectF((i % 4) * (s + 20), (i / 4) * (s + 20) + 10, 20, 20));
        }
    }
    // Two rows give 2 * 78.75 + 20 = 177.5, exactly where the tiles of the second row end (108.75
    // + 68.75). One row gives 98.75.
    QCOMPARE(StepOneRules::areaHeight(int(laid.size()), W), rows * (s + 10) + 20);
}

void tst_StepOneRules::deleteMapping_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("kept");
    QTest::addColumn<bool>("old");
    QTest::addColumn<int>("inList");
    // The pictures are shown with the kept ones first and the new ones after them. An index below
    // kept points into the old list as it is.
    QTest::newRow("first of one old and two new") << 0 << 1 << true << 0;
    QTest::newRow("second: the first new asset") << 1 << 1 << false << 0;
    // For a new picture the kept ones are taken off: index 2 with 1 kept is entry 1 of the new
    // list. Using 2 there would go past its two entries.
    QTest::newRow("third: the second new asset") << 2 << 1 << false << 1;
    QTest::newRow("only new") << 0 << 0 << false << 0;
}

void tst_StepOneRules::deleteMapping()
{
    QFETCH(int, index);
    QFETCH(int, kept);
    QFETCH(bool, old);
    QFETCH(int, inList);
    const auto target = StepOneRules::deleteTarget(index, kept);
    QCOMPARE(target.old, old);
    QCOMPARE(target.index, inList);
}

void tst_StepOneRules::pickerLimit_data()
{
    QTest::addColumn<int>("kept");
    QTest::addColumn<int>("limit");
    QTest::newRow("none kept") << 0 << 6;
    QTest::newRow("2 kept") << 2 << 4;
    QTest::newRow("6 kept") << 6 << 0;
    // More pictures than the limit of six must give 0 and not -1, so the picker gets no negative
    // limit.
    QTest::newRow("7 kept") << 7 << 0;
}

void tst_StepOneRules::pickerLimit()
{
    QFETCH(int, kept);
    QFETCH(int, limit);
    QCOMPARE(StepOneRules::pickerLimit(kept), limit);
}

// The rules work on plain values and open no window, so this test runs with the main function for
// tests without a GUI.
MALL_TEST_GUILESS_MAIN(tst_StepOneRules)
#include "tst_StepOneRules.moc"
