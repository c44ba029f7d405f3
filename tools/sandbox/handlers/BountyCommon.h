#pragma once

#include "sandbox/Context.h"
#include "sandbox/Reply.h"
#include "sandbox/Values.h"

#include <QJsonValue>
#include <QString>
#include <algorithm>
#include <utility>

// What the bounty handlers share: amounts in fen written as the yuan the clients read, and paging.
namespace Sandbox::Handlers::BountyCommon {

// Amounts as the mall writes them (sandbox/Values.h).
using Sandbox::yuanJson;
using Sandbox::yuanText;

// "curPage" from 1 and "pageSize" 1 to 100 (10 when absent).
inline std::pair<qint64, qint64> paging(Context &c)
{
    const qint64 page = std::max<qint64>(1, c.integer(QStringLiteral("curPage")).value_or(1));
    const qint64 size = std::clamp<qint64>(c.integer(QStringLiteral("pageSize")).value_or(10), 1, 100);
    return { page, size };
}

// A success reply whose texts carry "<", ">" and "&" as \u escapes, as the mall's services write
// them: the client takes the result element's text as it stands, without decoding XML entities,
// so a reward line's marks must not travel as "&lt;" and "&gt;".
inline Reply okWithEscapedMarks(const QJsonValue &data)
{
    QString text = Reply::ok(data).resultText();
    text.replace(QLatin1Char('<'), QStringLiteral("\\u003c"))
        .replace(QLatin1Char('>'), QStringLiteral("\\u003e"))
        .replace(QLatin1Char('&'), QStringLiteral("\\u0026"));
    return Reply::plainText(text);
}

} // namespace Sandbox::Handlers::BountyCommon
