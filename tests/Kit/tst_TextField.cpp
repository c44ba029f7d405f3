/*
 * Checks keyboard filtering, the mapping of keys to edits and the behaviour of a live TextField in
 * a window. The first two table tests call TextInput directly, with no field or delegate. The
 * others put a field in a RootWindow, drive its editor with keys, pastes, input method events or
 * direct calls, and then compare the text. Where a FieldRecorder is the delegate, a change is
 * expected to arrive there as a TextEdit (location, length, replacement) before the text changes,
 * and the answer decides whether it is applied. Tests that type into the window first make the
 * field first responder and wait until it is editing.
 */
#include "Kit/NotificationCenter.h"
#include "TestMain.h"
#include "Kit/TextField.h"
#include "Kit/TextInput.h"
#include "TestSupport.h"
#include "Waiting.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QtTest>

using namespace Kit;

namespace {

// Records every hook call and answers by a rule the test sets.
class FieldRecorder : public QObject, public TextFieldDelegate
{
public:
    // Edits in the order they were asked about. Refused ones are in here too, so the size counts
    // questions, not changes.
    QList<TextEdit> asked;
    QStringList events;
    // Left empty, it accepts every edit, so a test that only counts calls need not set it.
    std::function<bool(TextField *, const TextEdit &)> rule;
    bool allowBegin = true;

    bool shouldChangeCharactersInRange(TextField *f, int location, int length,
                                       const QString &replacement) override
    {
        // Recorded before the rule runs, so the entry is there even if the rule sets the field's
        // text or answers false.
        const TextEdit e { location, length, replacement };
        asked << e;
        return rule ? rule(f, e) : true;
    }
    // Noted before answering, so a refused begin still leaves "shouldBegin" in events.
    bool textFieldShouldBeginEditing(TextField *) override
    {
        events << QStringLiteral("shouldBegin");
        return allowBegin;
    }
    void textFieldDidBeginEditing(TextField *) override { events << QStringLiteral("didBegin"); }
    void textFieldDidEndEditing(TextField *) override { events << QStringLiteral("didEnd"); }
    // Resigns from inside the callback, after noting "return". That is why "didEnd" follows
    // "return" in the order editingLifecycle expects.
    bool textFieldShouldReturn(TextField *f) override
    {
        events << QStringLiteral("return");
        f->resignFirstResponder();
        return true;
    }
};

// Builds a press with no matching release. That is enough here, because the event is handed
// straight to actionForKey and never delivered to a widget.
QKeyEvent key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString &text = {})
{
    return QKeyEvent(QEvent::KeyPress, k, mods, text);
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills the
// table for the slot of the same name, which then runs once for each row.
class tst_TextField : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keyboardKinds_data();
    void keyboardKinds();
    void keyActions_data();
    void keyActions();
    void hookSeesRangeAndReplacement_data();
    void hookSeesRangeAndReplacement();
    void typingThroughKeyboardKinds_data();
    void typingThroughKeyboardKinds();
    void delegateMaySetTextAndRefuse();
    void compositionReachesHookOnCommit();
    void editingLifecycle();
    void refusedBeginKeepsKeyboardAway();
    void changeNotificationsOnlyForUserEdits();
    void maxLengthRefusesGrowth();
};

// Values are streamed in the order the columns were added and must have exactly the column's type,
// or Qt Test stops on the mismatch.
void tst_TextField::keyboardKinds_data()
{
    QTest::addColumn<KeyboardType>("type");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("kept");
    QTest::newRow("number pad keeps digits") << KeyboardType::NumberPad << "138 0013-8000a" << "13800138000";
    // Full-width digits count as digits in Unicode, so a general "is it a digit" test would let
    // them in. The row expects only the ASCII 3 to stay.
    QTest::newRow("number pad drops full-width digits") << KeyboardType::NumberPad << "１２3" << "3";
    QTest::newRow("decimal pad keeps the point") << KeyboardType::DecimalPad << "12.50元" << "12.50";
    QTest::newRow("phone pad keeps + and blanks") << KeyboardType::PhonePad << "+86 138-0013" << "+86 138-0013";
    // The filter judges characters, not the whole address: "ab@.cn" is the expected result
    // although it is no valid address.
    QTest::newRow("e-mail drops blanks and Chinese") << KeyboardType::EmailAddress << "a b@中.cn" << "ab@.cn";
    QTest::newRow("default keeps Chinese and emoji") << KeyboardType::Default << "好货😀" << "好货😀";
    // The emoji is two UTF-16 units, so the input has four units and two must stay. Dropping only
    // one half would leave a broken character in the text.
    QTest::newRow("number pad drops a surrogate pair whole") << KeyboardType::NumberPad << "1😀2" << "12";
}

