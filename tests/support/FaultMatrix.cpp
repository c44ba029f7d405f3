/*
 * Breaks one request of a page in a chosen way, lets the step act, and judges what the user sees
 * and what was stored, then repeats the step with the fault gone. run() drives it: it sets up the
 * fault, and a RequestWatch on the client's network manager takes a snapshot of the stores as the
 * first request leaves. Once the exchange has ended, a second snapshot is compared with that one,
 * and the texts on screen with expectedNotice(). The order matters: the watch must be in place
 * before the step acts, and the fault must be lifted before the second try.
 */
#include "FaultMatrix.h"

#include "Common/Singleton.h"
#include "Kit/AlertView.h"
#include "Kit/CustomAlertView.h"
#include "Kit/Keychain.h"
#include "Kit/Label.h"
#include "Kit/Paths.h"
#include "Kit/Settings.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Network/NetworkOperation.h"
#include "SandboxFixture.h"
#include "TestSupport.h"
#include "sandbox/Server.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTcpServer>
#include <QTimer>
#include <QUuid>
#include <QtTest>
#include <chrono>

namespace TestSupport {

namespace {

using namespace std::chrono_literals;

// How long the client waits for an answer in the time-out row: shorter than in use, since the
// server holds the request for good, so any time-out goes the same way; long enough that the
// page's other requests, answered at once, still arrive on a busy machine.
constexpr auto shortTimeout = 1000ms;

// run() adds the step's own items to these and passes the same list for both snapshots, which
// differences() relies on.
const QStringList loginKeychainItems{QStringLiteral("mall_password"), QStringLiteral("mall_md5_password"),
                                     QStringLiteral("WXAccess_token")};

// The stores a failed exchange must leave alone.
struct Snapshot
{
    QVariantMap defaults;
    QMap<QString, QString> keychain;
    // Keyed by the path with the documents folder cut off. A plain file holds its SHA-1 in hex; a
    // database has one entry per table, keyed "path#table", holding the rows as text.
    QMap<QString, QByteArray> files;
};

// The rows of each table of a database, by table name.
QMap<QString, QByteArray> databaseDump(const QString &path)
{
    // Qt registers connections by name for the whole process, and adding a name twice replaces the
    // first, so each dump uses a fresh one.
    const QString connection = QStringLiteral("fault-matrix-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QMap<QString, QByteArray> dump;
    {
        // The connection and its queries live in this inner block because removeDatabase() below
        // needs every handle on the connection destroyed first.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        // Read-only, so that looking at a database cannot change it. The busy timeout waits up to
        // five seconds for a lock held by another connection.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        // A database that cannot be opened gets one entry under an empty table name, so one that
        // opens for only one of the two snapshots shows up as a difference.
        if (!db.open())
            return {{QString(), QByteArrayLiteral("(unreadable database)")}};
        QSqlQuery tables(db);
        tables.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
        QStringList names;
        while (tables.next())
            names << tables.value(0).toString();
        for (const QString &table : names) {
            QStringList rows;
            QSqlQuery query(db);
            // A quote inside a quoted SQL identifier is doubled: the table a"b is read as "a""b".
            query.exec(QStringLiteral("SELECT * FROM \"%1\"").arg(QString(table).replace(u'"', QStringLiteral("\"\""))));
            while (query.next()) {
                QStringList fields;
                for (int i = 0; i < query.record().count(); ++i)
                    fields << query.value(i).toString();
                // The unit separator keeps the field borders: without it "ab","c" and "a","bc"
                // would give the same row.
                rows << fields.join(u'\x1f');
            }
            // SELECT without ORDER BY promises no order, so the rows are sorted to make equal
            // contents give equal text.
            rows.sort();
            dump.insert(table, rows.join(u'\n').toUtf8());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return dump;
}

Snapshot takeSnapshot(const QStringList &keychainItems)
{
    Snapshot s;
    s.defaults = Kit::UserDefaults::standardUserDefaults().dictionaryRepresentation();
    // Each item gets an entry whatever the keychain returns, so both snapshots have the same keys.
    for (const QString &item : keychainItems)
        s.keychain.insert(item, Kit::Keychain::password(item));
    const QString documents = Kit::Paths::documentsFolder();
    QDirIterator it(documents, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // SQLite's side files come and go with transactions. What they mean for the data is seen
        // by reading the database itself.
        if (path.endsWith(QStringLiteral("-journal")) || path.endsWith(QStringLiteral("-wal"))
            || path.endsWith(QStringLiteral("-shm")))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // peek() leaves the position at the start, so readAll() below still hashes the whole file.
        // Databases are compared by rows because their bytes can differ while the contents are the
        // same.
        const QByteArray head = file.peek(16);
        const QString name = path.mid(documents.size());
        if (head.startsWith(QByteArrayLiteral("SQLite format 3"))) {
            const QMap<QString, QByteArray> tables = databaseDump(path);
            for (auto table = tables.cbegin(); table != tables.cend(); ++table)
                s.files.insert(name + u'#' + table.key(), table.value());
        } else
            s.files.insert(name, QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex());
    }
    return s;
}

// What differs between two snapshots, one line per difference.
QStringList differences(const Snapshot &before, const Snapshot &after, const QStringList &mayChange,
                        const QStringList &mayChangeTables)
{
    QStringList out;
    // The keys of both snapshots are joined so that an added or removed default counts too; a
    // missing one reads as an invalid value.
    QStringList keys = before.defaults.keys() + after.defaults.keys();
    keys.removeDuplicates();
    for (const QString &key : std::as_const(keys)) {
        if (mayChange.contains(key))
            continue;
        if (before.defaults.value(key) != after.defaults.value(key))
            out << QStringLiteral("user default \"%1\": %2 -> %3")
                       .arg(key, before.defaults.value(key).toString(), after.defaults.value(key).toString());
    }
    // Walking one side is enough here, as both snapshots were taken with the same item list.
    for (auto it = before.keychain.cbegin(); it != before.keychain.cend(); ++it) {
        if (after.keychain.value(it.key()) != it.value())
            out << QStringLiteral("keychain item \"%1\" changed").arg(it.key());
    }
    QStringList files = before.files.keys() + after.files.keys();
    files.removeDuplicates();
    for (const QString &file : std::as_const(files)) {
        // The last '#' splits the key: "a#b.db#orders" has its mark at 6, giving the table
        // "orders" of the file "a#b.db". An allowed table name applies to whichever database holds
        // it.
        const qsizetype mark = file.lastIndexOf(u'#');
        if (mark >= 0 && mayChangeTables.contains(file.mid(mark + 1)))
            continue;
        // A missing entry and a table without rows both read as empty, so creating an empty table
        // is no difference.
        if (before.files.value(file) != after.files.value(file))
            out << (mark < 0 ? QStringLiteral("local file \"%1\" changed").arg(file)
                             : QStringLiteral("table \"%1\" of local file \"%2\" changed")
                                   .arg(file.mid(mark + 1), file.left(mark)));
    }
    return out;
}

// Watches the service client's requests: takes the snapshot when the first one goes out and
// tells whether any is still open.
class RequestWatch : public QObject
{
public:
    // Create the watch before the step acts: a request made earlier is neither counted nor
    // preceded by a snapshot.
    explicit RequestWatch(const QStringList &keychainItems)
        : m_keychainItems(keychainItems)
    {
        NetworkOperation::manager()->installEventFilter(this);
    }
    ~RequestWatch() override
    {
        if (QNetworkAccessManager *manager = NetworkOperation::manager())
            manager->removeEventFilter(this);
    }

    int sent() const { return m_sent; }
    const std::optional<Snapshot> &atFirstRequest() const { return m_snapshot; }
    // A reply stays the manager's child until it is deleted, so a finished reply still counts as
    // open until the client has disposed of it.
    static bool anyOpen()
    {
        return !NetworkOperation::manager()->findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly).isEmpty();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A reply is made as the manager's child inside the sending call, before anything
        // else of the page runs.
        if (event->type() == QEvent::ChildAdded && watched == NetworkOperation::manager()) {
            // Only the first request takes the snapshot; later ones just raise the count. Taking
            // it inside the event means the stores are read before the sending call returns to the
            // page.
            if (m_sent++ == 0)
                m_snapshot = takeSnapshot(m_keychainItems);
        }
        return false;
    }

private:
    QStringList m_keychainItems;
    int m_sent = 0;
    // Empty until a request has gone out.
    std::optional<Snapshot> m_snapshot;
};

// Lets everything queued behind the completions run.
void drain()
{
    bool marker = false;
    QTimer::singleShot(0, [&marker] { marker = true; });
    (void)waitFor([&marker] { return marker; });
    // Objects handed to deleteLater() are destroyed now, without waiting for control to return to
    // the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Lets the system pick a free port, then stops listening, so that a connection to it is refused.
// Returns 0 when listening fails.
quint16 closedPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

// Finds the last old line in the new log and returns what follows: [a, b] then [a, b, c] gives
// [c]. If that line is no longer in the log, everything there counts as new.
QStringList newLines(const QStringList &before, const QStringList &after)
{
    if (before.isEmpty())
        return after;
    const qsizetype last = after.lastIndexOf(before.last());
    return last < 0 ? after : after.mid(last + 1);
}

} // namespace

// Keeps a reference only, so the sandbox must outlive the matrix.
FaultMatrix::FaultMatrix(SandboxFixture &sandbox)
    : m_sandbox(sandbox)
{
}

// The kinds are listed by hand: a new one needs a place here, in the other addRows(), in name(),
// in expectedNotice() and in run().
void FaultMatrix::addRows()
{
    QTest::addColumn<FaultKind>("fault");
    for (FaultKind kind : {FaultKind::TimeOut, FaultKind::ConnectionClosed, FaultKind::ConnectionRefused,
                           FaultKind::Http500, FaultKind::NoResult, FaultKind::NotJson, FaultKind::NotUtf8,
                           FaultKind::FailureCode})
        QTest::newRow(qPrintable(name(kind))) << kind;
}

// Two requests give sixteen rows, named like "seller_check_mobile connection closed".
void FaultMatrix::addRows(const QStringList &requests)
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<FaultKind>("fault");
    for (const QString &request : requests)
        for (FaultKind kind : {FaultKind::TimeOut, FaultKind::ConnectionClosed, FaultKind::ConnectionRefused,
                               FaultKind::Http500, FaultKind::NoResult, FaultKind::NotJson, FaultKind::NotUtf8,
                               FaultKind::FailureCode})
            QTest::newRow(qPrintable(request + QLatin1Char(' ') + name(kind))) << request << kind;
}

QString FaultMatrix::name(FaultKind kind)
{
    switch (kind) {
    case FaultKind::TimeOut: return QStringLiteral("no answer before the time-out");
    case FaultKind::ConnectionClosed: return QStringLiteral("connection closed");
    case FaultKind::ConnectionRefused: return QStringLiteral("connection refused");
    case FaultKind::Http500: return QStringLiteral("HTTP 500 SOAP fault");
    case FaultKind::NoResult: return QStringLiteral("no result element");
    case FaultKind::NotJson: return QStringLiteral("result not JSON");
    case FaultKind::NotUtf8: return QStringLiteral("body not UTF-8");
    case FaultKind::FailureCode: return QStringLiteral("failure code with message");
    }
    return QString();
}

// run() hands this text to the server and expectedNotice() looks for it on the page, so both use
// one source.
QString FaultMatrix::serverMessage()
{
    return QStringLiteral("系统维护中，请稍后再试");
}

// Compared whole with what the page shows, so it must match the client's text exactly.
QString FaultMatrix::missingResultMessage()
{
    return QStringLiteral("哟，姿势不对，再来一次！");
}

// An empty optional is a demand, not a gap: run() then fails if the page shows any new text.
std::optional<QString> FaultMatrix::expectedNotice(const FaultStep &step, FaultKind kind)
{
    const auto refusal = [&step](const QString &message) -> std::optional<QString> {
        switch (step.refusal) {
        case RefusalNotice::Message: return message;
        case RefusalNotice::Fixed: return step.refusalText;
        case RefusalNotice::Nothing: return std::nullopt;
        }
        return std::nullopt;
    };
    switch (kind) {
    case FaultKind::ConnectionRefused: return QStringLiteral("网络异常");
    case FaultKind::FailureCode: return refusal(serverMessage());
    case FaultKind::Http500:
    case FaultKind::NoResult: return refusal(missingResultMessage());
    case FaultKind::TimeOut:
    case FaultKind::ConnectionClosed:
    case FaultKind::NotJson:
    case FaultKind::NotUtf8:
        if (step.noReplyNotice.isEmpty())
            return std::nullopt;
        return step.noReplyNotice;
    }
    return std::nullopt;
}

// Stops at the first check that fails and returns its explanation, prefixed with the fault's name.
FaultVerdict FaultMatrix::run(const FaultStep &step, FaultKind kind)
{
    Sandbox::Server &server = m_sandbox.server();
    const QString label = name(kind);
    const auto fail = [&label](const QString &what) { return FaultVerdict{label + QStringLiteral(": ") + what}; };
    if (!step.act || !step.succeeded)
        return fail(QStringLiteral("the step needs act and succeeded"));

    // Break the request.
    std::optional<Sandbox::Fault::Mode> mode;
    // A refused connection never reaches the sandbox server, so it leaves the mode empty and is
    // made below by pointing the services address at a closed port.
    switch (kind) {
    case FaultKind::TimeOut: mode = Sandbox::Fault::Mode::Timeout; break;
    case FaultKind::ConnectionClosed: mode = Sandbox::Fault::Mode::Close; break;
    case FaultKind::Http500: mode = Sandbox::Fault::Mode::Http500; break;
    case FaultKind::NoResult: mode = Sandbox::Fault::Mode::NoResult; break;
    case FaultKind::NotJson: mode = Sandbox::Fault::Mode::NotJson; break;
    case FaultKind::NotUtf8: mode = Sandbox::Fault::Mode::NotUtf8; break;
    case FaultKind::FailureCode: mode = Sandbox::Fault::Mode::Code; break;
    case FaultKind::ConnectionRefused: break;
    }
    if (mode) {
        Sandbox::Fault fault;
        fault.service = step.service;
        fault.method = step.method;
        fault.action = step.action;
        fault.mode = *mode;
        fault.code = QStringLiteral("9999");
        fault.message = serverMessage();
        server.addFault(fault);
    } else {
        const quint16 port = closedPort();
        if (port == 0)
            return fail(QStringLiteral("no free port to refuse connections on"));
        Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"),
                                           QStringLiteral("http://127.0.0.1:%1/").arg(port));
    }
    if (kind == FaultKind::TimeOut)
        NetworkOperation::setTimeoutsForTesting(shortTimeout, shortTimeout);
    // Called on each way out once the step has acted, so that a failed row does not leave its
    // fault behind for the next.
    const auto lift = [&] {
        server.clearFaults();
        Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), m_sandbox.servicesUrl());
        NetworkOperation::setTimeoutsForTesting(0ms, 0ms);
    };

