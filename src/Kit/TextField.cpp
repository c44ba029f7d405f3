/*
 * Implements a single-line text field around an inner line editor, with borders, side views, a
 * clear button and a delegate. Edits offered by the editor or by insertText and replaceRange meet
 * in offerEdit, which filters, clips and length-checks them, asks the delegate, changes the text
 * and then announces it. Setting the text directly skips those checks and announcements. Focus
 * changes arrive through editorFocusIn and editorFocusOut, which keep the editing flag that side
 * views and the clear button depend on. Delegates and listeners may destroy the field, so code
 * that calls them holds a QPointer and tests it before touching members again.
 */
#include "Kit/TextField.h"

#include "Kit/Font.h"
#include "Kit/HookedEditor.h"
#include "Kit/NotificationCenter.h"
#include "Kit/View.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

namespace Kit {

// The Qt editor inside the field. Every key and input-method edit is decided here and handed
// to the field, which asks the keyboard rules and the delegate before it changes the text;
// the editor's own context menu, drops and middle-button paste are off, so no change bypasses
// the hook.
class FieldEditor : public HookedEditor<QLineEdit, TextField>
{
public:
    explicit FieldEditor(TextField *owner)
        : HookedEditor(owner)
    {
        // Frame and base colour are switched off so that the border and background painted by the
        // field itself show behind the text.
        setFrame(false);
        setContextMenuPolicy(Qt::NoContextMenu);
        setAcceptDrops(false);
        setAttribute(Qt::WA_MacShowFocusRect, false);
        QPalette p = palette();
        p.setColor(QPalette::Base, Qt::transparent);
        setPalette(p);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // The key is judged against a range: the selection's start and end, or the cursor position
        // twice when nothing is selected.
        const bool selected = hasSelectedText();
        const KeyAction action = TextInput::actionForKey(
            *event, text(), selected ? selectionStart() : cursorPosition(),
            selected ? selectionEnd() : cursorPosition(), false, QApplication::clipboard()->text());
        switch (action.kind) {
        case KeyAction::PassThrough:
            QLineEdit::keyPressEvent(event);
            return;
        case KeyAction::Swallow:
            event->accept();
            return;
        case KeyAction::Return:
            event->accept();
            m_owner->returnPressed();
            return;
        case KeyAction::Edit:
            event->accept();
            // The copy is made before offerEdit, which may replace the selected text. It is
            // skipped unless the echo mode is Normal, so a secure field's content does not reach
            // the clipboard this way.
            if (action.copySelection && echoMode() == QLineEdit::Normal)
                QApplication::clipboard()->setText(selectedText());
            m_owner->offerEdit(action.edit);
            return;
        }
    }

    std::pair<int, int> selectionRange() const override
    {
        // Start and end of the selection, the end being just past its last character. Two equal
        // numbers mean a bare cursor.
        const bool selected = hasSelectedText();
        return { selected ? selectionStart() : cursorPosition(),
                 selected ? selectionEnd() : cursorPosition() };
    }

    int textLength() const override { return int(text().size()); }
};

static QIcon clearIcon()
{
    QPixmap pm(QSize(28, 28));
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(178, 178, 178));
    p.drawEllipse(QRectF(3, 3, 22, 22));
    p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 10), QPointF(18, 18));
    p.drawLine(QPointF(18, 10), QPointF(10, 18));
    // Painting has to end before the pixmap is handed to the icon, as a pixmap should not be
    // copied while a painter is active on it.
    p.end();
    return QIcon(pm);
}

TextField::TextField(const QRectF &frame, QWidget *parent)
    : Control(frame, parent)
    , m_editor(new FieldEditor(this))
{
    m_editor->setFont(systemFont(17));
    m_clearAction = m_editor->addAction(clearIcon(), QLineEdit::TrailingPosition);
    // The field starts empty, so there is nothing to clear; from here on updateSideViews decides
    // when the button shows.
    m_clearAction->setVisible(false);
    connect(m_clearAction, &QAction::triggered, this, [this] { clearPressed(); });
    applyTextColors();
    layoutSubviews();
    m_editor->show();
}

