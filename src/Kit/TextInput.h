#pragma once

#include <QString>

#include <optional>

class QKeyEvent;

namespace Kit {

// The keyboard the phone would show. Here it restricts what can be typed or pasted into the
// field to the characters that keyboard has.
enum class KeyboardType {
    Default,
    ASCIICapable,
    NumbersAndPunctuation,
    URL,
    NumberPad,
    PhonePad,
    NamePhonePad,
    EmailAddress,
    DecimalPad,
};

// The label of the return key; it changes nothing here but is kept for the pages.
enum class ReturnKeyType { Default, Go, Join, Next, Route, Search, Send, Done };

// One change of a text: `length` UTF-16 units from `location` give way to `replacement`.
struct TextEdit
{
    int location = 0;
    int length = 0;
    QString replacement;
    bool operator==(const TextEdit &other) const = default;
};

// What a key press does to a text input, decided without touching a widget.
struct KeyAction
{
    enum Kind {
        PassThrough, // not an edit: cursor movement, selection, copy, focus change
        Edit, // the edit below
        Return, // the return key of a one-line field
        Swallow, // an edit the inputs do not offer (undo, redo); nothing happens
    };
    Kind kind = PassThrough;
    TextEdit edit;
    bool copySelection = false; // cut: the selection goes to the clipboard first
};

// The rules shared by the text field and the text view.
class TextInput
{
public:
    // Whether the keyboard has the character.
    static bool keyboardHas(KeyboardType type, QChar c);
    // The text with the characters the keyboard does not have left out.
    static QString filterForKeyboard(KeyboardType type, const QString &text);
    // A one-line field turns line breaks of pasted text into blanks.
    static QString singleLine(const QString &text);

    // The edit a key press makes to `text` with the selection [selStart, selEnd) (equal when
    // there is only a cursor). `clipboard` is what a paste would insert.
    static KeyAction actionForKey(const QKeyEvent &event, const QString &text, int selStart,
                                  int selEnd, bool multiLine, const QString &clipboard);

    // The text after the edit (the range is clipped to the text).
    static QString apply(const QString &text, const TextEdit &edit);
    // The edit clipped to a text of that length; nullopt when it changes nothing.
    static std::optional<TextEdit> normalised(const TextEdit &edit, int textLength);

    // Boundaries of whole characters (a surrogate pair or an emoji with its modifiers is one).
    static int previousCharacter(const QString &text, int pos);
    static int nextCharacter(const QString &text, int pos);
    static int previousWordStart(const QString &text, int pos);
    static int nextWordEnd(const QString &text, int pos);

    // The primary language of the current input method as the phone names it ("zh-Hans" for
    // simplified Chinese, else the locale's BCP 47 name); pages wait for a composition to end
    // before cutting Chinese text. A test may set it (empty: the input method's again).
    static QString keyboardPrimaryLanguage();
    static void setKeyboardPrimaryLanguage(const QString &language);
};

} // namespace Kit
