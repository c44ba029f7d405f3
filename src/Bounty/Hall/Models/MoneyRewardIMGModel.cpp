#include "Bounty/Hall/Models/MoneyRewardIMGModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(MoneyRewardIMGModel)

QVariantMap MoneyRewardIMGModel::toDictionary() const
{
    // An empty text is as good as none: the server reads a missing key the same way.
    QVariantMap out;
    if (!imgname.isEmpty())
        out.insert(QStringLiteral("imgname"), imgname);
    if (!imgstr.isEmpty())
        out.insert(QStringLiteral("imgstr"), imgstr);
    return out;
}
