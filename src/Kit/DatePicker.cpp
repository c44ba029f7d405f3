/*
 * Translates a date into wheel rows and the rows back into a date. The picker is the data source
 * and delegate of its own PickerView: fields() decides which wheels there are, showDate() turns
 * them to m_date, and didSelectRow() reads them into a new date. Dates from callers and wheels
 * pass through clamped(), which applies the limits and the time zone. The row counts depend on
 * m_date, the limits and the minute interval, so a change to one of these ends in showDate(),
 * which reloads the wheels before it selects rows.
 */
#include "Kit/DatePicker.h"

#include "Kit/Clock.h"

namespace Kit {

// A null frame keeps its origin and gets the size 320 by 216. The default zone is a fixed offset
// of 28800 seconds, eight hours east of UTC, with no daylight saving.
DatePicker::DatePicker(const QRectF &frame, QWidget *parent)
    : Control(frame.isNull() ? QRectF(frame.topLeft(), QSizeF(320, 216)) : frame, parent)
    , m_zone(QTimeZone(8 * 3600))
{
    m_date = Clock::now().toTimeZone(m_zone);
    m_picker = new PickerView(bounds(), this);
    m_picker->setDataSource(this);
    m_picker->setDelegate(this);
    showDate();
}

// The wheels are a child widget, which Qt deletes in the base destructor, after this class's own
// members are gone.
DatePicker::~DatePicker()
{
    // The wheels must not ask a half-destroyed picker.
    m_picker->setDataSource(nullptr);
    m_picker->setDelegate(nullptr);
}

// A field's position in this list is its component number; showDate(), didSelectRow() and the data
// source methods all rely on the same order.
QList<DatePicker::Field> DatePicker::fields() const
{
    switch (m_mode) {
    case DatePickerMode::Time:
        return { Hour, Minute };
    case DatePickerMode::Date:
        return { Year, Month, Day };
    case DatePickerMode::DateAndTime:
        break;
    }
    return { Year, Month, Day, Hour, Minute };
}

void DatePicker::setDatePickerMode(DatePickerMode mode)
{
    m_mode = mode;
    m_picker->reloadAllComponents();
    showDate();
}

// An invalid date stands for the current one. Comparisons go by the instant, whatever the zones.
// The maximum is checked last, so it wins if the minimum lies after it.
QDateTime DatePicker::clamped(const QDateTime &date) const
{
    QDateTime d = date.isValid() ? date.toTimeZone(m_zone) : m_date;
    if (m_min.isValid() && d < m_min)
        d = m_min.toTimeZone(m_zone);
    if (m_max.isValid() && d > m_max)
        d = m_max.toTimeZone(m_zone);
    return d;
}

void DatePicker::setDate(const QDateTime &date, bool animated)
{
    m_date = clamped(date);
    showDate();
}

void DatePicker::setMinimumDate(const QDateTime &date)
{
    // An invalid date lifts the limit, and the year wheel then starts at 1970 again.
    m_min = date;
    m_date = clamped(m_date);
    m_picker->reloadAllComponents();
    showDate();
}

void DatePicker::setMaximumDate(const QDateTime &date)
{
    m_max = date;
    m_date = clamped(m_date);
    m_picker->reloadAllComponents();
    showDate();
}

void DatePicker::setMinuteInterval(int minutes)
{
    // Only divisors of 60 up to 30 are taken, so that the steps fill the hour evenly: 15 gives the
    // rows 0, 15, 30 and 45, while 7 is ignored.
    if (minutes < 1 || minutes > 30 || 60 % minutes != 0)
        return;
    m_minuteInterval = minutes;
    m_picker->reloadAllComponents();
    showDate();
}

void DatePicker::setTimeZone(const QTimeZone &zone)
{
    if (!zone.isValid())
        return;
    m_zone = zone;
    // The instant stays and the clock reading moves: 14:00 in the default zone shows as 06:00 in
    // UTC.
    m_date = m_date.toTimeZone(zone);
    showDate();
}

int DatePicker::firstYear() const
{
    return m_min.isValid() ? m_min.toTimeZone(m_zone).date().year() : 1970;
}

int DatePicker::lastYear() const
{
    // Without a maximum the wheel reaches at least 30 years past the current date: 2016 gives
    // 2050, 2030 gives 2060.
    return m_max.isValid() ? m_max.toTimeZone(m_zone).date().year()
                           : std::max(2050, m_date.date().year() + 30);
}

void DatePicker::showDate()
{
    m_picker->reloadAllComponents();
    const QList<Field> f = fields();
    const QDate d = m_date.date();
    const QTime t = m_date.time();
    for (int c = 0; c < f.size(); ++c) {
        int row = 0;
        switch (f.at(c)) {
        case Year:
            row = d.year() - firstYear();
            break;
        case Month:
            row = d.month() - 1;
            break;
        case Day:
            row = d.day() - 1;
            break;
        case Hour:
            row = t.hour();
            break;
        case Minute:
            // Rounds down to a step: with an interval of 15, minute 37 stands on row 2, "30分", and
            // m_date keeps 37 until a wheel is turned.
            row = t.minute() / m_minuteInterval;
            break;
        }
        m_picker->selectRow(row, c, false);
    }
}

void DatePicker::layoutSubviews()
{
    if (m_picker)
        m_picker->setFrame(bounds());
}

int DatePicker::numberOfComponentsInPickerView(PickerView *)
{
    return int(fields().size());
}

int DatePicker::numberOfRowsInComponent(PickerView *, int component)
{
    switch (fields().value(component)) {
    case Year:
        // Keeps one row even when the maximum's year is before the minimum's.
        return std::max(1, lastYear() - firstYear() + 1);
    case Month:
        return 12;
    case Day:
        // Follows the month of m_date, so February 2016 has 29 rows.
        return m_date.date().daysInMonth();
    case Hour:
        return 24;
    case Minute:
        return 60 / m_minuteInterval;
    }
    return 0;
}

QString DatePicker::titleForRow(PickerView *, int row, int component)
{
    switch (fields().value(component)) {
    case Year:
        return QStringLiteral("%1年").arg(firstYear() + row);
    case Month:
        return QStringLiteral("%1月").arg(row + 1);
    case Day:
        return QStringLiteral("%1日").arg(row + 1);
    case Hour:
        return QStringLiteral("%1时").arg(row, 2, 10, QLatin1Char('0'));
    case Minute:
        return QStringLiteral("%1分").arg(row * m_minuteInterval, 2, 10, QLatin1Char('0'));
    }
    return {};
}

double DatePicker::widthForComponent(PickerView *, int component)
{
    return fields().value(component) == Year ? 90 : 0;
}

// Reads all the wheels again, whichever one was turned; fields without a wheel keep their value
// from m_date. With 31 March 2016 showing, a turn to February gives day 31, which is cut to 29.
void DatePicker::didSelectRow(PickerView *picker, int, int)
{
    const QList<Field> f = fields();
    QDate d = m_date.date();
    QTime t = m_date.time();
    int year = d.year(), month = d.month(), day = d.day();
    int hour = t.hour(), minute = t.minute();
    for (int c = 0; c < f.size(); ++c) {
        const int row = picker->selectedRowInComponent(c);
        switch (f.at(c)) {
        case Year:
            year = firstYear() + row;
            break;
        case Month:
            month = row + 1;
            break;
        case Day:
            day = row + 1;
            break;
        case Hour:
            hour = row;
            break;
        case Minute:
            minute = row * m_minuteInterval;
            break;
        }
    }
    // A day past the month's end (31 turned to February) becomes its last day.
    day = std::min(day, QDate(year, month, 1).daysInMonth());
    const QDateTime next = clamped(QDateTime(QDate(year, month, day), QTime(hour, minute), m_zone));
    const bool changed = next != m_date;
    m_date = next;
    // The wheels show what was taken (a clamped date or a shorter month).
    showDate();
    // A turn that the limits bring back to the same date is not reported.
    if (!changed)
        return;
    // An action may delete the picker, so the signal is sent only if it still exists.
    QPointer<DatePicker> self(this);
    sendActionsForControlEvent(ControlEvent::ValueChanged);
    if (self)
        Q_EMIT valueChanged(m_date);
}

} // namespace Kit