TextField::~TextField() = default;

QLineEdit *TextField::editor() const
{
    return m_editor;
}

TextFieldDelegate *TextField::delegate() const
{
    return m_delegate.get();
}

void TextField::setDelegate(TextFieldDelegate *delegate)
{
    m_delegate = delegate;
}

QString TextField::text() const
{
    return m_editor->text();
}

// Line breaks are dealt with by singleLine, but the keyboard filter, length limit and delegate are
// not consulted, and no change signal or notification goes out. The clear button is refreshed
// because it depends on the text being empty or not.
void TextField::setText(const QString &text)
{
    m_editor->setText(TextInput::singleLine(text));
    updateSideViews();
}

QString TextField::placeholder() const
{
    return m_editor->placeholderText();
}

void TextField::setPlaceholder(const QString &placeholder)
{
    m_editor->setPlaceholderText(placeholder);
}

void TextField::setPlaceholderColor(const QColor &color)
{
    m_placeholderColor = color;
    applyTextColors();
}

QFont TextField::font() const
{
    return m_editor->font();
}

void TextField::setFont(const QFont &font)
{
    m_editor->setFont(font);
}

void TextField::setTextColor(const QColor &color)
{
    m_textColor = color;
    applyTextColors();
}

// Writes all colours into the editor's palette together. The transparent base is set again here so
// that the field's background stays visible behind the text.
void TextField::applyTextColors()
{
    QPalette p = m_editor->palette();
    p.setColor(QPalette::Text, m_textColor);
    p.setColor(QPalette::PlaceholderText, m_placeholderColor);
    p.setColor(QPalette::Base, Qt::transparent);
    m_editor->setPalette(p);
}

Qt::Alignment TextField::textAlignment() const
{
    return m_editor->alignment() & Qt::AlignHorizontal_Mask;
}

