/*
 * Answers share and login requests by showing a SandboxSheet and turning the button pressed into a
 * result. startShare and startLogin build the sheet and hand it to present, which shows it and
 * keeps a weak pointer to it; the sheet's answer comes back through a callback that ends in finish
 * with the request number it was started with. m_shown numbers the sheets, so an answer is passed
 * on only while its sheet is the newest. The two installed checks just read settings.
 */
#include "Platform/LocalShareLoginClient.h"

#include "Platform/SandboxSheet.h"

#include "Kit/Clock.h"
#include "Kit/Settings.h"

#include <QCryptographicHash>
#include <QLineEdit>
#include <QRandomGenerator>

namespace Platform {

LocalShareLoginClient::LocalShareLoginClient(QObject *parent)
    : ShareLoginClient(parent)
{
}

LocalShareLoginClient::~LocalShareLoginClient()
{
    // A sheet deleted without an answer still calls its callback with an empty string. Raising the
    // counter first makes that callback stale, so finish is not called on a client that is being
    // destroyed.
    if (m_sheet) {
        ++m_shown;
        delete m_sheet;
    }
}

bool LocalShareLoginClient::isQQInstalled() const
{
    return Kit::Settings::instance().value(QStringLiteral("qqInstalled"), true).toBool();
}

bool LocalShareLoginClient::canOpenWeibo() const
{
    return Kit::Settings::instance().value(QStringLiteral("weiboInstalled"), true).toBool();
}

SocialAccount LocalShareLoginClient::sandboxAccount(SharePlatform platform, const QString &nickname)
{
    // One MD5 value over "platform:nickname" gives 32 hex digits, and the three ids are
    // overlapping slices of it: digits 0-15 for usid, 4-30 for openId and 1-27 for unionId.
    // Changing the hashed text changes every id of the existing sandbox accounts.
    const QByteArray hash = QCryptographicHash::hash((platformName(platform) + QLatin1Char(':') + nickname).toUtf8(),
                                                     QCryptographicHash::Md5)
                                .toHex();
    SocialAccount account;
    account.platformName = platformName(platform);
    account.userName = nickname;
    account.usid = QString::fromLatin1(hash.left(16));
    account.openId = QStringLiteral("o") + QString::fromLatin1(hash.mid(4, 27));
    account.unionId = QStringLiteral("u") + QString::fromLatin1(hash.mid(1, 27));
    // Unlike the ids, the token is random, so two logins with the same nickname share their ids
    // but not their token. It expires two hours after the login.
    account.accessToken = QStringLiteral("sandbox-%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
    account.expirationDate = Kit::Clock::now().addSecs(7200);
    return account;
}

void LocalShareLoginClient::present(SandboxSheet *sheet, std::function<void(const QString &)> answered)
{
    // The counter must rise before the old sheet is answered. If the old sheet is number 3,
    // m_shown is already 4 when its callback runs, and its late cancel is dropped.
    const quint64 shown = ++m_shown;
    if (m_sheet)
        m_sheet->answer(QString()); // its request has been answered as cancelled already
    m_sheet = sheet;
    sheet->show([this, shown, answered](const QString &answer) {
        if (shown == m_shown)
            answered(answer);
    });
}

void LocalShareLoginClient::startShare(quint64 request, SharePlatform platform, const ShareContent &content)
{
    QStringList lines;
    // For Weibo the title, text and link are left out of the lines, and the text goes into the
    // edit field below instead. The image address is listed for each platform.
    if (platform != SharePlatform::Sina) {
        if (!content.title.isEmpty())
            lines << QStringLiteral("标题：") + content.title;
        if (!content.text.isEmpty())
            lines << content.text;
        if (!content.url.isEmpty())
            lines << QStringLiteral("链接：") + content.url;
    }
    if (!content.imageUrl.isEmpty())
        lines << QStringLiteral("图片：") + content.imageUrl;
    QList<SandboxSheet::Choice> choices { { QStringLiteral("发送"), QStringLiteral("send") },
                                          { QStringLiteral("取消"), QString() } };
    if (platform != SharePlatform::Sina)
        choices.append({ QStringLiteral("失败"), QStringLiteral("fail") });
    auto *sheet = new SandboxSheet(QStringLiteral("分享到") + displayName(platform), lines, choices);
    sheet->setImage(content.image);
    if (platform == SharePlatform::Sina)
        sheet->addTextField(QStringLiteral("说点什么吧"), content.text); // Weibo's own editor
    present(sheet, [this, request](const QString &answer) {
        // Whatever is neither "send" nor "fail" counts as a cancel, including the empty answer of
        // a closed sheet.
        finish(request, answer == QLatin1String("send") ? Success : answer == QLatin1String("fail") ? Failed : Cancel);
    });
}

void LocalShareLoginClient::startLogin(quint64 request, SharePlatform platform)
{
    const QString title = platform == SharePlatform::Sina ? QStringLiteral("微博登录")
        : platform == SharePlatform::QQ || platform == SharePlatform::Qzone ? QStringLiteral("QQ登录")
                                                                            : QStringLiteral("微信登录");
    auto *sheet = new SandboxSheet(title, { QStringLiteral("以沙箱账号登录，同一昵称总是同一个账号。") },
                                   { { QStringLiteral("确认登录"), QStringLiteral("login") },
                                     { QStringLiteral("取消"), QString() } });
    QString nickname = Kit::Settings::instance().text(QStringLiteral("sandboxSocialUser"));
    if (nickname.isEmpty())
        nickname = QStringLiteral("沙箱用户");
    sheet->addTextField(QStringLiteral("昵称"), nickname);
    // The callback is stored inside the sheet itself, so it refers to it weakly and takes the
    // nickname as empty if the sheet is gone.
    QPointer<SandboxSheet> guard(sheet);
    present(sheet, [this, request, platform, guard](const QString &answer) {
        const QString name = guard ? guard->textFieldText().trimmed() : QString();
        // Confirming with a blank nickname, such as two spaces, is a failure and not a cancel,
        // since no account can be derived from it.
        if (answer == QLatin1String("login") && !name.isEmpty())
            finish(request, Success, sandboxAccount(platform, name));
        else
            finish(request, answer == QLatin1String("login") ? Failed : Cancel);
    });
}

} // namespace Platform