void tst_TextField::keyboardKinds()
{
    QFETCH(KeyboardType, type);
    QFETCH(QString, input);
    QFETCH(QString, kept);
    QCOMPARE(TextInput::filterForKeyboard(type, input), kept);
}

// The selection is given as start and end offsets, equal for a bare cursor, while the expected
// edit holds a location and a length. Offsets count UTF-16 units.
void tst_TextField::keyActions_data()
{
    QTest::addColumn<int>("keyCode");
    QTest::addColumn<int>("mods");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selEnd");
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<int>("kind");
    QTest::addColumn<TextEdit>("edit");
    const int E = KeyAction::Edit;
    QTest::newRow("type at cursor") << int(Qt::Key_A) << 0 << "a" << "xyz" << 1 << 1 << false << E << TextEdit { 1, 0, "a" };
    // Start 0 and end 2 give length 2: "x" and "y" are replaced by "b".
    QTest::newRow("type over selection") << int(Qt::Key_B) << 0 << "b" << "xyz" << 0 << 2 << false << E << TextEdit { 0, 2, "b" };
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << 0 << "" << "xyz" << 3 << 3 << false << E << TextEdit { 2, 1, "" };
    // "a😀" is three units long, with the emoji at 1 and 2. From cursor 3 the edit must reach back
    // two units, giving location 1 and length 2.
    QTest::newRow("backspace takes an emoji whole") << int(Qt::Key_Backspace) << 0 << "" << "a😀" << 3 << 3 << false << E << TextEdit { 1, 2, "" };
    // Still an Edit, but one that removes and inserts nothing. It is not expected to turn into
    // PassThrough.
    QTest::newRow("backspace at start is empty") << int(Qt::Key_Backspace) << 0 << "" << "xyz" << 0 << 0 << false << E << TextEdit { 0, 0, "" };
    QTest::newRow("delete forward") << int(Qt::Key_Delete) << 0 << "" << "xyz" << 0 << 0 << false << E << TextEdit { 0, 1, "" };
    // keyActions passes "P\nQ" as the clipboard text. With multiLine false the line break is
    // expected as a blank, and the selection from 1 to 2 gives length 1.
    QTest::newRow("paste") << int(Qt::Key_V) << int(Qt::ControlModifier) << "" << "xyz" << 1 << 2 << false << E << TextEdit { 1, 1, "P Q" };
    QTest::newRow("paste keeps lines in a view") << int(Qt::Key_V) << int(Qt::ControlModifier) << "" << "" << 0 << 0 << true << E << TextEdit { 0, 0, "P\nQ" };
    // The key event carries "\r", but the edit must hold "\n", the line break used in the text.
    QTest::newRow("return in a view") << int(Qt::Key_Return) << 0 << "\r" << "ab" << 1 << 1 << true << E << TextEdit { 1, 0, "\n" };
    // For rows of a kind other than Edit the TextEdit is only a filler for the column and is not
    // compared.
    QTest::newRow("return in a field") << int(Qt::Key_Return) << 0 << "\r" << "ab" << 1 << 1 << false << int(KeyAction::Return) << TextEdit {};
    QTest::newRow("undo is swallowed") << int(Qt::Key_Z) << int(Qt::ControlModifier) << "" << "ab" << 1 << 1 << false << int(KeyAction::Swallow) << TextEdit {};
    QTest::newRow("arrow passes") << int(Qt::Key_Left) << 0 << "" << "ab" << 1 << 1 << false << int(KeyAction::PassThrough) << TextEdit {};
    // Ctrl+A arrives with the control character "\x01" as its text. The row makes sure this is not
    // taken for typing.
    QTest::newRow("select all passes") << int(Qt::Key_A) << int(Qt::ControlModifier) << "\x01" << "ab" << 1 << 1 << false << int(KeyAction::PassThrough) << TextEdit {};
}

