// The kit's chart module: the ring chart on Qt Charts, loaded with the first ring (see
// Kit/RingChart.h).
#include "Kit/Animation.h"
#include "Kit/RingChart.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QPieSeries>
#include <QPieSlice>
#include <QPointer>

#include <algorithm>

namespace Kit {

namespace {

constexpr double ringMargin = 1.5;

class QtRingChart : public RingChart
{
public:
    QtRingChart(QWidget *parent, const QRectF &frame, double hole)
    {
        auto *series = new QPieSeries();
        series->setHoleSize(hole);
        series->setPieSize(1.0);
        auto *chart = new QChart();
        chart->addSeries(series); // the chart owns the series
        chart->legend()->hide();
        chart->setBackgroundVisible(false);
        chart->setMargins(QMargins());
        chart->layout()->setContentsMargins(0, 0, 0, 0);
        chart->setAnimationOptions(animationsFinishAtOnce() ? QChart::NoAnimation
                                                            : QChart::SeriesAnimations);
        auto *view = new QChartView(chart, parent);
        view->setGeometry(frame.toRect());
        // The ring is a circle inside its square with a pixel's margin all round: the chart's
        // own layout would size it to the whole view, and its smoothed edge would be cut there.
        const QSizeF size = view->size();
        const double side = std::min(size.width(), size.height()) - 2 * ringMargin;
        chart->setPlotArea(QRectF((size.width() - side) / 2, (size.height() - side) / 2, side, side));
        view->setStyleSheet(QStringLiteral("background: transparent"));
        view->setFrameShape(QFrame::NoFrame);
        view->setRenderHint(QPainter::Antialiasing);
        view->setAttribute(Qt::WA_TransparentForMouseEvents);
        view->show();
        m_view = view;
        m_series = series;
    }

    QWidget *widget() const override { return m_view; }

    void setSlices(const QList<Slice> &slices) override
    {
        if (!m_series)
            return;
        m_series->clear();
        for (const Slice &s : slices) {
            QPieSlice *slice = m_series->append(s.title, s.value);
            slice->setColor(s.color);
            slice->setBorderWidth(0);
            slice->setPen(Qt::NoPen);
        }
    }

    int count() const override { return m_series ? m_series->count() : 0; }

    QColor colorAt(int index) const override
    {
        if (!m_series || index < 0 || index >= m_series->count())
            return QColor();
        return m_series->slices().at(index)->color();
    }

    double holeSize() const override { return m_series ? m_series->holeSize() : 0; }

private:
    // The page owns the widgets: they may go before this object does.
    QPointer<QChartView> m_view;
    QPointer<QPieSeries> m_series;
};

} // namespace

} // namespace Kit

extern "C" Q_DECL_EXPORT Kit::RingChart *kitMakeRingChart(QWidget *parent, const QRectF &frame,
                                                         double holeSize)
{
    return new Kit::QtRingChart(parent, frame, holeSize);
}
