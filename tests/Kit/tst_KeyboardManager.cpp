/*
 * Checks that a tap outside the text inputs ends editing while both application-wide settings are
 * on, and that taps on the input or a button, and drags, leave it going. Each test builds a Page,
 * starts editing with a simulated click and then compares the editing state with what the delegate
 * counted. The settings live in one shared manager, so init switches them on before each test or
 * data row and cleanup switches them off after it.
 */
#include "Kit/Button.h"
#include "TestMain.h"
#include "Kit/KeyboardManager.h"
#include "Kit/Label.h"
#include "Kit/ScrollView.h"
#include "Kit/TextField.h"
#include "Kit/TextView.h"
#include "Kit/View.h"
#include "TestSupport.h"

#include <QtTest>

using namespace Kit;

namespace {

// Counts the ends of editing the inputs report.
struct EndCounter : TextFieldDelegate, TextViewDelegate
{
    // Fields and text views are counted apart, so a test can compare just the input it edited.
    int fieldEnds = 0;
    int viewEnds = 0;
    void textFieldDidEndEditing(TextField *) override { ++fieldEnds; }
    void textViewDidEndEditing(TextView *) override { ++viewEnds; }
};

// A page with a text field, a text view, a button, a label, a blank area and a scrolling list.
struct Page
{
    TestSupport::RootWindow window;
    EndCounter ends;
    TextField *field = nullptr;
    TextView *textView = nullptr;
    Button *button = nullptr;
    Label *label = nullptr;
    View *blank = nullptr;
    ScrollView *list = nullptr;
    int buttonTaps = 0;

    Page()
    {
        View *root = window.root();
        field = new TextField(QRectF(20, 40, 220, 32));
        field->setBorderStyle(TextBorderStyle::RoundedRect);
        field->setDelegate(&ends);
        root->addSubview(field);
        textView = new TextView(QRectF(20, 90, 220, 60));
        textView->setDelegate(&ends);
        root->addSubview(textView);
        button = new Button(QRectF(20, 170, 120, 40));
        button->setTitle(QStringLiteral("获取验证码"));
        button->setTitleColor(Qt::blue);
        // The action captures this Page, so taps are counted in the object whose constructor ran;
        // a copy would not see them.
        button->addTarget(root, [this] { ++buttonTaps; });
        root->addSubview(button);
        label = new Label(QRectF(20, 230, 220, 24));
        label->setText(QStringLiteral("手机号"));
        root->addSubview(label);
        // The frames do not overlap: the label ends at y 254, this view covers 270 to 370 and the
        // list starts at 380. A click inside one view therefore cannot land on a neighbour.
        blank = new View(QRectF(0, 270, 375, 100));
        blank->setBackgroundColor(QColor(240, 240, 240));
        root->addSubview(blank);
        list = new ScrollView(QRectF(0, 380, 375, 200));
        // The content is 1000 high in a frame of 200, which leaves 800 to scroll; dragIsNoTap
        // needs that room.
        list->setContentSize(QSizeF(375, 1000));
        root->addSubview(list);
    }

    QWidget *target(const QString &name) const
    {
        if (name == u"field")
            return field;
        if (name == u"text view")
            return textView;
        if (name == u"button")
            return button;
        if (name == u"label")
            return label;
        if (name == u"list")
            return list;
        // Every name not matched above ends here, "blank" as well as a misspelt one.
        return blank;
    }
};

void turnOn(bool on)
{
    KeyboardManager &manager = KeyboardManager::sharedManager();
    manager.setEnable(on);
    manager.setShouldResignOnTouchOutside(on);
}

} // namespace

// The application-wide keyboard setting: a tap outside a text input ends the editing.
class tst_KeyboardManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { turnOn(true); }
    // QtTest calls this after a failed test too, so the shared manager does not stay switched on.
    void cleanup() { turnOn(false); }
    void tapEndsEditingOnlyOutsideInputsAndControls_data();
    void tapEndsEditingOnlyOutsideInputsAndControls();
    void dragIsNoTap();
    void bothSettingsAreNeeded_data();
    void bothSettingsAreNeeded();
};

