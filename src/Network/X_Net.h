#pragma once

#include "Network/NetworkItemBase.h"
#include "Network/ReplyDecoder.h"

#include <optional>

// The request object of every page: a request type (0 to 190, see RequestTable) and a parameter
// dictionary, sent as one signed SOAP call; the reply is decoded for the type (ReplyDecoder)
// and handed to the completion once, in a later event-loop turn, on the main thread.
//
//     auto *net = new X_Net(this);              // the page: no completion after it closes
//     net->showLoading = false;                 // optional
//     net->completion = [this](const QVariant &data, bool succ, bool networkError) {
//         if (succ)
//             show(data.value<OrderInfoList>());  // decoded types: their records
//     };
//     net->RequestData(0, { { "seller_id", sellerId }, { "state", 0 } });
//
// Pass-through types hand on the reply as a QVariantMap {"Code","Message","Data"}. The object
// deletes itself after delivering (or when its type delivers nothing).
class X_Net : public NetworkItemBase
{
    Q_OBJECT

public:
    explicit X_Net(QObject *parent = nullptr);

    qint64 m_type = 0;

    // Sends the request of a type; returns at once.
    void RequestData(qint64 type, const QVariantMap &params);
    // The synchronous form (type 46, the purchase-limit count): waits up to 20 s in a local
    // event loop that keeps painting but takes no user input, and returns the result text, or
    // nothing when no answer came. It shows no indicator and no toast, and does not delete the
    // object (callers may keep it on the stack).
    std::optional<QString> RequestSynData(qint64 type, const QVariantMap &params);

protected:
    void requestComplete(const QJsonValue &data, bool succ, bool networkError) override;
    bool takesVariantReply() const override;
    void requestCompleteVariant(const QVariant &data, bool succ, bool networkError) override;

private:
    void finish(const ReplyDecoder::Result &result, bool networkError);

    // "IsFromScore" as it stood when the request was sent: how goods replies are decoded.
    QVariant m_isFromScore;
};
