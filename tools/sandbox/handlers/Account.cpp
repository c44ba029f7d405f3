// Account and personal centre: phone login, the seller summary, password, nickname and phone
// changes, the daily sign-in, the avatar upload and suggestions.
#include "sandbox/handlers/Handlers.h"

#include "sandbox/Context.h"
#include "sandbox/Credentials.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"
#include "sandbox/handlers/Common.h"

#include <QJsonObject>

namespace Sandbox::Handlers {

namespace {

// Phone and password digest (request 82; the header carries no login yet).
Reply sellerLoginVHeader(Context &c)
{
    const QString mobile = c.text(QStringLiteral("mobile")).trimmed();
    const QString password = c.text(QStringLiteral("password"));
    if (mobile.isEmpty())
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("账号不能为空!"));
    if (password.isEmpty())
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("密码不能为空!"));
    // The phone is looked up apart from the password because byPhone answers 0 without telling
    // which of the two was wrong: an unregistered phone gets 1002, a wrong password 1003.
    if (accountIdByMobile(c.store(), mobile) == 0)
        return Reply::fail(QStringLiteral("1002"), QStringLiteral("该手机号未注册"));
    const qint64 seller = Credentials::byPhone(c.store(), mobile, password);
    if (seller == 0)
        return Reply::fail(QStringLiteral("1003"), QStringLiteral("账号或密码错误"));
    // Reached only with a matching phone and password, so a refused attempt is not recorded as a
    // login.
    recordLogin(c, seller, c.text(QStringLiteral("gukey")));
    return Reply::ok(loginData(c.store(), seller));
}

// Password check before a phone change (request 81).
Reply sellerLogin(Context &c)
{
    // An unknown phone and a wrong password both come back as 0 and share the answer 1003. Unlike
    // sellerLoginVHeader, this path does not call recordLogin, since the request only confirms a
    // password.
    const qint64 seller = Credentials::byPhone(c.store(), c.text(QStringLiteral("mobile")).trimmed(),
                                               c.text(QStringLiteral("password")));
    if (seller == 0)
        return Reply::fail(QStringLiteral("1003"), QStringLiteral("密码错误"));
    return Reply::ok(loginData(c.store(), seller));
}

// "成功" while the number is free, "手机号已存在" once it is registered.
Reply checkMobile(Context &c)
{
    const QString mobile = c.text(QStringLiteral("mobile")).trimmed();
    if (!isPhoneNumber(mobile))
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("请输入正确的手机号码"));
    if (accountIdByMobile(c.store(), mobile) != 0)
        return Reply::fail(QStringLiteral("1004"), QStringLiteral("手机号已存在"));
    return Reply::ok();
}

// The seller summary by "seller_id", by "mobile", or of the credentials when neither is sent.
Reply sellerBasicInfo(Context &c)
{
    // The sources are tried in a fixed order: seller_id wins even when a mobile is sent with it,
    // then a non-blank mobile, and with neither the credentials' own seller stays.
    qint64 seller = c.sellerId();
    if (const auto id = c.integer(QStringLiteral("seller_id")))
        seller = *id;
    else if (!c.text(QStringLiteral("mobile")).trimmed().isEmpty())
        seller = accountIdByMobile(c.store(), c.text(QStringLiteral("mobile")).trimmed());
    const QJsonObject summary = sellerSummary(c, seller);
    // An empty summary is how an unknown seller shows up here; the failure then carries an
    // explicit JSON null as its data.
    if (summary.isEmpty())
        return Reply::fail(QStringLiteral("1002"), QStringLiteral("用户不存在"), QJsonValue(QJsonValue::Null));
    return Reply::ok(summary);
}

// Replaces the stored password digest once the old one has been matched. The new password arrives
// as a digest too, so only its form can be checked here, not the length or strength of what the
// user typed.
Reply resetPassword(Context &c)
{
    const qint64 seller = c.sellerId();
    if (isGuest(c.store(), seller))
        return guestRefused();
    // The phone is read from the seller's own row and not from the request, so the old password is
    // tested against the account the credentials name.
    const QString mobile = textOf(c.store().value(QStringLiteral("SELECT mobile FROM accounts WHERE id = ?"), {seller}));
    if (Credentials::byPhone(c.store(), mobile, c.text(QStringLiteral("old_pwd"))) != seller)
        return Reply::fail(QStringLiteral("1003"), QStringLiteral("原密码错误"));
    const QString newPassword = c.text(QStringLiteral("new_pwd"));
    if (!isMd5Hex(newPassword))
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("新密码格式不正确"));
    // isMd5Hex accepts both cases, so the digest is raised to upper case before it is stored, the
    // same form md5Upper produces.
    c.store().exec(QStringLiteral("UPDATE accounts SET password_md5 = ? WHERE id = ?"), {newPassword.toUpper(), seller});
    return Reply::ok();
}

