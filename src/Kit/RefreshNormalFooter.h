#pragma once

#include "Kit/RefreshFooter.h"
#include "Kit/RefreshStateLook.h"

namespace Kit {

// The ready-made look of the load-more footer: a text per state and a spinner while loading.
class RefreshNormalFooter : public RefreshFooter
{
    Q_OBJECT

public:
    RefreshNormalFooter();

    void setTitle(const QString &title, RefreshState state);
    QString title(RefreshState state) const { return m_look.title(state); }
    QString stateText() const;

    void setState(RefreshState state) override;

protected:
    void prepare() override;
    void placeSubviews() override;
    void paintEvent(QPaintEvent *event) override;

private:
    RefreshStateLook m_look;
};

} // namespace Kit
