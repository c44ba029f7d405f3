#pragma once

#include "Kit/RefreshHeader.h"
#include "Kit/RefreshStateLook.h"

namespace Kit {

// The ready-made look of the pull-down header: an arrow that turns when a release would
// refresh, a spinner while refreshing, and a text per state.
class RefreshNormalHeader : public RefreshHeader
{
    Q_OBJECT

public:
    RefreshNormalHeader();

    void setTitle(const QString &title, RefreshState state);
    QString title(RefreshState state) const { return m_look.title(state); }
    // The text shown now.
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
