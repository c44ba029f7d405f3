#pragma once

#include "Kit/View.h"
#include "Kit/WeakDelegate.h"

#include <QPointer>
#include <QStringList>
#include <functional>

namespace Kit {

class Button;
class CustomAlertView;

// What a page implements to hear the buttons of its dialogs (told apart by tag).
class CustomAlertViewDelegate
{
public:
    virtual ~CustomAlertViewDelegate() = default;
    virtual void dialogButtonTouchUpInside(CustomAlertView *alertView, int buttonIndex) = 0;
};

// A modal dialog over the whole screen whose body is a view of the caller's, with a row of
// buttons under it. A tapped button tells the delegate (when it still exists) and then
// `onButtonTouchUpInside`; the dialog stays until one of them calls close(), and closes itself
// when neither is set. Made with new; it deletes itself when it has closed.
//
//     auto *body = new Kit::View(QRectF(0, 0, 220, 150));   // the dialog takes it
//     auto *dialog = new Kit::CustomAlertView;
//     dialog->setContainerView(body);
//     dialog->setButtonTitles({ QStringLiteral("确定") });
//     dialog->setDelegate(this);
//     dialog->setTag(1005);
//     dialog->show();
class CustomAlertView : public View
{
    Q_OBJECT

public:
    CustomAlertView();
    ~CustomAlertView() override;

    // The body; the dialog owns it and sizes itself to its width and height.
    void setContainerView(View *view);
    View *containerView() const { return m_container; }
    void setButtonTitles(const QStringList &titles);
    QStringList buttonTitles() const { return m_buttonTitles; }
    // The phone tilts the dialog with the device; kept for the callers, nothing moves here.
    void setUseMotionEffects(bool on) { m_useMotionEffects = on; }
    bool useMotionEffects() const { return m_useMotionEffects; }

    CustomAlertViewDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(CustomAlertViewDelegate *delegate) { m_delegate = delegate; }
    std::function<void(CustomAlertView *alertView, int buttonIndex)> onButtonTouchUpInside;

    void show();
    void close();
    // The button on screen for an index (after show()).
    Button *buttonAtIndex(int index) const { return m_buttons.value(index); }

    // The dialogs on screen, oldest first.
    static QList<CustomAlertView *> visibleDialogs();

private:
    void build();
    void buttonTapped(int index);

    QPointer<View> m_container;
    QStringList m_buttonTitles;
    WeakDelegate<CustomAlertViewDelegate> m_delegate;
    bool m_useMotionEffects = false;
    bool m_shown = false;
    bool m_closing = false;
    View *m_box = nullptr;
    QList<Button *> m_buttons;
};

} // namespace Kit
