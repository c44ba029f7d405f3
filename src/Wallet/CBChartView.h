#pragma once

#include "Kit/View.h"

#include <QImage>
#include <QList>
#include <QPointF>
#include <QStaticText>
#include <QStringList>

class QPainter;
class QVariantAnimation;

// One series as an animated line above a row of x labels. Setting the y values (after the x
// values) starts the build-up: the axis grows for 0.3 s, then the content fades in over 0.5 s
// while the line is stroked from left to right over 1.5 s. The points are worked out once per
// data set; a repaint only draws them again.
class CBChartView : public Kit::View
{
    Q_OBJECT

public:
    // A chart on the faint blue background, guides on; the user sets the frame and values.
    static CBChartView *charView();
    explicit CBChartView(const QRectF &frame = QRectF(), QWidget *parent = nullptr);

    void setXValues(const QStringList &values);
    void setYValues(const QStringList &values);
    void setIsDrawDashLine(bool draw) { isDrawDashLine = draw; }
    void setYValueCount(int count) { yValueCount = count; }
    void setChartColor(const QColor &color)
    {
        chartColor = color;
        m_line = QImage();
    }
    void setIsShowX(bool show) { IsShowX = show; }

    QStringList xValues;
    QStringList yValues;
    bool isDrawDashLine = true;
    int yValueCount = 0;
    QColor chartColor = Qt::black;
    bool IsShowX = false;

    // Worked out when the axis has grown.
    QList<QPointF> xPoints;
    QList<QPointF> yPoints;
    QList<QPointF> linePoints;
    // Where each x label is written, measured once with the points.
    QList<QRectF> labelRects;
    double maxYValue = 0;
    double leftLineMargin = 6;
    bool islineDrawDone = false;
    // How far the content has faded in and the line has been stroked, 0 to 1.
    double fadeProgress = 0;
    double strokeEnd = 0;
    // How many times the line was laid out and set growing (once per data set).
    int lineBuilds = 0;

    Kit::View *axisView = nullptr;

    // Labels, guides and line at the painter's opacity. paintChart reuses what it made on an
    // earlier pass; paintChartDirectly draws everything afresh (and gives the same pixels).
    void paintChart(QPainter &painter);
    void paintChartDirectly(QPainter &painter) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setUpCoordinateSystem();
    void drawCoorPointAndDashLine();
    void setUpLineLayer();
    void paintGuides(QPainter &painter);
    void paintLine(QPainter &painter);
    bool paintGrownPart(QPainter &painter, const QList<QPointF> &shown);
    // The whole line's pixels, made on first need.
    const QImage &wholeLine();

    // What a repaint reuses (see paintChart): the labels laid out once, one guide as pixels for
    // the opacity it was made at, and the whole line once it has fully grown.
    QList<QStaticText> m_labelTexts;
    QImage m_guide;
    double m_guideOpacity = -1;
    QImage m_line;

    QVariantAnimation *m_fade = nullptr;
    QVariantAnimation *m_stroke = nullptr;
};
