#include "Launch/LaunchArguments.h"

#include <QHash>
#include <QJsonDocument>

#include <cstring>

extern char **environ;

namespace {

// Option and environment names compared without case, dashes and underscores: a spelling the
// settings would not take only costs the early window, never shows one before an early end.
QString plainName(QStringView name)
{
    QString plain;
    for (const QChar c : name)
        if (c != u'-' && c != u'_')
            plain += c.toLower();
    return plain;
}

// "--name value", "--name=value" and a lone "--name" ("true"), as the settings read them.
QHash<QString, QString> options(int argc, char **argv)
{
    QHash<QString, QString> found;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (!arg.startsWith(u"--") || arg.size() == 2)
            continue;
        const QStringView body = QStringView(arg).mid(2);
        const qsizetype eq = body.indexOf(u'=');
        if (eq > 0) {
            found.insert(plainName(body.left(eq)), body.mid(eq + 1).toString());
            continue;
        }
        const char *next = i + 1 < argc ? argv[i + 1] : nullptr;
        const bool nextIsOption = next
            && (!std::strncmp(next, "--", 2) || (next[0] == '-' && QChar(next[1]).isLetter()));
        if (next && !nextIsOption) {
            found.insert(plainName(body), QString::fromLocal8Bit(next));
            ++i;
        } else {
            found.insert(plainName(body), QStringLiteral("true"));
        }
    }
    return found;
}

// The MALL_ variables of the environment, by plain name.
QHash<QString, QString> environment()
{
    QHash<QString, QString> found;
    for (char **entry = environ; entry && *entry; ++entry) {
        if (std::strncmp(*entry, "MALL_", 5))
            continue;
        const char *eq = std::strchr(*entry, '=');
        if (!eq || eq == *entry + 5)
            continue;
        found.insert(plainName(QString::fromLocal8Bit(*entry + 5, eq - *entry - 5)),
                     QString::fromLocal8Bit(eq + 1));
    }
    return found;
}

// The scale has to be known before the application object exists.
bool scaleFromArguments(int argc, char *argv[], double *scale)
{
    for (int i = 1; i < argc; ++i) {
        const char *text = nullptr;
        if (!std::strcmp(argv[i], "--scale") && i + 1 < argc)
            text = argv[i + 1];
        else if (!std::strncmp(argv[i], "--scale=", 8))
            text = argv[i] + 8;
        if (!text)
            continue;
        bool ok = false;
        *scale = QByteArray(text).toDouble(&ok);
        return ok && *scale >= 0.5 && *scale <= 4;
    }
    return true;
}

} // namespace

LaunchArguments::LaunchArguments(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        m_help |= !std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h");
    m_scaleValid = scaleFromArguments(argc, argv, &m_scale);

    const QHash<QString, QString> given = options(argc, argv);
    const QHash<QString, QString> environmentGiven = environment();
    // The command line over the environment, as the settings take them.
    const auto value = [&](const QString &name) {
        return given.contains(name) ? given.value(name) : environmentGiven.value(name);
    };
    const auto named = [&](const QString &name) {
        return given.contains(name) || environmentGiven.contains(name);
    };
    m_handsOff = !value(QStringLiteral("push")).isEmpty() || !value(QStringLiteral("openurl")).isEmpty();
    const QString local = value(QStringLiteral("localnotification"));
    m_localNotificationValid = local.isEmpty() || QJsonDocument::fromJson(local.toUtf8()).isObject();
    // "screen" over "screenSize"; the settings file's size is the default's.
    const QString screen = named(QStringLiteral("screen")) ? value(QStringLiteral("screen"))
                                                           : value(QStringLiteral("screensize"));
    m_screen = screen.isEmpty() ? QSizeF(375, 667) : phoneScreenSize(screen);
}

bool LaunchArguments::showsLaunchWindow() const
{
    return startsApplication() && !m_handsOff && m_localNotificationValid && m_screen.isValid();
}

QList<QSizeF> LaunchArguments::phoneScreenSizes()
{
    return { QSizeF(320, 480), QSizeF(320, 568), QSizeF(375, 667), QSizeF(414, 736) };
}

QSizeF LaunchArguments::phoneScreenSize(const QString &text)
{
    const QStringList parts = text.toLower().split(QLatin1Char('x'));
    if (parts.size() != 2)
        return {};
    bool okW = false, okH = false;
    const QSizeF size(parts[0].trimmed().toDouble(&okW), parts[1].trimmed().toDouble(&okH));
    return okW && okH && phoneScreenSizes().contains(size) ? size : QSizeF();
}
