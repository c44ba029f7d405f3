// mall-sandbox: runs the sandbox mall service on its own, for scripts/run and by hand.
#include "sandbox/Server.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTextStream>

// Reads the command line, starts the mall server and then the chat socket, and runs the event loop
// until the application quits. A bad port ends with code 2 and a server that cannot start with
// code 1, while a missing chat socket is only reported. The port actually bound is printed on
// standard output, which is how a caller learns it after asking for port 0.
int main(int argc, char **argv)
{
    // A GUI application for the fonts of the drawn pictures; it shows no window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform plugin while this object is built, so the variable has to be set
    // before it. A non-empty value from the environment is kept.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("mall-sandbox"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The sandbox mall service: the mall's SOAP services, web pages "
                                                    "and images on loopback, from seeded data."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on (0 for a free one)."),
                                        QStringLiteral("N"), QStringLiteral("8733"));
    const QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("Folder of the seed, pages and images."),
                                        QStringLiteral("DIR"));
    const QCommandLineOption dbOption(QStringLiteral("db"),
                                      QStringLiteral("SQLite file that keeps the state across runs (default: "
                                                     "in memory, fresh each run)."),
                                      QStringLiteral("FILE"));
    const QCommandLineOption resetOption(QStringLiteral("reset"), QStringLiteral("Start the --db file from the seed again."));
    const QCommandLineOption editionOption(QStringLiteral("edition"),
                                           QStringLiteral("Accept only this edition's signatures (TVMSet, LNBSet, "
                                                          "Q7R2Set, VELHARSet); may be repeated."),
                                           QStringLiteral("SECTION"));
    const QCommandLineOption quietOption(QStringLiteral("quiet"), QStringLiteral("Do not log requests."));
    parser.addOptions({portOption, dataOption, dbOption, resetOption, editionOption, quietOption});
    // This call ends the program itself for `--help` and for unknown options, so the code below
    // sees only a command line that parsed.
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    // `toUInt` fails on text and on negative numbers, and the upper bound keeps the later cast to
    // `quint16` from wrapping: 65536 would otherwise become 0 and ask for a free port.
    if (!portOk || port > 65535) {
        err << "mall-sandbox: --port takes a number from 0 to 65535\n";
        return 2;
    }

    Sandbox::Server::Options options;
    options.dataDir = parser.value(dataOption);
    options.databasePath = parser.value(dbOption);
    options.reseed = parser.isSet(resetOption);
    options.editions = parser.values(editionOption);
    Sandbox::Server server(options);
    if (!parser.isSet(quietOption)) {
        // The sink holds a reference to `out`, which is declared before `server` and so outlives
        // it. Each line is flushed so that it shows at once when the output goes to a pipe or
        // file.
        server.setLogSink([&out](const QString &line) {
            out << line << '\n';
            out.flush();
        });
    }
    const quint16 bound = server.start(quint16(port));
    // 0 is the failure value of `start`; a request for port 0 comes back as the real port.
    if (bound == 0) {
        err << "mall-sandbox: " << server.errorString() << '\n';
        return 1;
    }
    out << "mall-sandbox listening on 127.0.0.1:" << bound << '\n';
    // The chat socket peer: MALL_SANDBOX_CHAT_PORT (0 for a free port), by default the port the
    // client's settings name. Without it the rest of the sandbox still runs.
    const QString chatPortText = qEnvironmentVariable("MALL_SANDBOX_CHAT_PORT", QStringLiteral("28888"));
    bool chatPortOk = false;
    const uint chatPort = chatPortText.toUInt(&chatPortOk);
    // Text that is no number, or one above 65535, skips `startChat` and counts as 0, the same as a
    // failed start.
    const quint16 chatBound = chatPortOk && chatPort <= 65535 ? server.startChat(quint16(chatPort)) : 0;
    if (chatBound != 0)
        out << "chat socket on 127.0.0.1:" << chatBound << '\n';
    else
        err << "mall-sandbox: no chat socket on port " << chatPortText << '\n';
    out << "data folder " << (options.dataDir.isEmpty() ? Sandbox::Server::defaultDataDir() : options.dataDir) << '\n';
    // The event loop may run for a long time, so without this flush a waiting script might not see
    // the address until the program ends.
    out.flush();
    return app.exec();
}
