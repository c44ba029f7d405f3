// The account actions against the seeded state: logins, summaries, registration, password and
// phone changes, sign-in, avatar and outside accounts.
#include "SandboxHelpers.h"
#include "TestMain.h"

#include "sandbox/Store.h"
#include "sandbox/Values.h"

#include <QFile>

using namespace SandboxTest;
using Sandbox::RequestEnvelope;
using Sandbox::SeedAccount;
namespace Seed = Sandbox::Seed;

// Drives a running sandbox server through its SOAP client and checks the codes, messages and data
// it answers. Each test builds its own Fixture, so a changed password, phone or binding is gone
// when the test ends. Calls made before a login go out through anonymous with empty credentials,
// the others through asSeller or summaryAs with credentials in the header. Most tests change
// something with one call and read it back with another, so the order of calls inside a test
// matters: a code is requested, then checked, then used, and the clock is set before the call that
// depends on it.
Q_DECLARE_METATYPE(Sandbox::SeedAccount)

namespace {

const QString login = QStringLiteral("LoginService");
const QString sellerMain = QStringLiteral("SellerMain");

// A reply without "Data" gives an undefined value, whose toObject() is empty, so the comparisons
// that follow fail instead of crashing.
QJsonValue dataOf(const Sandbox::SoapClient::Result &result)
{
    return result.reply().value(QStringLiteral("Data"));
}

// A missing or non-text message reads as an empty string and so cannot match an expected message.
QString messageOf(const Sandbox::SoapClient::Result &result)
{
    return result.reply().value(QStringLiteral("Message")).toString();
}

// Gives the digest form in which passwords travel and the seeds keep them; phoneLoginThenSummary
// compares the two for each seeded account.
QString md5(const QString &password)
{
    return Sandbox::md5Upper(password.toUtf8());
}

// Request 82 as the login page sends it: no login in the header yet.
Sandbox::SoapClient::Result phoneLogin(Fixture &f, const QString &mobile, const QString &digest,
                                       const QString &device = QStringLiteral("DEVICE-A"))
{
    // The header is empty, so the account is found from the mobile and password parameters alone.
    // The device sent as gukey is what the RecentLogin action later gives back as "sn".
    return f.call(login, anonymous(QStringLiteral("SellerLoginVHeader"), {{QStringLiteral("mobile"), mobile},
                                                                          {QStringLiteral("password"), digest},
                                                                          {QStringLiteral("gukey"), device}}));
}

// Asks for the account summary, the usual way here to read back what another call changed. Phone
// and digest are passed as plain strings rather than as a SeedAccount, so that a changed phone or
// a new password can be tried too. With no extra parameters the header alone decides whose summary
// comes back.
Sandbox::SoapClient::Result summaryAs(Fixture &f, const QString &mobile, const QString &digest, const QJsonObject &extra = {})
{
    QJsonObject params{{QStringLiteral("sellerAction"), QStringLiteral("seller_basic_info")}};
    // insert replaces an existing key, so an extra parameter named sellerAction would change the
    // action that is called.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        params.insert(it.key(), it.value());
    RequestEnvelope envelope(sellerMain, params);
    envelope.credentials(mobile, digest);
    return f.call(login, envelope);
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. No test relies on what another one left behind.
class tst_SandboxAccount : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void phoneLoginThenSummary_data();
    void phoneLoginThenSummary();
    void loginRefusals_data();
    void loginRefusals();
    void registrationWithSmsCode();
    void registrationCodeExpires();
    void forgottenPassword();
    void changeOfPassword();
    void nickname();
    void changeOfPhone();
    void dailySignIn();
    void avatarUpload();
    void outsideAccountLogins_data();
    void outsideAccountLogins();
    void bindingAnOutsideAccount();
    void recentLoginNamesTheLastDevice();
};

void tst_SandboxAccount::phoneLoginThenSummary_data()
{
    // A column type must be known to Qt's meta-type system, which is what the Q_DECLARE_METATYPE
    // above is for.
    QTest::addColumn<SeedAccount>("account");
    // newRow needs a null-terminated name, which a pointer with a separate size does not promise;
    // the QByteArray copy adds the terminator and lives until the call is over.
    for (const SeedAccount &account : Seed::accounts)
        QTest::newRow(QByteArray(account.mobile.data(), account.mobile.size()).constData()) << account;
}

// Logs in as a seeded account and reads its summary. It also compares the seed's own values with
// each other, since the other tests build on them.
void tst_SandboxAccount::phoneLoginThenSummary()
{
    QFETCH(SeedAccount, account);
    Fixture f;
    const QString mobile(account.mobile);
    // The seed holds both the password and its digest; if they drifted apart, logins by digest
    // would still work while the written password would be wrong.
    QCOMPARE(QString(account.passwordMd5), md5(QString(account.password)));
    // The server knows a seeded phone's code before any request has asked for one.
    QCOMPARE(f.server.smsCode(mobile), QString(account.smsCode));

    const auto loggedIn = phoneLogin(f, mobile, QString(account.passwordMd5));
    QCOMPARE(loggedIn.code(), QStringLiteral("0000"));
    QCOMPARE(messageOf(loggedIn), QStringLiteral("成功"));
    const QJsonObject who = dataOf(loggedIn).toObject();
    // Ids are read with toInteger because they are 64-bit; toInt would give its default for a
    // number outside the range of int.
    QCOMPARE(who.value(QStringLiteral("id")).toInteger(), account.sellerId);
    QCOMPARE(who.value(QStringLiteral("seller_type")).toInt(), account.sellerType);

    // The login page then asks for the summary by phone, the root controller by seller id.
    for (const QJsonObject &by : {QJsonObject{{QStringLiteral("mobile"), mobile}},
                                  QJsonObject{{QStringLiteral("seller_id"), account.sellerId}}}) {
        // Both rounds send the same header and differ only in the extra parameter, so the phone
        // and the seller id must lead to the same account.
        const auto summary = summaryAs(f, mobile, QString(account.passwordMd5), by);
        QCOMPARE(summary.code(), QStringLiteral("0000"));
        const QJsonObject data = dataOf(summary).toObject();
        QCOMPARE(data.value(QStringLiteral("seller_id")).toInteger(), account.sellerId);
        QCOMPARE(data.value(QStringLiteral("mobile")).toString(), mobile);
        // The type is checked and not the value: toString() or toInt() would quietly turn a field
        // of the wrong type into a default.
        QVERIFY(data.value(QStringLiteral("seller_name")).isString());
        QVERIFY(data.value(QStringLiteral("level")).isDouble());
        QVERIFY(data.value(QStringLiteral("balance_amount")).isDouble());
        // Nobody has signed in on the current day of a fresh state; dailySignIn covers the change
        // to 1.
        QCOMPARE(data.value(QStringLiteral("sign_statu")).toInt(), 0);
    }
}

// Each row spoils one of the two inputs and keeps the other valid, so the message can only be
// about the spoiled one. Empty input has messages of its own, distinct from an unknown phone or a
// wrong password.
void tst_SandboxAccount::loginRefusals_data()
{
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QString>("digest");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown phone") << "13999999999" << QString(Seed::seller.passwordMd5) << "该手机号未注册";
    QTest::newRow("wrong password") << QString(Seed::seller.mobile) << md5(QStringLiteral("nope")) << "账号或密码错误";
    QTest::newRow("empty phone") << QString() << QString(Seed::seller.passwordMd5) << "账号不能为空!";
    QTest::newRow("empty password") << QString(Seed::seller.mobile) << QString() << "密码不能为空!";
}

void tst_SandboxAccount::loginRefusals()
{
    QFETCH(QString, mobile);
    QFETCH(QString, digest);
    QFETCH(QString, message);
    Fixture f;
    const auto result = phoneLogin(f, mobile, digest);
    // A refused login is still an ordinary answer with HTTP status 200, and the refusal shows in
    // the code. Outdated header credentials differ: they give status 500 in changeOfPassword.
    QCOMPARE(result.status, 200);
    QVERIFY(result.code() != QStringLiteral("0000"));
    QCOMPARE(messageOf(result), message);
}

// Walks a free number through registration: look up, request the code, check it, register, log in.
// The same account parameters are sent three times and accepted only once, after the code check
// and before the number is taken.
void tst_SandboxAccount::registrationWithSmsCode()
{
    Fixture f;
    const QString phone = QStringLiteral("13912345678");
    const QString digest = md5(QStringLiteral("secret99"));
    // These calls come from someone without an account, so all of them go out with empty
    // credentials.
    auto registration = [&](const QString &method, const QJsonObject &params) {
        return f.call(login, anonymous(method, params));
    };

    QCOMPARE(messageOf(f.call(login, anonymous(QStringLiteral("IsMobileExist"),
                                               {{QStringLiteral("sellerAction"), QStringLiteral("seller_check_mobile")},
                                                {QStringLiteral("mobile"), phone},
                                                {QStringLiteral("checkexist"), 0}}))),
             QStringLiteral("成功"));
    const auto regions = registration(QStringLiteral("GetRegionConfig"), {});
    QCOMPARE(dataOf(regions).toArray().size(), 4);
    QCOMPARE(dataOf(regions).toArray().first().toObject().value(QStringLiteral("region_code")).toInt(), 86);

    // Registering before the code was checked is refused.
    const QJsonObject account{{QStringLiteral("seller_name"), QString()}, {QStringLiteral("password"), digest},
                              {QStringLiteral("mobile"), phone}, {QStringLiteral("reg_ip"), QString()},
                              {QStringLiteral("up_seller_id"), QStringLiteral("2")},
                              {QStringLiteral("register_type"), QStringLiteral("AppStore")},
                              {QStringLiteral("region_type"), 1}};
    QVERIFY(registration(QStringLiteral("SellerRegister"), account).code() != QStringLiteral("0000"));

    // Requesting the code is not enough to register; CheckCode4SellerReg has to accept it first.
    QCOMPARE(registration(QStringLiteral("getSellerAddCode"), {{QStringLiteral("mobile"), phone}, {QStringLiteral("region_type"), 1}})
                 .code(),
             QStringLiteral("0000"));
    // A number that is not in the seeds gets this one fixed code, so the test need not read a real
    // message.
    QCOMPARE(f.server.lastSentCode(phone), QString(Seed::newPhoneSmsCode));
    // A wrong code is refused but does not use up the right one, which the next call still gets
    // accepted.
    QVERIFY(registration(QStringLiteral("CheckCode4SellerReg"), {{QStringLiteral("mobile"), phone}, {QStringLiteral("checkcode"), QStringLiteral("000000")}})
                .code()
            != QStringLiteral("0000"));
    QCOMPARE(messageOf(registration(QStringLiteral("CheckCode4SellerReg"),
                                    {{QStringLiteral("mobile"), phone}, {QStringLiteral("checkcode"), f.server.smsCode(phone)}})),
             QStringLiteral("成功"));
    const auto registered = registration(QStringLiteral("SellerRegister"), account);
    QCOMPARE(messageOf(registered), QStringLiteral("成功"));
    const qint64 newId = dataOf(registered).toObject().value(QStringLiteral("id")).toInteger();
    // 1005 is the id of the seeded Hong Kong account, so a larger id shows that a new account was
    // made and no seeded one was returned.
    QVERIFY(newId > 1005);

    // The new account logs in; its name defaults to the phone number.
    QCOMPARE(dataOf(phoneLogin(f, phone, digest)).toObject().value(QStringLiteral("id")).toInteger(), newId);
    // The registration sent an empty seller_name, hence the phone number as the name.
    QCOMPARE(dataOf(summaryAs(f, phone, digest)).toObject().value(QStringLiteral("seller_name")).toString(), phone);
    // The number is taken now; the used code does not register it twice.
    QCOMPARE(messageOf(registration(QStringLiteral("getSellerAddCode"), {{QStringLiteral("mobile"), phone}})),
             QStringLiteral("该手机号已注册"));
    // The earlier check of the code does not stay valid for a second registration with the same
    // parameters.
    QVERIFY(registration(QStringLiteral("SellerRegister"), account).code() != QStringLiteral("0000"));
}

// Moves the server's clock instead of waiting. The right code is sent, so only its age can be the
// reason for the refusal.
void tst_SandboxAccount::registrationCodeExpires()
{
    Fixture f;
    const QString phone = QStringLiteral("13912340000");
    const QDateTime start = QDateTime(QDate(2016, 3, 1), QTime(2, 0), Qt::UTC);
    // The clock is set before the code is requested, because the code's age counts from that
    // request.
    f.server.setNow(start);
    QCOMPARE(f.call(login, anonymous(QStringLiteral("getSellerAddCode"), {{QStringLiteral("mobile"), phone}})).code(),
             QStringLiteral("0000"));
    // 11 * 60 is 660 seconds, so the check happens at 02:11 for a code sent at 02:00.
    f.server.setNow(start.addSecs(11 * 60));
    // An expired code gets the same message as a wrong one; changeOfPhone sees that message for a
    // wrong code.
    QCOMPARE(messageOf(f.call(login, anonymous(QStringLiteral("CheckCode4SellerReg"),
                                               {{QStringLiteral("mobile"), phone},
                                                {QStringLiteral("checkcode"), f.server.smsCode(phone)}}))),
             QStringLiteral("验证码错误或已过期"));
}

// Resets a password with a code alone, without the old password or a login, then checks that the
// old digest stops working and the new one starts to.
void tst_SandboxAccount::forgottenPassword()
{
    Fixture f;
    const QString phone(Seed::seller.mobile);
    const QString fresh = md5(QStringLiteral("brand-new-1"));
    // The call that answers success for a free number in registrationWithSmsCode reports here that
    // the number is taken.
    QCOMPARE(messageOf(f.call(login, anonymous(QStringLiteral("IsMobileExist"),
                                               {{QStringLiteral("sellerAction"), QStringLiteral("seller_check_mobile")},
                                                {QStringLiteral("mobile"), phone}}))),
             QStringLiteral("手机号已存在"));
    QCOMPARE(f.call(login, anonymous(QStringLiteral("getSellerPwdCode"), {{QStringLiteral("mobile"), phone}})).code(),
             QStringLiteral("0000"));
    // A seeded account is sent the code from its own seed, not the one used for new numbers.
    QCOMPARE(f.server.lastSentCode(phone), QString(Seed::seller.smsCode));
    const QJsonObject wrong{{QStringLiteral("mobile"), phone}, {QStringLiteral("checkcode"), QString()},
                            {QStringLiteral("seller_pwd"), fresh}};
    QVERIFY(f.call(login, anonymous(QStringLiteral("setSellerPwdByCode"), wrong)).code() != QStringLiteral("0000"));
    // The copy differs from the refused request only in its code, so the code must be what
    // decides.
    QJsonObject right = wrong;
    right.insert(QStringLiteral("checkcode"), QString(Seed::seller.smsCode));
    QCOMPARE(messageOf(f.call(login, anonymous(QStringLiteral("setSellerPwdByCode"), right))), QStringLiteral("成功"));

    QVERIFY(phoneLogin(f, phone, QString(Seed::seller.passwordMd5)).code() != QStringLiteral("0000"));
    QCOMPARE(phoneLogin(f, phone, fresh).code(), QStringLiteral("0000"));
    // A phone without an account cannot be sent a reset code.
    QCOMPARE(f.call(login, anonymous(QStringLiteral("getSellerPwdCode"), {{QStringLiteral("mobile"), QStringLiteral("13911112222")}}))
                 .code() == QStringLiteral("0000"),
             false);
}

// Changes the password from inside a login: the header must carry valid credentials, and the body
// must name the old password again.
void tst_SandboxAccount::changeOfPassword()
{
    Fixture f;
    const QString fresh = md5(QStringLiteral("another-pass"));
    const QJsonObject wrongOld{{QStringLiteral("sellerAction"), QStringLiteral("seller_reset_password")},
                               {QStringLiteral("seller_id"), 1001},
                               {QStringLiteral("old_pwd"), md5(QStringLiteral("not-it"))},
                               {QStringLiteral("new_pwd"), fresh}};
    // The header still holds the right digest and only old_pwd in the body is wrong, so this
    // refusal comes from the action and not from the login check.
    QCOMPARE(messageOf(f.asSeller(login, sellerMain, wrongOld)), QStringLiteral("原密码错误"));
    QJsonObject rightOld = wrongOld;
    rightOld.insert(QStringLiteral("old_pwd"), QString(Seed::seller.passwordMd5));
    QCOMPARE(messageOf(f.asSeller(login, sellerMain, rightOld)), QStringLiteral("成功"));

    // The old credentials no longer open anything; the new ones do.
    QCOMPARE(summaryAs(f, QString(Seed::seller.mobile), QString(Seed::seller.passwordMd5)).status, 500);
    // The new digest works in the header at once, with no login call in between.
    QCOMPARE(summaryAs(f, QString(Seed::seller.mobile), fresh).code(), QStringLiteral("0000"));
}

void tst_SandboxAccount::nickname()
{
    Fixture f;
    // The same account signs the call and is named in seller_id, so a refusal is not caused by one
    // account renaming another.
    auto rename = [&f](const QString &name, const SeedAccount &account) {
        return f.asSeller(login, sellerMain,
                          {{QStringLiteral("sellerAction"), QStringLiteral("seller_set_nickname")},
                           {QStringLiteral("seller_id"), account.sellerId},
                           {QStringLiteral("nick_name"), name}},
                          account);
    };
    QCOMPARE(messageOf(rename(QStringLiteral("新昵称"), Seed::seller)), QStringLiteral("成功"));
    // The name is read back through a separate call, which shows that it was stored and not just
    // echoed.
    QCOMPARE(dataOf(summaryAs(f, QString(Seed::seller.mobile), QString(Seed::seller.passwordMd5)))
                 .toObject()
                 .value(QStringLiteral("seller_name"))
                 .toString(),
             QStringLiteral("新昵称"));
    // A name made only of spaces counts as empty, and the caller gets a message for it.
    QCOMPARE(messageOf(rename(QStringLiteral("   "), Seed::seller)), QStringLiteral("新昵称不能为空"));
    // The guest account is shared by every visitor; nobody renames it.
    QVERIFY(rename(QStringLiteral("我的"), Seed::guest).code() != QStringLiteral("0000"));
}

// Moves an account to another phone number. The code goes to the new number, while the request
// also names the old number and the password; the account keeps its id and password.
void tst_SandboxAccount::changeOfPhone()
{
    Fixture f;
    const QString newPhone = QStringLiteral("13766667777");
    // The number of another seeded account is refused already when the code is requested.
    QVERIFY(f.asSeller(login, sellerMain, {{QStringLiteral("sellerAction"), QStringLiteral("getcode_seller_change_mobile")},
                                           {QStringLiteral("seller_id"), 1001},
                                           {QStringLiteral("mobile"), QString(Seed::merchant.mobile)}})
                .code()
            != QStringLiteral("0000"));
    QCOMPARE(f.asSeller(login, sellerMain, {{QStringLiteral("sellerAction"), QStringLiteral("getcode_seller_change_mobile")},
                                            {QStringLiteral("seller_id"), 1001},
                                            {QStringLiteral("mobile"), newPhone}})
                 .code(),
             QStringLiteral("0000"));
    QJsonObject change{{QStringLiteral("sellerAction"), QStringLiteral("seller_change_mobile")},
                       {QStringLiteral("mobile"), QString(Seed::seller.mobile)},
                       {QStringLiteral("checkcode"), QStringLiteral("验证码十分钟内有效")},
                       {QStringLiteral("new_mobile"), newPhone},
                       {QStringLiteral("pwd"), QString(Seed::seller.passwordMd5)}};
    // A text that is not the code is refused, and the change request can then be sent again with
    // the right one.
    QCOMPARE(messageOf(f.asSeller(login, sellerMain, change)), QStringLiteral("验证码错误或已过期"));
    // The code is looked up under the new number, since that is where it was sent.
    change.insert(QStringLiteral("checkcode"), f.server.lastSentCode(newPhone));
    QCOMPARE(messageOf(f.asSeller(login, sellerMain, change)), QStringLiteral("成功"));

    // The phone is part of the header credentials, so the old number stops opening the account
    // even though the password is unchanged.
    QCOMPARE(summaryAs(f, QString(Seed::seller.mobile), QString(Seed::seller.passwordMd5)).status, 500);
    const auto loggedIn = phoneLogin(f, newPhone, QString(Seed::seller.passwordMd5));
    // The id is still 1001: the same account was moved, and no new one was created.
    QCOMPARE(dataOf(loggedIn).toObject().value(QStringLiteral("id")).toInteger(), 1001);
}

// Signs in over several days by moving the clock, and checks the run of days and the score. Days
// are counted in Beijing time: 23:30 UTC on 1 March is 07:30 on 2 March there, so the date read
// back is 2016-03-02.
void tst_SandboxAccount::dailySignIn()
{
    Fixture f;
    // 23:30 UTC is already the next day in Beijing.
    const QDateTime day1 = QDateTime(QDate(2016, 3, 1), QTime(23, 30), Qt::UTC);
    auto signIn = [&f] {
        return f.asSeller(QStringLiteral("ExperienceService"), QStringLiteral("SignInMain"),
                          {{QStringLiteral("signAction"), QStringLiteral("signin_seller_in")},
                           {QStringLiteral("mobile"), QString(Seed::seller.mobile)}});
    };
    // Reads the sign-in state without changing it, so it can be called before and after signIn on
    // the same day.
    auto summary = [&f] {
        return dataOf(summaryAs(f, QString(Seed::seller.mobile), QString(Seed::seller.passwordMd5))).toObject();
    };
    f.server.setNow(day1);
    const auto first = signIn();
    QCOMPARE(first.code(), QStringLiteral("0000"));
    QCOMPARE(dataOf(first).toObject().value(QStringLiteral("signin_time")).toInt(), 1);
    QCOMPARE(dataOf(first).toObject().value(QStringLiteral("all_score")).toInt(), 565);
    QCOMPARE(summary().value(QStringLiteral("sign_statu")).toInt(), 1);
    QCOMPARE(summary().value(QStringLiteral("sign_date")).toString(), QStringLiteral("2016-03-02"));
    // A second sign-in on the same day has a code of its own, 2001, and does not count: the next
    // day's sign-in is number 2.
    QCOMPARE(signIn().code(), QStringLiteral("2001"));

    // One day later, on 3 March in Beijing, today's status is back to 0 while the run still stands
    // at 1, because the last sign-in was yesterday. Signing in makes it 2 and takes the score from
    // 565 to 570.
    f.server.setNow(day1.addDays(1));
    QCOMPARE(summary().value(QStringLiteral("sign_statu")).toInt(), 0);
    QCOMPARE(summary().value(QStringLiteral("sign_time")).toInt(), 1);
    QCOMPARE(dataOf(signIn()).toObject().value(QStringLiteral("signin_time")).toInt(), 2);
    QCOMPARE(summary().value(QStringLiteral("score")).toInt(), 570);

    // A day left out starts the count again.
    f.server.setNow(day1.addDays(3));
    // It is now 5 March in Beijing and 4 March was left out, so the summary shows a run of 0 even
    // before the next sign-in starts it again at 1.
    QCOMPARE(summary().value(QStringLiteral("sign_time")).toInt(), 0);
    QCOMPARE(dataOf(signIn()).toObject().value(QStringLiteral("signin_time")).toInt(), 1);

    // The guest account cannot sign in for points.
    QVERIFY(f.asSeller(QStringLiteral("ExperienceService"), QStringLiteral("SignInMain"),
                       {{QStringLiteral("signAction"), QStringLiteral("signin_seller_in")}}, Seed::guest)
                .code()
            != QStringLiteral("0000"));
}

void tst_SandboxAccount::avatarUpload()
{
    Fixture f;
    // The test uses a real PNG from the sandbox's own data directory, because the server looks at
    // the content of the upload.
    QFile image(Sandbox::Server::defaultDataDir() + QStringLiteral("/images/avatar-1001.png"));
    QVERIFY(image.open(QIODevice::ReadOnly));
    const QByteArray png = image.readAll();
    // The logoName sent here holds path parts and another name, yet the address checked below
    // begins with avatar-1001-: the stored name is built from the seller id and not from what the
    // client sent.
    auto upload = [&f](const QByteArray &base64, const SeedAccount &account) {
        return f.asSeller(QStringLiteral("UploadService"), QStringLiteral("UploadSellerFile"),
                          {{QStringLiteral("seller_id"), account.sellerId},
                           {QStringLiteral("UploadAction"), QStringLiteral("seller_add_logo")},
                           {QStringLiteral("logoName"), QStringLiteral("../../xx_tabbar_s3.png")},
                           {QStringLiteral("logofile"), QString::fromLatin1(base64)}},
                          account);
    };
    const auto uploaded = upload(png.toBase64(), Seed::seller);
    QCOMPARE(messageOf(uploaded), QStringLiteral("成功"));
    const QString url = dataOf(uploaded).toObject().value(QStringLiteral("url")).toString();
    QVERIFY(url.startsWith(f.server.baseUrl() + QStringLiteral("/uploads/avatar-1001-")));
    // The client's get takes a path on the server, so the base address is cut off the front of the
    // full url.
    const auto served = f.client->get(url.mid(f.server.baseUrl().size()));
    QCOMPARE(served.status, 200);
    // The picture is served byte for byte as it was uploaded.
    QCOMPARE(served.body, png);
    QCOMPARE(dataOf(summaryAs(f, QString(Seed::seller.mobile), QString(Seed::seller.passwordMd5)))
                 .toObject()
                 .value(QStringLiteral("logo_url"))
                 .toString(),
             url);

    // The two bad uploads fail at different steps: the first is not base64, while the second
    // decodes well but its bytes are not a picture. Each has its own message.
    QCOMPARE(messageOf(upload("not base64 at all!", Seed::seller)), QStringLiteral("图片数据无效"));
    QCOMPARE(messageOf(upload(QByteArray("just some text").toBase64(), Seed::seller)), QStringLiteral("图片格式不正确"));
    QVERIFY(upload(png.toBase64(), Seed::guest).code() != QStringLiteral("0000"));
}

// Each row names a login method, its parameters and the seller it should lead to. The ids are
// written as qint64(...) because Qt Test requires the type of a value to match its column exactly.
void tst_SandboxAccount::outsideAccountLogins_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QJsonObject>("params");
    QTest::addColumn<qint64>("seller"); // 0: unknown
    QTest::newRow("WeChat") << "SellerWXLoginVHeader"
                            << QJsonObject{{QStringLiteral("openid"), QString(Seed::wechatOpenId)},
                                           {QStringLiteral("unionid"), QString(Seed::wechatUnionId)}}
                            << qint64(1001);
    // The open id is known here but the union id is not, and the login fails: a matching open id
    // is not enough for WeChat.
    QTest::newRow("WeChat, other union id") << "SellerWXLoginVHeader"
                                            << QJsonObject{{QStringLiteral("openid"), QString(Seed::wechatOpenId)},
                                                           {QStringLiteral("unionid"), QStringLiteral("someone-else")}}
                                            << qint64(0);
    QTest::newRow("QQ") << "SellerQQLoginVHeader" << QJsonObject{{QStringLiteral("openid"), QString(Seed::qqOpenId)}}
                        << qint64(1003);
    QTest::newRow("Weibo") << "SellerSinaLoginVHeader" << QJsonObject{{QStringLiteral("openid"), QString(Seed::weiboUid)}}
                           << qint64(1002);
    QTest::newRow("unknown QQ") << "SellerQQLoginVHeader" << QJsonObject{{QStringLiteral("openid"), QStringLiteral("qq-new")}}
                                << qint64(0);
    // An open id counts only for the service it belongs to, so the seeded WeChat one finds nobody
    // through the QQ login.
    QTest::newRow("WeChat open id as QQ") << "SellerQQLoginVHeader"
                                          << QJsonObject{{QStringLiteral("openid"), QString(Seed::wechatOpenId)}} << qint64(0);
}