    // The failed try.
    const QStringList logBefore = server.recentLog();
    const QList<Kit::AlertView *> alertsBefore = Kit::AlertView::visibleAlerts();
    const QList<Kit::CustomAlertView *> dialogsBefore = Kit::CustomAlertView::visibleDialogs();
    Kit::Toast::clearLastText();
    std::optional<Snapshot> atRequest;
    {
        RequestWatch watch(loginKeychainItems + step.keychainItems);
        step.act();
        // Waits for a request first; otherwise the wait for "nothing open" below could be met
        // before the exchange began.
        if (!waitFor([&watch] { return watch.sent() > 0; })) {
            lift();
            return fail(QStringLiteral("the action sent no request"));
        }
        if (!waitFor([] { return !RequestWatch::anyOpen() && Singleton::shareInstance()->loadingCount() == 0; })) {
            lift();
            return fail(QStringLiteral("the exchange did not end, or the loading indicator stayed"));
        }
        drain();
        // Copied out because the watch ends with this block, before the second try sends its
        // requests.
        atRequest = watch.atFirstRequest();
    }
    lift();

    // The server logs the fault it played, which proves that the intended request met it, not just
    // that some request went out. A refused connection leaves no such line to look for.
    if (mode) {
        const QString played = QStringLiteral("injected(%1)").arg(Sandbox::Fault::modeName(*mode));
        bool met = false;
        for (const QString &line : newLines(logBefore, server.recentLog()))
            met = met || line.contains(played);
        if (!met)
            return fail(QStringLiteral("the broken request (%1 %2 %3) was not sent")
                            .arg(step.service, step.method, step.action));
    }
    if (step.succeeded())
        return fail(QStringLiteral("the page shows success"));

