/*
 * Wraps a plain-text QTextEdit in a view and sends edits through one gate, offerEdit. Keys that
 * change text, pastes, drops, insertText and replaceRange each become a TextEdit, which is
 * filtered, put to the delegate, applied and then announced; setText goes straight to the document
 * instead. Focus is tracked by m_editing, with m_asking set while the delegate is being asked.
 * Delegate calls may destroy the view, so code that goes on after them checks a QPointer first.
 */
#include "Kit/TextView.h"

#include "Kit/Font.h"
#include "Kit/HookedEditor.h"
#include "Kit/NotificationCenter.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>

namespace Kit {

// The Qt editor inside the text view; as the field's editor, every edit goes through the
// view's hook (paste and drops included; undo, the context menu and middle-button paste are
// off).
class ViewEditor : public HookedEditor<QTextEdit, TextView>
{
public:
    explicit ViewEditor(TextView *owner)
        : HookedEditor(owner)
    {
        setFrameShape(QFrame::NoFrame);
        setAcceptRichText(false);
        setUndoRedoEnabled(false);
        setContextMenuPolicy(Qt::NoContextMenu);
        // Tab moves the focus on instead of typing a tab character.
        setTabChangesFocus(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        viewport()->setAutoFillBackground(false);
        setAttribute(Qt::WA_NoSystemBackground);
        // This margin surrounds the text, so contentSize() includes it.
        document()->setDocumentMargin(4);
    }

    bool pasteGate = false;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Without editing there is no edit to offer, so Qt handles the key itself.
        if (isReadOnly()) {
            QTextEdit::keyPressEvent(event);
            return;
        }
        const QTextCursor c = textCursor();
        const KeyAction action = TextInput::actionForKey(*event, toPlainText(), c.selectionStart(),
                                                         c.selectionEnd(), true,
                                                         QApplication::clipboard()->text());
        switch (action.kind) {
        case KeyAction::PassThrough:
            QTextEdit::keyPressEvent(event);
            return;
        // Both kinds end here with the key used up and the text unchanged.
        case KeyAction::Swallow:
        case KeyAction::Return:
            event->accept();
            return;
        case KeyAction::Edit:
            event->accept();
            // Qt separates paragraphs in selectedText() with U+2029, which other programs would
            // not read as a line break. The copy is taken first because the edit may remove the
            // selection.
            if (action.copySelection)
                QApplication::clipboard()->setText(c.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')));
            m_owner->offerEdit(action.edit);
            return;
        }
    }

    // Qt calls this for pastes and drops. Only plain text is taken, and it replaces the selection:
    // one from 3 to 7 is offered as location 3, length 4.
    void insertFromMimeData(const QMimeData *source) override
    {
        if (!source || !source->hasText())
            return;
        const QTextCursor c = textCursor();
        m_owner->offerEdit(TextEdit { c.selectionStart(), c.selectionEnd() - c.selectionStart(),
                                      source->text() });
    }

    std::pair<int, int> selectionRange() const override
    {
        const QTextCursor c = textCursor();
        return { c.selectionStart(), c.selectionEnd() };
    }

    int textLength() const override { return int(toPlainText().size()); }
    bool hooksEdits() const override { return !isReadOnly(); }
};

TextView::TextView(const QRectF &frame, QWidget *parent)
    : View(frame, parent)
    , m_editor(new ViewEditor(this))
{
    m_editor->setFont(systemFont(12));
    applyColors();
    layoutSubviews();
    m_editor->show();
}

TextView::~TextView() = default;

QTextEdit *TextView::editor() const
{
    return m_editor;
}

TextViewDelegate *TextView::delegate() const
{
    return m_delegate.get();
}

void TextView::setDelegate(TextViewDelegate *delegate)
{
    m_delegate = delegate;
}

QString TextView::text() const
{
    return m_editor->toPlainText();
}

// Bypasses the keyboard filter, the editable check and the delegate, and posts none of offerEdit's
// notices.
void TextView::setText(const QString &text)
{
    m_editor->setPlainText(text);
    setTextAlignment(m_alignment);
}

QString TextView::placeholder() const
{
    return m_editor->placeholderText();
}

void TextView::setPlaceholder(const QString &placeholder)
{
    m_editor->setPlaceholderText(placeholder);
}

void TextView::setPlaceholderColor(const QColor &color)
{
    m_placeholderColor = color;
    applyColors();
}

QFont TextView::font() const
{
    return m_editor->font();
}

void TextView::setFont(const QFont &font)
{
    m_editor->setFont(font);
    m_editor->document()->setDefaultFont(font);
}

void TextView::setTextColor(const QColor &color)
{
    m_textColor = color;
    applyColors();
}

// Starts from the current palette so that the other roles stay as they are. The transparent base
// lets the view's own background show through.
void TextView::applyColors()
{
    QPalette p = m_editor->palette();
    p.setColor(QPalette::Text, m_textColor);
    p.setColor(QPalette::PlaceholderText, m_placeholderColor);
    p.setColor(QPalette::Base, Qt::transparent);
    m_editor->setPalette(p);
}

// Keeps only the horizontal flags, so AlignRight | AlignVCenter is stored as AlignRight. The
// option is read, changed and written back to preserve its other settings, such as wrapping.
void TextView::setTextAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment & Qt::AlignHorizontal_Mask;
    QTextOption option = m_editor->document()->defaultTextOption();
    option.setAlignment(m_alignment);
    m_editor->document()->setDefaultTextOption(option);
}

// setReadOnly() picks interaction flags of its own, so ours must be set after it. With m_editable
// false, offerEdit refuses everything, insertText and replaceRange included.
void TextView::setEditable(bool editable)
{
    m_editable = editable;
    m_editor->setReadOnly(!editable);
    m_editor->setTextInteractionFlags(editable ? Qt::TextEditorInteraction
                                               : Qt::TextSelectableByMouse);
}

void TextView::layoutSubviews()
{
    if (m_editor)
        m_editor->setGeometry(QRect(QPoint(0, 0), frame().size().toSize()));
}

void TextView::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    layoutSubviews();
}

