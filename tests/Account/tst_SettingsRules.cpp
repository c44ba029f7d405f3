/*
 * Feeds values straight to the rule functions behind the settings pages and compares what they
 * return, with no page, window or server involved. Rules that may object return an optional: no
 * value means there is nothing to say, and the tests map that to an empty string or a dash so that
 * one table column can express both cases. Some rules read process-wide state, namely
 * Kit::Settings, the bundle identifier and the remover in SettingsCache, and their tests set that
 * state before the call.
 */
#include "Account/AccreditRules.h"
#include "TestMain.h"
#include "Account/HelpPages.h"
#include "Account/MyErWeiMaRules.h"
#include "Account/NickNameRules.h"
#include "Account/ReplyFailureText.h"
#include "Account/SettingsCache.h"
#include "Account/SuggestionRules.h"
#include "Account/TextLimit.h"
#include "Account/UpdatePWRules.h"
#include "Common/WebHosts.h"
#include "Kit/Bundle.h"
#include "Kit/QRCodeReader.h"
#include "Kit/Settings.h"
#include "Platform/ShareLoginClient.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The settings pages' rules without a window: limits, checks, captions, addresses, cache.
class tst_SettingsRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after every row of the tables as well, not only at the end of a function.
    void cleanup();
    void characterLimits_data();
    void characterLimits();
    void suggestionEdits_data();
    void suggestionEdits();
    void editPageChecks_data();
    void editPageChecks();
    void passwordFieldCutsAt18();
    void nicknameWaitsForComposition();
    void passwordChecks_data();
    void passwordChecks();
    void failureTexts_data();
    void failureTexts();
    void cacheSizeAndClearing();
    void cacheClearingReportsWhatStayed();
    void qrCardCaption_data();
    void qrCardCaption();
    void qrImageReadsBackToTheLink_data();
    void qrImageReadsBackToTheLink();
    void accreditRows();
    void bindingParameters();
    void webAddresses();
    void aboutShowsTheRealVersion();
};

// The settings are a singleton, so the hosts and the version number written by the last two tests
// would otherwise still be there for whatever runs next.
void tst_SettingsRules::cleanup()
{
    Kit::Settings::instance().reset();
}

// Length and cut go by what a reader sees as one character, not by the UTF-16 units that
// QString::size() counts. A cut falls between such characters and never inside one.
void tst_SettingsRules::characterLimits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("cut");
    QTest::addColumn<QString>("left");
    // Three emoji and two joiners make up this one visible character: 3 x 2 + 2 = 8 UTF-16 units.
    const QString family = QStringLiteral("👨‍👩‍👧");
    const QString flag = QStringLiteral("🇨🇳");
    QTest::newRow("ascii") << QStringLiteral("abcdef") << 6 << 3 << QStringLiteral("abc");
    QTest::newRow("chinese") << QStringLiteral("中文昵称") << 4 << 2 << QStringLiteral("中文");
    // Six UTF-16 units but four characters; a cut by units at 2 would leave half of the emoji
    // behind the a.
    QTest::newRow("emoji counts once") << QStringLiteral("a😀b😀") << 4 << 2 << QStringLiteral("a😀");
    QTest::newRow("joined family") << (family + family + QStringLiteral("x")) << 3 << 1 << family;
    // A flag is a pair of regional letters, so two flags in a row are four code points that have
    // to be paired up correctly to count as 2.
    QTest::newRow("flag") << (flag + flag) << 2 << 1 << flag;
    // The accent is a separate code point after the e; cutting at 1 has to keep it with its
    // letter.
    QTest::newRow("accent") << QStringLiteral("e\u0301e\u0301") << 2 << 1
                            << QStringLiteral("e\u0301");
    // The limit is longer than the text, which must come back as it is without reading past its
    // end.
    QTest::newRow("empty") << QString() << 0 << 3 << QString();
}

void tst_SettingsRules::characterLimits()
{
    QFETCH(QString, text);
    QFETCH(int, length);
    QFETCH(int, cut);
    QFETCH(QString, left);
    QCOMPARE(TextLimit::length(text), length);
    QCOMPARE(TextLimit::left(text, cut), left);
}