void tst_SandboxAccount::outsideAccountLogins()
{
    QFETCH(QString, method);
    QFETCH(QJsonObject, params);
    QFETCH(qint64, seller);
    Fixture f;
    // QFETCH made a local copy of the row's parameters, so the device can be added without
    // changing the test data.
    params.insert(QStringLiteral("gukey"), QStringLiteral("DEVICE-W"));
    const auto result = f.call(login, anonymous(method, params));
    QCOMPARE(result.status, 200);
    if (seller == 0) {
        QVERIFY(result.code() != QStringLiteral("0000"));
        // A refused login has no seller id to compare.
        return;
    }
    QCOMPARE(result.code(), QStringLiteral("0000"));
    QCOMPARE(dataOf(result).toObject().value(QStringLiteral("id")).toInteger(), seller);
}

// Covers both results of a binding registration: for a taken phone the outside account is attached
// to the existing seller, for a free one a new seller is created. Afterwards the outside account
// must work as a login and as header credentials.
void tst_SandboxAccount::bindingAnOutsideAccount()
{
    Fixture f;
    const QString hk(Seed::hongKong.mobile);
    // The Hong Kong account has nothing bound here yet and may go on. Seller 1001, which the
    // seeded WeChat login leads to, is refused.
    QCOMPARE(f.call(login, anonymous(QStringLiteral("CheckAuthByMobile"), {{QStringLiteral("mobile"), hk}, {QStringLiteral("authType"), 1}}))
                 .code(),
             QStringLiteral("0000"));
    QVERIFY(f.call(login, anonymous(QStringLiteral("CheckAuthByMobile"),
                                    {{QStringLiteral("mobile"), QString(Seed::seller.mobile)}, {QStringLiteral("authType"), 1}}))
                .code()
            != QStringLiteral("0000"));

    // Binding at a phone login: the phone's account takes the WeChat account.
    QJsonObject wechat{{QStringLiteral("sex"), QString()}, {QStringLiteral("nickname"), QStringLiteral("%E5%B0%8F%E6%98%8E")},
                       {QStringLiteral("province"), QString()}, {QStringLiteral("openid"), QStringLiteral("wx-new")},
                       {QStringLiteral("headimgurl"), QString()}, {QStringLiteral("unionid"), QStringLiteral("wx-new-union")},
                       {QStringLiteral("city"), QString()}, {QStringLiteral("mobile"), hk},
                       {QStringLiteral("up_seller_id"), 0}, {QStringLiteral("password"), md5(QStringLiteral("wrong"))}};
    // Attaching to an existing account needs that account's password, so knowing the phone number
    // is not enough.
    const auto wrongPassword = f.call(login, anonymous(QStringLiteral("SellerWXReg"), wechat));
    QVERIFY(wrongPassword.code() != QStringLiteral("0000"));
    wechat.insert(QStringLiteral("password"), QString(Seed::hongKong.passwordMd5));
    const auto bound = f.call(login, anonymous(QStringLiteral("SellerWXReg"), wechat));
    QCOMPARE(bound.code(), QStringLiteral("0000"));
    // 1005 is the id the Hong Kong account already had, so no second account was made for its
    // phone.
    QCOMPARE(dataOf(bound).toObject().value(QStringLiteral("id")).toInteger(), 1005);
    // The same WeChat account cannot be bound twice: "Data" is null.
    const auto twice = f.call(login, anonymous(QStringLiteral("SellerWXReg"), wechat));
    // isNull() is true only for an explicit JSON null; a reply without "Data" would be undefined
    // and fail here.
    QVERIFY(dataOf(twice).isNull());
    QCOMPARE(messageOf(twice), QStringLiteral("该用户名已绑定其他账号"));

    // It now logs in, and its header opens the account.
    const auto viaWechat = f.call(login, anonymous(QStringLiteral("SellerWXLoginVHeader"),
                                                   {{QStringLiteral("openid"), QStringLiteral("wx-new")},
                                                    {QStringLiteral("unionid"), QStringLiteral("wx-new-union")}}));
    // The whole answer is put into the failure message, as the code alone would not tell why the
    // login failed.
    QVERIFY2(viaWechat.code() == QStringLiteral("0000"), qPrintable(viaWechat.resultText + QString::fromUtf8(viaWechat.body)));
    QCOMPARE(dataOf(viaWechat).toObject().value(QStringLiteral("id")).toInteger(), 1005);
    RequestEnvelope state(sellerMain, {{QStringLiteral("sellerAction"), QStringLiteral("seller_get_auth")},
                                       {QStringLiteral("seller_id"), 1005}});
    // For a WeChat login the union id takes the place of the phone and the open id that of the
    // password digest. The third argument differs between the services: "2" here and "3" for QQ
    // below.
    state.credentials(QStringLiteral("wx-new-union"), QStringLiteral("wx-new"), QStringLiteral("2"));
    const QJsonObject auth = dataOf(f.call(login, state)).toObject();
    QCOMPARE(auth.value(QStringLiteral("wx")).toObject().value(QStringLiteral("auth")).toBool(), true);
    // The nickname comes back percent-encoded, just as it was sent; the seller name made from the
    // QQ nickname below is decoded.
    QCOMPARE(auth.value(QStringLiteral("wx")).toObject().value(QStringLiteral("nick_name")).toString(),
             QStringLiteral("%E5%B0%8F%E6%98%8E"));
    // Binding one service leaves the other one unbound.
    QCOMPARE(auth.value(QStringLiteral("qq")).toObject().value(QStringLiteral("auth")).toBool(), false);

    // A binding registration for a free number needs its checked code and creates the account.
    const QString phone = QStringLiteral("13655554444");
    QJsonObject qq{{QStringLiteral("nickname"), QStringLiteral("QQ%E6%96%B0%E4%BA%BA")}, {QStringLiteral("openid"), QStringLiteral("qq-new")},
                   {QStringLiteral("headimgurl"), QString()}, {QStringLiteral("mobile"), phone},
                   {QStringLiteral("up_seller_id"), 0}, {QStringLiteral("password"), md5(QStringLiteral("qq-pass"))},
                   {QStringLiteral("register_type"), QStringLiteral("AppStore")}};
    // Without a checked code the free number is refused, and the same parameters are accepted
    // after the two calls that follow.
    QVERIFY(f.call(login, anonymous(QStringLiteral("SellerQQReg"), qq)).code() != QStringLiteral("0000"));
    // The answers to these two calls are not looked at; if either failed, the registration after
    // them would be refused.
    f.call(login, anonymous(QStringLiteral("getSellerAddCode"), {{QStringLiteral("mobile"), phone}}));
    f.call(login, anonymous(QStringLiteral("CheckCode4SellerReg"), {{QStringLiteral("mobile"), phone},
                                                                   {QStringLiteral("checkcode"), f.server.smsCode(phone)}}));
    const auto created = f.call(login, anonymous(QStringLiteral("SellerQQReg"), qq));
    QCOMPARE(created.code(), QStringLiteral("0000"));
    const qint64 newId = dataOf(created).toObject().value(QStringLiteral("id")).toInteger();
    // The password sent with the registration becomes the new account's own, so phone and digest
    // open it too. Its name is the decoded nickname.
    QCOMPARE(dataOf(summaryAs(f, phone, md5(QStringLiteral("qq-pass")))).toObject().value(QStringLiteral("seller_name")).toString(),
             QStringLiteral("QQ新人"));
    RequestEnvelope asQq(sellerMain, {{QStringLiteral("sellerAction"), QStringLiteral("seller_basic_info")}});
    // QQ has no union id here, so the open id fills both places.
    asQq.credentials(QStringLiteral("qq-new"), QStringLiteral("qq-new"), QStringLiteral("3"));
    // The phone and the QQ credentials must lead to one and the same new account.
    QCOMPARE(dataOf(f.call(login, asQq)).toObject().value(QStringLiteral("seller_id")).toInteger(), newId);
}

