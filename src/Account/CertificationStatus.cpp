/*
 * Turns a record's loosely typed status into display text, with hasStatus deciding first whether
 * there is one at all.
 */
#include "Account/CertificationStatus.h"

#include "Shop/Setup/Models/ShopInfoModel.h"

bool CertificationStatus::hasStatus(const std::shared_ptr<ShopInfoModel> &record)
{
    // Text of nothing but spaces counts as absent, while 0 is a real status.
    return record && record->status.isValid() && !record->status.isNull()
        && !record->status.toString().trimmed().isEmpty();
}

std::optional<QString> CertificationStatus::text(const std::shared_ptr<ShopInfoModel> &record)
{
    if (!hasStatus(record))
        return QStringLiteral("未认证");
    bool ok = false;
    // Going through text accepts numbers and strings alike: 2 and " 2 " both give "已认证", and "abc"
    // gives nullopt.
    const int status = record->status.toString().trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    switch (status) {
    case 0:
        return QStringLiteral("已上传");
    case 1:
        return QStringLiteral("审核中");
    case 2:
        return QStringLiteral("已认证");
    case 3:
        return QStringLiteral("被驳回");
    default:
        return std::nullopt;
    }
}