// An edit replaces length characters at location with the replacement, and the outcome may hold 50
// characters. A refused edit can still offer a shortened text to be put in its place.
void tst_SettingsRules::suggestionEdits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("location");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("result"); // when refused: the text instead ("-": unchanged)
    const QString forty = QString(40, QLatin1Char('a'));
    const QString fifty = QString(50, QLatin1Char('a'));
    // 40 + 10 gives exactly 50, so the limit itself is still allowed.
    QTest::newRow("fits") << forty << 40 << 0 << QStringLiteral("0123456789") << true << QString();
    // The paste is refused as an edit, yet its first 50 characters are offered as the new text, so
    // the user does not lose all of it.
    QTest::newRow("paste 60 into empty") << QString() << 0 << 0 << QString(60, QLatin1Char('x'))
                                         << false << QString(50, QLatin1Char('x'));
    // Nothing of the new letter would fit, so there is no other text to offer.
    QTest::newRow("full text takes nothing")
        << fifty << 50 << 0 << QStringLiteral("b") << false << QStringLiteral("-");
    // The two letters leave plenty of room: a line break is refused for what it is, not for the
    // length.
    QTest::newRow("return key") << QStringLiteral("ab") << 2 << 0 << QStringLiteral("\n") << false
                                << QStringLiteral("-");
    // 49 letters leave room for one character. The first emoji fits as a whole, although it takes
    // two UTF-16 units, and the second is dropped.
    QTest::newRow("emoji never split")
        << QString(49, QLatin1Char('a')) << 49 << 0 << QStringLiteral("😀😀") << false
        << QString(49, QLatin1Char('a')) + QStringLiteral("😀");
    // Taking out 10 leaves 40, and 40 + 12 is two over the limit. The inserted part is shortened
    // to 10 while the text behind it stays whole.
    QTest::newRow("replacing a range")
        << fifty << 0 << 10 << QString(12, QLatin1Char('z')) << false
        << QString(10, QLatin1Char('z')) + QString(40, QLatin1Char('a'));
}

void tst_SettingsRules::suggestionEdits()
{
    QFETCH(QString, text);
    QFETCH(int, location);
    QFETCH(int, length);
    QFETCH(QString, replacement);
    QFETCH(bool, accept);
    QFETCH(QString, result);
    const TextLimit::Edit edit = SuggestionRules::edit(text, location, length, replacement);
    QCOMPARE(edit.accept, accept);
    // An accepted edit goes through as typed, so the result column has meaning only for refused
    // ones.
    if (!accept) {
        if (result == QLatin1String("-"))
            QVERIFY(!edit.replaceWith);
        else
            QCOMPARE(edit.replaceWith.value_or(QStringLiteral("<none>")), result);
    }
}

// The modes are those of the edit page: 1 nickname, 2 phone, 3 password, 4 shop name, 5 notice. An
// input equal to the field's hint counts as not filled in.
void tst_SettingsRules::editPageChecks_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("toast"); // empty: may be sent
    QTest::newRow("nickname empty") << 1 << QString() << QStringLiteral("新昵称不能为空");
    QTest::newRow("nickname hint")
        << 1 << QStringLiteral("建议少于10个字符") << QStringLiteral("新昵称不能为空");
    QTest::newRow("nickname ok") << 1 << QStringLiteral("小王") << QString();
    QTest::newRow("phone empty") << 2 << QString() << QStringLiteral("新手机号不能为空");
    QTest::newRow("phone hint") << 2 << QStringLiteral("请输入新手机号")
                                << QStringLiteral("新手机号不能为空");
    // Numbers of 8 and of 11 digits pass, while 10 and 12 do not: two lengths are accepted and not
    // a range between them.
    QTest::newRow("phone 8") << 2 << QStringLiteral("91234567") << QString();
    QTest::newRow("phone 11") << 2 << QStringLiteral("13900000009") << QString();
    QTest::newRow("phone 10") << 2 << QStringLiteral("1390000000")
                              << QStringLiteral("请输入正确的手机号码");
    QTest::newRow("phone 12") << 2 << QStringLiteral("139000000091")
                              << QStringLiteral("请输入正确的手机号码");
    // An empty password is no matter for this check; the request goes out and the server decides.
    QTest::newRow("password empty is sent") << 3 << QString() << QString();
    QTest::newRow("shop name hint")
        << 4 << QStringLiteral("建议少于10个字符") << QStringLiteral("新店铺名不能为空");
    // Two spaces are treated like an empty name, so the text is trimmed before it is judged.
    QTest::newRow("shop name blank")
        << 4 << QStringLiteral("  ") << QStringLiteral("新店铺名不能为空");
    QTest::newRow("shop name ok") << 4 << QStringLiteral("好店") << QString();
    QTest::newRow("notice hint") << 5 << QStringLiteral("建议少于50个字符")
                                 << QStringLiteral("新公告不能为空");
    // Only the hint is refused in this mode. An empty notice may be sent, which is how a shop
    // removes the one it has.
    QTest::newRow("notice cleared") << 5 << QString() << QString();
}

