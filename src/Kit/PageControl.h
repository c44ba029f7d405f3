#pragma once

#include "Kit/Control.h"

namespace Kit {

// A row of dots, one per page, the current one highlighted. A tap right of the current dot
// goes one page on, left of it one page back, and runs the ValueChanged actions.
class PageControl : public Control
{
    Q_OBJECT

public:
    explicit PageControl(const QRectF &frame = QRectF(), QWidget *parent = nullptr);

    int numberOfPages() const { return m_pages; }
    void setNumberOfPages(int pages);
    int currentPage() const { return m_current; }
    // Clamped to the pages; no actions run.
    void setCurrentPage(int page);
    bool hidesForSinglePage() const { return m_hidesForSingle; }
    void setHidesForSinglePage(bool hides);

    QColor pageIndicatorTintColor() const { return m_dot; }
    void setPageIndicatorTintColor(const QColor &color);
    QColor currentPageIndicatorTintColor() const { return m_currentDot; }
    void setCurrentPageIndicatorTintColor(const QColor &color);

    // The size the dots of that many pages need.
    static QSizeF sizeForNumberOfPages(int pages);

Q_SIGNALS:
    void valueChanged(int page);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void updateHidden();

    int m_pages = 0;
    int m_current = 0;
    bool m_hidesForSingle = false;
    QColor m_dot = QColor(255, 255, 255, 128);
    QColor m_currentDot = Qt::white;
    static constexpr double dot = 7;
    static constexpr double gap = 9;
};

} // namespace Kit
