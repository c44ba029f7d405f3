#include "Common/ListLoadRules.h"

ListLoadRules::Verdict ListLoadRules::judge(bool replied, const QString &code, const QString &message,
                                            bool networkError)
{
    Verdict verdict;
    if (networkError)
        return verdict; // the service client has said "网络异常"
    if (replied && isSuccessCode(code)) {
        verdict.answered = true;
        return verdict;
    }
    // A refusal says why in its "Message"; a reply without a "Code" is no refusal to quote.
    const QString said = message.trimmed();
    const bool refusal = replied && !code.trimmed().isEmpty() && !said.isEmpty();
    verdict.notice = refusal ? said : QStringLiteral("网络异常");
    return verdict;
}

bool ListLoadRules::isSuccessCode(const QString &code)
{
    bool ok = false;
    const qint64 value = code.trimmed().toLongLong(&ok);
    return ok && value == 0;
}

QString ListLoadRules::emptyText(bool answered, const QString &noneText)
{
    return answered ? noneText : QStringLiteral("网络异常");
}
