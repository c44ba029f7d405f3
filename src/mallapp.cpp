/*
 * Runs the mall once its launcher calls mallMain: the command line is checked, the settings are
 * loaded, and the start either passes its URL or push to a running application or builds the
 * window and enters the event loop. Bad arguments end in fail, whose status mallMain returns. Push
 * and reminder texts are parsed before anything is sent or shown, so malformed JSON stops the
 * start early. The parsed payloads travel to the delegate in launchOptions, while a URL follows
 * later through the event loop.
 */
#include "App/AppDelegate.h"
#include "App/AppInstanceChannel.h"
#include "Kit/Bundle.h"
#include "Kit/FontSetup.h"
#include "Kit/MainWindow.h"
#include "Kit/PluginWarmUp.h"
#include "Kit/Screen.h"
#include "Kit/Settings.h"
#include "Launch/LaunchArguments.h"
#include "Platform/PushClient.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {

const char kUsage[]
    = "Usage: mall [options]\n"
      "\n"
      "The mall client, showing the phone's screen in a window.\n"
      "\n"
      "Options:\n"
      "  --bundle-id ID       the edition to run, by its bundle identifier (see\n"
      "                       Editions below)\n"
      "  --scale N            show the screen N times larger (e.g. 2 for "
      "high-density displays)\n"
      "  --screen WxH         the phone's screen size in points: 320x480, "
      "320x568, 375x667\n"
      "                       (default) or 414x736\n"
      "  --services-url URL   the mall services' base address\n"
      "  --push JSON          a push payload: it launches the application, or goes\n"
      "                       to the one already running\n"
      "  --local-notification JSON\n"
      "                       launch as if this reminder (e.g. {\"Typeid\": 7}) was tapped\n"
      "  --open-url URL       open a URL in the application (in the one already\n"
      "                       running, when there is one)\n"
      "  -Key value           set the user default Key to value for this run "
      "only\n"
      "  -h, --help           show this help\n"
      "\n"
      "Any setting of Resources/Settings.json can also be given as --name value "
      "or as the\n"
      "environment variable MALL_NAME (e.g. MALL_SERVICES_URL).\n";

// The usage and the editions the program can run, as --bundle-id takes them.
QByteArray usage()
{
    QByteArray text(kUsage);
    text += "\nEditions (--bundle-id ID):\n";
    for (const Kit::Bundle::EditionIdentifier &known : Kit::Bundle::editionIdentifiers()) {
        QByteArray line = "  " + known.identifier.toUtf8();
        // Pads to 29 columns so the names line up: two blanks and a 20-byte identifier make 22, so
        // 7 spaces follow. A longer identifier still gets one space.
        line += QByteArray(std::max<qsizetype>(1, 29 - line.size()), ' ');
        line += Kit::Bundle::nameForEdition(known.edition).toUtf8();
        // Compares addresses, not contents, so it relies on both calls reaching the same list
        // elements.
        if (&known == &Kit::Bundle::editionIdentifiers().first())
            line += " (the default)";
        text += line + '\n';
    }
    return text;
}

int fail(const QString &message)
{
    // The temporaries behind both pointers live until fprintf returns, so no copies are needed.
    std::fprintf(stderr, "mall: %s\n\n%s", qPrintable(message), usage().constData());
    return 2;
}

} // namespace

