/*
 * Takes one SOAP 1.1 call from its HTTP request to its HTTP response. handle() runs a fixed chain
 * of checks on service, envelope and signature, then finds the action, lets an injected fault take
 * over, checks who is asking and runs the handler. Breaches of the protocol and refused signatures
 * or credentials come back as SOAP faults, while an unknown action or a store error comes back as
 * an ordinary result carrying a code. Each return from handle() is preceded by one summary log
 * line.
 */
#include "sandbox/ServiceEndpoint.h"

#include "sandbox/Context.h"
#include "sandbox/Credentials.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/Editions.h"
#include "sandbox/FaultList.h"
#include "sandbox/HttpRequest.h"
#include "sandbox/Reply.h"
#include "sandbox/SoapRequest.h"
#include "sandbox/SoapResponse.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>

namespace Sandbox {

namespace {

const QString dash = QStringLiteral("-");

// Accepts the SOAPAction value with or without quotes. The length test keeps a lone quote mark
// from being taken as both the opening and the closing one.
QString unquoted(QString text)
{
    text = text.trimmed();
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        text = text.mid(1, text.size() - 2);
    return text;
}

} // namespace

ServiceEndpoint::ServiceEndpoint(const Setup &setup)
    : m_setup(setup)
{
}

QString ServiceEndpoint::expanded(const QString &text) const
{
    if (!text.contains(QStringLiteral("{base}")))
        return text;
    QString out = text;
    return out.replace(QStringLiteral("{base}"), m_setup.baseUrl());
}

void ServiceEndpoint::logLine(const QString &service, const QString &method, const QString &action,
                              const QString &outcome, qint64 elapsedNs)
{
    if (!m_setup.log)
        return;
    m_setup.log(QStringLiteral("%1 %2 action=%3 code=%4 %5ms")
                    .arg(service.isEmpty() ? dash : service, method.isEmpty() ? dash : method,
                         action.isEmpty() ? dash : action, outcome)
                    .arg(double(elapsedNs) / 1.0e6, 0, 'f', 2));
}

HttpResponse ServiceEndpoint::fault(int status, const QString &faultCode, const QString &reason)
{
    HttpResponse response;
    response.status = status;
    response.body = SoapResponse::fault(faultCode, reason);
    return response;
}

// For requests turned away before handle() sees them, such as a GET on a service; what fills the
// log's service column.
HttpResponse ServiceEndpoint::refuse(int status, const QString &reason, const QString &what)
{
    logLine(what, QString(), QString(), QStringLiteral("fault(%1)").arg(reason), 0);
    return fault(status, QStringLiteral("soap:Client"), reason);
}

// Builds the answer for an injected fault. normal is read in Delay mode alone; the other modes
// replace the result, so an empty Reply will do for them. The delay is set before the switch, so
// the response carries it in whichever mode is played.
HttpResponse ServiceEndpoint::play(const Fault &injected, const QString &method,
                                   const QString &resultElement, const Reply &normal)
{
    HttpResponse response;
    response.delayMs = injected.delayMs;
    switch (injected.mode) {
    case Fault::Mode::Delay:
        response.body = SoapResponse::result(method, resultElement, expanded(normal.resultText()),
                                             m_setup.servicesNamespace);
        break;
    case Fault::Mode::Timeout:
        response.delivery = HttpResponse::Delivery::Hold;
        break;
    case Fault::Mode::Close:
        response.delivery = HttpResponse::Delivery::Close;
        break;
    case Fault::Mode::Http500:
        response.status = 500;
        response.body = SoapResponse::fault(QStringLiteral("soap:Server"), injected.message);
        break;
    case Fault::Mode::NotUtf8: {
        // Starts from a success answer and spoils the bytes right after the opening tag, so the
        // envelope around them stays intact. 0xC3 begins a two-byte sequence that 0x28 cannot
        // finish.
        QByteArray body = SoapResponse::result(method, resultElement,
                                               QStringLiteral("{\"Code\":\"0000\",\"Message\":\"成功\",\"Data\":\"\"}"),
                                               m_setup.servicesNamespace);
        // Bytes that never occur in UTF-8, inside the result text.
        const QByteArray start = '<' + resultElement.toUtf8() + '>';
        body.insert(body.indexOf(start) + start.size(), QByteArray("\xff\xfe\xc3\x28", 4));
        response.body = body;
        break;
    }
    case Fault::Mode::NoResult:
        response.body = SoapResponse::withoutResult(method, m_setup.servicesNamespace);
        break;
    case Fault::Mode::NotJson:
        response.body = SoapResponse::result(method, resultElement, QStringLiteral("this is not JSON {"),
                                             m_setup.servicesNamespace);
        break;
    case Fault::Mode::Code:
        response.body = SoapResponse::result(
            method, resultElement, Reply::fail(injected.code, injected.message).resultText(),
            m_setup.servicesNamespace);
        break;
    }
    return response;
}

HttpResponse ServiceEndpoint::handle(const HttpRequest &request)
{
    QElapsedTimer timer;
    timer.start();
    const QString ns = m_setup.servicesNamespace;

    const QString last = request.path.section(QLatin1Char('/'), -1);
    // Cuts the five characters of ".asmx": "Shop.asmx" gives "Shop". Server's respond() has
    // checked the suffix; another caller must do the same.
    const QString service = last.left(last.size() - 5);
    if (!m_setup.dispatcher->knowsService(service)) {
        logLine(service, QString(), QString(), QStringLiteral("fault(unknown service)"), timer.nsecsElapsed());
        return fault(404, QStringLiteral("soap:Client"),
                     QStringLiteral("The service %1 does not exist.").arg(service));
    }
    if (!request.header("content-type").trimmed().toLower().startsWith("text/xml")) {
        logLine(service, QString(), QString(), QStringLiteral("fault(content type)"), timer.nsecsElapsed());
        return fault(415, QStringLiteral("soap:Client"),
                     QStringLiteral("A SOAP 1.1 request is posted as text/xml."));
    }

    QString error;
    const std::optional<SoapRequest> soap = SoapRequest::parse(request.body, &error);
    if (!soap) {
        logLine(service, QString(), QString(), QStringLiteral("fault(bad envelope)"), timer.nsecsElapsed());
        return fault(500, QStringLiteral("soap:Client"), QStringLiteral("Bad request envelope: %1").arg(error));
    }
    const QString methodName = soap->method;
    const QString soapAction = unquoted(QString::fromUtf8(request.header("soapaction")));
    if (soapAction != ns + methodName || soap->methodNamespace != ns) {
        logLine(service, methodName, QString(), QStringLiteral("fault(SOAPAction)"), timer.nsecsElapsed());
        return fault(500, QStringLiteral("soap:Client"),
                     QStringLiteral("Server did not recognize the value of HTTP Header SOAPAction: %1.")
                         .arg(soapAction));
    }
    const Method *method = m_setup.dispatcher->method(service, methodName);
    if (!method) {
        logLine(service, methodName, QString(), QStringLiteral("fault(unknown method)"), timer.nsecsElapsed());
        return fault(500, QStringLiteral("soap:Client"),
                     QStringLiteral("The service %1 has no method %2.").arg(service, methodName));
    }

    const QString timestamp = soap->header.value(QStringLiteral("Timestamp"));
    const QString sign = soap->header.value(QStringLiteral("Sign"));
    // The signature is verified over the raw jsonStr text, before parsing; JSON written out again
    // could differ in spacing or key order. A missing Timestamp or Sign is refused like a wrong
    // one.
    const Edition *edition = (timestamp.isEmpty() || sign.isEmpty())
        ? nullptr
        : m_setup.editions->verify(soap->jsonStr, timestamp, sign);
    if (!edition) {
        logLine(service, methodName, QString(), QStringLiteral("fault(sign refused)"), timer.nsecsElapsed());
        return fault(500, QStringLiteral("soap:Client"),
                     QStringLiteral("The request signature was refused."));
    }

    QJsonObject params;
    // A blank jsonStr means no parameters. Anything else must be an object: "[1]" is valid JSON
    // and still refused.
    if (!soap->jsonStr.trimmed().isEmpty()) {
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(soap->jsonStr.toUtf8(), &parseError);
        if (!document.isObject()) {
            logLine(service, methodName, QString(), QStringLiteral("fault(jsonStr not JSON)"),
                    timer.nsecsElapsed());
            return fault(500, QStringLiteral("soap:Client"),
                         QStringLiteral("jsonStr is not a JSON object."));
        }
        params = document.object();
    }

    // A method without an action key is looked up under the empty name below, so its action has to
    // be registered there.
    QString actionName = method->actionKey.isEmpty() ? QString() : textValue(params.value(method->actionKey));
    if (!method->actionKey.isEmpty() && actionName.isEmpty()) {
        // The synchronous purchase-limit count names its action under "goodAction" although its
        // method's key is another; any "...Action" key naming a registered action serves.
        for (auto it = params.constBegin(); it != params.constEnd() && actionName.isEmpty(); ++it)
            if (it.key().endsWith(QStringLiteral("Action")) && method->actions.contains(textValue(it.value())))
                actionName = textValue(it.value());
    }
    const QString logAction = method->actionKey.isEmpty() ? QString() : (actionName.isEmpty() ? QStringLiteral("?") : actionName);
    const auto actionIt = method->actions.constFind(actionName);
    const Action *action = actionIt == method->actions.constEnd() ? nullptr : &*actionIt;
    const QString resultElement = action && !action->resultElement.isEmpty() ? action->resultElement
                                                                             : methodName + QStringLiteral("Result");

    // Taken after the signature and JSON checks, so requests refused there use up no fault, and
    // before the handler, so in modes other than Delay the action does not run. A Delay waits
    // until the real reply exists.
    const std::optional<Fault> injected = m_setup.faults->take(service, methodName, actionName);
    if (injected && injected->mode != Fault::Mode::Delay) {
        logLine(service, methodName, logAction,
                QStringLiteral("injected(%1)").arg(Fault::modeName(injected->mode)), timer.nsecsElapsed());
        return play(*injected, methodName, resultElement, Reply());
    }

    Reply reply;
    // An unknown action is echoed back by name, or by the method's name when the method takes no
    // action key; otherwise the missing key is reported. Both answers are decided before any
    // credentials are checked.
    if (!action) {
        reply = method->actionKey.isEmpty() || !actionName.isEmpty()
            ? Reply::fail(QStringLiteral("4004"),
                          QStringLiteral("未知的操作: %1").arg(actionName.isEmpty() ? methodName : actionName))
            : Reply::fail(QStringLiteral("4004"), QStringLiteral("缺少操作参数: %1").arg(method->actionKey));
    } else {
        Context context(*m_setup.store, service, methodName, action->name, params, soap->header, m_setup.now());
        context.setEdition(edition->section);
        if (m_setup.baseUrl)
            context.setBaseUrl(m_setup.baseUrl());
        try {
            // Stored before the credentials are checked and the handler runs, so SQL that reads
            // sandbox_clock works with this request's moment.
            m_setup.store->exec(QStringLiteral("UPDATE sandbox_clock SET now = ?"), { context.beijingText() });
            // Runs for open actions too, so their context also carries the seller. 0 means no
            // seller, which is refused only under Access::Seller.
            const qint64 seller = Credentials::authenticate(*m_setup.store, soap->header);
            context.setSellerId(seller);
            QString refusal;
            if (action->access == Access::Seller) {
                if (seller == 0)
                    refusal = QStringLiteral("The SecurityHeader credentials were refused.");
                // Parameters that name a seller must match the login. For seller 1001, "1001"
                // passes with or without spaces around it, an absent or empty value passes, and
                // "1002" is refused. The first reason is kept, so failed credentials are not
                // reported as a mismatch.
                for (const QString &key : action->ownerKeys) {
                    const QString named = context.text(key).trimmed();
                    if (refusal.isEmpty() && !named.isEmpty() && named != QString::number(seller))
                        refusal = QStringLiteral("The request names another seller than its credentials.");
                }
                if (refusal.isEmpty() && !action->ownerMobileKey.isEmpty()) {
                    const QString mobile = context.text(action->ownerMobileKey).trimmed();
                    const QString own = m_setup.store->value(
                        QStringLiteral("SELECT mobile FROM accounts WHERE id = ?"), {seller}).toString();
                    if (!mobile.isEmpty() && mobile != own)
                        refusal = QStringLiteral("The request names another seller than its credentials.");
                }
            }
            reply = refusal.isEmpty() ? action->handler(context) : Reply::refuse(refusal);
        } catch (const StoreError &e) {
            // The log gets the store's message, while the client sees the generic code 9999.
            if (m_setup.log)
                m_setup.log(QStringLiteral("store error in %1/%2: %3")
                                .arg(service, action->name, QString::fromStdString(e.what())));
            reply = Reply::fail(QStringLiteral("9999"), QStringLiteral("服务器内部错误"));
        }
    }

    if (reply.kind == Reply::Kind::Fault) {
        logLine(service, methodName, logAction, QStringLiteral("fault(refused)"), timer.nsecsElapsed());
        return fault(500, QStringLiteral("soap:Client"), reply.faultString);
    }
    // A handler can choose its own result element, which then wins over the action's and over the
    // default of method name plus "Result".
    const QString element = reply.resultElement.isEmpty() ? resultElement : reply.resultElement;
    HttpResponse response;
    if (injected) {
        response = play(*injected, methodName, element, reply);
    } else {
        response.body = SoapResponse::result(methodName, element, expanded(reply.resultText()), ns);
    }
    // The time is taken before the response is sent, so an injected delay is not part of it and is
    // written beside the code.
    logLine(service, methodName, logAction,
            injected ? QStringLiteral("%1 delayed %2ms").arg(reply.code()).arg(injected->delayMs) : reply.code(),
            timer.nsecsElapsed());
    return response;
}

} // namespace Sandbox
