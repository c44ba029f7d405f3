#pragma once

#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>

class QWidget;

// The base of a request object: what to send (service, method, result element, parameters),
// whether to show the loading indicator, and the caller's completion. One object per request.
//
// The object is a QObject: give it the page as parent (`new X_Net(this)`) so that a page that
// closes takes its pending requests along and their completions never run on it. Once its
// outcome is delivered the object deletes itself (later), so callers keep no pointer to it.
class NetworkItemBase : public QObject
{
    Q_OBJECT

public:
    // data: the reply object ({"Code","Message","Data"} as a QVariantMap), the decoded records of
    // the request type, a text, or nothing (an invalid QVariant); succ: the type's success flag;
    // networkError: the services' host could not be connected to.
    using Completion = std::function<void(const QVariant &data, bool succ, bool networkError)>;

    explicit NetworkItemBase(QObject *parent = nullptr);
    ~NetworkItemBase() override;

    QVariantMap params;
    QString actionName; // the service, "OrderService"
    QString methodName; // the SOAP method, "GetOrderInfo"
    QString element;    // the result element, "GetOrderInfoResult"
    bool showLoading = true;
    bool showAlert = true;
    // The view that hosts the loading indicator; the root view when unset.
    QPointer<QWidget> loadingSuperView;
    // Called at most once, in a later event-loop turn than the sending call, on the main thread.
    Completion completion;

    // Sends the request; the outcome reaches requestComplete() later.
    void sendRequest();
    // The synchronous exchange; see NetworkOperation::postSynRequest().
    std::optional<QString> postSynRequest();

protected:
    // The exchange's outcome: the parsed reply (undefined for none, a string for a text that is
    // no JSON). The base hands it to the completion as a QVariant; subclasses decode first and
    // then call deliver() (or not, for types whose callers hear nothing).
    virtual void requestComplete(const QJsonValue &data, bool succ, bool networkError);
    // Whether the outcome may come as a QVariant tree, read straight from the reply text, to
    // requestCompleteVariant() instead; only where nothing reads the JSON first.
    virtual bool takesVariantReply() const { return false; }
    virtual void requestCompleteVariant(const QVariant &data, bool succ, bool networkError);
    // Calls the completion once, then lets the object go.
    void deliver(const QVariant &data, bool succ, bool networkError);
    // Lets the object go without calling the completion.
    void finishWithoutReply();

private:
    bool m_delivered = false;
};
