#pragma once

#include "Kit/View.h"
#include "Kit/WeakDelegate.h"

#include <QPointer>
#include <QStringList>
#include <functional>

namespace Kit {

class ActionSheet;
class Button;

class ActionSheetDelegate
{
public:
    virtual ~ActionSheetDelegate() = default;
    virtual void clickedButtonAtIndex(ActionSheet *actionSheet, int buttonIndex) = 0;
    virtual void didDismissWithButtonIndex(ActionSheet *, int) { }
};

// A sheet of choices sliding up from the bottom of the screen. Indexes: the destructive button
// (when given) 0, then the other buttons, then the cancel button last. A tap on the dimmed
// screen around it counts as the cancel button. Made with new; deletes itself when closed.
class ActionSheet : public View
{
    Q_OBJECT

public:
    ActionSheet(const QString &title, ActionSheetDelegate *delegate,
                const QString &cancelButtonTitle, const QStringList &otherButtonTitles);
    ActionSheet(const QString &title, ActionSheetDelegate *delegate,
                const QString &cancelButtonTitle, const QString &destructiveButtonTitle,
                const QStringList &otherButtonTitles);
    ~ActionSheet() override;

    std::function<void(int buttonIndex)> clicked;

    QString title() const { return m_title; }
    ActionSheetDelegate *delegate() const;
    int numberOfButtons() const { return int(m_buttonTitles.size()); }
    QString buttonTitleAtIndex(int index) const { return m_buttonTitles.value(index); }
    int cancelButtonIndex() const { return m_cancelIndex; }
    int destructiveButtonIndex() const { return m_destructiveIndex; }
    int firstOtherButtonIndex() const;
    Button *buttonAtIndex(int index) const;

    // A smaller second line under a button's title (by button index); set before showing.
    void setSubtitles(const QStringList &subtitles) { m_subtitles = subtitles; }
    QString subtitleAtIndex(int index) const { return m_subtitles.value(index); }
    // The button shown with a check mark (the current choice); -1 for none. Set before showing.
    void setMarkedButtonIndex(int index) { m_markedIndex = index; }
    int markedButtonIndex() const { return m_markedIndex; }

    // The sheet covers the whole screen whatever view is named, as on the phone.
    void showInView(QWidget *view);
    void show() { showInView(nullptr); }
    void dismissWithClickedButtonIndex(int buttonIndex, bool animated = true);

    static QList<ActionSheet *> visibleSheets();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void build();
    void buttonTapped(int index);

    QString m_title;
    WeakDelegate<ActionSheetDelegate> m_delegate;
    QStringList m_buttonTitles;
    QStringList m_subtitles;
    int m_markedIndex = -1;
    int m_cancelIndex = -1;
    int m_destructiveIndex = -1;
    bool m_shown = false;
    bool m_dismissing = false;
    View *m_panel = nullptr;
    QList<Button *> m_buttons;
};

} // namespace Kit
