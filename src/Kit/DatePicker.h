#pragma once

#include "Kit/Control.h"
#include "Kit/PickerView.h"

#include <QDateTime>
#include <QTimeZone>

namespace Kit {

enum class DatePickerMode { Time, Date, DateAndTime };

// Wheels for a date and/or a time, in Chinese order ("2016年", "3月", "8日", "14时", "05分"),
// kept between the minimum and maximum dates. When the user turns a wheel the date changes and
// the ValueChanged actions run; setDate() in code runs none. Dates are read and shown in the
// picker's time zone (Beijing time by default).
class DatePicker : public Control, private PickerViewDataSource, private PickerViewDelegate
{
    Q_OBJECT

public:
    explicit DatePicker(const QRectF &frame = QRectF(), QWidget *parent = nullptr);
    ~DatePicker() override;

    DatePickerMode datePickerMode() const { return m_mode; }
    void setDatePickerMode(DatePickerMode mode);

    QDateTime date() const { return m_date; }
    void setDate(const QDateTime &date, bool animated = false);
    QDateTime minimumDate() const { return m_min; }
    void setMinimumDate(const QDateTime &date);
    QDateTime maximumDate() const { return m_max; }
    void setMaximumDate(const QDateTime &date);
    int minuteInterval() const { return m_minuteInterval; }
    void setMinuteInterval(int minutes);
    QTimeZone timeZone() const { return m_zone; }
    void setTimeZone(const QTimeZone &zone);

    PickerView *pickerView() const { return m_picker; }

Q_SIGNALS:
    void valueChanged(const QDateTime &date);

protected:
    void layoutSubviews() override;

private:
    enum Field { Year, Month, Day, Hour, Minute };
    QList<Field> fields() const;
    QDateTime clamped(const QDateTime &date) const;
    void showDate();
    int firstYear() const;
    int lastYear() const;

    int numberOfComponentsInPickerView(PickerView *) override;
    int numberOfRowsInComponent(PickerView *, int component) override;
    QString titleForRow(PickerView *, int row, int component) override;
    double widthForComponent(PickerView *, int component) override;
    void didSelectRow(PickerView *, int row, int component) override;

    PickerView *m_picker = nullptr;
    DatePickerMode m_mode = DatePickerMode::DateAndTime;
    QDateTime m_date;
    QDateTime m_min;
    QDateTime m_max;
    int m_minuteInterval = 1;
    QTimeZone m_zone;
};

} // namespace Kit
