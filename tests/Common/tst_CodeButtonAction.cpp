// The "获取验证码" button's rule: one code request from the tap until the mall's word, and the
// countdown from the tap or from the sent code, as the page's button counts.
#include "TestMain.h"
#include "TestSupport.h"

#include "Common/CodeButtonAction.h"
#include "Common/ShareButton.h"
#include "Kit/Clock.h"
#include "Kit/Timer.h"

#include <QtTest>

#include <optional>

class tst_CodeButtonAction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneRequestUntilTheWord_data();
    void oneRequestUntilTheWord();
    void buttonGoneBeforeTheWord();
    void buttonWithoutRequest();
};

// The ways a request can end, as the test plays them: answered true, answered false, its callback
// destroyed without a call, or called twice.
enum class Word { Sent, Refused, DroppedUnanswered, AnsweredTwice };
// Qt Test stores row values as QVariant, so a type of one's own must be declared before it can be
// a column.
Q_DECLARE_METATYPE(Word)
Q_DECLARE_METATYPE(CodeButtonAction::Countdown)

void tst_CodeButtonAction::oneRequestUntilTheWord_data()
{
    QTest::addColumn<CodeButtonAction::Countdown>("countdown");
    QTest::addColumn<Word>("word");
    QTest::addColumn<bool>("countingAfter"); // the button counts down once the word is in
    using C = CodeButtonAction::Countdown;
    QTest::newRow("from the sent code: sent") << C::FromSentCode << Word::Sent << true;
    QTest::newRow("from the sent code: refused") << C::FromSentCode << Word::Refused << false;
    // A request deleted with its page never answers: the button takes taps again.
    QTest::newRow("from the sent code: dropped") << C::FromSentCode << Word::DroppedUnanswered << false;
    QTest::newRow("from the sent code: a second word") << C::FromSentCode << Word::AnsweredTwice << true;
    QTest::newRow("from the tap: sent") << C::FromTap << Word::Sent << true;
    // This countdown began with the tap, so a refusal does not stop it; with FromSentCode it would
    // never have started.
    QTest::newRow("from the tap: refused") << C::FromTap << Word::Refused << true;
    QTest::newRow("from the tap: dropped") << C::FromTap << Word::DroppedUnanswered << true;
}

void tst_CodeButtonAction::oneRequestUntilTheWord()
{
    QFETCH(CodeButtonAction::Countdown, countdown);
    QFETCH(Word, word);
    QFETCH(bool, countingAfter);
    TestSupport::RootWindow window;
    auto *button = new ShareButton(QRectF(10, 10, 100, 30));
    window.root()->addSubview(button);
    CodeButtonAction action(countdown);
    action.setButton(button);

    int asked = 0;
    // Holds the callback so that the test decides when the answer comes. It is optional because
    // reset() can then destroy the callback unanswered.
    std::optional<CodeButtonAction::Sent> out;
    const auto ask = [&](CodeButtonAction::Sent sent) {
        ++asked;
        out = sent;
    };
    QVERIFY(action.takesTaps());
    QVERIFY(action.tap(ask));
    // FromTap counts at once, so the button is already untappable. With FromSentCode it still
    // looks tappable, and only the action's own state turns the next taps away.
    QCOMPARE(button->m_touch, countdown != CodeButtonAction::Countdown::FromTap);
    // Taps before the word send nothing, whatever the button shows.
    QVERIFY(!action.tap(ask));
    QVERIFY(!action.tap(ask));
    QCOMPARE(asked, 1);
    QVERIFY(action.isAsking());

    switch (word) {
    case Word::Sent:
        (*out)(true);
        break;
    case Word::Refused:
        (*out)(false);
        break;
    case Word::DroppedUnanswered:
        // Nothing is called here; destroying the held callback must be enough to end the asking
        // state.
        out.reset();
        break;
    case Word::AnsweredTwice: {
        // Taken before the first answer, so that a second one can follow. The false must not stop
        // the countdown that the true has started.
        const auto copy = *out;
        (*out)(true);
        copy(false); // a late copy changes nothing
        break;
    }
    }
    QVERIFY(!action.isAsking());
    QCOMPARE(!button->m_touch, countingAfter);
    // tap() returns whether the tap was taken. While counting it is refused and asked stays 1;
    // otherwise a second request goes out and asked becomes 2.
    QCOMPARE(action.tap(ask), !countingAfter);
    QCOMPARE(asked, countingAfter ? 1 : 2);
    if (countingAfter) {
        QCOMPARE(button->title(), QStringLiteral("59S"));
        // After the countdown the button asks again.
        Kit::Clock::advance(60000);
        // The clock is moved by hand, so the whole countdown passes without real waiting, and the
        // title changes from "59S" to the one for asking again.
        QCOMPARE(button->title(), QStringLiteral("重新验证"));
        QVERIFY(action.tap(ask));
        QCOMPARE(asked, 2);
    }
}

void tst_CodeButtonAction::buttonGoneBeforeTheWord()
{
    TestSupport::RootWindow window;
    auto *button = new ShareButton(QRectF(10, 10, 100, 30));
    window.root()->addSubview(button);
    CodeButtonAction action;
    action.setButton(button);
    std::optional<CodeButtonAction::Sent> out;
    QVERIFY(action.tap([&](CodeButtonAction::Sent sent) { out = sent; }));
    delete button;
    (*out)(true); // touches no button
    // The answer still ends the request although there is no button left to update. From here on
    // taps are refused, and the function given to tap() must not be called.
    QVERIFY(!action.isAsking());
    QVERIFY(!action.takesTaps());
    QVERIFY(!action.tap([](CodeButtonAction::Sent) { QFAIL("asked without a button"); }));
}

void tst_CodeButtonAction::buttonWithoutRequest()
{
    TestSupport::RootWindow window;
    auto *button = new ShareButton(QRectF(10, 10, 100, 30));
    window.root()->addSubview(button);
    CodeButtonAction action(CodeButtonAction::Countdown::FromTap);
    action.setButton(button);
    // Without a request function the tap still counts and starts the countdown, but there is no
    // answer to wait for, so the action is not asking afterwards.
    QVERIFY(action.tap(nullptr));
    QCOMPARE(button->title(), QStringLiteral("59S"));
    QVERIFY(!action.isAsking());
    // A button the page keeps untappable never counts.
    auto *never = new ShareButton(QRectF(10, 50, 100, 30));
    window.root()->addSubview(never);
    never->m_touch = false;
    CodeButtonAction untappable(CodeButtonAction::Countdown::FromTap);
    untappable.setButton(never);
    QVERIFY(!untappable.tap(nullptr));
    // The refused tap must not leave a countdown behind either: no timer was created.
    QVERIFY(!never->timer);
}

MALL_TEST_MAIN(tst_CodeButtonAction)
#include "tst_CodeButtonAction.moc"
