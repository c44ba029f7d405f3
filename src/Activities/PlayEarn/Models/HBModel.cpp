#include "Activities/PlayEarn/Models/HBModel.h"

#include "Common/Community/ShareMethod.h"
#include "Kit/Clock.h"
#include "Kit/RecordMapper.h"

#include <QDateTime>

KIT_REGISTER_RECORD(HBModel)

bool HBModel::isExpired(const QDate &today) const
{
    if (is_open != 0)
        return false;
    const auto ms = ShareMethod::millisecondsFromServerDate(end_date);
    if (!ms)
        return false;
    // Whole seconds, read in Beijing time as every server date: the day the user sees as the end day.
    const QDate endDay = QDateTime::fromSecsSinceEpoch(*ms / 1000, ShareMethod::beijingZone()).date();
    return endDay.isValid() && endDay < today;
}

bool HBModel::isExpired() const
{
    return isExpired(Kit::Clock::beijingNow().date());
}