// Just the horizontal part of the request is used; text stays vertically centred whatever the
// caller passes, and textAlignment reports the horizontal part alone.
void TextField::setTextAlignment(Qt::Alignment alignment)
{
    m_editor->setAlignment((alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
}

void TextField::setSecureTextEntry(bool secure)
{
    m_secure = secure;
    // The echo mode also decides whether keyPressEvent may copy the selection to the clipboard.
    m_editor->setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal);
}

void TextField::setKeyboardType(KeyboardType type)
{
    m_keyboard = type;
    // The hints merely advise an on-screen keyboard or input method. The type is enforced by the
    // filter in offerEdit, and text already in the field is not filtered again.
    Qt::InputMethodHints hints = Qt::ImhNone;
    switch (type) {
    case KeyboardType::NumberPad:
        hints = Qt::ImhDigitsOnly;
        break;
    case KeyboardType::DecimalPad:
        hints = Qt::ImhFormattedNumbersOnly;
        break;
    case KeyboardType::PhonePad:
        hints = Qt::ImhDialableCharactersOnly;
        break;
    case KeyboardType::EmailAddress:
        hints = Qt::ImhEmailCharactersOnly;
        break;
    case KeyboardType::URL:
        hints = Qt::ImhUrlCharactersOnly;
        break;
    default:
        break;
    }
    m_editor->setInputMethodHints(hints);
}

void TextField::setBorderStyle(TextBorderStyle style)
{
    m_border = style;
    // The border style changes the side inset, 0 without a border and 7 with one, so the editor
    // must be placed again as well as the border repainted.
    layoutSubviews();
    update();
}

void TextField::setClearButtonMode(TextFieldViewMode mode)
{
    m_clearMode = mode;
    updateSideViews();
}

void TextField::setLeftView(QWidget *view)
{
    // A replaced view is deleted later, while setting the current view again keeps it. Reparenting
    // leaves a new view hidden, and updateSideViews then shows it if its mode says so.
    if (m_leftView && m_leftView != view)
        m_leftView->deleteLater();
    m_leftView = view;
    if (view)
        view->setParent(this);
    updateSideViews();
}

void TextField::setLeftViewMode(TextFieldViewMode mode)
{
    m_leftMode = mode;
    updateSideViews();
}

void TextField::setRightView(QWidget *view)
{
    if (m_rightView && m_rightView != view)
        m_rightView->deleteLater();
    m_rightView = view;
    if (view)
        view->setParent(this);
    updateSideViews();
}

void TextField::setRightViewMode(TextFieldViewMode mode)
{
    m_rightMode = mode;
    updateSideViews();
}

static bool shownIn(TextFieldViewMode mode, bool editing)
{
    switch (mode) {
    case TextFieldViewMode::Never:
        return false;
    case TextFieldViewMode::WhileEditing:
        return editing;
    case TextFieldViewMode::UnlessEditing:
        return !editing;
    case TextFieldViewMode::Always:
        return true;
    }
    // Reached just for a value outside the enumeration, which is treated as never shown.
    return false;
}

void TextField::updateSideViews()
{
    // The clear button needs more than its mode: there must be text to clear and the field must be
    // enabled. Layout comes last because hidden side views take no room.
    m_clearAction->setVisible(shownIn(m_clearMode, m_editing) && !text().isEmpty() && isEnabled());
    if (m_leftView)
        m_leftView->setVisible(shownIn(m_leftMode, m_editing));
    if (m_rightView)
        m_rightView->setVisible(shownIn(m_rightMode, m_editing));
    layoutSubviews();
}

static QSizeF sideSize(QWidget *view)
{
    // Kit views are measured by their frame, which can hold fractions; other widgets have
    // whole-number sizes.
    if (auto *v = qobject_cast<View *>(view))
        return v->frame().size();
    return view->size();
}

void TextField::layoutSubviews()
{
    if (!m_editor)
        return;
    const QSizeF size = frame().size();
    // A side view replaces the inset at its end instead of adding to it. In a bordered 200 by 30
    // field with a 20 by 20 left view, that view sits at (0, 5) and the editor starts at 20 with
    // width 200 - 20 - 7 = 173.
    double left = m_border == TextBorderStyle::None ? 0 : 7;
    double right = left;
    // A side view keeps its size and is centred vertically at its end of the field.
    auto place = [&](QWidget *view, bool atLeft) {
        const QSizeF s = sideSize(view);
        const double x = atLeft ? 0 : size.width() - s.width();
        const QRectF r(x, (size.height() - s.height()) / 2, s.width(), s.height());
        if (auto *v = qobject_cast<View *>(view))
            v->setFrame(r);
        else
            view->setGeometry(r.toRect());
        return s.width();
    };
    // Tests isHidden rather than isVisible, because a view that is due to be shown does not count
    // as visible until its window is, and the layout must already leave room for it.
    if (m_leftView && !m_leftView->isHidden())
        left = place(m_leftView, true);
    if (m_rightView && !m_rightView->isHidden())
        right = place(m_rightView, false);
    m_editor->setGeometry(QRectF(left, 0, std::max(0.0, size.width() - left - right), size.height())
                              .toRect());
}

void TextField::resizeEvent(QResizeEvent *event)
{
    Control::resizeEvent(event);
    layoutSubviews();
}

void TextField::paintEvent(QPaintEvent *event)
{
    Control::paintEvent(event);
    if (m_border == TextBorderStyle::None)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side puts the one pixel pen on pixel centres, so the border is crisp
    // and not cut off at the widget's edge.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    switch (m_border) {
    case TextBorderStyle::RoundedRect:
        p.setPen(QPen(QColor(204, 204, 204), 1));
        // White is the fallback fill. When the field has a background colour, the base class has
        // painted it already and this fill would cover it.
        p.setBrush(backgroundColor().isValid() ? Qt::NoBrush : QBrush(Qt::white));
        p.drawRoundedRect(r, 5, 5);
        break;
    case TextBorderStyle::Line:
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(r);
        break;
    case TextBorderStyle::Bezel:
        p.setPen(QPen(QColor(128, 128, 128), 1));
        p.drawRect(r);
        break;
    case TextBorderStyle::None:
        break;
    }
}

