#pragma once

#include "Kit/Control.h"
#include "Kit/TextInput.h"
#include "Kit/WeakDelegate.h"

#include <QFont>
#include <QPointer>

class QLineEdit;

namespace Kit {

class TextField;

// The text field's delegate role. Every method is optional.
class TextFieldDelegate
{
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField *textField) { return true; }
    virtual void textFieldDidBeginEditing(TextField *textField) { }
    virtual void textFieldDidEndEditing(TextField *textField) { }
    // Every change the user makes (typing, deleting, pasting, a finished input-method
    // composition) asks first, with the range it replaces in the current text() and the new
    // text. Answering false leaves the text as it is now (the delegate may have set it itself).
    virtual bool shouldChangeCharactersInRange(TextField *textField, int location, int length,
                                               const QString &replacement)
    {
        return true;
    }
    virtual bool textFieldShouldClear(TextField *textField) { return true; }
    // The return key; the field does nothing else with it (the page ends editing if it wants).
    virtual bool textFieldShouldReturn(TextField *textField) { return true; }
};

enum class TextBorderStyle { None, Line, Bezel, RoundedRect };
enum class TextFieldViewMode { Never, WhileEditing, UnlessEditing, Always };

// A one-line text input. Changes the user makes pass the keyboard's characters and the
// delegate's should-change hook, then post "UITextFieldTextDidChangeNotification" (object: the
// field), emit textChanged and run the EditingChanged actions. setText() does none of that.
class TextField : public Control
{
    Q_OBJECT

public:
    explicit TextField(const QRectF &frame = QRectF(), QWidget *parent = nullptr);
    ~TextField() override;

    static QString textDidChangeNotification()
    {
        return QStringLiteral("UITextFieldTextDidChangeNotification");
    }

    TextFieldDelegate *delegate() const;
    void setDelegate(TextFieldDelegate *delegate);

    QString text() const;
    void setText(const QString &text);
    QString placeholder() const;
    void setPlaceholder(const QString &placeholder);
    QColor placeholderColor() const { return m_placeholderColor; }
    void setPlaceholderColor(const QColor &color);

    QFont font() const;
    void setFont(const QFont &font);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color);
    Qt::Alignment textAlignment() const;
    void setTextAlignment(Qt::Alignment alignment);

    bool isSecureTextEntry() const { return m_secure; }
    void setSecureTextEntry(bool secure);
    KeyboardType keyboardType() const { return m_keyboard; }
    void setKeyboardType(KeyboardType type);
    ReturnKeyType returnKeyType() const { return m_returnKey; }
    void setReturnKeyType(ReturnKeyType type) { m_returnKey = type; }
    TextBorderStyle borderStyle() const { return m_border; }
    void setBorderStyle(TextBorderStyle style);
    TextFieldViewMode clearButtonMode() const { return m_clearMode; }
    void setClearButtonMode(TextFieldViewMode mode);
    // The longest text a user change may leave (0: no limit); a change beyond it is refused
    // before the delegate is asked.
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int length) { m_maxLength = length; }

    // Views at the ends of the field (the field takes ownership); shown by their modes.
    QWidget *leftView() const { return m_leftView; }
    void setLeftView(QWidget *view);
    TextFieldViewMode leftViewMode() const { return m_leftMode; }
    void setLeftViewMode(TextFieldViewMode mode);
    QWidget *rightView() const { return m_rightView; }
    void setRightView(QWidget *view);
    TextFieldViewMode rightViewMode() const { return m_rightMode; }
    void setRightViewMode(TextFieldViewMode mode);

    // Editing is keyboard focus. becomeFirstResponder asks textFieldShouldBeginEditing.
    bool isEditing() const { return m_editing; }
    bool becomeFirstResponder();
    bool resignFirstResponder();

    // The input method's text still being composed (not yet part of text()).
    bool hasMarkedText() const { return !m_marked.isEmpty(); }
    QString markedText() const { return m_marked; }

    int cursorPosition() const;
    void setSelectedRange(int location, int length);

    // A change made as the user would make it (keyboard rules, maximum length, delegate,
    // notifications). Returns whether it was applied.
    bool replaceRange(int location, int length, const QString &replacement);
    // Types text over the selection, as the keyboard would.
    bool insertText(const QString &text);

    // The editor inside the field (for tests that send it key and input-method events).
    QLineEdit *editor() const;

Q_SIGNALS:
    void textChanged(const QString &text);
    void editingDidBegin();
    void editingDidEnd();

protected:
    void paintEvent(QPaintEvent *event) override;
    void layoutSubviews() override;
    void resizeEvent(QResizeEvent *event) override;
    void stateChanged() override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    friend class FieldEditor;
    template<class, class> friend class HookedEditor;
    bool offerEdit(const TextEdit &edit);
    void returnPressed();
    void clearPressed();
    bool editorFocusIn();
    void editorFocusOut();
    void setMarkedText(const QString &text) { m_marked = text; }
    void updateSideViews();
    void applyTextColors();

    class FieldEditor *m_editor = nullptr;
    class QAction *m_clearAction = nullptr;
    WeakDelegate<TextFieldDelegate> m_delegate;
    QColor m_placeholderColor = QColor(199, 199, 205);
    QColor m_textColor = Qt::black;
    bool m_secure = false;
    KeyboardType m_keyboard = KeyboardType::Default;
    ReturnKeyType m_returnKey = ReturnKeyType::Default;
    TextBorderStyle m_border = TextBorderStyle::None;
    TextFieldViewMode m_clearMode = TextFieldViewMode::Never;
    TextFieldViewMode m_leftMode = TextFieldViewMode::Never;
    TextFieldViewMode m_rightMode = TextFieldViewMode::Never;
    QPointer<QWidget> m_leftView;
    QPointer<QWidget> m_rightView;
    int m_maxLength = 0;
    bool m_editing = false;
    bool m_asking = false; // inside shouldBegin: a second focus-in does not ask again
    QString m_marked;
};

// Ends editing of every text input inside the view (the page's "hide the keyboard").
void endEditing(QWidget *view);

} // namespace Kit
