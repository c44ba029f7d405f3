#pragma once

#include "Kit/TextField.h"
#include "Kit/View.h"
#include "Kit/WeakDelegate.h"

#include <QPointer>
#include <QStringList>
#include <functional>

namespace Kit {

class AlertView;
class Button;

// What a page implements to hear its alerts (told apart by tag).
class AlertViewDelegate
{
public:
    virtual ~AlertViewDelegate() = default;
    virtual void clickedButtonAtIndex(AlertView *alertView, int buttonIndex) = 0;
    virtual void willDismissWithButtonIndex(AlertView *, int) { }
    virtual void didDismissWithButtonIndex(AlertView *, int) { }
};

// A modal alert over the whole screen: title, message and buttons. The cancel button is index
// 0, the other buttons follow (without a cancel button they start at 0). Two buttons stand side
// by side, cancel left; more stand one under the other, cancel last. A tapped button tells the
// delegate (when it still exists) and then `clicked`, and closes the alert. Made with new; it
// deletes itself when it has closed.
class AlertView : public View
{
    Q_OBJECT

public:
    AlertView(const QString &title, const QString &message, AlertViewDelegate *delegate,
              const QString &cancelButtonTitle, const QStringList &otherButtonTitles = {});
    ~AlertView() override;

    std::function<void(int buttonIndex)> clicked;

    QString title() const { return m_title; }
    QString message() const { return m_message; }
    AlertViewDelegate *delegate() const;
    void setDelegate(AlertViewDelegate *delegate);

    // Before show(): adds a button after the others; returns its index.
    int addButtonWithTitle(const QString &title);
    int numberOfButtons() const { return int(m_buttonTitles.size()); }
    QString buttonTitleAtIndex(int index) const { return m_buttonTitles.value(index); }
    int cancelButtonIndex() const { return m_hasCancel ? 0 : -1; }
    int firstOtherButtonIndex() const;
    // The button on screen for an index (after show()).
    Button *buttonAtIndex(int index) const;

    // The login-and-password style: an account field and a field that hides what is typed,
    // under the message (set before show()). The fields exist once the alert shows.
    enum class Style { Default, LoginAndPasswordInput };
    void setAlertViewStyle(Style style) { m_style = style; }
    Style alertViewStyle() const { return m_style; }
    TextField *textFieldAtIndex(int index) const { return m_fields.value(index); }

    void show();
    // Closes the alert as if that button had been tapped, without telling clickedButtonAtIndex.
    void dismissWithClickedButtonIndex(int buttonIndex, bool animated = true);

    // The alerts on screen, oldest first.
    static QList<AlertView *> visibleAlerts();

private:
    void build();
    void buttonTapped(int index);

    QString m_title;
    QString m_message;
    WeakDelegate<AlertViewDelegate> m_delegate;
    QStringList m_buttonTitles;
    bool m_hasCancel = false;
    bool m_shown = false;
    bool m_dismissing = false;
    View *m_box = nullptr;
    QList<Button *> m_buttons;
    Style m_style = Style::Default;
    QList<QPointer<TextField>> m_fields;
};

} // namespace Kit