void TextField::stateChanged()
{
    m_editor->setEnabled(isEnabled());
    // Disabling the field in the middle of an edit ends that edit through the normal path, so the
    // delegate and listeners hear of it. Nothing is repeated if the edit has already ended.
    if (!isEnabled() && m_editing)
        resignFirstResponder();
    updateSideViews();
    Control::stateChanged();
}

void TextField::mousePressEvent(QMouseEvent *event)
{
    // A touch on the field's margins or border starts editing too.
    if (isEnabled())
        becomeFirstResponder();
    Control::mousePressEvent(event);
}

bool TextField::becomeFirstResponder()
{
    // A field that is not on screen cannot take focus, so the call fails early instead of leaving
    // an editing state half begun.
    if (!isEnabled() || !isVisible())
        return false;
    if (m_editing)
        return true;
    if (QWidget *w = window(); w && !w->isActiveWindow())
        w->activateWindow();
    m_editor->setFocus(Qt::OtherFocusReason);
    // An inactive window counts as success: Qt remembers the focus widget and delivers the focus
    // once the window becomes active. In an active window, a false result means the editor did not
    // keep the focus.
    return m_editing || m_editor->hasFocus() || !window()->isActiveWindow();
}

bool TextField::resignFirstResponder()
{
    if (m_editor->hasFocus())
        m_editor->clearFocus();
    if (m_editing) // the window was not active: no focus-out comes
        editorFocusOut();
    return true;
}

// Returns whether editing is on after the call; false means that the delegate refused, is still
// being asked, or that the field was destroyed on the way.
bool TextField::editorFocusIn()
{
    if (m_editing)
        return true;
    // While the delegate is deciding, it may move the focus itself, for instance by opening a
    // dialog. Focus coming back during that time must not ask the question a second time.
    if (m_asking)
        return false;
    QPointer<TextField> self(this);
    if (TextFieldDelegate *d = delegate()) {
        m_asking = true;
        const bool ok = d->textFieldShouldBeginEditing(this);
        // Tested before m_asking is reset, since that write would land in freed memory if the
        // delegate destroyed the field.
        if (!self)
            return false;
        m_asking = false;
        if (!ok)
            return false;
    }
    // Set before any callback, so that code called from here already sees the field as editing.
    // The delegate is then fetched afresh, as it may have been replaced during the question.
    m_editing = true;
    updateSideViews();
    if (TextFieldDelegate *d = delegate())
        d->textFieldDidBeginEditing(this);
    if (!self)
        return false;
    sendActionsForControlEvent(ControlEvent::EditingDidBegin);
    if (self)
        Q_EMIT editingDidBegin();
    return !self.isNull();
}

void TextField::editorFocusOut()
{
    if (!m_editing)
        return;
    // Cleared before the callbacks, so a delegate that resigns the field again from inside them
    // returns at the check above and the end of editing is reported once.
    m_editing = false;
    m_marked.clear();
    updateSideViews();
    QPointer<TextField> self(this);
    if (TextFieldDelegate *d = delegate())
        d->textFieldDidEndEditing(this);
    if (!self)
        return;
    sendActionsForControlEvent(ControlEvent::EditingDidEnd);
    if (self)
        Q_EMIT editingDidEnd();
}

int TextField::cursorPosition() const
{
    // With a selection this is its start, because the editor's own cursor may sit at either end.
    // insertText relies on that to build its range.
    return m_editor->hasSelectedText() ? m_editor->selectionStart() : m_editor->cursorPosition();
}

void TextField::setSelectedRange(int location, int length)
{
    if (length > 0)
        m_editor->setSelection(location, length);
    else
        m_editor->setCursorPosition(location);
}

bool TextField::insertText(const QString &text)
{
    // Replaces the selection or inserts at the cursor. With "el" selected in "hello", inserting
    // "x" becomes the edit (1, 2, "x") and gives "hxlo".
    const int a = cursorPosition();
    const int len = m_editor->hasSelectedText() ? m_editor->selectionLength() : 0;
    return replaceRange(a, len, text);
}

bool TextField::replaceRange(int location, int length, const QString &replacement)
{
    return offerEdit(TextEdit { location, length, replacement });
}

