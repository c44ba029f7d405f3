// Registration with an SMS code, the forgotten-password reset, the region list and the picture
// captcha.
#include "sandbox/handlers/Handlers.h"

#include "sandbox/Context.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"
#include "sandbox/handlers/Common.h"

#include <QJsonArray>
#include <QJsonObject>

namespace Sandbox::Handlers {

namespace {

// The purpose ties the SMS steps together: issueSmsCode, checkSmsCode and takeVerifiedCode must be
// given the same constant within one flow. Registration uses it across three requests (send,
// check, register), the reset across two (send, then check and change in one).
const QString registerPurpose = QStringLiteral("register");
const QString resetPurpose = QStringLiteral("reset");

// Shared by the three handlers that test the number's format, so they give the same code and text.
// Code 1001 is also used for a malformed password, so the code alone does not tell the two apart.
Reply badPhone()
{
    return Reply::fail(QStringLiteral("1001"), QStringLiteral("请输入正确的手机号码"));
}

// Sends the regions in sort_order, with region_type deciding between equal positions so that the
// list keeps a stable order. An empty table gives an empty array, not a failure.
Reply regionConfig(Context &c)
{
    QJsonArray regions;
    for (const QVariantMap &row : c.store().all(QStringLiteral("SELECT * FROM regions ORDER BY sort_order, region_type"))) {
        regions.append(QJsonObject{{QStringLiteral("region_name"), textOf(row.value(QStringLiteral("region_name")))},
                                   {QStringLiteral("region_type"), numberJson(row.value(QStringLiteral("region_type")))},
                                   {QStringLiteral("region_code"), numberJson(row.value(QStringLiteral("region_code")))}});
    }
    return Reply::ok(regions);
}

// The registration code goes only to a number that is not registered yet.
Reply registrationCode(Context &c)
{
    // Trimmed in the same way in each step, so that the number a code is issued for is the same
    // text that is later checked and registered.
    const QString mobile = c.text(QStringLiteral("mobile")).trimmed();
    if (!isPhoneNumber(mobile))
        return badPhone();
    // accountIdByMobile answers 0 for a number without an account, so anything else means the
    // number is taken.
    if (accountIdByMobile(c.store(), mobile) != 0)
        return Reply::fail(QStringLiteral("1004"), QStringLiteral("该手机号已注册"));
    // The code itself is not part of the reply; the caller only learns that the request was
    // accepted.
    issueSmsCode(c, mobile, registerPurpose);
    return Reply::ok();
}

// The middle step of a registration. It creates nothing: its success is what lets takeVerifiedCode
// accept the number in sellerRegister. A wrong code and an expired one get the same answer.
Reply checkRegistrationCode(Context &c)
{
    const QString mobile = c.text(QStringLiteral("mobile")).trimmed();
    if (!checkSmsCode(c, mobile, registerPurpose, c.text(QStringLiteral("checkcode")).trimmed()))
        return Reply::fail(QStringLiteral("1005"), QStringLiteral("验证码错误或已过期"));
    return Reply::ok();
}

// Registration needs the number's code to have been checked first.
Reply sellerRegister(Context &c)
{
    const QString mobile = c.text(QStringLiteral("mobile")).trimmed();
    const QString password = c.text(QStringLiteral("password"));
    if (!isPhoneNumber(mobile))
        return badPhone();
    if (!isMd5Hex(password))
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("密码格式不正确"));
    // Tested again although registrationCode did so, because the number can have been registered
    // between the sending of the code and this request.
    if (accountIdByMobile(c.store(), mobile) != 0)
        return Reply::fail(QStringLiteral("1004"), QStringLiteral("该手机号已注册"));
    // Comes after the other refusals, so a bad password or a taken number is answered before the
    // verified code is touched, and directly before the account is created.
    if (!takeVerifiedCode(c, mobile, registerPurpose))
        return Reply::fail(QStringLiteral("1005"), QStringLiteral("请先验证手机号"));
    // The shop name is optional. A missing or blank one becomes the mobile number, and one over 20
    // characters is cut below instead of refused: 25 characters keep their first 20.
    QString name = c.text(QStringLiteral("seller_name")).trimmed();
    if (name.isEmpty())
        name = mobile;
    // A missing or unreadable up_seller_id is passed as 0, while region_type is handed on as the
    // request sent it, without a check here.
    const qint64 seller = createAccount(c, mobile, password, name.left(20), QString(),
                                        c.params().value(QStringLiteral("region_type")).toVariant(),
                                        c.integer(QStringLiteral("up_seller_id")).value_or(0),
                                        c.text(QStringLiteral("register_type")));
    return Reply::ok(loginData(c.store(), seller));
}

// The mirror of registrationCode: here the number must already have an account, and the code is
// issued for the reset purpose, so it belongs to passwordByCode and not to a registration.
Reply passwordCode(Context &c)
{
    const QString mobile = c.text(QStringLiteral("mobile")).trimmed();
    if (!isPhoneNumber(mobile))
        return badPhone();
    if (accountIdByMobile(c.store(), mobile) == 0)
        return Reply::fail(QStringLiteral("1002"), QStringLiteral("该手机号未注册"));
    issueSmsCode(c, mobile, resetPurpose);
    return Reply::ok();
}

// Checks the code and changes the password in one request, so there is no separate checking step
// as in registration. An unknown number and a malformed password are refused before the code is
// looked at.
Reply passwordByCode(Context &c)
{
    const QString mobile = c.text(QStringLiteral("mobile")).trimmed();
    const QString password = c.text(QStringLiteral("seller_pwd"));
    const qint64 seller = accountIdByMobile(c.store(), mobile);
    if (seller == 0)
        return Reply::fail(QStringLiteral("1002"), QStringLiteral("该手机号未注册"));
    if (!isMd5Hex(password))
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("密码格式不正确"));
    if (!checkSmsCode(c, mobile, resetPurpose, c.text(QStringLiteral("checkcode")).trimmed()))
        return Reply::fail(QStringLiteral("1005"), QStringLiteral("验证码错误或已过期"));
    // The result is not needed, since checkSmsCode has just succeeded for the same number and
    // purpose; a refusal has already returned above.
    takeVerifiedCode(c, mobile, resetPurpose);
    // The hash is stored in upper case whatever case the client sent, for example "ab12" as
    // "AB12", so a comparison with this column has to allow for that.
    c.store().exec(QStringLiteral("UPDATE accounts SET password_md5 = ? WHERE id = ?"), {password.toUpper(), seller});
    return Reply::ok();
}

