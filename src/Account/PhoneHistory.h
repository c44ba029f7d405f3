#pragma once

#include <QString>
#include <QStringList>

// The login page's per-device list of phone numbers ("PhoneHistory", oldest first, never
// reordered, no length limit).
class PhoneHistory
{
public:
    static QStringList load();
    static void save(const QStringList &history);

    // The history after a successful login with `phone`: appended when the list is empty or no
    // entry contains it (case- and diacritic-insensitive), otherwise unchanged.
    static QStringList appended(const QStringList &history, const QString &phone);
    // The rows offered while the phone field changes: the entries containing the text as it
    // stood before the change, in history order without repeats; none when the text is empty
    // or the change starts at position 0.
    static QStringList filtered(const QStringList &history, const QString &textBefore, int location);

private:
    static bool containsInsensitive(const QString &entry, const QString &part);
};
