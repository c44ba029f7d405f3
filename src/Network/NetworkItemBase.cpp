/*
 * Copies a request object's fields into a NetworkOperation and brings the outcome back to the
 * caller's completion. Item and operation live independently: the callbacks hold a guarded pointer
 * to the item, so a late outcome for a deleted item is dropped. The JSON path and the variant path
 * meet in deliver(), which lets one outcome through and queues the item's deletion.
 */
#include "Network/NetworkItemBase.h"

#include "Network/NetworkOperation.h"
#include "Network/ReplyDecoder.h"

NetworkItemBase::NetworkItemBase(QObject *parent)
    : QObject(parent)
{
}

NetworkItemBase::~NetworkItemBase() = default;

static NetworkOperation *makeOperation(const NetworkItemBase &item)
{
    auto *operation = new NetworkOperation;
    operation->params = item.params;
    operation->actionName = item.actionName;
    operation->methodName = item.methodName;
    operation->element = item.element;
    operation->showLoading = item.showLoading;
    operation->showAlert = item.showAlert;
    operation->loadingSuperView = item.loadingSuperView;
    return operation;
}

void NetworkItemBase::sendRequest()
{
    NetworkOperation *operation = makeOperation(*this);
    // The request object may be gone (its page closed) when the outcome arrives.
    if (takesVariantReply()) {
        operation->variantCompletion = [self = QPointer<NetworkItemBase>(this)](
                                           const QVariant &data, bool succ, bool networkError) {
            if (self)
                self->requestCompleteVariant(data, succ, networkError);
        };
    }
    operation->completion = [self = QPointer<NetworkItemBase>(this)](const QJsonValue &data,
                                                                     bool succ, bool networkError) {
        if (self)
            self->requestComplete(data, succ, networkError);
    };
    operation->startRequest();
}

std::optional<QString> NetworkItemBase::postSynRequest()
{
    NetworkOperation *operation = makeOperation(*this);
    const std::optional<QString> text = operation->postSynRequest();
    // Deleted by hand, because the operation's self-deletion sits in its requestComplete(), which
    // the synchronous exchange does not reach.
    delete operation;
    return text;
}

void NetworkItemBase::requestComplete(const QJsonValue &data, bool succ, bool networkError)
{
    deliver(ReplyDecoder::toVariant(data), succ, networkError);
}

void NetworkItemBase::requestCompleteVariant(const QVariant &data, bool succ, bool networkError)
{
    deliver(data, succ, networkError);
}

void NetworkItemBase::deliver(const QVariant &data, bool succ, bool networkError)
{
    if (m_delivered)
        return;
    m_delivered = true;
    // Copied to a local and called last, so nothing here touches the members once the caller's
    // code runs.
    const Completion done = completion;
    deleteLater();
    if (done)
        done(data, succ, networkError);
}

void NetworkItemBase::finishWithoutReply()
{
    // Setting the flag also silences a deliver() that comes before the queued deletion.
    m_delivered = true;
    deleteLater();
}
