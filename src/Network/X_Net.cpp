#include "Network/X_Net.h"

#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Network/ReplyDecoder.h"
#include "Network/RequestTable.h"

#include <typeinfo>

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

// Pass-through replies go on as variants: those are read straight from the text. A subclass
// may read the JSON in requestComplete(), so only X_Net itself takes that way.
bool X_Net::takesVariantReply() const
{
    return typeid(*this) == typeid(X_Net)
        && ReplyDecoder::handling(m_type) == ReplyDecoder::Handling::PassThrough;
}

void X_Net::requestCompleteVariant(const QVariant &data, bool succ, bool networkError)
{
    ReplyDecoder::Context context;
    context.isFromScore = m_isFromScore;
    finish(ReplyDecoder::decode(m_type, data, succ, context), networkError);
}

void X_Net::requestComplete(const QJsonValue &data, bool succ, bool networkError)
{
    ReplyDecoder::Context context;
    context.isFromScore = m_isFromScore;
    finish(ReplyDecoder::decode(m_type, data, succ, context), networkError);
}

void X_Net::finish(const ReplyDecoder::Result &result, bool networkError)
{
    if (result.toast) // shown whatever showAlert says
        Kit::Toast::show(*result.toast);
    if (!result.call) {
        finishWithoutReply();
        return;
    }
    deliver(result.data, result.succ, networkError);
}
