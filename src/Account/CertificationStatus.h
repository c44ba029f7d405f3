#pragma once

#include <QString>
#include <memory>
#include <optional>

class ShopInfoModel;

// The text of a merchant's or promoter's certification state, as the personal centre and the
// account settings show it.
class CertificationStatus
{
public:
    // "未认证" without a record or without a status; "已上传", "审核中", "已认证", "被驳回" for
    // 0 to 3; nothing for any other status (the caller keeps what it showed).
    static std::optional<QString> text(const std::shared_ptr<ShopInfoModel> &record);
    // A record with a status that is present (the promoter's view page rather than the form).
    static bool hasStatus(const std::shared_ptr<ShopInfoModel> &record);
};
