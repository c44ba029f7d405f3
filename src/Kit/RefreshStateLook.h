#pragma once

#include "Kit/RefreshComponent.h"

#include <QHash>
#include <QPointF>
#include <QString>

class QFont;
class QPainter;
class QRectF;
class QWidget;

namespace Kit {

class ActivityIndicator;

// What the ready-made pull-down header and load-more footer share: a text per state, drawn
// centred, and a grey spinner that turns while they refresh.
class RefreshStateLook
{
public:
    void setTitle(const QString &title, RefreshState state) { m_titles.insert(int(state), title); }
    QString title(RefreshState state) const { return m_titles.value(int(state)); }

    void makeSpinner(QWidget *parent);
    void setSpinning(bool on);
    void placeSpinner(const QPointF &center);
    // Draws the state's text centred in the rectangle, in the control's font at 14 px bold.
    void drawTitle(QPainter &painter, const QRectF &rect, const QFont &font, RefreshState state) const;

private:
    QHash<int, QString> m_titles;
    ActivityIndicator *m_spinner = nullptr;
};

} // namespace Kit