// Checks that a phone login records its device and that a later login replaces it.
void tst_SandboxAccount::recentLoginNamesTheLastDevice()
{
    Fixture f;
    auto recent = [&f] {
        return dataOf(f.asSeller(QStringLiteral("IcatMessage"), QStringLiteral("IchatMain"),
                                 {{QStringLiteral("FAction"), QStringLiteral("RecentLogin")}, {QStringLiteral("uid"), 1001}}))
            .toObject()
            .value(QStringLiteral("content"))
            .toObject();
    };
    // Nothing is recorded before the first login. The request itself is signed as the seller, so
    // valid header credentials do not count as a login.
    QVERIFY(recent().isEmpty());
    phoneLogin(f, QString(Seed::seller.mobile), QString(Seed::seller.passwordMd5), QStringLiteral("DEVICE-A"));
    QCOMPARE(recent().value(QStringLiteral("sn")).toString(), QStringLiteral("DEVICE-A"));
    // The same account logs in from a second device, and only that one is named afterwards.
    phoneLogin(f, QString(Seed::seller.mobile), QString(Seed::seller.passwordMd5), QStringLiteral("DEVICE-B"));
    QCOMPARE(recent().value(QStringLiteral("sn")).toString(), QStringLiteral("DEVICE-B"));
    // None of the parameters that phoneLogin passes names a platform.
    QCOMPARE(recent().value(QStringLiteral("platform")).toString(), QStringLiteral("IOS"));
}

// The generated .moc has to follow, since the class with Q_OBJECT is declared in this .cpp file.
MALL_TEST_MAIN(tst_SandboxAccount)
#include "tst_SandboxAccount.moc"