// The picture's address is the same for each request and the guid is echoed as received; nothing
// is stored. The "{base}" in the address is sent on from here as literal text.
Reply imageCode(Context &c)
{
    const QString guid = c.text(QStringLiteral("guid"));
    return Reply::ok(QJsonObject{{QStringLiteral("url"), QStringLiteral("{base}/images/captcha.png")},
                                 {QStringLiteral("guid"), guid}});
}

} // namespace

// These calls are made before a login, hence Access::Public. None of the handlers may therefore
// rely on c.sellerId(); they find the account by the mobile number instead.
void registerAccountRegistration(Dispatcher &d)
{
    const QString login = QStringLiteral("LoginService");
    d.add(login, QStringLiteral("GetRegionConfig"), QString(), Access::Public, regionConfig);
    d.add(login, QStringLiteral("getSellerAddCode"), QString(), Access::Public, registrationCode);
    d.add(login, QStringLiteral("CheckCode4SellerReg"), QString(), Access::Public, checkRegistrationCode);
    d.add(login, QStringLiteral("SellerRegister"), QString(), Access::Public, sellerRegister);
    d.add(login, QStringLiteral("getSellerPwdCode"), QString(), Access::Public, passwordCode);
    d.add(login, QStringLiteral("setSellerPwdByCode"), QString(), Access::Public, passwordByCode);
    d.add(login, QStringLiteral("GetImgCodeByLogin"), QString(), Access::Public, imageCode);
}

} // namespace Sandbox::Handlers
