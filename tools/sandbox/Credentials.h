#pragma once

#include <QHash>
#include <QString>

namespace Sandbox {

class Store;

// The SecurityHeader login of the protocol, by user type: "0" phone and password digest, "2"
// WeChat (union id and open id), "3" QQ (open id twice), "4" Weibo (the uid as Pwd).
class Credentials
{
public:
    // The seller id the header's credentials name, or 0 when they name none.
    static qint64 authenticate(Store &store, const QHash<QString, QString> &header);
    // The account of a phone number whose password digest matches (any letter case), or 0.
    static qint64 byPhone(Store &store, const QString &mobile, const QString &passwordMd5);
};

} // namespace Sandbox
