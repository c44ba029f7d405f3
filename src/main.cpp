#include "Kit/MainWindow.h"
#include "Kit/ResourceLocator.h"
#include "Kit/Screen.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>

namespace {

const char kUsage[] = "Usage: mall [options]\n"
                      "\n"
                      "The mall client, showing the phone's screen in a window.\n"
                      "\n"
                      "Options:\n"
                      "  --bundle-id ID       the edition's bundle identifier (default "
                      "com.tvmmall.b2bappios)\n"
                      "  --scale N            show the screen N times larger (e.g. 2 for "
                      "high-density displays)\n"
                      "  --screen WxH         the phone's screen size in points: 320x480, "
                      "320x568, 375x667\n"
                      "                       (default) or 414x736\n"
                      "  --services-url URL   the mall services' base address\n"
                      "  --push JSON          deliver a push payload after start\n"
                      "  --open-url URL       open a URL in the application after start\n"
                      "  -Key value           set the user default Key to value for this run "
                      "only\n"
                      "  -h, --help           show this help\n";

struct LaunchOptions
{
    QString bundleId;
    QString screen;
    QString servicesUrl;
    QByteArray push;
    QString openUrl;
    double scale = 0;
    QVariantMap defaults; // -Key value
};

bool fail(const char *message)
{
    std::fprintf(stderr, "mall: %s\n%s", message, kUsage);
    return false;
}

bool parse(int argc, char *argv[], LaunchOptions *o)
{
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        auto value = [&](QString *out) {
            if (i + 1 >= argc)
                return false;
            *out = QString::fromLocal8Bit(argv[++i]);
            return true;
        };
        QString v;
        if (arg == QLatin1String("--bundle-id")) {
            if (!value(&o->bundleId))
                return fail("--bundle-id needs an identifier");
        } else if (arg == QLatin1String("--scale")) {
            bool ok = false;
            if (!value(&v) || (o->scale = v.toDouble(&ok), !ok) || o->scale < 0.5
                || o->scale > 4)
                return fail("--scale needs a number from 0.5 to 4");
        } else if (arg == QLatin1String("--screen")) {
            if (!value(&o->screen))
                return fail("--screen needs a size such as 375x667");
        } else if (arg == QLatin1String("--services-url")) {
            if (!value(&o->servicesUrl))
                return fail("--services-url needs an address");
        } else if (arg == QLatin1String("--push")) {
            if (!value(&v))
                return fail("--push needs a JSON payload");
            o->push = v.toUtf8();
        } else if (arg == QLatin1String("--open-url")) {
            if (!value(&o->openUrl))
                return fail("--open-url needs a URL");
        } else if (arg.size() > 1 && arg[0] == QLatin1Char('-') && arg[1] != QLatin1Char('-')
                   && arg[1].isLetter() && i + 1 < argc) {
            o->defaults.insert(arg.mid(1), QString::fromLocal8Bit(argv[++i]));
        } else if (arg.startsWith(QLatin1Char('-'))) {
            return fail(qPrintable(QStringLiteral("unknown option %1").arg(arg)));
        }
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
    LaunchOptions options;
    if (!parse(argc, argv, &options))
        return 2;
    // The scale must be known before the application object exists.
    if (options.scale > 0)
        qputenv("QT_SCALE_FACTOR", QByteArray::number(options.scale));
    if (!options.servicesUrl.isEmpty())
        qputenv("MALL_SERVICES_URL", options.servicesUrl.toUtf8());

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mall"));
    if (!options.bundleId.isEmpty())
        Kit::ResourceLocator::setBundleIdentifier(options.bundleId);
    if (!options.screen.isEmpty() && !Kit::Screen::setSizeFromText(options.screen)) {
        std::fprintf(stderr, "mall: unsupported screen size %s\n%s", qPrintable(options.screen),
                     kUsage);
        return 2;
    }

    Kit::MainWindow window;
    window.show();
    if (!options.push.isEmpty() || !options.openUrl.isEmpty()) {
        QTimer::singleShot(0, &window, [&window, &options] {
            if (!options.push.isEmpty())
                window.deliverPushPayload(options.push);
            if (!options.openUrl.isEmpty())
                window.openUrlInApplication(options.openUrl);
        });
    }
    return app.exec();
}
