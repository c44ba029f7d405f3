/*
 * Parses both times and compares strictly: after a message at 10:00:00, one at 10:10:00 gets no
 * label, one at 10:10:01 does.
 */
#include "Messages/ChatTimeLabelRules.h"

#include "Common/Community/ShareMethod.h"

bool ChatTimeLabelRules::isShowTime(const QString &time, const QString &previousTime)
{
    if (ShareMethod::isEmpty(previousTime))
        return true;
    const QDateTime previous = ShareMethod::ConvertToDate(previousTime);
    return ShareMethod::compareDateTime(ShareMethod::ConvertToDate(time),
                                        previous.addSecs(gapSeconds))
        == 1;
}
