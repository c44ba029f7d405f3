#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>

class QWidget;

namespace Kit {

// A horizontal swipe on a view or anything inside it: a touch of the left button that moved at
// least `minimumDistance` points sideways and clearly more sideways than up or down; reported
// once per touch, while it moves. The events still reach the views beneath (a table still
// scrolls and taps).
//
//     auto *swipe = new Kit::SwipeRecognizer(tableView);
//     connect(swipe, &Kit::SwipeRecognizer::swiped, page, [](bool towardsLeft) { ... });
class SwipeRecognizer : public QObject
{
    Q_OBJECT

public:
    explicit SwipeRecognizer(QWidget *view, double minimumDistance = 50);

    // Which way a travel counts, or 0 for none: -1 towards the left, 1 towards the right.
    static int direction(const QPointF &travel, double minimumDistance);

Q_SIGNALS:
    void swiped(bool towardsLeft);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isInside(QObject *object) const;

    QPointer<QWidget> m_view;
    double m_minimumDistance;
    bool m_pressed = false;
    quint64 m_pressTime = 0;
    QPointF m_start;
};

} // namespace Kit