// The mall, loaded by the launcher once its launch window is on screen (the application object
// then exists, but for help and a bad scale, which end before it).
extern "C" Q_DECL_EXPORT int mallMain(int argc, char **argv, QWidget *launchWindow)
{
    const LaunchArguments arguments(argc, argv);
    if (arguments.asksForHelp()) {
        std::fputs(usage().constData(), stdout);
        return 0;
    }
    if (!arguments.scaleIsValid())
        return fail(QStringLiteral("--scale needs a number from 0.5 to 4"));
    Kit::FontSetup::startEarly();
    Kit::PluginWarmUp::startEarly();
    QApplication::setApplicationName(QStringLiteral("Mall"));
    Kit::Settings &settings = Kit::Settings::instance();
    // QApplication::arguments() needs the application object, so this has to come after the exits
    // for help and a bad scale.
    settings.load(QApplication::arguments());

    // An identifier of no edition would start a window without a mall behind it.
    const QString bundleId = Kit::Bundle::bundleIdentifier();
    if (Kit::Bundle::editionForIdentifier(bundleId) == Kit::Bundle::Edition::None)
        return fail(QStringLiteral("no edition has the bundle identifier \"%1\"").arg(bundleId));

    // A "screen" setting wins over "screenSize", even when it is empty; an empty text then leaves
    // the size as it is.
    const QString screen = settings.contains(QStringLiteral("screen"))
        ? settings.text(QStringLiteral("screen"))
        : settings.text(QStringLiteral("screenSize"));
    if (!screen.isEmpty() && !Kit::Screen::setSizeFromText(screen))
        return fail(QStringLiteral("unsupported screen size \"%1\"").arg(screen));

    // The push stays as raw bytes because a running application is sent this text, while
    // launchOptions gets the parsed map.
    const QByteArray push = settings.text(QStringLiteral("push")).toUtf8();
    const QString openUrl = settings.text(QStringLiteral("openUrl"));
    const QByteArray local = settings.text(QStringLiteral("localNotification")).toUtf8();
    QVariantMap launchOptions;
    if (!push.isEmpty()) {
        QString error;
        const std::optional<QVariantMap> payload = Platform::PushClient::parsePayload(push, &error);
        if (!payload)
            return fail(QStringLiteral("--push: %1").arg(error));
        launchOptions.insert(AppDelegate::RemoteNotificationKey, *payload);
    }
    if (!local.isEmpty()) {
        // Text that does not parse gives a null document, so isObject() refuses broken JSON as
        // well as an array such as [7].
        const QJsonDocument doc = QJsonDocument::fromJson(local);
        if (!doc.isObject())
            return fail(QStringLiteral("--local-notification needs a JSON object"));
        launchOptions.insert(AppDelegate::LocalNotificationKey, doc.object().toVariantMap());
    }

    // A second start of the same edition hands its URL or push to the running one.
    const QString channel = AppInstanceChannel::channelNameFor(Kit::Bundle::bundleIdentifier());
    // A reminder alone is not passed on: such a start goes on to open its own window.
    if (!openUrl.isEmpty() || !push.isEmpty()) {
        QString reply;
        bool handed = false;
        if (!openUrl.isEmpty())
            handed = AppInstanceChannel::sendOpenURL(openUrl, channel, &reply, 1000);
        // With both given, the push is tried only after the URL got through; otherwise this start
        // keeps both for itself.
        if (!push.isEmpty() && (handed || openUrl.isEmpty()))
            handed = Platform::PushClient::sendToRunningApplication(push, &reply, {}, 1000);
        if (handed)
            return 0;
    }

    Kit::MainWindow window(nullptr, Kit::MainWindow::MenuTiming::AfterFirstFrame);
    window.showFirstFrame(launchWindow);
    // Declared after the window, so it is destroyed first and its window pointer stays valid
    // throughout its life.
    AppDelegate delegate(&window);
    delegate.didFinishLaunchingWithOptions(launchOptions);
    QString error;
    // Failing to listen is reported but does not end the program; only later starts or pushes are
    // affected.
    if (!delegate.listenForOtherStarts(&error))
        std::fprintf(stderr, "mall: later starts cannot reach this one: %s\n", qPrintable(error));
    if (!Platform::PushClient::instance().listen({}, &error))
        std::fprintf(stderr, "mall: pushes from `mall --push` cannot reach this one: %s\n",
                     qPrintable(error));
    // The zero timer fires once exec() runs, after the launch steps above. The delegate as context
    // cancels the call if it is destroyed first.
    if (!openUrl.isEmpty())
        QTimer::singleShot(0, &delegate, [&delegate, openUrl] { delegate.openURL(openUrl); });
    return QApplication::exec();
}
