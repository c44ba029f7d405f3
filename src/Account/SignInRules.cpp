/*
 * Prepares what the sign-in control displays: its look for the current state, and the texts that
 * follow a sign-in reply.
 */
#include "Account/SignInRules.h"

#include "Account/MineAmountText.h"
#include "Common/Community/ShareMethod.h"

SignInRules::Pill SignInRules::pill(int signStatu, const QVariant &signTime)
{
    Pill p;
    // Any value other than 0 counts as signed in.
    p.signedIn = signStatu != 0;
    if (p.signedIn) {
        p.iconShown = true;
        p.fontSize = 10;
        p.text = QStringLiteral("已连续签到%1天").arg(MineAmountText::whole(signTime));
        p.background = QColor(102, 102, 102);
        p.background.setAlphaF(0.4);
    } else {
        // The icon flag and font size keep the defaults of Pill in this state.
        p.text = QStringLiteral("签到赚积分～");
        p.background = QColor(94, 195, 52);
        p.background.setAlphaF(0.6);
    }
    return p;
}

// Gives nothing unless the reply and its "Data" are both non-empty maps. A key missing from "Data"
// becomes empty text and does not reject the reply.
std::optional<SignInRules::Result> SignInRules::fromReply(const QVariant &reply)
{
    if (reply.typeId() != QMetaType::QVariantMap || ShareMethod::isEmpty(reply))
        return std::nullopt;
    const QVariant data = reply.toMap().value(QStringLiteral("Data"));
    if (ShareMethod::isEmpty(data) || data.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap d = data.toMap();
    auto text = [&d](const char *key) { return d.value(QString::fromLatin1(key)).toString(); };
    Result r;
    r.label = QStringLiteral("已连续签到%1天").arg(text("signin_time"));
    // The values are filled in together, so a "%" inside one is not taken for a placeholder. Score
    // 5, total 40 and 3 days give "本次签到积分:5,总签到积分:40,连续签到次数:3".
    r.toast = QStringLiteral("本次签到积分:%1,总签到积分:%2,连续签到次数:%3")
                  .arg(text("signin_score"), text("all_score"), text("signin_time"));
    return r;
}
