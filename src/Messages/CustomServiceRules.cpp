/*
 * Supplies the edition's banner and chat title, and puts a confirmation in front of phone calls.
 * Both customer-service pages call askToCall(), which returns as soon as the alert is shown; the
 * dialling happens later, in the alert's callback.
 */
#include "Messages/CustomServiceRules.h"

#include "App/ViewController.h"
#include "Kit/AlertView.h"
#include "Kit/Bundle.h"

#include <QUrl>

QString CustomServiceRules::bannerName()
{
    // An edition without a case of its own gets the plain banner, so a new one needs a case only
    // for its own picture.
    switch (Kit::Bundle::edition()) {
    case Kit::Bundle::Edition::Lunebra:
        return QStringLiteral("banner_callcenter_lnb");
    case Kit::Bundle::Edition::Q7R2:
        return QStringLiteral("banner_callcenter_Q7R2.jpg");
    case Kit::Bundle::Edition::Velhar:
        return QStringLiteral("banner_callcenter_Velhar.jpg");
    default:
        return QStringLiteral("banner_callcenter");
    }
}

QString CustomServiceRules::onlineChatTitle()
{
    return Kit::Bundle::editionName() + QStringLiteral("在线客服");
}

QString CustomServiceRules::promptAddress(const QString &number)
{
    return QStringLiteral("telprompt://%1").arg(number);
}

void CustomServiceRules::askToCall(const QString &number)
{
    // Trimming first makes a number of blanks count as empty, and the text shown is the same text
    // that is dialled.
    const QString trimmed = number.trimmed();
    if (trimmed.isEmpty())
        return;
    // What the phone's "telprompt" does: the user confirms before the call goes out.
    auto *alert = new Kit::AlertView(QString(), QStringLiteral("是否拨打 %1").arg(trimmed), nullptr,
                                     QStringLiteral("取消"), { QStringLiteral("呼叫") });
    // The number is captured by copy because the callback runs after this function has returned.
    alert->clicked = [trimmed](int index) {
        if (index == 1)
            ViewController::systemURLOpener()(QUrl(QStringLiteral("tel:") + trimmed));
    };
    alert->show();
}
