#pragma once

#include "Kit/RefreshFooter.h"

#include <QHash>

namespace Kit {

class ActivityIndicator;

// The ready-made look of the load-more footer: a text per state and a spinner while loading.
class RefreshNormalFooter : public RefreshFooter
{
    Q_OBJECT

public:
    RefreshNormalFooter();

    void setTitle(const QString &title, RefreshState state);
    QString title(RefreshState state) const { return m_titles.value(int(state)); }
    QString stateText() const;

    void setState(RefreshState state) override;

protected:
    void prepare() override;
    void placeSubviews() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QHash<int, QString> m_titles;
    ActivityIndicator *m_spinner = nullptr;
};

} // namespace Kit
