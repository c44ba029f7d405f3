#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// The parameters of the message requests, written as ordered key and value pairs. The
// parameters end at the first absent value (null, or an empty text): that key and every key
// after it are left out, so that a request without a seller id names only its action.
//
//     MessageRequestParams::build({ { "FAction", "GetMessageInfo" }, { "uid", seller },
//                                   { "gid", id } });
class MessageRequestParams
{
public:
    using Pairs = QList<QPair<QString, QVariant>>;
    static QVariantMap build(const Pairs &pairs);
    static bool isAbsent(const QVariant &value);
};
