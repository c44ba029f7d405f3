#pragma once

#include "Kit/View.h"
#include "Kit/WeakDelegate.h"

#include <QFont>
#include <QPointer>

namespace Kit {

class PickerView;

class PickerViewDataSource
{
public:
    virtual ~PickerViewDataSource() = default;
    virtual int numberOfComponentsInPickerView(PickerView *pickerView) = 0;
    virtual int numberOfRowsInComponent(PickerView *pickerView, int component) = 0;
};

// Every method is optional. A width or height of 0 or less means "the picker's own".
class PickerViewDelegate
{
public:
    virtual ~PickerViewDelegate() = default;
    virtual QString titleForRow(PickerView *pickerView, int row, int component) { return {}; }
    virtual double widthForComponent(PickerView *pickerView, int component) { return 0; }
    virtual double rowHeightForComponent(PickerView *pickerView, int component) { return 0; }
    // The user settled a wheel on a row (not called by selectRow in code).
    virtual void didSelectRow(PickerView *pickerView, int row, int component) { }
};

// Wheels of rows side by side (components), the selected row of each under the middle band.
// A wheel turns with a drag (it settles on the nearest row when let go), the mouse wheel, or
// a tap on a row above or below the band. The picker asks its data source and delegate only
// when reloaded, so that changes of their data show at reload.
class PickerView : public View
{
    Q_OBJECT

public:
    explicit PickerView(const QRectF &frame = QRectF(), QWidget *parent = nullptr);
    ~PickerView() override;

    PickerViewDataSource *dataSource() const;
    void setDataSource(PickerViewDataSource *dataSource);
    PickerViewDelegate *delegate() const;
    void setDelegate(PickerViewDelegate *delegate);

    void reloadAllComponents();
    void reloadComponent(int component);

    int numberOfComponents() const { return int(m_components.size()); }
    int numberOfRowsInComponent(int component) const;
    // -1 when the component has no rows (or does not exist).
    int selectedRowInComponent(int component) const;
    void selectRow(int row, int component, bool animated = false);

    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color);
    static constexpr double defaultRowHeight = 32;

    // Geometry for tests and pages: the component under a point, its column.
    int componentAt(const QPointF &point) const;
    QRectF columnRect(int component) const;
    double rowHeight(int component) const;

Q_SIGNALS:
    void rowSelected(int row, int component);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    struct Component
    {
        QStringList titles;
        double width = 0;
        double rowHeight = defaultRowHeight;
        int selected = -1;
        double drag = 0; // rows the wheel is turned past `selected` while a finger holds it
    };
    void loadComponent(int component);
    void settle(int component, int row);

    QList<Component> m_components;
    WeakDelegate<PickerViewDataSource> m_dataSource;
    WeakDelegate<PickerViewDelegate> m_delegate;
    QFont m_font;
    QColor m_textColor = Qt::black;
    int m_dragComponent = -1;
    double m_pressY = 0;
    bool m_moved = false;
};

} // namespace Kit