    QStringList seen;
    if (!Kit::Toast::lastText().isEmpty())
        seen << Kit::Toast::lastText();
    for (Kit::AlertView *alert : Kit::AlertView::visibleAlerts()) {
        if (!alertsBefore.contains(alert))
            seen << alert->message();
    }
    // Dialogs whose body is a view say what they say in its labels.
    for (Kit::CustomAlertView *dialog : Kit::CustomAlertView::visibleDialogs()) {
        if (dialogsBefore.contains(dialog) || !dialog->containerView())
            continue;
        for (Kit::Label *label : dialog->containerView()->findChildren<Kit::Label *>()) {
            if (!label->text().isEmpty())
                seen << label->text();
        }
    }
    // With a notice expected, it must be among the texts seen, and others may stand beside it.
    const std::optional<QString> expected = expectedNotice(step, kind);
    if (expected && !seen.contains(*expected))
        return fail(QStringLiteral("expected to see \"%1\", saw \"%2\"").arg(*expected, seen.join(QStringLiteral("\", \""))));
    if (!expected && !seen.isEmpty())
        return fail(QStringLiteral("expected to see nothing, saw \"%1\"").arg(seen.join(QStringLiteral("\", \""))));

    if (!atRequest)
        return fail(QStringLiteral("no snapshot of the stores"));
    const QStringList changed
        = differences(*atRequest, takeSnapshot(loginKeychainItems + step.keychainItems), step.mayChange,
                      step.mayChangeTables);
    if (!changed.isEmpty())
        return fail(QStringLiteral("half-stored: ") + changed.join(QStringLiteral("; ")));

    // The second try, with the fault lifted, on the same page.
    Kit::Toast::clearLastText();
    (step.retry ? step.retry : step.act)();
    // The toast was cleared before this try, so the one quoted here belongs to it.
    if (!waitFor(step.succeeded))
        return fail(QStringLiteral("the second try without the fault did not succeed (last toast \"%1\")")
                        .arg(Kit::Toast::lastText()));
    return {};
}

} // namespace TestSupport