void tst_KeyboardManager::tapEndsEditingOnlyOutsideInputsAndControls_data()
{
    QTest::addColumn<bool>("inTextView");
    QTest::addColumn<QString>("tapped");
    QTest::addColumn<bool>("stillEditing");
    QTest::addColumn<int>("buttonTaps");
    QTest::newRow("field, blank area") << false << "blank" << false << 0;
    QTest::newRow("field, label") << false << "label" << false << 0;
    QTest::newRow("field, list") << false << "list" << false << 0;
    QTest::newRow("field, the field again") << false << "field" << true << 0;
    // A control's own action decides (a code button keeps the keyboard up).
    QTest::newRow("field, button") << false << "button" << true << 1;
    QTest::newRow("text view, blank area") << true << "blank" << false << 0;
    QTest::newRow("text view, label") << true << "label" << false << 0;
    QTest::newRow("text view, itself") << true << "text view" << true << 0;
    QTest::newRow("text view, button") << true << "button" << true << 1;
}

void tst_KeyboardManager::tapEndsEditingOnlyOutsideInputsAndControls()
{
    QFETCH(bool, inTextView);
    QFETCH(QString, tapped);
    QFETCH(bool, stillEditing);
    QFETCH(int, buttonTaps);
    Page page;
    // The cast gives both branches a common type; TextView and TextField pointers do not convert
    // to each other.
    QWidget *input = inTextView ? static_cast<QWidget *>(page.textView) : page.field;
    // Asks the input anew at each call, so the same lambda serves the wait before the tap and the
    // comparison after it.
    auto editing
        = [&] { return inTextView ? page.textView->isEditing() : page.field->isEditing(); };
    TestSupport::click(input);
    QVERIFY(TestSupport::waitFor(editing));
    TestSupport::type(input, QStringLiteral("138"));
    TestSupport::click(page.target(tapped));
    // There is no wait here: editing must have ended by the time the click returns.
    QCOMPARE(editing(), stillEditing);
    QCOMPARE(page.buttonTaps, buttonTaps);
    // An ended edit must be reported exactly once, so a doubled delegate call fails as well as a
    // missing one.
    QCOMPARE(inTextView ? page.ends.viewEnds : page.ends.fieldEnds, stillEditing ? 0 : 1);
    // What was typed stays.
    QCOMPARE(inTextView ? page.textView->text() : page.field->text(), QStringLiteral("138"));
}

void tst_KeyboardManager::dragIsNoTap()
{
    Page page;
    TestSupport::click(page.field);
    QVERIFY(TestSupport::waitFor([&] { return page.field->isEditing(); }));
    // The pointer goes up by 110, from y 150 to y 40, which moves the content to a positive
    // offset.
    TestSupport::drag(page.list, QPoint(100, 150), QPoint(100, 40));
    QVERIFY(page.list->contentOffset().y() > 0); // it scrolled
    QVERIFY(page.field->isEditing());
    // A plain click on the same list does end editing, so it was the drag, not the list, that kept
    // it going.
    TestSupport::click(page.list);
    QVERIFY(!page.field->isEditing());
    QCOMPARE(page.ends.fieldEnds, 1);
}

void tst_KeyboardManager::bothSettingsAreNeeded_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("resignOnTouchOutside");
    // Each row leaves exactly one of the two settings on.
    QTest::newRow("disabled") << false << true;
    QTest::newRow("not resigning") << true << false;
}

void tst_KeyboardManager::bothSettingsAreNeeded()
{
    QFETCH(bool, enabled);
    QFETCH(bool, resignOnTouchOutside);
    KeyboardManager &manager = KeyboardManager::sharedManager();
    // Overrides what init has just switched on.
    manager.setEnable(enabled);
    manager.setShouldResignOnTouchOutside(resignOnTouchOutside);
    Page page;
    TestSupport::click(page.field);
    QVERIFY(TestSupport::waitFor([&] { return page.field->isEditing(); }));
    TestSupport::click(page.blank);
    QVERIFY(page.field->isEditing());
    // Switched on again, the next tap ends it.
    turnOn(true);
    // The field is still being edited from the first click, so it needs no new one before this
    // tap.
    TestSupport::click(page.blank);
    QVERIFY(!page.field->isEditing());
}

MALL_TEST_MAIN(tst_KeyboardManager)
#include "tst_KeyboardManager.moc"
