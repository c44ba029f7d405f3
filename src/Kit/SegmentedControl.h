#pragma once

#include "Kit/Control.h"

#include <QFont>
#include <QStringList>

namespace Kit {

// A row of segments, one selected. A tap on another segment selects it and runs the
// ValueChanged actions; setting the index in code runs none.
class SegmentedControl : public Control
{
    Q_OBJECT

public:
    explicit SegmentedControl(const QStringList &items = {}, QWidget *parent = nullptr);
    SegmentedControl(const QRectF &frame, const QStringList &items, QWidget *parent = nullptr);

    static constexpr int noSegment = -1;

    int numberOfSegments() const { return int(m_titles.size()); }
    QString titleForSegmentAtIndex(int index) const;
    void setTitle(const QString &title, int index);
    void insertSegmentWithTitle(const QString &title, int index);
    void removeSegmentAtIndex(int index);
    void removeAllSegments();
    bool isEnabledForSegmentAtIndex(int index) const;
    void setEnabled(bool enabled, int index);
    using Control::setEnabled;

    int selectedSegmentIndex() const { return m_selected; }
    // -1 (noSegment) clears the selection; other values out of range are ignored.
    void setSelectedSegmentIndex(int index);

    QColor tintColor() const { return m_tint; }
    void setTintColor(const QColor &color);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);

    // The segment under a point, or -1.
    int segmentAt(const QPointF &point) const;

Q_SIGNALS:
    void valueChanged(int index);
    // A tap on a segment, also when it was already selected.
    void segmentTapped(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QStringList m_titles;
    QList<bool> m_enabled;
    int m_selected = noSegment;
    QColor m_tint = QColor(0, 122, 255);
    QFont m_font;
};

} // namespace Kit
