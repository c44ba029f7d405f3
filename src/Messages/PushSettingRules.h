#pragma once

#include <QString>
#include <QStringList>

// The push settings page's texts, without any widget.
class PushSettingRules
{
public:
    // "00:00", "01:00", … "24:00": the rows of both wheels.
    static QStringList timeArray();
    // The window text before the first confirm.
    static QString startWindowText();
    // "全时段提醒" when both texts are the same, else "每日 <start>~<end>" (an end before the
    // start is taken as it is).
    static QString windowText(const QString &start, const QString &end);
    // The six row texts, the last one the window text.
    static QStringList rows(const QString &windowText);
};
