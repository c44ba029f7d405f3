/*
 * Declares a View subclass that draws itself in paintEvent() and carries a timer and a step
 * counter for its motion. Show and hide events are overridden next to the start and stop calls,
 * because both visibility and the animating state decide whether the wheel turns.
 */
#pragma once

#include "Kit/View.h"

class QTimer;

namespace Kit {

enum class ActivityIndicatorStyle { WhiteLarge, White, Gray };

// The spinning wheel of spokes. It turns only while animating and on screen.
class ActivityIndicator : public View
{
    Q_OBJECT

public:
    explicit ActivityIndicator(ActivityIndicatorStyle style = ActivityIndicatorStyle::White,
                               QWidget *parent = nullptr);
    ActivityIndicator(const QRectF &frame, ActivityIndicatorStyle style, QWidget *parent = nullptr);

    ActivityIndicatorStyle style() const { return m_style; }
    void setStyle(ActivityIndicatorStyle style);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_animating; }
    // Hidden while stopped (on by default).
    bool hidesWhenStopped() const { return m_hidesWhenStopped; }
    void setHidesWhenStopped(bool hides);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void updateTimer();

    ActivityIndicatorStyle m_style;
    QColor m_color;
    // isAnimating() returns this flag alone and consults neither the timer nor the visibility of
    // the view.
    bool m_animating = false;
    bool m_hidesWhenStopped = true;
    int m_step = 0;
    // Null by default, unlike the other members, which hold usable values from the start.
    QTimer *m_timer = nullptr;
};

} // namespace Kit
