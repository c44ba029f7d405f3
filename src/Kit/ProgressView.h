#pragma once

#include "Kit/View.h"

class QVariantAnimation;

namespace Kit {

// A thin bar that fills from the left with the progress (0 to 1).
class ProgressView : public View
{
    Q_OBJECT

public:
    explicit ProgressView(const QRectF &frame = QRectF(), QWidget *parent = nullptr);

    double progress() const { return m_progress; }
    // Values outside 0…1 are clamped; a value that is not a number counts as 0.
    void setProgress(double progress, bool animated = false);
    QColor progressTintColor() const { return m_tint; }
    void setProgressTintColor(const QColor &color);
    QColor trackTintColor() const { return m_track; }
    void setTrackTintColor(const QColor &color);
    // The width of the filled part now (follows an animation).
    double filledWidth() const { return m_shown * frame().width(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_progress = 0;
    double m_shown = 0;
    QColor m_tint = QColor(0, 122, 255);
    QColor m_track = QColor(183, 183, 183);
    QVariantAnimation *m_animation = nullptr;
};

} // namespace Kit