// Renames the seller in the sellers table, whereas the password and phone changes write to
// accounts. The name is trimmed first, so one made of blanks counts as empty.
Reply setNickname(Context &c)
{
    const qint64 seller = c.sellerId();
    if (isGuest(c.store(), seller))
        return guestRefused();
    const QString nick = c.text(QStringLiteral("nick_name")).trimmed();
    if (nick.isEmpty())
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("新昵称不能为空"));
    // The limit counts UTF-16 units of the trimmed name: 20 common Chinese characters pass and 21
    // are refused, while an emoji outside the basic plane uses up two.
    if (nick.size() > 20)
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("昵称不能超过20个字符"));
    c.store().exec(QStringLiteral("UPDATE sellers SET seller_name = ? WHERE seller_id = ?"), {nick, seller});
    return Reply::ok();
}

// The code for a phone change goes to the new number.
Reply changeMobileCode(Context &c)
{
    if (isGuest(c.store(), c.sellerId()))
        return guestRefused();
    const QString mobile = c.text(QStringLiteral("mobile")).trimmed();
    if (!isPhoneNumber(mobile))
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("请输入正确的手机号码"));
    // Refusing a registered number here spares sending a useless code. changeMobile repeats the
    // test, because the number may be registered between the two requests.
    if (accountIdByMobile(c.store(), mobile) != 0)
        return Reply::fail(QStringLiteral("1004"), QStringLiteral("该手机号已注册"));
    // The purpose text must stay the same as the one changeMobile passes to checkSmsCode and
    // takeVerifiedCode.
    issueSmsCode(c, mobile, QStringLiteral("change_mobile"));
    return Reply::ok();
}

// Second step of a phone change, after changeMobileCode. It asks for two proofs: the password of
// the current account, and the code that was issued for the new number.
Reply changeMobile(Context &c)
{
    const qint64 seller = c.sellerId();
    if (isGuest(c.store(), seller))
        return guestRefused();
    const QString current = textOf(c.store().value(QStringLiteral("SELECT mobile FROM accounts WHERE id = ?"), {seller}));
    const QString newMobile = c.text(QStringLiteral("new_mobile")).trimmed();
    if (!isPhoneNumber(newMobile))
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("请输入正确的手机号码"));
    // The password is checked with the phone still on record, since the new number belongs to no
    // account yet.
    if (Credentials::byPhone(c.store(), current, c.text(QStringLiteral("pwd"))) != seller)
        return Reply::fail(QStringLiteral("1003"), QStringLiteral("密码错误"));
    if (accountIdByMobile(c.store(), newMobile) != 0)
        return Reply::fail(QStringLiteral("1004"), QStringLiteral("该手机号已注册"));
    if (!checkSmsCode(c, newMobile, QStringLiteral("change_mobile"), c.text(QStringLiteral("checkcode")).trimmed()))
        return Reply::fail(QStringLiteral("1005"), QStringLiteral("验证码错误或已过期"));
    // Taking the code comes after all the checks, so this call is not reached when the password is
    // wrong or the number is occupied.
    takeVerifiedCode(c, newMobile, QStringLiteral("change_mobile"));
    // Only the mobile column changes. The account keeps its id, so rows that refer to the seller
    // by id, such as sign-ins and outside accounts, need no update.
    c.store().exec(QStringLiteral("UPDATE accounts SET mobile = ? WHERE id = ?"), {newMobile, seller});
    return Reply::ok();
}

// One sign-in per Beijing day; consecutive days raise the streak.
Reply signIn(Context &c)
{
    const qint64 seller = c.sellerId();
    if (isGuest(c.store(), seller))
        return guestRefused();
    Store &store = c.store();
    const QString today = c.beijingDay();
    // Store::value answers an invalid value when there is no row, which makes this an existence
    // test. It has to come before the insert and changePoints, or a second request on the same day
    // would earn points again.
    if (store.value(QStringLiteral("SELECT 1 FROM sign_ins WHERE seller_id = ? AND day = ?"), {seller, today}).isValid())
        return Reply::fail(QStringLiteral("2001"), QStringLiteral("今天已经签到过了"));
    // The day is compared as text, so this format has to match the one stored in the day column;
    // otherwise yesterday's row is not found and the streak restarts.
    const QString yesterday = c.beijingNow().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
    const qint64 previous = store.value(QStringLiteral("SELECT streak FROM sign_ins WHERE seller_id = ? AND day = ?"),
                                        {seller, yesterday}).toLongLong();
    // A missing row for yesterday converts to 0. With a streak of 4 yesterday, today is stored as
    // 5; after a skipped day it is 0 + 1, so 1.
    const qint64 streak = previous + 1;
    // Settings are texts, so the fallback is the text 5; a setting that is not a whole number
    // converts to 0 points.
    const qint64 score = store.setting(QStringLiteral("sign_in_score"), QStringLiteral("5")).toLongLong();
    store.exec(QStringLiteral("INSERT INTO sign_ins (seller_id, day, score, streak) VALUES (?, ?, ?, ?)"),
               {seller, today, score, streak});
    changePoints(store, seller, score, QStringLiteral("每日签到"), QStringLiteral("已到账"), QString(), c.now());
    // Read back after changePoints, so that the reply shows the seller's score as it stands after
    // the sign-in.
    const qint64 total = store.value(QStringLiteral("SELECT score FROM sellers WHERE seller_id = ?"), {seller}).toLongLong();
    // Despite its name, signin_time carries the streak in days, not a time.
    return Reply::ok(QJsonObject{{QStringLiteral("signin_time"), streak},
                                 {QStringLiteral("signin_score"), score},
                                 {QStringLiteral("all_score"), total}});
}

