#pragma once

#include "Common/Community/ShareMethod.h"
#include "Points/Models/MyScoreModel.h"

#include <QStringList>
#include <QTimeZone>

// The points statement's rules apart from any widget: the month sections, the display date,
// the summary texts and which entries open an order.
class MyScoreRules
{
public:
    MyScoreRules() = delete;

    struct Sections
    {
        QStringList monthArray;          // "%d月", one per month that has entries
        QList<ScoreModelList> DataSource; // the entries of each, as monthArray
    };
    // Months 12 down to 1, the entries of each in their order in `entries`; an entry without a
    // month in 1 … 12 belongs to no section. Entries of one month from different years share it.
    static Sections group(const ScoreModelList &entries);
    // The month of an entry, 0 when absent or unreadable.
    static int monthOf(const ScoreModel &entry);

    // The digits between the first "(" and the first ")" as milliseconds, cut to the second and
    // shown "yyyy.MM.dd HH:mm" in that zone (Beijing time by default); empty without brackets
    // or digits.
    static QString GetHBUseDate(const QString &createtime, const QTimeZone &zone = ShareMethod::beijingZone());

    struct Summary
    {
        QString available;
        QString total;
        QString used;
    };
    // What the three summary labels show; a figure the reply did not carry shows as nothing
    // after its caption.
    static Summary summary(const MyScoreModel &model);

    // Whether the entry belongs to an order (its row shows the disclosure and opens it).
    static bool hasOrder(const ScoreModel &entry);
};
