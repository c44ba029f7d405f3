/*
 * Turns key presses and pasted strings into proposed text changes, working on plain values; the
 * language override is the one piece of state kept between calls. actionForKey reads the event,
 * text and selection and answers with a KeyAction, taking the far end of a deletion from the
 * character and word helpers. Its edit is only a proposal: normalised clips it and drops an empty
 * one, and apply builds the new string. The keyboard's character rules are a separate step,
 * filterForKeyboard, which actionForKey does not call.
 */
#include "Kit/TextInput.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTextBoundaryFinder>

namespace Kit {

bool TextInput::keyboardHas(KeyboardType type, QChar c)
{
    const char16_t u = c.unicode();
    const bool digit = u >= u'0' && u <= u'9';
    switch (type) {
    case KeyboardType::NumberPad:
        return digit;
    case KeyboardType::DecimalPad:
        return digit || u == u'.';
    case KeyboardType::PhonePad:
        return digit || QStringView(u"+*#,;() -").contains(c);
    case KeyboardType::EmailAddress:
    case KeyboardType::URL:
    case KeyboardType::ASCIICapable:
        // The Latin keyboards: printable ASCII (no blank in addresses).
        if (type != KeyboardType::ASCIICapable && u == u' ')
            return false;
        return u >= 0x20 && u < 0x7f;
    case KeyboardType::NumbersAndPunctuation:
    case KeyboardType::NamePhonePad:
    case KeyboardType::Default:
        break;
    }
    // Control characters are refused except line feed and tab, so a carriage return does not pass
    // here.
    return u >= 0x20 || u == u'\n' || u == u'\t';
}

QString TextInput::filterForKeyboard(KeyboardType type, const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A surrogate pair stands or falls as one character.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            // The pair itself is never looked up: an ordinary CJK character stands in for it. The
            // number, phone and Latin keyboards refuse that probe, so "a😀1" on NumberPad comes out
            // as "1", while Default keeps the whole emoji.
            if (keyboardHas(type, QChar(u'\x4e00'))) { // a keyboard with all of Unicode
                out.append(c);
                out.append(text.at(i + 1));
            }
            ++i;
            continue;
        }
        if (keyboardHas(type, c))
            out.append(c);
    }
    return out;
}

QString TextInput::singleLine(const QString &text)
{
    QString out = text;
    // The pair must go first: "a\r\nb" becomes "a b", whereas replacing the single characters
    // first would leave two blanks.
    out.replace(QLatin1String("\r\n"), QLatin1String(" "));
    out.replace(QLatin1Char('\n'), QLatin1Char(' '));
    out.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return out;
}

QString TextInput::apply(const QString &text, const TextEdit &edit)
{
    const int loc = std::clamp(edit.location, 0, int(text.size()));
    // The length is clipped against the already clipped location, so the sum cannot pass the end:
    // location 3 and length 10 in "hello" replace just the last 2 characters.
    const int len = std::clamp(edit.length, 0, int(text.size()) - loc);
    QString out = text;
    out.replace(loc, len, edit.replacement);
    return out;
}

std::optional<TextEdit> TextInput::normalised(const TextEdit &edit, int textLength)
{
    TextEdit e = edit;
    e.location = std::clamp(e.location, 0, textLength);
    e.length = std::clamp(e.length, 0, textLength - e.location);
    // This is tested after clipping, so deleting at location 8 in a text of 5 moves to 5, shrinks
    // to length 0 and counts as no edit.
    if (e.length == 0 && e.replacement.isEmpty())
        return std::nullopt;
    return e;
}

int TextInput::previousCharacter(const QString &text, int pos)
{
    if (pos <= 0)
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(std::min(pos, int(text.size())));
    // A position inside a character moves to that character's start. The finder answers -1 when it
    // has no boundary to give, which is taken as the start of the text.
    const qsizetype p = finder.toPreviousBoundary();
    return p < 0 ? 0 : int(p);
}

int TextInput::nextCharacter(const QString &text, int pos)
{
    if (pos >= text.size())
        return int(text.size());
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(std::max(pos, 0));
    const qsizetype p = finder.toNextBoundary();
    return p < 0 ? int(text.size()) : int(p);
}

// Skips the blanks before the position, then the word before them: from 9 in "foo bar  " it passes
// 7 and ends at 4. Words are divided by white space alone, so "a,b" is one word.
int TextInput::previousWordStart(const QString &text, int pos)
{
    int p = std::min(pos, int(text.size()));
    while (p > 0 && text.at(p - 1).isSpace())
        --p;
    while (p > 0 && !text.at(p - 1).isSpace())
        --p;
    return p;
}