void tst_TextField::keyActions()
{
    QFETCH(int, keyCode);
    QFETCH(int, mods);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selEnd);
    QFETCH(bool, multiLine);
    QFETCH(int, kind);
    QFETCH(TextEdit, edit);
    const QKeyEvent event = key(keyCode, Qt::KeyboardModifiers(mods), typed);
    // The clipboard text is an argument, so these rows do not depend on the system clipboard. Each
    // row gets the same text, though only the paste rows expect to see it.
    const KeyAction action = TextInput::actionForKey(event, text, selStart, selEnd, multiLine,
                                                     QStringLiteral("P\nQ"));
    QCOMPARE(int(action.kind), kind);
    // An action of another kind has no expected edit, so comparing it would test a value no row
    // has set on purpose.
    if (kind == KeyAction::Edit)
        QCOMPARE(action.edit, edit);
}

// The expected question is the same whether the edit is accepted or refused; only the text
// afterwards differs. Typing "1" at the end of "13800" asks with location 5 and length 0, then
// leaves "138001" or "13800".
void tst_TextField::hookSeesRangeAndReplacement_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("action"); // typed text, or "<bs>", "<del>", "<paste>"
    QTest::addColumn<bool>("accept");
    QTest::addColumn<TextEdit>("asked");
    QTest::addColumn<QString>("after");
    QTest::newRow("typed, accepted") << "13800" << 5 << 0 << "1" << true << TextEdit { 5, 0, "1" } << "138001";
    QTest::newRow("typed, refused") << "13800" << 5 << 0 << "1" << false << TextEdit { 5, 0, "1" } << "13800";
    QTest::newRow("typed in the middle") << "abcd" << 2 << 0 << "X" << true << TextEdit { 2, 0, "X" } << "abXcd";
    // Location 1 and length 2 cover "bc", so "Z" turns "abcd" into "aZd".
    QTest::newRow("over a selection") << "abcd" << 1 << 2 << "Z" << true << TextEdit { 1, 2, "Z" } << "aZd";
    QTest::newRow("backspace, accepted") << "好货" << 2 << 0 << "<bs>" << true << TextEdit { 1, 1, "" } << "好";
    QTest::newRow("backspace, refused") << "好货" << 2 << 0 << "<bs>" << false << TextEdit { 1, 1, "" } << "好货";
    QTest::newRow("delete forward") << "abc" << 0 << 0 << "<del>" << true << TextEdit { 0, 1, "" } << "bc";
    // The clipboard is filled with a line break between the two words. The field is single-line,
    // so the hook must already see a blank in its place.
    QTest::newRow("paste over selection") << "abcd" << 0 << 4 << "<paste>" << true << TextEdit { 0, 4, "粘贴 文本" } << "粘贴 文本";
    QTest::newRow("paste refused") << "abcd" << 4 << 0 << "<paste>" << false << TextEdit { 4, 0, "粘贴 文本" } << "abcd";
}