void tst_SettingsRules::editPageChecks()
{
    QFETCH(int, mode);
    QFETCH(QString, input);
    QFETCH(QString, toast);
    // No objection and an empty toast are made equal here, matching the empty column of the rows
    // that may be sent.
    QCOMPARE(NickNameRules::check(mode, input).value_or(QString()), toast);
}

// 17 + 1 = 18 just fits. With 17 + 3 = 20 the edit is refused, and the offered text keeps the 17
// and the first of the new characters.
void tst_SettingsRules::passwordFieldCutsAt18()
{
    const QString seventeen(17, QLatin1Char('p'));
    QVERIFY(NickNameRules::passwordEdit(seventeen, 17, 0, QStringLiteral("q")).accept);
    const TextLimit::Edit edit
        = NickNameRules::passwordEdit(seventeen, 17, 0, QStringLiteral("qrs"));
    QVERIFY(!edit.accept);
    QCOMPARE(*edit.replaceWith, seventeen + QStringLiteral("q"));
}

void tst_SettingsRules::nicknameWaitsForComposition()
{
    const QString eleven = QStringLiteral("一二三四五六七八九十壹");
    // The last argument says that an input method is still composing. The text is then left alone
    // even over the limit, since cutting it would break up the unfinished word; the next line has
    // the same text cut to ten once composing is over.
    QCOMPARE(NickNameRules::limitedText(1, eleven, true), eleven);
    QCOMPARE(NickNameRules::limitedText(1, eleven, false), QStringLiteral("一二三四五六七八九十"));
    QCOMPARE(NickNameRules::limitedText(4, eleven, false), QStringLiteral("一二三四五六七八九十"));
    // The phone and the notice have no limit.
    QCOMPARE(NickNameRules::limitedText(5, eleven, false), eleven);
    // Nine letters and two emoji are eleven characters. The cut to ten drops the second emoji
    // whole and leaves the first with its skin tone, which is a code point of its own.
    const QString emojis = QString(9, QLatin1Char('a')) + QStringLiteral("👍🏽👍🏽");
    QCOMPARE(NickNameRules::limitedText(1, emojis, false),
             QString(9, QLatin1Char('a')) + QStringLiteral("👍🏽"));
}

// The rows also fix the order of the checks: empty fields first, then spaces, then a mismatch,
// then a new password equal to the old one.
void tst_SettingsRules::passwordChecks_data()
{
    QTest::addColumn<QString>("oldPassword");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QString>("repeat");
    QTest::addColumn<QString>("toast");
    QTest::newRow("old empty") << QString() << QStringLiteral("abc123") << QStringLiteral("abc123")
                               << QStringLiteral("密码不能为空");
    // The repeat differs from the new password too, but the empty field is what gets reported.
    QTest::newRow("repeat empty") << QStringLiteral("old") << QStringLiteral("abc123") << QString()
                                  << QStringLiteral("密码不能为空");
    // The new password and its repeat differ as well; the space in the old one is found before
    // they are compared.
    QTest::newRow("space in old before compare")
        << QStringLiteral("o ld") << QStringLiteral("a") << QStringLiteral("b")
        << QStringLiteral("密码不允许有空格");
    QTest::newRow("space in new") << QStringLiteral("old") << QStringLiteral("a b")
                                  << QStringLiteral("a b") << QStringLiteral("密码不允许有空格");
    QTest::newRow("differ") << QStringLiteral("old") << QStringLiteral("abc")
                            << QStringLiteral("abd")
                            << QStringLiteral("两次密码不一致，请重新输入密码");
    // The new entries have to agree for the check against the old password to be reached at all.
    QTest::newRow("same as old") << QStringLiteral("same") << QStringLiteral("same")
                                 << QStringLiteral("same")
                                 << QStringLiteral("新密码不能与原密码相同，请重新输入密码");
    // There is no minimum length in this form, unlike the registration step, which asks for 6 to
    // 18 characters.
    QTest::newRow("three characters pass")
        << QStringLiteral("old") << QStringLiteral("abc") << QStringLiteral("abc") << QString();
}

