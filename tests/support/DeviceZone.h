#pragma once

#include <QByteArray>
#include <ctime>

// The device's time zone for one block of a test (a zone name such as "Asia/Tokyo"); the zone
// before it comes back when the block ends.
class DeviceZone
{
public:
    explicit DeviceZone(const QByteArray &zone)
        : m_previous(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~DeviceZone()
    {
        qputenv("TZ", m_previous);
        tzset();
    }
    DeviceZone(const DeviceZone &) = delete;
    DeviceZone &operator=(const DeviceZone &) = delete;

private:
    QByteArray m_previous;
};
