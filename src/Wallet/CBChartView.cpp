#include "Wallet/CBChartView.h"

#include "Kit/Animation.h"
#include "Kit/ClockAnimation.h"
#include "Wallet/CBChartRules.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace {

// On the clock; at its end at once while animations finish at once.
void play(QVariantAnimation *animation)
{
    if (Kit::animationsFinishAtOnce()) {
        animation->setCurrentTime(animation->duration());
        return;
    }
    Kit::playOnClock(animation);
}

} // namespace

CBChartView *CBChartView::charView()
{
    auto *chart = new CBChartView();
    QColor faint(212, 245, 255);
    faint.setAlphaF(0.1);
    chart->setBackgroundColor(faint);
    return chart;
}

CBChartView::CBChartView(const QRectF &frame, QWidget *parent)
    : Kit::View(frame, parent)
{
}

void CBChartView::setXValues(const QStringList &values)
{
    xValues = values;
}

void CBChartView::setYValues(const QStringList &values)
{
    yValues = values;
    leftLineMargin = CBChartRules::leftMargin(values);
    if (!xValues.isEmpty())
        setUpCoordinateSystem();
}

void CBChartView::setUpCoordinateSystem()
{
    const double h = frame().height();
    axisView = new Kit::View(QRectF(leftLineMargin, CBChartRules::baseline(h), 1, 1));
    QColor axis(Qt::black);
    axis.setAlphaF(0.3);
    axisView->setBackgroundColor(axis);
    addSubview(axisView);
    QPointer<Kit::View> line = axisView;
    Kit::animate(
        0.3,
        [this, line] {
            QRectF grown = line->frame();
            grown.setWidth(frame().width() - leftLineMargin - 3);
            line->setFrame(grown);
        },
        [this](bool) {
            islineDrawDone = true;
            drawCoorPointAndDashLine();
            m_fade = new QVariantAnimation(this);
            m_fade->setStartValue(0.0);
            m_fade->setEndValue(1.0);
            m_fade->setDuration(500);
            connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
                fadeProgress = v.toDouble();
                update();
            });
            play(m_fade);
            setUpLineLayer();
            update();
        },
        Kit::AnimationCurve::EaseInOut);
}

void CBChartView::drawCoorPointAndDashLine()
{
    // Once per data set: a repaint draws what is here and never appends to it.
    const double w = frame().width();
    const double h = frame().height();
    xPoints = CBChartRules::xPoints(int(xValues.size()), leftLineMargin, w, h);
    if (!yValues.isEmpty()) {
        maxYValue = CBChartRules::maxValue(yValues, yValueCount);
        yPoints = CBChartRules::yPoints(leftLineMargin, h, yValueCount);
    }
    if (!xValues.isEmpty() && !yValues.isEmpty())
        linePoints = CBChartRules::linePoints(xPoints, yValues, float(maxYValue), h);
    labelRects.clear();
    const QFontMetricsF metrics(CBChartRules::labelFont());
    for (qsizetype i = 0; i < xPoints.size() && i < xValues.size(); ++i) {
        const double width = metrics.boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignLeft | Qt::AlignTop, xValues.at(i)).width();
        labelRects.append(QRectF(xPoints.at(i).x() - 0.7 * width, CBChartRules::baseline(h) + 5, width, 20));
    }
}

void CBChartView::setUpLineLayer()
{
    if (linePoints.size() < 2)
        return;
    ++lineBuilds;
    m_stroke = new QVariantAnimation(this);
    m_stroke->setStartValue(0.0);
    m_stroke->setEndValue(1.0);
    m_stroke->setDuration(1500);
    m_stroke->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_stroke, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        strokeEnd = v.toDouble();
        update();
    });
    play(m_stroke);
}

void CBChartView::paintEvent(QPaintEvent *event)
{
    Kit::View::paintEvent(event);
    if (!islineDrawDone)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(fadeProgress);
    paintChart(painter);
}

void CBChartView::paintChart(QPainter &painter) const
{
    if (IsShowX) {
        painter.setFont(CBChartRules::labelFont());
        painter.setPen(palette().color(QPalette::WindowText));
        for (qsizetype i = 0; i < labelRects.size(); ++i)
            painter.drawText(labelRects.at(i), Qt::AlignHCenter | Qt::AlignTop, xValues.at(i));
    }
    if (isDrawDashLine && !xPoints.isEmpty() && !yPoints.isEmpty()) {
        QColor grey(Qt::lightGray);
        grey.setAlphaF(0.6);
        QPen dash(grey, 1, Qt::CustomDashLine, Qt::RoundCap);
        dash.setDashPattern({ 5, 3 });
        painter.setPen(dash);
        // Straight vertical guides need no smoothing.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        QList<QLineF> guides;
        guides.reserve(xPoints.size());
        for (const QPointF &x : xPoints)
            guides.append(QLineF(x, QPointF(x.x(), yPoints.first().y())));
        painter.drawLines(guides);
        painter.restore();
    }
    if (linePoints.size() < 2 || strokeEnd <= 0)
        return;
    // The line grows by its length: the part up to strokeEnd of the whole chain.
    double total = 0;
    for (qsizetype i = 1; i < linePoints.size(); ++i)
        total += QLineF(linePoints.at(i - 1), linePoints.at(i)).length();
    double left = total * strokeEnd;
    QList<QPointF> shown{ linePoints.first() };
    shown.reserve(linePoints.size());
    for (qsizetype i = 1; i < linePoints.size() && left > 0; ++i) {
        const QLineF segment(linePoints.at(i - 1), linePoints.at(i));
        const double length = segment.length();
        shown.append(length <= left ? segment.p2() : segment.pointAt(left / length));
        left -= length;
    }
    painter.setPen(QPen(chartColor, 3, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(shown.constData(), int(shown.size()));
}
