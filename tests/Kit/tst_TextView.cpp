/*
 * Runs a TextView against a delegate that enforces a length limit and treats return as the end of
 * editing. Pastes, keys and input method commits go to the view's editor, reach NoticePage as a
 * range with its replacement, and are either applied by the view or refused. When a replacement is
 * too long, the delegate sets the shortened text itself and refuses the original edit. The tests
 * compare the recorded questions, the resulting text and the number of change callbacks; the last
 * one checks the placeholder and content height without any editing.
 */
#include "Kit/TextInput.h"
#include "TestMain.h"
#include "Kit/TextView.h"
#include "TestSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QTextEdit>
#include <QtTest>

using namespace Kit;

namespace {

// A notice editor's rule: return ends editing; at most 50 characters, a paste that does not
// fit puts in what does; a counter follows every change.
class NoticePage : public QObject, public TextViewDelegate
{
public:
    QList<TextEdit> asked;
    int changes = 0;
    // Records first and decides after, so asked also holds edits that are refused or cut.
    bool shouldChangeTextInRange(TextView *v, int location, int length, const QString &text) override
    {
        asked << TextEdit { location, length, text };
        // Only a replacement that is exactly one line break counts as the return key; a longer
        // paste with line breaks in it goes on to the length check.
        if (text == QLatin1String("\n")) {
            v->resignFirstResponder();
            return false;
        }
        // The characters that stay whatever happens, because the replaced range goes away. Pasting
        // 10 at the end of 45 gives outside 45, room 5, and a text of exactly 50.
        const int outside = int(v->text().size()) - length;
        if (outside + text.size() <= 50)
            return true;
        const int room = 50 - outside;
        // With no room left the text is not touched, so a selection about to be replaced stays as
        // well.
        if (room > 0) {
            QString next = v->text();
            next.replace(location, length, text.left(room));
            // The view's text is set here, so the answer below must be false, or the full
            // replacement would be applied too.
            v->setText(next);
        }
        return false;
    }
    // Counts edits the view applied. Text set by the delegate itself is not expected to come
    // through here.
    void textViewDidChange(TextView *) override { ++changes; }
};

} // namespace

class tst_TextView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void limitRuleThroughTheHook_data();
    void limitRuleThroughTheHook();
    void returnArrivesAsNewline();
    void compositionCommitsThroughHook();
    void placeholderWhileEmpty();
};

// didChange is 1 where the hook accepts and 0 where it refuses, even in the row where the text
// still grows from 45 to 50, because that growth comes from setText.
void tst_TextView::limitRuleThroughTheHook_data()
{
    QTest::addColumn<int>("startLength");
    QTest::addColumn<QString>("paste");
    QTest::addColumn<int>("endLength");
    QTest::addColumn<int>("didChange");
    QTest::newRow("fits") << 10 << QString(5, u'x') << 15 << 1;
    QTest::newRow("exactly 50") << 45 << QString(5, u'x') << 50 << 1;
    QTest::newRow("cut to what fits") << 45 << QString(10, u'x') << 50 << 0;
    QTest::newRow("full: nothing") << 50 << QStringLiteral("y") << 50 << 0;
}

void tst_TextView::limitRuleThroughTheHook()
{
    QFETCH(int, startLength);
    QFETCH(QString, paste);
    QFETCH(int, endLength);
    QFETCH(int, didChange);
    TestSupport::RootWindow window;
    auto *view = new TextView(QRectF(10, 80, 355, 150));
    window.root()->addSubview(view);
    NoticePage page;
    view->setDelegate(&page);
    view->setText(QString(startLength, u'a'));
    QVERIFY(view->becomeFirstResponder());
    QVERIFY(TestSupport::waitFor([&] { return view->isEditing(); }));
    view->setSelectedRange(startLength, 0);
    QGuiApplication::clipboard()->setText(paste);
    QTest::keySequence(view->editor(), QKeySequence::Paste);
    QCOMPARE(page.asked.size(), 1);
    // The hook must see the whole paste, not the part that fits; cutting is the delegate's work.
    QCOMPARE(page.asked.first(), (TextEdit { startLength, 0, paste }));
    QCOMPARE(view->text().size(), endLength);
    QCOMPARE(page.changes, didChange);
}

void tst_TextView::returnArrivesAsNewline()
{
    TestSupport::RootWindow window;
    auto *view = new TextView(QRectF(10, 80, 355, 150));
    window.root()->addSubview(view);
    NoticePage page;
    view->setDelegate(&page);
    QVERIFY(view->becomeFirstResponder());
    QVERIFY(TestSupport::waitFor([&] { return view->isEditing(); }));
    TestSupport::type(window.window(), QStringLiteral("ab"));
    QTest::keyClick(view->editor(), Qt::Key_Return);
    // Typing "ab" has already asked twice, so only the last entry is the return key.
    QCOMPARE(page.asked.last(), (TextEdit { 2, 0, QStringLiteral("\n") }));
    QCOMPARE(view->text(), QStringLiteral("ab"));
    QVERIFY(!view->isEditing());

    // Without a delegate the return key starts a new line.
    view->setDelegate(nullptr);
    QVERIFY(view->becomeFirstResponder());
    QVERIFY(TestSupport::waitFor([&] { return view->isEditing(); }));
    // Editing has just begun anew, so the cursor is put at the end explicitly and the new line
    // does not depend on where it was left.
    view->setSelectedRange(2, 0);
    QTest::keyClick(view->editor(), Qt::Key_Return);
    TestSupport::type(window.window(), QStringLiteral("c"));
    QCOMPARE(view->text(), QStringLiteral("ab\nc"));
}

void tst_TextView::compositionCommitsThroughHook()
{
    TestSupport::RootWindow window;
    auto *view = new TextView(QRectF(10, 80, 355, 150));
    window.root()->addSubview(view);
    NoticePage page;
    view->setDelegate(&page);
    // 49 characters leave room for one. If the composed letters "hao" were counted, they would
    // already pass the limit at 52, yet the hook must not be asked before the commit.
    view->setText(QString(49, u'a'));
    QVERIFY(view->becomeFirstResponder());
    view->setSelectedRange(49, 0);
    QInputMethodEvent compose(QStringLiteral("hao"), {});
    QCoreApplication::sendEvent(view->editor(), &compose);
    QVERIFY(view->hasMarkedText());
    QVERIFY(page.asked.isEmpty());
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("好货"));
    QCoreApplication::sendEvent(view->editor(), &commit);
    // Both characters come in one question. Outside is 49 and room is 1, so the delegate keeps the
    // first and refuses the rest.
    QCOMPARE(page.asked.size(), 1);
    // Only one of the two characters fits.
    QCOMPARE(view->text(), QString(49, u'a') + QStringLiteral("好"));
}

void tst_TextView::placeholderWhileEmpty()
{
    TestSupport::RootWindow window;
    auto *view = new TextView(QRectF(10, 80, 355, 150));
    window.root()->addSubview(view);
    view->setPlaceholder(QStringLiteral("最多输入500个字符"));
    QCOMPARE(view->editor()->placeholderText(), QStringLiteral("最多输入500个字符"));
    view->setText(QStringLiteral("一\n二\n三"));
    // A loose lower bound of 36 for three lines, so the check does not hang on the exact line
    // height of the machine's font.
    QVERIFY(view->contentSize().height() > 3 * 12);
}

MALL_TEST_MAIN(tst_TextView)
#include "tst_TextView.moc"