// The avatar arrives as Base64 text; it is kept under a name of the sandbox's own making and
// becomes the seller's logo address.
Reply addLogo(Context &c)
{
    const qint64 seller = c.sellerId();
    if (isGuest(c.store(), seller))
        return guestRefused();
    const UploadedImage image = decodeUploadedImage(c, c.text(QStringLiteral("logofile")));
    if (!image.error.isEmpty())
        return Reply::fail(QStringLiteral("1001"), image.error);
    // The image is stored before the row is updated because the row needs the address that storing
    // it yields.
    const QString url = storeUpload(c, QStringLiteral("avatar"), seller, image);
    c.store().exec(QStringLiteral("UPDATE sellers SET logo_url = ? WHERE seller_id = ?"), {url, seller});
    return Reply::ok(QJsonObject{{QStringLiteral("url"), url}});
}

// Stores a suggestion with its sender and Beijing time. There is no guest check here, unlike in
// the handlers that change the profile.
Reply setSuggestion(Context &c)
{
    const QString content = c.text(QStringLiteral("content"));
    const QString contact = c.text(QStringLiteral("contact"));
    if (content.isEmpty())
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("请填写建议内容"));
    if (contact.isEmpty())
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("请填写您的邮箱或手机号，以便我们联系您"));
    // Both limits are inclusive: 500 units of content and 100 of contact still pass.
    if (content.size() > 500 || contact.size() > 100)
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("内容过长"));
    c.store().insert(QStringLiteral("INSERT INTO suggestions (seller_id, content, contact, created_at) VALUES (?, ?, ?, ?)"),
                     {c.sellerId(), content, contact, c.beijingText()});
    return Reply::ok();
}

} // namespace

// Enters this group's handlers in the dispatcher. Several entries share LoginService and
// SellerMain and differ only in the third text, so that text must be unique among them. Handlers
// that call c.sellerId() are entered with Access::Seller, the login and phone checks with
// Access::Public.
void registerAccount(Dispatcher &d)
{
    const QString login = QStringLiteral("LoginService");
    const QString sellerMain = QStringLiteral("SellerMain");
    d.add(login, QStringLiteral("SellerLoginVHeader"), QString(), Access::Public, sellerLoginVHeader);
    d.add(login, QStringLiteral("SellerLogin"), QString(), Access::Public, sellerLogin);
    d.add(login, QStringLiteral("IsMobileExist"), QStringLiteral("seller_check_mobile"), Access::Public, checkMobile);
    d.add(login, sellerMain, QStringLiteral("seller_basic_info"), Access::Seller, sellerBasicInfo).ownerMobileKey =
        QStringLiteral("mobile");
    d.add(login, sellerMain, QStringLiteral("seller_reset_password"), Access::Seller, resetPassword);
    d.add(login, sellerMain, QStringLiteral("seller_set_nickname"), Access::Seller, setNickname);
    d.add(login, sellerMain, QStringLiteral("getcode_seller_change_mobile"), Access::Seller, changeMobileCode);
    d.add(login, sellerMain, QStringLiteral("seller_change_mobile"), Access::Seller, changeMobile).ownerMobileKey =
        QStringLiteral("mobile");
    d.add(login, sellerMain, QStringLiteral("seller_set_suggestion"), Access::Seller, setSuggestion);
    d.add(QStringLiteral("ExperienceService"), QStringLiteral("SignInMain"), QStringLiteral("signin_seller_in"),
          Access::Seller, signIn)
        .ownerMobileKey = QStringLiteral("mobile");
    d.add(QStringLiteral("UploadService"), QStringLiteral("UploadSellerFile"), QStringLiteral("seller_add_logo"),
          Access::Seller, addLogo);
}

} // namespace Sandbox::Handlers