void tst_TextField::hookSeesRangeAndReplacement()
{
    QFETCH(QString, start);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, action);
    QFETCH(bool, accept);
    QFETCH(TextEdit, asked);
    QFETCH(QString, after);

    TestSupport::RootWindow window;
    auto *field = new TextField(QRectF(10, 100, 300, 40));
    window.root()->addSubview(field);
    FieldRecorder recorder;
    // On failure QCOMPARE leaves the enclosing function without a value, which a lambda returning
    // bool does not allow. The inner lambda returns nothing, so the check can stand there; a
    // failure is still recorded and the rule goes on to answer.
    recorder.rule = [&](TextField *f, const TextEdit &) {
        // The hook sees the text as it was before the change.
        [&] { QCOMPARE(f->text(), start); }();
        return accept;
    };
    // The delegate is set before the text. The count of one question at the end therefore also
    // shows that setText does not ask the hook.
    field->setDelegate(&recorder);
    field->setText(start);
    QVERIFY(field->becomeFirstResponder());
    // Typed text is sent to the window, not to the editor, so it must wait until the field is
    // really editing.
    QVERIFY(TestSupport::waitFor([&] { return field->isEditing(); }));
    // Takes a location and a length, unlike actionForKey, which takes start and end.
    field->setSelectedRange(selStart, selLength);
    // Filled for every row, before any key is sent, so a paste row never picks up what an earlier
    // test left on the clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("粘贴\n文本"));

    if (action == QLatin1String("<bs>"))
        QTest::keyClick(field->editor(), Qt::Key_Backspace);
    else if (action == QLatin1String("<del>"))
        QTest::keyClick(field->editor(), Qt::Key_Delete);
    else if (action == QLatin1String("<paste>"))
        QTest::keySequence(field->editor(), QKeySequence::Paste);
    else
        TestSupport::type(window.window(), action);

    // Exactly one question per action: a second entry would mean that a single key or paste was
    // offered twice.
    QCOMPARE(recorder.asked.size(), 1);
    QCOMPARE(recorder.asked.first(), asked);
    QCOMPARE(field->text(), after);
}

// Characters are typed one by one and each one kept asks the hook once, so hookCalls equals the
// length of shown. For "1a2.3" on the number pad, 1, 2 and 3 pass, which gives "123" and 3 calls.
void tst_TextField::typingThroughKeyboardKinds_data()
{
    QTest::addColumn<KeyboardType>("type");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("hookCalls");
    QTest::newRow("number pad") << KeyboardType::NumberPad << "1a2.3" << "123" << 3;
    QTest::newRow("decimal pad") << KeyboardType::DecimalPad << "9.9x" << "9.9" << 3;
    QTest::newRow("phone pad") << KeyboardType::PhonePad << "+86 1x" << "+86 1" << 5;
    QTest::newRow("e-mail") << KeyboardType::EmailAddress << "a b@c" << "ab@c" << 4;
    QTest::newRow("default") << KeyboardType::Default << "a b" << "a b" << 3;
}

void tst_TextField::typingThroughKeyboardKinds()
{
    QFETCH(KeyboardType, type);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, hookCalls);
    TestSupport::RootWindow window;
    auto *field = new TextField(QRectF(10, 100, 300, 40));
    window.root()->addSubview(field);
    // No rule is set, so the delegate accepts everything and a missing character can only have
    // been dropped by the keyboard kind.
    FieldRecorder recorder;
    field->setDelegate(&recorder);
    field->setKeyboardType(type);
    QVERIFY(field->becomeFirstResponder());
    QVERIFY(TestSupport::waitFor([&] { return field->isEditing(); }));
    TestSupport::type(window.window(), typed);
    QCOMPARE(field->text(), shown);
    // Keys the keyboard does not have never reach the hook.
    QCOMPARE(recorder.asked.size(), hookCalls);
}

void tst_TextField::delegateMaySetTextAndRefuse()
{
    // The page's limit pattern: refuse the paste and put in what fits itself.
    TestSupport::RootWindow window;
    auto *field = new TextField(QRectF(10, 100, 300, 40));
    window.root()->addSubview(field);
    FieldRecorder recorder;
    recorder.rule = [](TextField *f, const TextEdit &e) {
        // Works out the text as it would be after the edit, because the field still holds the old
        // one while the hook runs.
        const QString next = TextInput::apply(f->text(), e);
        if (next.size() <= 18)
            return true;
        // Sets the text from inside the hook and then refuses the edit. Answering true here would
        // ask the field to apply the paste on top of the text just set.
        f->setText(next.left(18));
        return false;
    };
    field->setDelegate(&recorder);
    field->setText(QStringLiteral("1234567890"));
    QVERIFY(field->becomeFirstResponder());
    field->setSelectedRange(10, 0);
    QGuiApplication::clipboard()->setText(QStringLiteral("abcdefghijkl"));
    QTest::keySequence(field->editor(), QKeySequence::Paste);
    // 10 digits and 12 pasted letters make 22, so the rule cuts to 18: all the digits and the
    // first 8 letters.
    QCOMPARE(field->text(), QStringLiteral("1234567890abcdefgh"));
}

