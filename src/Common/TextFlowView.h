#pragma once

#include "Kit/View.h"

#include <QFont>
#include <QPointer>

namespace Kit {
class Timer;
}

// One line of text that scrolls sideways (20 points a second, copies 50 points apart) when it
// is wider than the view, and sits centred otherwise. The timer belongs to the view: it stops
// when the view leaves its page.
class TextFlowView : public Kit::View
{
    Q_OBJECT

public:
    TextFlowView(const QRectF &frame, const QString &text, QWidget *parent = nullptr);

    // Replaces and measures the text and decides against the given frame's width whether it
    // scrolls (the view's frame is not changed).
    void setText(const QString &text, const QRectF &frame);
    // Changes the drawing font only; the width measured before keeps deciding the scroll.
    void setFont(const QFont &font);
    void startRun();
    void cancelRun();

    QString text() const { return _text; }
    bool needFlow() const { return _needFlow; }
    bool isRunning() const;
    double xOffset() const { return _XOffset; }
    QSizeF textSize() const { return _textSize; }

    // The gap between two copies of a scrolling text.
    static constexpr double kGap = 50;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    void measure();
    void tick();

    QString _text;
    QFont _font;
    QSizeF _textSize;
    bool _needFlow = false;
    double _XOffset = 0;
    QPointer<Kit::Timer> _timer;
};
