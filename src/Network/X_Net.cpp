#include "Network/X_Net.h"

#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Network/ReplyDecoder.h"
#include "Network/RequestTable.h"

X_Net::X_Net(QObject *parent)
    : NetworkItemBase(parent)
{
}

void X_Net::RequestData(qint64 type, const QVariantMap &params)
{
    m_type = type;
    // The goods decode by the kind in force when the request goes out, not when it answers.
    m_isFromScore
        = Kit::UserDefaults::standardUserDefaults().objectForKey(QStringLiteral("IsFromScore"));
    if (const auto route = RequestTable::route(type)) {
        actionName = route->service;
        methodName = route->method;
        element = route->element;
    }
    this->params = params;
    sendRequest();
}

std::optional<QString> X_Net::RequestSynData(qint64 type, const QVariantMap &params)
{
    m_type = type;
    m_isFromScore
        = Kit::UserDefaults::standardUserDefaults().objectForKey(QStringLiteral("IsFromScore"));
    if (const auto route = RequestTable::synchronousRoute(type)) {
        actionName = route->service;
        methodName = route->method;
        element = route->element;
    }
    this->params = params;
    return postSynRequest();
}

void X_Net::requestComplete(const QJsonValue &data, bool succ, bool networkError)
{
    ReplyDecoder::Context context;
    context.isFromScore = m_isFromScore;
    const ReplyDecoder::Result result = ReplyDecoder::decode(m_type, data, succ, context);
    if (result.toast) // shown whatever showAlert says
        Kit::Toast::show(*result.toast);
    if (!result.call) {
        finishWithoutReply();
        return;
    }
    deliver(result.data, result.succ, networkError);
}
