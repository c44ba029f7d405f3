#include "Wallet/CBChartView.h"

#include "Kit/Animation.h"
#include "Kit/ClockAnimation.h"
#include "Wallet/CBChartRules.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>
#include <limits>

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
    m_labelTexts.clear();
    m_guide = QImage();
    m_line = QImage();
    const QFont font = CBChartRules::labelFont();
    const QFontMetricsF metrics(font);
    for (qsizetype i = 0; i < xPoints.size() && i < xValues.size(); ++i) {
        const double width = metrics.boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignLeft | Qt::AlignTop, xValues.at(i)).width();
        labelRects.append(QRectF(xPoints.at(i).x() - 0.7 * width, CBChartRules::baseline(h) + 5, width, 20));
        QStaticText text(xValues.at(i));
        text.setTextFormat(Qt::PlainText);
        text.prepare(QTransform(), font);
        m_labelTexts.append(text);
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

namespace {

// The guides' dashed pen: light grey at alpha 0.6, dashes of 5 and gaps of 3.
QPen guidePen()
{
    QColor grey(Qt::lightGray);
    grey.setAlphaF(0.6);
    QPen dash(grey, 1, Qt::CustomDashLine, Qt::RoundCap);
    dash.setDashPattern({ 5, 3 });
    return dash;
}

QPen linePen(const QColor &color)
{
    return QPen(color, 3, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin);
}

// The grown part of the line: up to `end` (0 to 1) of the chain's length.
QList<QPointF> grownPart(const QList<QPointF> &points, double end)
{
    double total = 0;
    for (qsizetype i = 1; i < points.size(); ++i)
        total += QLineF(points.at(i - 1), points.at(i)).length();
    double left = total * end;
    QList<QPointF> shown{ points.first() };
    shown.reserve(points.size());
    for (qsizetype i = 1; i < points.size() && left > 0; ++i) {
        const QLineF segment(points.at(i - 1), points.at(i));
        const double length = segment.length();
        shown.append(length <= left ? segment.p2() : segment.pointAt(left / length));
        left -= length;
    }
    return shown;
}

// Whether the painter puts a point at a whole device pixel offset and nothing else: then pixels
// made once can stand in for drawing again, pixel for pixel.
bool pixelAligned(const QPainter &painter)
{
    const QTransform t = painter.deviceTransform();
    return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
}

} // namespace

// A thousand labels, guides and points cost far more than a frame when drawn from scratch with
// text layout and dashed strokes on every repaint. What is drawn stays the same; a repaint reuses
// what it can: the labels laid out once, one guide as pixels stamped at every x (a 1-pixel
// non-antialiased line falls in the column of its x's whole part), and the whole line as pixels.
// Each reused piece is made by the same painter calls, so the pixels are the same; only while a
// long line grows may a few pixels at the cut between reused and fresh pixels differ by the
// smoothing's rounding (a level or three of 255).
void CBChartView::paintChart(QPainter &painter)
{
    if (!pixelAligned(painter)) {
        paintChartDirectly(painter);
        return;
    }
    if (IsShowX) {
        painter.setFont(CBChartRules::labelFont());
        painter.setPen(palette().color(QPalette::WindowText));
        for (qsizetype i = 0; i < labelRects.size() && i < m_labelTexts.size(); ++i)
            painter.drawStaticText(labelRects.at(i).topLeft(), m_labelTexts.at(i));
    }
    if (isDrawDashLine && !xPoints.isEmpty() && !yPoints.isEmpty())
        paintGuides(painter);
    paintLine(painter);
}

