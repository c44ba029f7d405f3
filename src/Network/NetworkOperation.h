#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <chrono>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;
class QWidget;

// One exchange with the mall's services: the signed SOAP envelope posted to the service's
// address, the response collected, the result element cut out and read as JSON. It takes a
// copy of the request object's fields when sent, lives until its last step has run and then
// deletes itself. Main thread only; its completion always runs in a later event-loop turn.
class NetworkOperation : public QObject
{
    Q_OBJECT

public:
    // data: the parsed reply (undefined for none, a string for a text that is no JSON).
    using Completion = std::function<void(const QJsonValue &data, bool succ, bool networkError)>;
    // The same outcome with the reply as a QVariant tree (an invalid QVariant for none), read
    // straight from the text without Qt's JSON tree: for callers that hand variants on.
    using VariantCompletion = std::function<void(const QVariant &data, bool succ, bool networkError)>;

    explicit NetworkOperation(QObject *parent = nullptr);
    ~NetworkOperation() override;

    QVariantMap params;
    QString actionName; // the service, "OrderService"
    QString methodName;
    QString element;
    bool showLoading = true;
    bool showAlert = true;
    QPointer<QWidget> loadingSuperView;
    Completion completion;
    // Called instead of completion when set.
    VariantCompletion variantCompletion;
    // The synchronous exchange stops waiting when this object goes (the page that asked).
    QPointer<QObject> waitingFor;

    // The asynchronous exchange (time-out 40 s). Ends with requestComplete().
    void startRequest();
    // The synchronous exchange (time-out 20 s): waits in a local event loop that keeps painting
    // and serving the network but takes no user input. The result element's text (the whole
    // body when the element is missing), or nothing when no response came.
    std::optional<QString> postSynRequest();

    // The signed envelope of a method with the parameters, with the current credentials and
    // the current time.
    QByteArray soapCanschu(const QVariantMap &params, const QString &methodName) const;
    QByteArray soapMethodName(const QString &methodName, const QString &jsonText) const;
    QByteArray getSoapBody() const { return soapCanschu(params, methodName); }

    // Shows the text as a toast when showAlert is on.
    void showMessage(const QString &text);

    // The services base address + "/" + service + ".asmx"; empty for a service the mall does
    // not have.
    static QUrl serviceUrl(const QString &service);
    static QString servicesNamespace();
    // The edition's "SecrectKey"; empty for a bundle identifier of no edition.
    static QString signingKey();
    // The one access manager of the process (main thread).
    static QNetworkAccessManager *manager();

    static constexpr std::chrono::milliseconds requestTimeout{ 40000 };
    static constexpr std::chrono::milliseconds synchronousTimeout{ 20000 };
    // Tests shorten the time-outs; a zero value restores the standard one.
    static void setTimeoutsForTesting(std::chrono::milliseconds request,
                                      std::chrono::milliseconds synchronous);

private:
    QNetworkReply *post(std::chrono::milliseconds timeout);
    void loadFinished();
    void requestComplete(const std::optional<QByteArray> &text, bool succ, bool networkError);

    QNetworkReply *m_reply = nullptr;
    QTimer *m_timer = nullptr;
    bool m_timedOut = false;
    bool m_done = false;
};