// Wraps the document to the viewport's present width first, so the height depends on the view's
// current frame. Empty text still has the height of one line plus the margins.
QSizeF TextView::contentSize() const
{
    QTextDocument *doc = m_editor->document();
    doc->setTextWidth(m_editor->viewport()->width());
    return doc->size();
}

bool TextView::becomeFirstResponder()
{
    if (!m_editable || !isVisible())
        return false;
    // Already editing: the delegate is not asked again.
    if (m_editing)
        return true;
    if (QWidget *w = window(); w && !w->isActiveWindow())
        w->activateWindow();
    m_editor->setFocus(Qt::OtherFocusReason);
    // A window that is not active yet counts as success, since Qt gives the editor its focus when
    // the window becomes active.
    return m_editing || m_editor->hasFocus() || !window()->isActiveWindow();
}

bool TextView::resignFirstResponder()
{
    if (m_editor->hasFocus())
        m_editor->clearFocus();
    // Ends editing if losing the focus has not already done so. editorFocusOut clears m_editing,
    // so the delegate hears of the end once.
    if (m_editing)
        editorFocusOut();
    return true;
}

bool TextView::editorFocusIn()
{
    if (m_editing)
        return true;
    // While the delegate is being asked, a nested call gets false. A view that is not editable
    // gets true, but editing does not begin.
    if (m_asking || !m_editable)
        return !m_asking;
    QPointer<TextView> self(this);
    if (TextViewDelegate *d = delegate()) {
        m_asking = true;
        const bool ok = d->textViewShouldBeginEditing(this);
        // The delegate may have destroyed the view, so m_asking must not be touched before this
        // check.
        if (!self)
            return false;
        m_asking = false;
        if (!ok)
            return false;
    }
    // Set before the delegate is told, so that isEditing() is already true inside its callback.
    m_editing = true;
    if (TextViewDelegate *d = delegate())
        d->textViewDidBeginEditing(this);
    return !self.isNull();
}

void TextView::editorFocusOut()
{
    if (!m_editing)
        return;
    // Cleared before the delegate is told, so a nested call returns at once. The delegate comes
    // last, as it may destroy the view.
    m_editing = false;
    m_marked.clear();
    if (TextViewDelegate *d = delegate())
        d->textViewDidEndEditing(this);
}

// The start of the selection, which is not the caret when text is selected forwards.
int TextView::cursorPosition() const
{
    return m_editor->textCursor().selectionStart();
}

// Both ends are clamped to the text: with 5 characters, location 3 and length 10 select 3 to 5,
// and location -2 with length 4 selects 0 to 2.
void TextView::setSelectedRange(int location, int length)
{
    QTextCursor c = m_editor->textCursor();
    const int n = int(text().size());
    c.setPosition(std::clamp(location, 0, n));
    c.setPosition(std::clamp(location + length, 0, n), QTextCursor::KeepAnchor);
    m_editor->setTextCursor(c);
}

bool TextView::insertText(const QString &text)
{
    const QTextCursor c = m_editor->textCursor();
    return replaceRange(c.selectionStart(), c.selectionEnd() - c.selectionStart(), text);
}

bool TextView::replaceRange(int location, int length, const QString &replacement)
{
    return offerEdit(TextEdit { location, length, replacement });
}

// Returns true once the text has been changed, even if a callback then destroys the view, and
// false when the edit is refused.
bool TextView::offerEdit(const TextEdit &proposed)
{
    if (!m_editable)
        return false;
    QString replacement = proposed.replacement;
    // Pairs go first; otherwise "a\r\nb" would end up with two line breaks.
    replacement.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    replacement.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QString filtered = TextInput::filterForKeyboard(m_keyboard, replacement);
    // Nothing is left to insert and nothing is to be removed, so the delegate is not bothered. An
    // edit with a length goes on as a deletion.
    if (!replacement.isEmpty() && filtered.isEmpty() && proposed.length == 0)
        return false;
    const QString current = text();
    const std::optional<TextEdit> edit =
        TextInput::normalised({ proposed.location, proposed.length, filtered }, int(current.size()));
    if (!edit)
        return false;
    QPointer<TextView> self(this);
    if (TextViewDelegate *d = delegate()) {
        if (!d->shouldChangeTextInRange(this, edit->location, edit->length, edit->replacement))
            return false;
        if (!self)
            return false;
    }
    // The delegate may have changed the text while being asked, so the range is fitted to the
    // present length. An edit at 8 of length 2, in a text now 5 long, becomes an insertion at 5.
    const int n = int(text().size());
    QTextCursor c(m_editor->document());
    const int from = std::min(edit->location, n);
    c.setPosition(from);
    c.setPosition(std::min(from + edit->length, n), QTextCursor::KeepAnchor);
    // Replaces the selected range and leaves the cursor behind the new text; the editor then takes
    // over that cursor.
    c.insertText(edit->replacement);
    m_editor->setTextCursor(c);
    m_editor->ensureCursorVisible();
    if (TextViewDelegate *d = delegate())
        d->textViewDidChange(this);
    if (!self)
        return true;
    // Observers may destroy the view as well, hence the second check before the signal.
    NotificationCenter::defaultCenter().postNotificationName(textDidChangeNotification(), this);
    if (self)
        Q_EMIT textChanged(text());
    return true;
}

} // namespace Kit
