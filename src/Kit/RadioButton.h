#pragma once

#include "Kit/Button.h"
#include "Kit/WeakDelegate.h"

namespace Kit {

class RadioButton;

class RadioButtonDelegate
{
public:
    virtual ~RadioButtonDelegate() = default;
    // A tap checked this button of the group.
    virtual void didSelectedRadioButton(RadioButton *radio, const QString &groupId) = 0;
};

// A button with a round check mark, one of a group named by a text: checking one (by a tap or
// in code) unchecks the others of the same group within the same window. Only a tap tells the
// delegate and the ValueChanged actions.
class RadioButton : public Button
{
    Q_OBJECT

public:
    explicit RadioButton(const QString &groupId, const QRectF &frame = QRectF(),
                         QWidget *parent = nullptr);
    ~RadioButton() override;

    QString groupId() const { return m_groupId; }
    bool isChecked() const { return isSelected(); }
    void setChecked(bool checked);

    RadioButtonDelegate *delegate() const;
    void setDelegate(RadioButtonDelegate *delegate);

    // The checked button of a group (under the same top-level window as `near`, when given).
    static RadioButton *checkedButtonForGroup(const QString &groupId, QWidget *near = nullptr);

Q_SIGNALS:
    void checkedChanged(bool checked);

private:
    void tapped();
    void uncheckOthers();

    QString m_groupId;
    WeakDelegate<RadioButtonDelegate> m_delegate;
};

} // namespace Kit
