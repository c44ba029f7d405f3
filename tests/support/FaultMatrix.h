#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace TestSupport {

class SandboxFixture;

// One user action that sends a request, tried against every way the exchange can fail.
//
// For each fault the matrix breaks the step's request, lets the user act, waits until the
// client has finished with the broken exchange and then checks that
//   - the request really went out (and, for the sandbox's faults, met the fault);
//   - the loading indicator is gone and the step shows no success;
//   - the user sees what the failure calls for: the server's "Message" for a refusal, the
//     client's stand-in message for a reply without a result element, "网络异常" when the host
//     refuses the connection, and for the failures the service client hands on silently (no
//     answer in time, connection closed, a body that is not UTF-8, a result that is not JSON)
//     the step's own notice (FaultStep::noReplyNotice), or nothing when it has none;
//   - the user defaults, the keychain items and the local database and files are as they were
//     when the request went out (nothing half-stored);
// and, once the fault is lifted, that a second try succeeds on the same page.
//
//     void tst_LoginView::loginSurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
//     void tst_LoginView::loginSurvivesFaults()
//     {
//         QFETCH(TestSupport::FaultKind, fault);
//         AccountPageFixture f;
//         auto *login = ...;                           // open the page, fill it in
//         bool done = false;
//         TestSupport::FaultStep step;
//         step.service = QStringLiteral("LoginService");
//         step.method = QStringLiteral("SellerLoginVHeader");
//         step.act = [&] { TestSupport::click(login->loginButton()); };
//         step.succeeded = [&] { return done; };
//         FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
//     }
enum class FaultKind {
    TimeOut,           // the server never answers; the client's time-out ends the exchange
    ConnectionClosed,  // the server closes the connection without an answer
    ConnectionRefused, // nothing listens at the services address
    Http500,           // HTTP 500 with a SOAP fault
    NoResult,          // a response without the result element
    NotJson,           // a result text that is not JSON
    NotUtf8,           // a body that is not UTF-8
    FailureCode,       // a reply with another "Code" than "0000" and a "Message"
};

// What a page shows for a reply it reads as a refusal.
enum class RefusalNotice {
    Message, // the reply's "Message" (the default)
    Fixed,   // a text of its own (FaultStep::refusalText)
    Nothing, // nothing
};

struct FaultStep
{
    // The request to break: its service ("LoginService"), method ("SellerMain") and action
    // value ("seller_check_mobile"); an empty method or action matches every one.
    QString service;
    QString method;
    QString action;
    // The user's action that sends the request (clicks, typing). The request the matrix
    // breaks should be the first one the action sends: the stores are compared with their
    // state at the moment that first request went out.
    std::function<void()> act;
    // The second try once the fault is lifted; `act` again when unset.
    std::function<void()> retry;
    // Whether the page shows the step's success (the next page open, its alert or toast).
    std::function<bool()> succeeded;
    RefusalNotice refusal = RefusalNotice::Message;
    QString refusalText;
    // What the page shows when no readable reply came ("网络异常" on pages that say so
    // themselves); empty for a page that shows nothing then.
    QString noReplyNotice;
    // User-default keys the failed exchange may change on purpose (rarely needed).
    QStringList mayChange;
    // Tables of the local database that may change on purpose, such as the page-view log
    // when the action opens a page.
    QStringList mayChangeTables;
    // Further keychain items to compare (the login items are always compared).
    QStringList keychainItems;
};

// The outcome of a run: empty when every check held, or what failed.
struct FaultVerdict
{
    QString failure;
    bool ok() const { return failure.isEmpty(); }
};

class FaultMatrix
{
public:
    explicit FaultMatrix(SandboxFixture &sandbox);

    // For a test's _data(): the column "fault" (FaultKind) and one row per fault.
    static void addRows();
    // The same for several requests of one page: the columns "request" (QString) and "fault",
    // one row per request and fault, named after both.
    static void addRows(const QStringList &requests);
    static QString name(FaultKind kind);

    // The message the sandbox gives with a failure code, and the client's stand-in message
    // for a response without a result element.
    static QString serverMessage();
    static QString missingResultMessage();

    // What the user should see after the fault on this step; nothing for a silent failure.
    static std::optional<QString> expectedNotice(const FaultStep &step, FaultKind kind);

    // Runs the step against the fault and then again without it; see the class comment.
    FaultVerdict run(const FaultStep &step, FaultKind kind);

private:
    SandboxFixture &m_sandbox;
};

} // namespace TestSupport

Q_DECLARE_METATYPE(TestSupport::FaultKind)

// Fails the test function with the run's explanation.
#define FAULT_MATRIX_VERIFY(run)                                                                   \
    do {                                                                                           \
        const TestSupport::FaultVerdict verdict_ = (run);                                          \
        QVERIFY2(verdict_.ok(), qPrintable(verdict_.failure));                                     \
    } while (false)