int TextInput::nextWordEnd(const QString &text, int pos)
{
    int p = std::max(pos, 0);
    const int n = int(text.size());
    while (p < n && text.at(p).isSpace())
        ++p;
    while (p < n && !text.at(p).isSpace())
        ++p;
    return p;
}

// Decides in a fixed order: the platform's editing shortcuts first, then the bare deletion and
// return keys, then typed text. Whatever matches none of these keeps the default PassThrough. The
// selection ends may come in either order and out of range; they are sorted and clipped before
// use.
KeyAction TextInput::actionForKey(const QKeyEvent &event, const QString &text, int selStart,
                                  int selEnd, bool multiLine, const QString &clipboard)
{
    KeyAction action;
    const int n = int(text.size());
    int a = std::clamp(std::min(selStart, selEnd), 0, n);
    int b = std::clamp(std::max(selStart, selEnd), 0, n);
    const bool hasSelection = a != b;
    // Fills the shared action and returns it, so flags set beforehand, such as copySelection, stay
    // in the result.
    auto edit = [&](int from, int to, const QString &replacement) {
        action.kind = KeyAction::Edit;
        action.edit = TextEdit { from, to - from, replacement };
        return action;
    };

    if (event.matches(QKeySequence::Undo) || event.matches(QKeySequence::Redo)) {
        action.kind = KeyAction::Swallow;
        return action;
    }
    if (event.matches(QKeySequence::Paste))
        return edit(a, b, multiLine ? clipboard : singleLine(clipboard));
    if (event.matches(QKeySequence::Cut)) {
        if (!hasSelection) {
            action.kind = KeyAction::Swallow;
            return action;
        }
        action.copySelection = true;
        return edit(a, b, QString());
    }
    if (event.matches(QKeySequence::DeleteStartOfWord))
        return hasSelection ? edit(a, b, {}) : edit(previousWordStart(text, a), a, {});
    if (event.matches(QKeySequence::DeleteEndOfWord))
        return hasSelection ? edit(a, b, {}) : edit(a, nextWordEnd(text, a), {});
    if (event.matches(QKeySequence::DeleteEndOfLine)) {
        if (hasSelection)
            return edit(a, b, {});
        // Deletion stops before the line feed: in "ab\ncd" a cursor at 1 removes "b", and a cursor
        // at 2 gives an empty edit, leaving the lines apart.
        const qsizetype lineEnd = multiLine ? text.indexOf(QLatin1Char('\n'), a) : -1;
        return edit(a, lineEnd < 0 ? n : int(lineEnd), {});
    }

    // Keypad and Shift do not count as command modifiers, so the keypad's Enter and Delete and a
    // shifted Backspace act like the plain keys.
    const Qt::KeyboardModifiers mods = event.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    switch (event.key()) {
    case Qt::Key_Backspace:
        if (mods & ~Qt::ShiftModifier)
            break;
        // With the cursor at 0 this is still an Edit, of length 0 and with no replacement, which
        // normalised turns into nullopt.
        return hasSelection ? edit(a, b, {}) : edit(previousCharacter(text, a), a, {});
    case Qt::Key_Delete:
        if (mods)
            break;
        return hasSelection ? edit(a, b, {}) : edit(a, nextCharacter(text, a), {});
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!multiLine) {
            action.kind = KeyAction::Return;
            return action;
        }
        return edit(a, b, QStringLiteral("\n"));
    default:
        break;
    }

    // Plain typing: printable text without a command modifier.
    if (mods & (Qt::ControlModifier | Qt::MetaModifier))
        return action;
    const QString typed = event.text();
    if (typed.isEmpty())
        return action;
    // One control character rejects the whole string, so keys such as Escape or Tab, whose text is
    // a control code, pass through instead of being inserted.
    for (QChar c : typed) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return action;
    }
    return edit(a, b, typed);
}

// One value for the whole process; while it is not empty it wins over the input method's locale.
static QString s_language;

QString TextInput::keyboardPrimaryLanguage()
{
    if (!s_language.isEmpty())
        return s_language;
    const QLocale locale = QGuiApplication::inputMethod() ? QGuiApplication::inputMethod()->locale()
                                                          : QLocale();
    if (locale.language() == QLocale::Chinese) {
        // The script decides, not the country, and a Chinese locale of any script other than
        // Traditional is reported as simplified.
        return locale.script() == QLocale::TraditionalChineseScript ? QStringLiteral("zh-Hant")
                                                                    : QStringLiteral("zh-Hans");
    }
    return locale.bcp47Name();
}

void TextInput::setKeyboardPrimaryLanguage(const QString &language)
{
    s_language = language;
}

} // namespace Kit