// Returns true once the edit has been applied, even if a listener then destroys the field, and
// false when the text was left alone.
bool TextField::offerEdit(const TextEdit &proposed)
{
    if (!isEnabled())
        return false;
    const QString current = text();
    const QString filtered =
        TextInput::filterForKeyboard(m_keyboard, TextInput::singleLine(proposed.replacement));
    // Nothing the keyboard could type: no change at all.
    if (!proposed.replacement.isEmpty() && filtered.isEmpty() && proposed.length == 0)
        return false;
    // The range is fitted to the current length; an empty result means there is no edit to make,
    // and the delegate is not asked.
    const std::optional<TextEdit> edit =
        TextInput::normalised({ proposed.location, proposed.length, filtered }, int(current.size()));
    if (!edit)
        return false;
    // Zero or less means no limit. Too long an insertion is refused whole, not shortened: with a
    // limit of 5, adding "xy" to "abcd" would give 6. Edits that do not grow the text pass even
    // above the limit, so a longer text put in by setText can still be deleted from.
    if (m_maxLength > 0
        && current.size() - edit->length + edit->replacement.size() > m_maxLength
        && edit->replacement.size() > edit->length)
        return false;
    QPointer<TextField> self(this);
    if (TextFieldDelegate *d = delegate()) {
        if (!d->shouldChangeCharactersInRange(this, edit->location, edit->length, edit->replacement))
            return false;
        if (!self)
            return false;
    }
    // The delegate may have changed the text while it was asked: the edit applies to what is
    // there now, clipped to it.
    const QString base = text();
    const QString next = TextInput::apply(base, *edit);
    m_editor->setText(next);
    // QLineEdit moves the cursor to the end on setText, so it is put back behind the inserted
    // text. Replacing "b" in "abc" with "xyz" gives "axyzc" and cursor position 1 + 3 = 4.
    m_editor->setCursorPosition(
        std::min(int(next.size()), std::min(edit->location, int(base.size())) + int(edit->replacement.size())));
    updateSideViews();
    // Listeners are told in a fixed order: notification, Qt signal, control event. The side views
    // are already up to date by then, and each step may destroy the field, hence the checks
    // between them.
    NotificationCenter::defaultCenter().postNotificationName(textDidChangeNotification(), this);
    if (!self)
        return true;
    Q_EMIT textChanged(next);
    if (self)
        sendActionsForControlEvent(ControlEvent::EditingChanged);
    return true;
}

void TextField::returnPressed()
{
    // Return neither changes the text nor ends editing here; a delegate that wants the field to
    // close can resign it. The control event follows if the field still exists.
    QPointer<TextField> self(this);
    if (TextFieldDelegate *d = delegate())
        d->textFieldShouldReturn(this);
    if (self)
        sendActionsForControlEvent(ControlEvent::EditingDidEndOnExit);
}

void TextField::clearPressed()
{
    // Clearing has its own delegate question and does not pass through offerEdit, so neither the
    // keyboard filter nor shouldChangeCharactersInRange is involved. The announcements keep the
    // same order as there.
    if (TextFieldDelegate *d = delegate(); d && !d->textFieldShouldClear(this))
        return;
    if (text().isEmpty())
        return;
    m_editor->clear();
    updateSideViews();
    QPointer<TextField> self(this);
    NotificationCenter::defaultCenter().postNotificationName(textDidChangeNotification(), this);
    if (!self)
        return;
    Q_EMIT textChanged(QString());
    if (self)
        sendActionsForControlEvent(ControlEvent::EditingChanged);
}

void endEditing(QWidget *view)
{
    if (!view)
        return;
    // findChildren searches below the view and does not include the view itself. Fields are
    // resigned through their own method, which also ends editing in a window that is not active.
    for (TextField *field : view->findChildren<TextField *>()) {
        if (field->isEditing())
            field->resignFirstResponder();
    }
    // Covers whatever still holds the focus in or at the view, such as other kinds of editors, or
    // the inner editor when the view is itself a text field.
    QWidget *focus = QApplication::focusWidget();
    if (focus && (focus == view || view->isAncestorOf(focus)))
        focus->clearFocus();
}

} // namespace Kit