void tst_TextField::compositionReachesHookOnCommit()
{
    TestSupport::RootWindow window;
    auto *field = new TextField(QRectF(10, 100, 300, 40));
    window.root()->addSubview(field);
    FieldRecorder recorder;
    recorder.rule = [](TextField *f, const TextEdit &e) {
        return TextInput::apply(f->text(), e).size() <= 4; // a limit of 4 characters
    };
    field->setDelegate(&recorder);
    field->setText(QStringLiteral("店铺"));
    QVERIFY(field->becomeFirstResponder());
    field->setSelectedRange(2, 0);

    // Pinyin being composed is visible as marked text, not yet in the text or the hook.
    QInputMethodEvent compose(QStringLiteral("mingcheng"), {});
    // sendEvent delivers before it returns, so the checks can follow without waiting.
    QCoreApplication::sendEvent(field->editor(), &compose);
    QVERIFY(field->hasMarkedText());
    QCOMPARE(field->markedText(), QStringLiteral("mingcheng"));
    QCOMPARE(field->text(), QStringLiteral("店铺"));
    QVERIFY(recorder.asked.isEmpty());

    // The commit asks the hook with the composed characters.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("名称"));
    QCoreApplication::sendEvent(field->editor(), &commit);
    QVERIFY(!field->hasMarkedText());
    QCOMPARE(recorder.asked.size(), 1);
    // The location is 2, the end of the real text. The nine composed letters that stood there must
    // not shift it.
    QCOMPARE(recorder.asked.first(), (TextEdit { 2, 0, QStringLiteral("名称") }));
    QCOMPARE(field->text(), QStringLiteral("店铺名称"));

    // A commit past the limit is refused as a whole.
    QInputMethodEvent more;
    // The text already has 4 characters, so one more makes 5 and the rule says no. The question is
    // still recorded, which brings the count to 2.
    more.setCommitString(QStringLiteral("好"));
    QCoreApplication::sendEvent(field->editor(), &more);
    QCOMPARE(recorder.asked.size(), 2);
    QCOMPARE(field->text(), QStringLiteral("店铺名称"));
    // Asks the editor for its own text as well. If it had taken the refused commit by itself, the
    // field and the editor would now differ.
    QVERIFY(field->editor()->inputMethodQuery(Qt::ImSurroundingText).toString() == field->text());
}

void tst_TextField::editingLifecycle()
{
    TestSupport::RootWindow window;
    auto *field = new TextField(QRectF(10, 100, 300, 40));
    auto *other = new TextField(QRectF(10, 160, 300, 40));
    window.root()->addSubview(field);
    window.root()->addSubview(other);
    FieldRecorder recorder;
    field->setDelegate(&recorder);
    int editingChanged = 0;
    // Counts changes apart from the delegate's events; two typed characters must give two calls.
    field->addTarget(field, [&] { ++editingChanged; }, ControlEvent::EditingChanged);

    TestSupport::click(field);
    QVERIFY(TestSupport::waitFor([&] { return field->isEditing(); }));
    TestSupport::type(window.window(), QStringLiteral("ab"));
    QCOMPARE(editingChanged, 2);
    // The delegate resigns while the key is being handled, so editing must be over as soon as
    // keyClick returns, with no wait.
    QTest::keyClick(field->editor(), Qt::Key_Return); // the delegate resigns
    QVERIFY(!field->isEditing());
    QCOMPARE(recorder.events, (QStringList { "shouldBegin", "didBegin", "return", "didEnd" }));

    // Another field taking the keyboard ends this one's editing.
    recorder.events.clear();
    QVERIFY(field->becomeFirstResponder());
    QVERIFY(TestSupport::waitFor([&] { return field->isEditing(); }));
    // The second field has no delegate, so the events recorded here belong to the first one alone.
    TestSupport::click(other);
    QVERIFY(TestSupport::waitFor([&] { return other->isEditing(); }));
    QCOMPARE(recorder.events, (QStringList { "shouldBegin", "didBegin", "didEnd" }));
    // Called on the root, not on the field: it must find the editing field among the views below
    // it.
    endEditing(window.root());
    QVERIFY(!other->isEditing());
}

