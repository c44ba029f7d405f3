#pragma once

#include "Kit/TextInput.h"
#include "Kit/View.h"
#include "Kit/WeakDelegate.h"

#include <QFont>
#include <QPointer>

class QTextEdit;

namespace Kit {

class TextView;

// The text view's delegate role. Every method is optional.
class TextViewDelegate
{
public:
    virtual ~TextViewDelegate() = default;
    virtual bool textViewShouldBeginEditing(TextView *textView) { return true; }
    virtual void textViewDidBeginEditing(TextView *textView) { }
    virtual void textViewDidEndEditing(TextView *textView) { }
    // As the text field's hook; the return key arrives as the replacement "\n".
    virtual bool shouldChangeTextInRange(TextView *textView, int location, int length,
                                         const QString &replacement)
    {
        return true;
    }
    // After every change the user made (not after setText).
    virtual void textViewDidChange(TextView *textView) { }
};

// A multi-line text input that scrolls its text, with a placeholder shown while it is empty.
// User changes pass the keyboard's characters and the delegate's hook, then reach
// textViewDidChange, textChanged and "UITextViewTextDidChangeNotification" (object: the view).
class TextView : public View
{
    Q_OBJECT

public:
    explicit TextView(const QRectF &frame = QRectF(), QWidget *parent = nullptr);
    ~TextView() override;

    static QString textDidChangeNotification()
    {
        return QStringLiteral("UITextViewTextDidChangeNotification");
    }

    TextViewDelegate *delegate() const;
    void setDelegate(TextViewDelegate *delegate);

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
    Qt::Alignment textAlignment() const { return m_alignment; }
    void setTextAlignment(Qt::Alignment alignment);

    bool isEditable() const { return m_editable; }
    void setEditable(bool editable);
    KeyboardType keyboardType() const { return m_keyboard; }
    void setKeyboardType(KeyboardType type) { m_keyboard = type; }
    ReturnKeyType returnKeyType() const { return m_returnKey; }
    void setReturnKeyType(ReturnKeyType type) { m_returnKey = type; }

    bool isEditing() const { return m_editing; }
    bool becomeFirstResponder();
    bool resignFirstResponder();

    bool hasMarkedText() const { return !m_marked.isEmpty(); }
    QString markedText() const { return m_marked; }

    // The size of the laid-out text in points (the field grows with it on some pages).
    QSizeF contentSize() const;

    int cursorPosition() const;
    void setSelectedRange(int location, int length);
    bool replaceRange(int location, int length, const QString &replacement);
    bool insertText(const QString &text);

    QTextEdit *editor() const;

Q_SIGNALS:
    void textChanged(const QString &text);

protected:
    void layoutSubviews() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class ViewEditor;
    template<class, class> friend class HookedEditor;
    bool offerEdit(const TextEdit &edit);
    bool editorFocusIn();
    void editorFocusOut();
    void setMarkedText(const QString &text) { m_marked = text; }
    void applyColors();

    class ViewEditor *m_editor = nullptr;
    WeakDelegate<TextViewDelegate> m_delegate;
    QColor m_placeholderColor = QColor(199, 199, 205);
    QColor m_textColor = Qt::black;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    bool m_editable = true;
    KeyboardType m_keyboard = KeyboardType::Default;
    ReturnKeyType m_returnKey = ReturnKeyType::Default;
    bool m_editing = false;
    bool m_asking = false;
    QString m_marked;
};

} // namespace Kit