void tst_SettingsRules::passwordChecks()
{
    QFETCH(QString, oldPassword);
    QFETCH(QString, newPassword);
    QFETCH(QString, repeat);
    QFETCH(QString, toast);
    QCOMPARE(UpdatePWRules::check(oldPassword, newPassword, repeat).value_or(QString()), toast);
}

// Covers who gets to speak after a failure: the server's message if there is one, then the
// caller's fallback, or the network text when no reply came.
void tst_SettingsRules::failureTexts_data()
{
    QTest::addColumn<QVariant>("reply");
    QTest::addColumn<bool>("networkError");
    QTest::addColumn<QString>("text"); // "-": nothing shown
    // Builds a refusal as the server sends it, with the message as the only part that varies.
    const auto reply = [](const QString &message) {
        return QVariant(QVariantMap { { QStringLiteral("Code"), QStringLiteral("1003") },
                                      { QStringLiteral("Message"), message } });
    };
    QTest::newRow("server message") << reply(QStringLiteral("游客账号不能进行此操作，请先登录"))
                                    << false << QStringLiteral("游客账号不能进行此操作，请先登录");
    // The reply did arrive but says nothing, so the fallback is used and not the network text.
    QTest::newRow("no message") << reply(QString()) << false << QStringLiteral("FALLBACK");
    QTest::newRow("no reply") << QVariant() << false << QStringLiteral("网络异常");
    // The network client has already shown its own error; a second text from the page would cover
    // it.
    QTest::newRow("client said it") << QVariant() << true << QStringLiteral("-");
}

void tst_SettingsRules::failureTexts()
{
    QFETCH(QVariant, reply);
    QFETCH(bool, networkError);
    QFETCH(QString, text);
    // The dash keeps "show nothing" apart from an empty text, which would be a different and wrong
    // answer.
    QCOMPARE(ReplyFailureText::text(reply, networkError, QStringLiteral("FALLBACK"))
                 .value_or(QStringLiteral("-")),
             text);
}

void tst_SettingsRules::cacheSizeAndClearing()
{
    QTemporaryDir dir;
    // A new folder has to give a proper text with 0.00 and not an empty one.
    QCOMPARE(SettingsCache::sizeText(SettingsCache::folderSize(dir.path())),
             QStringLiteral("当前缓存:0.00KB"));
    // One file goes two folders down and the other to the top, so the total is right only if the
    // subfolders are walked.
    QDir(dir.path()).mkpath(QStringLiteral("images/a"));
    QFile one(dir.path() + QStringLiteral("/images/a/one.bin"));
    QVERIFY(one.open(QIODevice::WriteOnly));
    one.write(QByteArray(3000, 'x'));
    // QFile buffers what is written. Closing it brings the bytes to disk, where the size is read.
    one.close();
    QFile two(dir.path() + QStringLiteral("/web.bin"));
    QVERIFY(two.open(QIODevice::WriteOnly));
    two.write(QByteArray(100, 'y'));
    two.close();
    QCOMPARE(SettingsCache::fileSizeAtPath(one.fileName()), 3000);
    // A missing file counts as zero, so one that disappears while the folder is being added up
    // does no harm to the total.
    QCOMPARE(SettingsCache::fileSizeAtPath(dir.path() + QStringLiteral("/missing")), 0);
    QCOMPARE(SettingsCache::folderSize(dir.path()), 3100);
    // 3000 / 1024 is 2.93, but the text says 2.00KB: whole kilobytes are taken first and the two
    // decimals are added when printing.
    QCOMPARE(SettingsCache::sizeText(3000), QStringLiteral("当前缓存:2.00KB"));
    QVERIFY(SettingsCache::clearFolder(dir.path()));
    // Only the contents are removed. The folder itself has to remain for whoever writes to the
    // cache next.
    QVERIFY(QDir(dir.path()).exists());
    QCOMPARE(SettingsCache::folderSize(dir.path()), 0);
}