void CBChartView::paintGuides(QPainter &painter)
{
    const double bottom = xPoints.first().y();
    const double top = yPoints.first().y();
    // One guide at x = 0, made at the painter's opacity, then laid on as it is.
    if (m_guide.isNull() || m_guideOpacity != painter.opacity()) {
        m_guide = QImage(1, int(std::ceil(std::max(bottom, top))) + 2, QImage::Format_ARGB32_Premultiplied);
        m_guide.fill(Qt::transparent);
        QPainter stamp(&m_guide);
        stamp.setOpacity(painter.opacity());
        stamp.setPen(guidePen());
        stamp.drawLine(QLineF(QPointF(0, bottom), QPointF(0, top)));
        m_guideOpacity = painter.opacity();
    }
    painter.save();
    painter.setOpacity(1);
    for (const QPointF &x : xPoints)
        painter.drawImage(QPointF(std::floor(x.x()), 0), m_guide);
    painter.restore();
}

void CBChartView::paintLine(QPainter &painter)
{
    if (linePoints.size() < 2 || strokeEnd <= 0)
        return;
    const bool opaque = painter.opacity() == 1;
    if (strokeEnd >= 1 && opaque) {
        painter.drawImage(QPointF(0, 0), wholeLine());
        return;
    }
    const QList<QPointF> shown = grownPart(linePoints, strokeEnd);
    // A long grown part costs a frame and more to stroke afresh: its older part is the whole
    // line's pixels, and only its newest few points are stroked (see paintGrownPart).
    constexpr qsizetype reuseFrom = 200;
    if (opaque && shown.size() >= reuseFrom && paintGrownPart(painter, shown))
        return;
    painter.setPen(linePen(chartColor));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(shown.constData(), int(shown.size()));
}

const QImage &CBChartView::wholeLine()
{
    if (m_line.size() != size()) {
        m_line = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        m_line.fill(Qt::transparent);
        QPainter line(&m_line);
        line.setRenderHint(QPainter::Antialiasing);
        line.setPen(linePen(chartColor));
        line.drawPolyline(linePoints.constData(), int(linePoints.size()));
    }
    return m_line;
}

// Left of a cut the grown part and the whole line are the same shape: the line's later points
// all lie right of the cut by more than the pen's reach. Right of the cut, only the grown part's
// points from the last one well left of the cut matter; they are stroked as a polyline of their
// own (its start cap stays left of the cut). Answers false when there is no such point.
bool CBChartView::paintGrownPart(QPainter &painter, const QList<QPointF> &shown)
{
    // Half the pen and one pixel of smoothing.
    constexpr double reach = 1.5 + 1;
    // The grown part ends inside the segment that starts at point shown.size() - 2.
    double restLeft = shown.last().x();
    for (qsizetype i = shown.size() - 1; i < linePoints.size(); ++i)
        restLeft = std::min(restLeft, linePoints.at(i).x());
    const double cut = std::floor(restLeft - reach);
    qsizetype from = -1;
    double rightmost = -std::numeric_limits<double>::infinity();
    for (qsizetype i = 0; i < shown.size(); ++i) {
        rightmost = std::max(rightmost, shown.at(i).x());
        if (rightmost >= cut - reach)
            break;
        from = i;
    }
    if (from < 1)
        return false;
    const double h = height();
    painter.save();
    painter.setClipRect(QRectF(0, 0, cut, h), Qt::IntersectClip);
    painter.drawImage(QPointF(0, 0), wholeLine());
    painter.restore();
    painter.save();
    painter.setClipRect(QRectF(cut, 0, width() - cut, h), Qt::IntersectClip);
    painter.setPen(linePen(chartColor));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(shown.constData() + from, int(shown.size() - from));
    painter.restore();
    return true;
}

void CBChartView::paintChartDirectly(QPainter &painter) const
{
    if (IsShowX) {
        painter.setFont(CBChartRules::labelFont());
        painter.setPen(palette().color(QPalette::WindowText));
        for (qsizetype i = 0; i < labelRects.size(); ++i)
            painter.drawText(labelRects.at(i), Qt::AlignHCenter | Qt::AlignTop, xValues.at(i));
    }
    if (isDrawDashLine && !xPoints.isEmpty() && !yPoints.isEmpty()) {
        painter.setPen(guidePen());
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
    const QList<QPointF> shown = grownPart(linePoints, strokeEnd);
    painter.setPen(linePen(chartColor));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(shown.constData(), int(shown.size()));
}
