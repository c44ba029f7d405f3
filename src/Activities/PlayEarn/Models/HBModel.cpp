#include "Activities/PlayEarn/Models/HBModel.h"

#include "Common/Community/ShareMethod.h"
#include "Kit/RecordMapper.h"

#include <QDateTime>
#include <QTimeZone>

KIT_REGISTER_RECORD(HBModel)

bool HBModel::isExpired(const QDate &today) const
{
    if (is_open != 0)
        return false;
    const auto ms = ShareMethod::millisecondsFromServerDate(end_date);
    if (!ms)
        return false;
    // The server's moment in whole seconds, read in Beijing time as the other server dates.
    const QDate endDay = QDateTime::fromSecsSinceEpoch(*ms / 1000, QTimeZone(8 * 3600)).date();
    return endDay.isValid() && endDay < today;
}