void tst_TextField::refusedBeginKeepsKeyboardAway()
{
    TestSupport::RootWindow window;
    auto *field = new TextField(QRectF(10, 100, 300, 40));
    window.root()->addSubview(field);
    FieldRecorder recorder;
    recorder.allowBegin = false;
    field->setDelegate(&recorder);
    TestSupport::click(field);
    // There is no state to wait for when nothing is meant to happen, so the queued work is run
    // first and the field is checked after it.
    QVERIFY(TestSupport::runQueued());
    QVERIFY(!field->isEditing());
    TestSupport::type(window.window(), QStringLiteral("x"));
    QCOMPARE(field->text(), QString());
    QVERIFY(!recorder.events.contains(QStringLiteral("didBegin")));
}

void tst_TextField::changeNotificationsOnlyForUserEdits()
{
    TestSupport::RootWindow window;
    auto *field = new TextField(QRectF(10, 100, 300, 40));
    window.root()->addSubview(field);
    QObject observer;
    QStringList seen;
    // Passing the field as the last argument ties the observer to notifications about this field.
    NotificationCenter::defaultCenter().addObserver(
        &observer, TextField::textDidChangeNotification(),
        [&](const Notification &n) { seen << qobject_cast<TextField *>(n.object)->text(); }, field);
    field->setText(QStringLiteral("set in code"));
    QVERIFY(seen.isEmpty());
    QVERIFY(field->becomeFirstResponder());
    // 11 is the whole length of "set in code", so the next character replaces all of it.
    field->setSelectedRange(0, 11);
    // The character has no key of its own, so the key code is 0 and only the event's text carries
    // it.
    QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("新"));
    QCoreApplication::sendEvent(field->editor(), &typed);
    QCOMPARE(seen, QStringList { QStringLiteral("新") });

    // The clear button (while editing) empties the field and says so.
    field->setClearButtonMode(TextFieldViewMode::WhileEditing);
    QAction *clear = nullptr;
    // Keeps the last action, which is taken to be the clear button. With no actions at all the
    // pointer stays null and the next check fails instead of crashing.
    for (QAction *a : field->editor()->actions())
        clear = a;
    QVERIFY(clear && clear->isVisible());
    clear->trigger();
    QCOMPARE(field->text(), QString());
    // One entry for the typed character and one for the clearing, which counts as the user's edit,
    // unlike setText.
    QCOMPARE(seen.size(), 2);
}

void tst_TextField::maxLengthRefusesGrowth()
{
    TestSupport::RootWindow window;
    auto *field = new TextField(QRectF(10, 100, 300, 40));
    window.root()->addSubview(field);
    // There is no delegate and no editing here: the limit must hold for replaceRange itself, whose
    // result tells whether the edit was taken.
    field->setMaxLength(3);
    QVERIFY(field->replaceRange(0, 0, QStringLiteral("999")));
    QVERIFY(!field->replaceRange(3, 0, QStringLiteral("9")));
    QVERIFY(field->replaceRange(0, 1, QStringLiteral("1"))); // same length: fine
    // The text goes from "999" to "199" by the same-length edit, and removing the unit at 2 leaves
    // "19".
    QVERIFY(field->replaceRange(2, 1, QString())); // shrinking: fine
    QCOMPARE(field->text(), QStringLiteral("19"));
}

// The class with Q_OBJECT is declared in a .cpp, so the moc output has to be included below, after
// the full declaration.
MALL_TEST_MAIN(tst_TextField)
#include "tst_TextField.moc"