void tst_SettingsRules::cacheClearingReportsWhatStayed()
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("busy"));
    QFile file(dir.path() + QStringLiteral("/gone.bin"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("data");
    file.close();
    // An entry that cannot be removed (in use, no rights): the others still go.
    SettingsCache::setRemoverForTesting([](const QFileInfo &entry) {
        // Fails for the folder named busy and really deletes the rest, so the outcome does not
        // depend on file rights or on the system the test runs on.
        return entry.fileName() == QLatin1String("busy") ? false
                                                         : QFile::remove(entry.absoluteFilePath());
    });
    // The remover is process-wide. The guard takes it out again even when a check below fails and
    // returns early.
    const auto restore = qScopeGuard([] { SettingsCache::setRemoverForTesting(nullptr); });
    // False means that something stayed behind. The next two lines show that the other entry is
    // gone all the same.
    QVERIFY(!SettingsCache::clearFolder(dir.path()));
    QVERIFY(!QFile::exists(file.fileName()));
    QVERIFY(QDir(dir.path() + QStringLiteral("/busy")).exists());
}

// The seller type picks the sentence. Types 0 and 4 share one, 1 has its own, and 3 ends in the
// app's name, which is why those rows change the bundle identifier. For 2 and -1 there is no
// caption.
void tst_SettingsRules::qrCardCaption_data()
{
    QTest::addColumn<QString>("bundle");
    QTest::addColumn<qint64>("sellerType");
    QTest::addColumn<QString>("caption");
    const QString tvm = QStringLiteral("com.tvmmall.b2bappios");
    QTest::newRow("seller") << tvm << qint64(0) << QStringLiteral("扫一扫上面的二维码，一起来赚钱");
    QTest::newRow("type 4") << tvm << qint64(4) << QStringLiteral("扫一扫上面的二维码，一起来赚钱");
    QTest::newRow("merchant") << tvm << qint64(1)
                              << QStringLiteral("扫一扫上面的二维码，关注我的店铺");
    QTest::newRow("type 2 none") << tvm << qint64(2) << QString();
    QTest::newRow("type -1 none") << tvm << qint64(-1) << QString();
    QTest::newRow("promoter Tovima")
        << tvm << qint64(3) << QStringLiteral("扫一扫上面的二维码，加入Tovima");
    QTest::newRow("promoter Lunebra") << QStringLiteral("com.corvanti.lunebra") << qint64(3)
                                      << QStringLiteral("扫一扫上面的二维码，加入Lunebra");
    QTest::newRow("promoter Q7R2") << QStringLiteral("com.q7r2.b2bapp") << qint64(3)
                                   << QStringLiteral("扫一扫上面的二维码，加入Q7R2");
    QTest::newRow("promoter Velhar") << QStringLiteral("com.velharbaby.b2bappios") << qint64(3)
                                     << QStringLiteral("扫一扫上面的二维码，加入Velhar");
}

void tst_SettingsRules::qrCardCaption()
{
    QFETCH(QString, bundle);
    QFETCH(qint64, sellerType);
    QFETCH(QString, caption);
    // The identifier must be set before the call, since caption() takes only the seller type and
    // looks the app up by itself.
    Kit::Bundle::setBundleIdentifier(bundle);
    QCOMPARE(MyErWeiMaRules::caption(sellerType), caption);
}

// The links differ in length and in alphabet: the long one needs a much denser code, and the last
// one has characters outside ASCII that must survive the encoding.
void tst_SettingsRules::qrImageReadsBackToTheLink_data()
{
    QTest::addColumn<QString>("link");
    QTest::newRow("shop") << QStringLiteral("http://127.0.0.1:8733/shop.html?seller_id=1002");
    QTest::newRow("long") << QStringLiteral("http://127.0.0.1:8733/share.html?code=")
            + QString(300, QLatin1Char('k'));
    QTest::newRow("chinese") << QStringLiteral("http://example.cn/店铺?名=小王");
}

void tst_SettingsRules::qrImageReadsBackToTheLink()
{
    QFETCH(QString, link);
    // 315 is asked for and a square of 630 pixels comes back, two pixels to the unit.
    const QImage image = MyErWeiMaRules::qrImage(link, 315);
    QVERIFY(!image.isNull());
    // The same square whatever the link's length.
    QCOMPARE(image.size(), QSize(630, 630));
    // Reading the picture back tests what a scanner would see, and no particular pattern of
    // modules is prescribed.
    QCOMPARE(Kit::QRCodeReader::qrTextInImage(image).value_or(QString()), link);
    // An empty link gives a null image, so a caller can tell that there is nothing to show.
    QVERIFY(MyErWeiMaRules::qrImage(QString(), 315).isNull());
}

void tst_SettingsRules::accreditRows()
{
    // The three entries vary what a reply may contain: auth as a boolean or as the string 1, and a
    // nickname that is percent-encoded, absent or null.
    const QVariantMap data {
        { QStringLiteral("wx"),
          QVariantMap { { QStringLiteral("auth"), true },
                        { QStringLiteral("nick_name"), QStringLiteral("%E5%B0%8F%E7%8E%8B") } } },
        { QStringLiteral("qq"), QVariantMap { { QStringLiteral("auth"), false } } },
        { QStringLiteral("sina"),
          QVariantMap { { QStringLiteral("auth"), QStringLiteral("1") },
                        { QStringLiteral("nick_name"), QVariant::fromValue(nullptr) } } },
    };
    const auto rows = AccreditRules::rowsFromReply(QVariantMap {
        { QStringLiteral("Code"), QStringLiteral("0000") }, { QStringLiteral("Data"), data } });
    QVERIFY(rows);
    QCOMPARE(rows->size(), 3);
    // A QVariantMap is sorted by key, which would give qq, sina, wx. The rows come as WeChat, QQ,
    // Weibo, so their order is set by the rules and not by the reply.
    QCOMPARE(rows->at(0)->name, QStringLiteral("微信"));
    QVERIFY(rows->at(0)->is);
    // The name arrives percent-encoded and is decoded for display.
    QCOMPARE(rows->at(0)->nc, QStringLiteral("小王"));
    QCOMPARE(rows->at(1)->name, QStringLiteral("QQ"));
    QVERIFY(!rows->at(1)->is);
    QCOMPARE(rows->at(2)->name, QStringLiteral("新浪微博"));
    QVERIFY(rows->at(2)->is);
    // A JSON null becomes an empty name and not some text standing for null.
    QCOMPARE(rows->at(2)->nc, QString());
    // Without the code 0000 there are no rows at all, which differs from an empty list; the same
    // goes for a reply that is not an object.
    QVERIFY(!AccreditRules::rowsFromReply(
        QVariantMap { { QStringLiteral("Code"), QStringLiteral("1001") } }));
    QVERIFY(!AccreditRules::rowsFromReply(QStringLiteral("not an object")));
    QCOMPARE(AccreditRules::nickText(QStringLiteral("a")), QStringLiteral("昵称      a"));
}

void tst_SettingsRules::bindingParameters()
{
    // All identifiers are filled in for every provider, so the checks below show which of them
    // each one picks and which it leaves out.
    Platform::SocialAccount account;
    account.userName = QStringLiteral("小 王");
    account.usid = QStringLiteral("uid-9");
    account.openId = QStringLiteral("open-9");
    account.unionId = QStringLiteral("union-9");
    account.iconURL = QStringLiteral("http://img/9.png");
    const auto wx = AccreditRules::bindingParams(AccreditRules::Kind::WeChat, account,
                                                 QStringLiteral("138"), QStringLiteral("MD5"));
    QCOMPARE(wx.value(QStringLiteral("sellerAction")).toString(),
             QStringLiteral("seller_wxauth_reg"));
    QCOMPARE(wx.value(QStringLiteral("unionid")).toString(), QStringLiteral("union-9"));
    QCOMPARE(wx.value(QStringLiteral("openid")).toString(), QStringLiteral("open-9"));
    QVERIFY(!wx.contains(QStringLiteral("location")));
    // The nickname goes out percent-encoded, with the space as %20 and not as a plus sign.
    QCOMPARE(wx.value(QStringLiteral("nickname")).toString(),
             QStringLiteral("%E5%B0%8F%20%E7%8E%8B"));
    QCOMPARE(wx.value(QStringLiteral("up_seller_id")).toInt(), 0);
    QCOMPARE(wx.value(QStringLiteral("mobile")).toString(), QStringLiteral("138"));
    QCOMPARE(wx.value(QStringLiteral("password")).toString(), QStringLiteral("MD5"));
    const auto qq = AccreditRules::bindingParams(AccreditRules::Kind::QQ, account,
                                                 QStringLiteral("138"), QStringLiteral("MD5"));
    QCOMPARE(qq.value(QStringLiteral("sellerAction")).toString(),
             QStringLiteral("seller_qqauth_reg"));
    // The union id belongs to WeChat alone, and the key is left out for the others even though the
    // account has a value.
    QVERIFY(!qq.contains(QStringLiteral("unionid")));
    // toString() gives an empty string for a missing key too, so this line accepts both an empty
    // province and none.
    QCOMPARE(qq.value(QStringLiteral("province")).toString(), QString());
    const auto sina = AccreditRules::bindingParams(AccreditRules::Kind::Weibo, account,
                                                   QStringLiteral("138"), QStringLiteral("MD5"));
    QCOMPARE(sina.value(QStringLiteral("sellerAction")).toString(),
             QStringLiteral("seller_sinaauth_reg"));
    QCOMPARE(sina.value(QStringLiteral("province")).toString(), QStringLiteral("中国"));
    QVERIFY(sina.contains(QStringLiteral("location")));
    // For Weibo the openid parameter is filled from usid, although the account has an openId as
    // well.
    QCOMPARE(sina.value(QStringLiteral("openid")).toString(), QStringLiteral("uid-9"));
    QVERIFY(!sina.contains(QStringLiteral("unionid")));
    // Phone and password hash are both needed: each line leaves out one of them and has to be
    // refused.
    QVERIFY(!AccreditRules::canBind(QString(), QStringLiteral("MD5")));
    QVERIFY(!AccreditRules::canBind(QStringLiteral("138"), QString()));
}

void tst_SettingsRules::webAddresses()
{
    Kit::Settings &settings = Kit::Settings::instance();
    // The web host is a map with an entry per app, and the bundle identifier set below decides
    // which entry is read. The mobile host is a single address for all.
    settings.setValue(
        QStringLiteral("webHost"),
        QVariantMap { { QStringLiteral("LNBSet"), QStringLiteral("http://lnb.example") } });
    settings.setValue(QStringLiteral("mobileWebHost"), QStringLiteral("http://m.example"));
    Kit::Bundle::setBundleIdentifier(QStringLiteral("com.corvanti.lunebra"));
    // The identifier is process-wide, so the guard puts the usual one back on every way out,
    // including a failed comparison.
    const auto restore = qScopeGuard(
        [] { Kit::Bundle::setBundleIdentifier(QStringLiteral("com.tvmmall.b2bappios")); });
    // Paths are appended to the hosts as they stand.
    QCOMPARE(WebHosts::webHost() + HelpPages::agreementPaths().at(3),
             QStringLiteral("http://lnb.example/agreement.html?type=b2b#/commitmen"));
    QCOMPARE(WebHosts::mobileWebHost() + HelpPages::helpPaths().at(0),
             QStringLiteral("http://m.example/user_help.html?type=b2b#/helpAddProduct"));
    QCOMPARE(HelpPages::agreementTitles(QStringLiteral("Lunebra")).at(0),
             QStringLiteral("Lunebra使用协议"));
    // Titles and paths are separate lists joined by their index. One entry more in either would
    // make the rows open the wrong page or run past the end; the line below holds the same for the
    // agreement lists.
    QCOMPARE(HelpPages::helpTitles().size(), HelpPages::helpPaths().size());
    QCOMPARE(HelpPages::agreementSuffixes().size(), HelpPages::agreementPaths().size());
}

// The version is put into the settings and read back in two ways, so the page's text and the
// bundle's version cannot drift apart.
void tst_SettingsRules::aboutShowsTheRealVersion()
{
    Kit::Settings::instance().setValue(QStringLiteral("shortVersion"), QStringLiteral("2.3.4"));
    QCOMPARE(HelpPages::versionText(), QStringLiteral("2.3.4"));
    QCOMPARE(HelpPages::versionText(), Kit::Bundle::shortVersion());
}

MALL_TEST_MAIN(tst_SettingsRules)
#include "tst_SettingsRules.moc"
