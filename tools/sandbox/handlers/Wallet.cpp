// Wallet: the wallet amounts and the red-packet, coupon and pocket-money counters, the
// withdrawal overview, the real-name check, the withdrawal accounts, codes and withdrawals.
#include "sandbox/handlers/Handlers.h"
#include "sandbox/handlers/RedPackets.h"
#include "sandbox/handlers/WalletMoney.h"

#include "sandbox/Context.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"
#include "sandbox/handlers/Common.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>

namespace Sandbox::Handlers {

namespace {

// Gives an empty map when the seller has no wallet. Callers test for that before they build a
// reply, because money would turn the missing columns into zero amounts.
QVariantMap walletOf(Context &c)
{
    return c.store().one(QStringLiteral("SELECT * FROM wallets WHERE seller_id = ?"), {c.sellerId()});
}

// Reads a column held in fen and hands it to yuanJson. A column that is missing or NULL counts as
// 0, so a misspelt name shows up as a zero amount and not as an error.
QJsonValue money(const QVariantMap &wallet, const char *column)
{
    return yuanJson(wallet.value(QString::fromLatin1(column)).toLongLong());
}

Reply myWallet(Context &c)
{
    const QVariantMap w = walletOf(c);
    if (w.isEmpty())
        return Reply::fail(QStringLiteral("1002"), QStringLiteral("钱包不存在"));
    // The settlement figure goes out under two spellings from the same column, so the two keys
    // cannot differ. The coupon count is not a wallet column but is counted anew for each request.
    return Reply::ok(QJsonObject{{QStringLiteral("balance_amount"), money(w, "balance_amount")},
                                 {QStringLiteral("revenue_amount"), money(w, "revenue_amount")},
                                 {QStringLiteral("subsidies_amount"), money(w, "subsidies_amount")},
                                 {QStringLiteral("giving_amount"), money(w, "giving_amount")},
                                 {QStringLiteral("virtual_amount"), money(w, "virtual_amount")},
                                 {QStringLiteral("red_amount"), money(w, "red_amount")},
                                 {QStringLiteral("gold_amount"), money(w, "gold_amount")},
                                 {QStringLiteral("coupons_count"), couponCounts(c, c.sellerId()).usable},
                                 {QStringLiteral("no_ettlement"), money(w, "no_settlement_amount")},
                                 {QStringLiteral("no_settlement_amount"), money(w, "no_settlement_amount")},
                                 {QStringLiteral("used_balance"), money(w, "used_balance")}});
}

// Joins two sources: the balances come from the wallet row, the packet counts and the sum received
// from redPacketFigures. The wallet is checked first, so a seller without one gets the refusal
// before anything is counted.
Reply redAll(Context &c)
{
    const QVariantMap w = walletOf(c);
    if (w.isEmpty())
        return Reply::fail(QStringLiteral("1002"), QStringLiteral("钱包不存在"));
    // The red-packet figures from the packets and the ledger.
    RedPacketFigures red;
    redPacketFigures(c.store(), c.now(), c.sellerId(), &red);
    // use_amount is the wallet's red_amount, while sum_amount is what was received in all.
    // new_balance and account_balance both carry balance_amount.
    return Reply::ok(QJsonObject{{QStringLiteral("sum_amount"), yuanJson(red.received)},
                                 {QStringLiteral("use_amount"), money(w, "red_amount")},
                                 {QStringLiteral("count"), red.count},
                                 {QStringLiteral("no_open"), red.unopened},
                                 {QStringLiteral("open_num"), red.opened},
                                 {QStringLiteral("overdue_num"), red.expired},
                                 {QStringLiteral("coupons_count"), couponCounts(c, c.sellerId()).usable},
                                 {QStringLiteral("gold_count"), numberJson(w.value(QStringLiteral("gold_count")))},
                                 {QStringLiteral("new_balance"), money(w, "balance_amount")},
                                 {QStringLiteral("account_balance"), money(w, "balance_amount")},
                                 {QStringLiteral("virtual_amount"), money(w, "virtual_amount")},
                                 {QStringLiteral("vendor_id"), QString()}});
}


// --- Withdrawal ---------------------------------------------------------------------------

const QString withdrawalPurpose = QStringLiteral("withdrawal");
// Counted per Beijing day in withdrawStep. The refusal text there spells out the 3 itself, so a
// change here has to be made in that text as well.
constexpr int maxWithdrawalsPerDay = 3;
// In fen: 100 fen are the 1.00 yuan that the refusal in withdrawStep names in its own text.
constexpr qint64 minWithdrawalFen = 100;

// The plain number for calculating and comparing, where money gives the JSON value for a reply.
qint64 fenOf(const QVariantMap &row, const char *column)
{
    return row.value(QString::fromLatin1(column)).toLongLong();
}

QVariantMap realNameOf(Context &c)
{
    return c.store().one(QStringLiteral("SELECT * FROM real_name_checks WHERE seller_id = ?"), {c.sellerId()});
}

// The states used here are 0 for no check yet, which is also what a missing row reads as, 1 for
// passed, 2 for registered and waiting, and 3 for failed.
int realNameState(Context &c)
{
    return realNameOf(c).value(QStringLiteral("state")).toInt();
}

// The updates of this table change nothing when the seller has no row, so they call this first. An
// existing row is left as it is, which relies on seller_id being unique in the table.
void ensureRealNameRow(Context &c)
{
    c.store().exec(QStringLiteral("INSERT OR IGNORE INTO real_name_checks (seller_id) VALUES (?)"), {c.sellerId()});
}

// The mainland identity number as the client checks it: 15 digits, or 17 digits and the
// MOD 11-2 check character.
bool isIdentityNumber(const QString &text)
{
    // Compares with the ASCII digits on purpose: a wider digit test would also let full-width
    // digits through, and the subtraction of '0' below would then give wrong values.
    const auto digits = [](QStringView part) {
        for (const QChar ch : part) {
            if (ch < u'0' || ch > u'9')
                return false;
        }
        return true;
    };
    // The 15-digit form has no check character, so digits are all that can be tested.
    if (text.size() == 15)
        return digits(text);
    // The length has to be tested first, because first(17) needs at least 17 characters. The last
    // character is left out here as it may be an X.
    if (text.size() != 18 || !digits(QStringView(text).first(17)))
        return false;
    int sum = 0;
    // The weight of each place is a power of two modulo 11, from 2^17 for the first digit down to
    // 2^1 for the last. That gives 7, 9, 10, 5 and so on, ending in 2.
    for (int i = 0; i < 17; ++i)
        sum += (text.at(i).unicode() - u'0') * ((1 << (17 - i)) % 11);
    // Turns the remainder into the check value: remainder 0 gives 1, 1 gives 0, 2 gives 10, 3
    // gives 9. Seventeen zeros, for instance, sum to 0 and need a final 1.
    const int check = (12 - sum % 11) % 11;
    // The value 10 does not fit one digit and is written X; a small x is accepted as well.
    return text.at(17).toUpper() == (check == 10 ? QChar(u'X') : QChar(u'0' + check));
}

// The account id and the seller id are the same number. withdrawalCode and withdrawStep both take
// the phone from here, so a code is checked against the same record that it was issued for. The
// text is empty when no phone is bound.
QString phoneOnRecord(Context &c)
{
    return textOf(c.store().value(QStringLiteral("SELECT mobile FROM accounts WHERE id = ?"), {c.sellerId()}));
}

Reply overview(Context &c)
{
    const QVariantMap w = walletOf(c);
    if (w.isEmpty())
        return Reply::fail(QStringLiteral("1002"), QStringLiteral("钱包不存在"));
    // Several keys have other names than their columns: shop_clearing_amount is revenue_amount,
    // clearing_commission is subsidies_amount, frozen_amount is frozen_income and used_amount is
    // used_income. can_total_amount and limit_amount are the very columns that withdrawStep checks
    // a request against.
    return Reply::ok(QJsonObject{{QStringLiteral("can_total_amount"), money(w, "can_total_amount")},
                                 {QStringLiteral("shop_clearing_amount"), money(w, "revenue_amount")},
                                 {QStringLiteral("clearing_commission"), money(w, "subsidies_amount")},
                                 {QStringLiteral("can_virtual_amount"), money(w, "can_virtual_amount")},
                                 {QStringLiteral("red_amount"), money(w, "red_amount")},
                                 {QStringLiteral("limit_amount"), money(w, "limit_amount")},
                                 {QStringLiteral("giving_amount"), money(w, "giving_amount")},
                                 {QStringLiteral("withdrawal_amount"), money(w, "withdrawal_amount")},
                                 {QStringLiteral("mention_amount"), money(w, "mention_amount")},
                                 {QStringLiteral("frozen_amount"), money(w, "frozen_income")},
                                 {QStringLiteral("used_amount"), money(w, "used_income")},
                                 {QStringLiteral("frozen_commission"), money(w, "frozen_commission")},
                                 {QStringLiteral("used_commission"), money(w, "used_commission")}});
}

// The accounts in the order in which they were added. The keyid given out here is what
// withdrawStep looks up when it comes back as accountno.
QJsonArray accountsOf(Context &c)
{
    QJsonArray list;
    const auto rows = c.store().all(
        QStringLiteral("SELECT keyid, name, type, seller_id FROM withdrawal_accounts WHERE seller_id = ? ORDER BY id"),
        {c.sellerId()});
    for (const QVariantMap &row : rows) {
        list.append(QJsonObject{{QStringLiteral("keyid"), row.value(QStringLiteral("keyid")).toString()},
                                {QStringLiteral("name"), row.value(QStringLiteral("name")).toString()},
                                {QStringLiteral("type"), row.value(QStringLiteral("type")).toInt()},
                                {QStringLiteral("user_id"), row.value(QStringLiteral("seller_id")).toLongLong()}});
    }
    return list;
}

Reply accountBase(Context &c)
{
    // The gift quota joins the withdrawable total when the last account-base request asked so.
    if (c.has(QStringLiteral("is_giving"))) {
        // Only a request that names is_giving changes the stored choice; one without it leaves the
        // earlier choice standing. The row must exist before the update can reach it.
        ensureRealNameRow(c);
        // A value other than 1, or one that is no number, is stored as 0. withdrawStep reads this
        // flag to decide whether limit_amount counts.
        c.store().exec(QStringLiteral("UPDATE real_name_checks SET is_giving = ? WHERE seller_id = ?"),
                       {c.integer(QStringLiteral("is_giving")).value_or(0) == 1 ? 1 : 0, c.sellerId()});
    }
    // setid is 1 for a passed check alone, so waiting (2) and failed (3) both read as 0. The
    // default type 3 is the one that bindWeChat writes.
    return Reply::ok(QJsonObject{{QStringLiteral("setid"), realNameState(c) == 1 ? 1 : 0},
                                 {QStringLiteral("default_account_type"), 3},
                                 {QStringLiteral("acount"), accountsOf(c)}});
}

Reply authState(Context &c)
{
    // The state goes out as stored, so that the client can tell a waiting check from a failed one,
    // which setid in accountBase does not show.
    return Reply::ok(QJsonObject{{QStringLiteral("flag"), realNameState(c)}});
}

// Opens a registration: state 2, unpaid, with a fresh auth id. checkIdCardAuth later finishes it
// once the payment is marked. A seller whose check failed may come here again, as only a passed
// check is turned away.
Reply idCardPay(Context &c)
{
    if (realNameState(c) == 1)
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("您已完成实名认证"));
    const QString idCard = c.text(QStringLiteral("id_card"));
    if (!isIdentityNumber(idCard))
        return Reply::fail(QStringLiteral("1002"), QStringLiteral("请输入正确的身份证号"));
    ensureRealNameRow(c);
    // Seller id and time in milliseconds, such as AUTH7-1700000000000, so a later attempt gets an
    // id different from the one it replaces.
    const QString authId = QStringLiteral("AUTH%1-%2").arg(c.sellerId()).arg(c.now().toMSecsSinceEpoch());
    // Has to be read before the update below, which sets paid to 0 and would hide that the earlier
    // registration was paid.
    const QVariantMap before = realNameOf(c);
    // A registration paid and not yet checked is replaced by the new one: its 0.01 goes back
    // to the red packets, as for a failed check, and is not lost.
    const bool paidBefore = before.value(QStringLiteral("state")).toInt() == 2 && before.value(QStringLiteral("paid")).toInt() == 1;
    Store &store = c.store();
    // Clearing the paid mark and giving the money back belong in one transaction. Apart, a failure
    // between them could lose the seller's 0.01 or leave the mark standing for a second refund.
    moneyTransaction(store, [&] {
        store.exec(QStringLiteral("UPDATE real_name_checks SET state = 2, real_name = ?, id_card = ?, auth_id = ?, paid = 0"
                                  " WHERE seller_id = ?"),
                   {c.text(QStringLiteral("real_name")), idCard, authId, c.sellerId()});
        // The amount is in fen, so 1 is the 0.01 that was paid.
        if (paidBefore)
            moveMoney(store, c.now(), {{c.sellerId(), QStringLiteral("red"), 1, QStringLiteral("real_name_refund")}});
        return Reply::ok();
    });
    // The id holds only letters, digits and a hyphen, which this encoding leaves unchanged. It
    // matters as soon as the form of the id changes.
    const QString id = QString::fromUtf8(QUrl::toPercentEncoding(authId));
    // The payment page's address carries a query of two items: its "&" reaches the client as
    // "&amp;", as the mall's service sends it.
    return Reply::ok(QJsonObject{
        {QStringLiteral("authPayUrl"), QString(c.baseUrl() + QStringLiteral("/pay/web/auth?auth_id=%1&amount=0.01").arg(id))},
        {QStringLiteral("authWebBack"), QString(c.baseUrl() + QStringLiteral("/pay/web/back?auth_id=%1").arg(id))},
        {QStringLiteral("yeesuccessurl"), QString(c.baseUrl() + QStringLiteral("/pay/web/auth/success?auth_id=%1").arg(id))}});
}

// Finishes what idCardPay began, moving state 2 to 1 or 3. Once passed, asking again gives the
// same answer and writes nothing.
Reply checkIdCardAuth(Context &c)
{
    const QVariantMap check = realNameOf(c);
    const int state = check.value(QStringLiteral("state")).toInt();
    // A failed check is still a successful reply: the client tells the outcome by type, 0 for
    // passed and 1 for refused with a message.
    const auto refused = [](const QString &why) {
        return Reply::ok(QJsonObject{{QStringLiteral("type"), 1}, {QStringLiteral("errormsg"), why}});
    };
    if (state == 1)
        return Reply::ok(QJsonObject{{QStringLiteral("type"), 0}, {QStringLiteral("setid"), 1}});
    // A check that already failed has state 3 and stops here too, so asking again does not pay the
    // 0.01 back a second time.
    if (state != 2 || check.value(QStringLiteral("paid")).toInt() != 1)
        return refused(QStringLiteral("实名认证支付未完成，请完成支付后再试"));
    Store &store = c.store();
    // Looks for the number among those that have already passed; the state change and the refund
    // below depend on the result.
    const bool used = !store.one(QStringLiteral("SELECT id_card FROM used_id_cards WHERE id_card = ?"),
                                 {check.value(QStringLiteral("id_card"))})
                           .isEmpty();
    // The state and the money, or the state and the used number, change together. An error in
    // between rolls both back and is passed on, so the check stays at state 2 and can be asked for
    // again.
    store.transaction();
    try {
        if (used) {
            // The card passed elsewhere: the check fails and the 0.01 goes to the red packets.
            store.exec(QStringLiteral("UPDATE real_name_checks SET state = 3 WHERE seller_id = ?"), {c.sellerId()});
            moveMoney(store, c.now(), {{c.sellerId(), QStringLiteral("red"), 1, QStringLiteral("real_name_refund")}});
        } else {
            store.exec(QStringLiteral("UPDATE real_name_checks SET state = 1 WHERE seller_id = ?"), {c.sellerId()});
            // From here on the number counts as used, and a later check of another seller with it
            // takes the failing branch. A number already in the table is no error.
            store.insert(QStringLiteral("INSERT OR IGNORE INTO used_id_cards (id_card) VALUES (?)"),
                         {check.value(QStringLiteral("id_card"))});
        }
        store.commit();
    } catch (...) {
        store.rollback();
        throw;
    }
    if (used)
        return refused(QStringLiteral("该银行卡已完成过实名认证，认证失败，已支付金额将退回红包账户"));
    return Reply::ok(QJsonObject{{QStringLiteral("type"), 0}, {QStringLiteral("setid"), 1}});
}

// Binds the WeChat account under its union id, which becomes the keyid that a withdrawal names. A
// union id held by another seller is refused; the seller's own may be bound again, for example to
// renew the name.
Reply bindWeChat(Context &c)
{
    const QString unionId = c.text(QStringLiteral("wx_unionid"));
    if (unionId.isEmpty())
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("微信授权信息不完整"));
    // 0 stands for nobody holding this union id, because a query without a row reads as 0.
    const qint64 holder = c.store()
                              .value(QStringLiteral("SELECT seller_id FROM withdrawal_accounts WHERE type = 3 AND keyid = ?"),
                                     {unionId})
                              .toLongLong();
    if (holder != 0 && holder != c.sellerId())
        return Reply::fail(QStringLiteral("1002"), QStringLiteral("该微信已绑定其他账户"));
    // The nickname arrives percent-encoded and is stored as plain text, the way accountsOf and the
    // cash-out records show it.
    const QString name = QUrl::fromPercentEncoding(c.text(QStringLiteral("nickname")).toUtf8());
    Store &store = c.store();
    // A seller keeps one account of type 3: the old row goes before the new one is written.
    // Withdrawals made to a replaced union id keep their keyid but lose the name that belonged to
    // it.
    store.exec(QStringLiteral("DELETE FROM withdrawal_accounts WHERE seller_id = ? AND type = 3"), {c.sellerId()});
    store.insert(QStringLiteral("INSERT INTO withdrawal_accounts (seller_id, type, keyid, name, openid, headimgurl)"
                                " VALUES (?, 3, ?, ?, ?, ?)"),
                 {c.sellerId(), unionId, name, c.text(QStringLiteral("wx_openid")), c.text(QStringLiteral("headimgurl"))});
    return Reply::ok(QString(), QStringLiteral("绑定成功"));
}

Reply withdrawalCode(Context &c)
{
    // The code goes to the phone on record, whatever the request names.
    const QString phone = phoneOnRecord(c);
    // Without a phone there is nowhere to send a code, so the request ends before one is issued.
    if (phone.isEmpty())
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("账户未绑定手机号"));
    issueSmsCode(c, phone, withdrawalPurpose);
    // First means that the seller has no withdrawal row in any state. This decides only the
    // answer's flag and its message; the code is issued in the same way in both cases.
    const bool first = c.store()
                           .value(QStringLiteral("SELECT COUNT(*) FROM withdrawals WHERE seller_id = ?"), {c.sellerId()})
                           .toLongLong()
        == 0;
    return Reply::ok(first ? QStringLiteral("1") : QStringLiteral("0"),
                     first ? QStringLiteral("验证码将以语音电话通知") : QStringLiteral("验证码已发送"));
}

// Has to run inside the transaction that withdraw opens, because it may refuse after it has
// already written. The checks go one after another and the first that fails decides the reply
// code, so a later check may rely on the earlier ones.
Reply withdrawStep(Context &c)
{
    const auto refuse = [](const QString &code, const QString &why) { return Reply::fail(code, why); };
    const QString phone = phoneOnRecord(c);
    // Uses the same phone and purpose as withdrawalCode; a code issued for another purpose is not
    // what is asked for here. This only verifies the code, which is taken further down.
    if (!checkSmsCode(c, phone, withdrawalPurpose, c.text(QStringLiteral("checkcode"))))
        return refuse(QStringLiteral("2001"), QStringLiteral("验证码错误或已过期"));
    const QVariantMap check = realNameOf(c);
    if (check.value(QStringLiteral("state")).toInt() != 1)
        return refuse(QStringLiteral("2002"), QStringLiteral("请先完成实名认证"));
    const QString keyid = c.text(QStringLiteral("accountno"));
    // The account is looked up together with the seller id, so a keyid bound by someone else
    // counts as missing. An empty keyid is refused without a query.
    const bool ownAccount = !keyid.isEmpty()
        && !c.store()
                .one(QStringLiteral("SELECT id FROM withdrawal_accounts WHERE seller_id = ? AND keyid = ?"),
                     {c.sellerId(), keyid})
                .isEmpty();
    if (!ownAccount)
        return refuse(QStringLiteral("2003"), QStringLiteral("提现账户不存在"));
    const auto fen = c.fen(QStringLiteral("amount"));
    // No value at all is refused apart from a value that is too small, and the amount may be read
    // only after this test. An amount of 0 gets past it and fails at the minimum.
    if (!fen)
        return refuse(QStringLiteral("2004"), QStringLiteral("提现金额有误"));
    if (*fen < minWithdrawalFen)
        return refuse(QStringLiteral("2005"), QStringLiteral("最低提现金额为1.00元"));
    const QVariantMap w = walletOf(c);
    const qint64 cashAvailable = fenOf(w, "can_total_amount");
    // The gift quota counts only if the seller's last stored is_giving is 1. With 5000 fen of cash
    // and a quota of 2000, up to 7000 can be withdrawn with the flag and 5000 without it.
    const qint64 quotaAvailable = check.value(QStringLiteral("is_giving")).toInt() == 1 ? fenOf(w, "limit_amount") : 0;
    if (*fen > cashAvailable + quotaAvailable)
        return refuse(QStringLiteral("2006"), QStringLiteral("提现金额超出可提现金额"));
    // The same day text is used for counting and stored in the new row, so the limit turns over at
    // Beijing midnight. The state is not part of the count: refused withdrawals use up the day's
    // three as well.
    const QString day = c.beijingDay();
    const qint64 today = c.store()
                             .value(QStringLiteral("SELECT COUNT(*) FROM withdrawals WHERE seller_id = ? AND day = ?"),
                                    {c.sellerId(), day})
                             .toLongLong();
    if (today >= maxWithdrawalsPerDay)
        return refuse(QStringLiteral("2007"), QStringLiteral("每日最多只能提现3次，请改日提现"));

    // The cash goes first; the gift quota covers the rest. Each part leaves its own account.
    const qint64 cash = qMin(*fen, cashAvailable);
    // Withdrawing 6000 fen with 5000 of cash gives 5000 cash and 1000 quota; withdrawing 4000
    // gives 4000 and 0. The check above keeps the quota part within limit_amount.
    const qint64 quota = *fen - cash;
    Store &store = c.store();
    // Taking the code ends its use, so a second withdrawal needs a new one. It was verified a
    // moment ago in this same step, so failing here is no mistake of the user's and is thrown
    // instead of answered.
    if (!takeVerifiedCode(c, phone, withdrawalPurpose))
        throw StoreError("the withdrawal code was taken meanwhile");
    // The row is written before the money moves because withdrawalDraw needs its id. amount is the
    // whole sum and quota the part of it that the gift quota covers, so the cash part is the
    // difference.
    const qint64 id = store.insert(
        QStringLiteral("INSERT INTO withdrawals (seller_id, account_keyid, amount, quota, state, day, created_at)"
                       " VALUES (?, ?, ?, ?, 'applied', ?, ?)"),
        {c.sellerId(), keyid, *fen, quota, day, c.now().toString(Qt::ISODate)});
    // withdrawalDraw works out the ledger moves for both parts and may give none. The code is
    // taken and the row written by then, so this refusal relies on the surrounding transaction to
    // undo them.
    const auto parts = withdrawalDraw(store, c.sellerId(), cash, quota, id);
    if (!parts)
        return refuse(QStringLiteral("2006"), QStringLiteral("提现金额超出可提现金额"));
    moveMoney(store, c.now(), *parts);
    return Reply::ok(QString(), QStringLiteral("提现申请已提交，请耐心等待到账"));
}


// The whole step in one transaction, from the code check on: a refusal rolls back the code's
// verification with everything else, so a refused withdrawal changes nothing.
Reply withdraw(Context &c)
{
    Store &store = c.store();
    // withdrawStep is called from here alone. Registered directly, a late refusal would leave a
    // withdrawal row behind for which no money had moved.
    return moneyTransaction(store, [&]() -> Reply { return withdrawStep(c); });
}

} // namespace

// The handlers above are reached only through these entries, whose three names together pick one.
// They all look up their rows by the seller id of the request, which is why each entry asks for
// Access::Seller.
void registerWallet(Dispatcher &d)
{
    d.add(QStringLiteral("LoginService"), QStringLiteral("SellerMain"), QStringLiteral("get_my_wallet"),
          Access::Seller, myWallet);
    d.add(QStringLiteral("ActivityService"), QStringLiteral("ActivityMain"), QStringLiteral("get_redall"),
          Access::Seller, redAll);
    const QString login = QStringLiteral("LoginService");
    const QString main = QStringLiteral("SellerMain");
    d.add(login, main, QStringLiteral("seller_get_overview"), Access::Seller, overview);
    d.add(login, main, QStringLiteral("get_seller_accountbase"), Access::Seller, accountBase);
    d.add(login, main, QStringLiteral("get_auth_state"), Access::Seller, authState);
    d.add(login, main, QStringLiteral("set_seller_idcardpay"), Access::Seller, refusingGuest(idCardPay));
    d.add(login, main, QStringLiteral("check_idcard_auth"), Access::Seller, refusingGuest(checkIdCardAuth));
    d.add(login, main, QStringLiteral("set_seller_weixin"), Access::Seller, bindWeChat);
    d.add(login, main, QStringLiteral("getcode_seller_withdrawal"), Access::Seller, refusingGuest(withdrawalCode));
    d.add(login, main, QStringLiteral("set_seller_withdrawal"), Access::Seller, refusingGuest(withdraw));
}

} // namespace Sandbox::Handlers

// --- Statements ------------------------------------------------------------------------------
// The revenue and subsidy statements, all earnings and the cash-out records, read from the
// ledger and the withdrawals of the seller of the credentials.
namespace Sandbox::Handlers {

namespace {

// Shared by the statements that count pages and those that follow a cursor.
constexpr int statementPageSize = 10;

// A ledger or withdrawal time: seed rows carry Beijing "yyyy-MM-dd HH:mm:ss", rows the sandbox
// writes an ISO text.
QDateTime statementMoment(const QVariant &text)
{
    // Tried first because it fixes the zone: the ISO reading below takes a text without an offset
    // as local time of the machine, which would shift seed rows wherever that is not Beijing time.
    if (const auto seeded = beijingMoment(text))
        return *seeded;
    // An empty or unreadable text gives an invalid moment, which both callers test for.
    return QDateTime::fromString(text.toString(), Qt::ISODate);
}

// The moment in milliseconds since 1970 in the /Date(...)/ form of older .NET JSON: midnight in
// Beijing on 1 January 2024 becomes /Date(1704038400000)/. A time not set yet, such as settled_at
// of an open withdrawal, gives an empty text.
QString statementDate(const QVariant &text)
{
    const QDateTime moment = statementMoment(text);
    return moment.isValid() ? QStringLiteral("/Date(%1)/").arg(moment.toMSecsSinceEpoch()) : QString();
}

// The month 1 to 12 of the row's Beijing date.
int statementMonth(const QVariant &text)
{
    const QDateTime moment = statementMoment(text);
    // The moment is moved to Beijing time before the month is read: 17:00 UTC on 31 January is
    // already 1 February there and gives 2. An unreadable time gives 0, which is no month.
    return moment.isValid() ? moment.toOffsetFromUtc(8 * 3600).date().month() : 0;
}

// "offset_id": a page number from 1, 10 a page; 0 answers everything.
QString statementPageClause(Context &c)
{
    const qint64 page = c.integer(QStringLiteral("offset_id")).value_or(0);
    // A missing offset_id and a negative one are treated like 0, so they too get the whole list.
    if (page <= 0)
        return QString();
    // Page 1 starts at offset 0 and page 3 at 20. Both figures are integers made here, so they can
    // stand in the SQL text itself. The clause has to come after ORDER BY.
    return QStringLiteral(" LIMIT %1 OFFSET %2").arg(statementPageSize).arg((page - 1) * statementPageSize);
}

// "offset_id": 0 for the newest page, otherwise the id of the last record shown (older ones follow).
QString statementCursorClause(Context &c, QVariantList &args, const QString &idColumn)
{
    const qint64 cursor = c.integer(QStringLiteral("offset_id")).value_or(0);
    // Without a clause nothing is added to args either, so the question marks and the values stay
    // equal in number.
    if (cursor <= 0)
        return QString();
    // The values are matched to question marks by position. The clause has to follow the
    // conditions whose values are already in args, and the call has to come before the query is
    // run with them.
    args.append(cursor);
    // idColumn becomes part of the SQL text, so it has to be a column name written in the code and
    // never something from the request.
    return QStringLiteral(" AND %1 < ?").arg(idColumn);
}

// The earnings of one account of the seller, shared by the revenue and the subsidy statement.
// Other kinds of ledger lines, such as refunds, are left out by the kind.
QList<QVariantMap> statementEarnings(Context &c, const QString &account, const QString &page)
{
    // The left join keeps earnings that belong to no order and gives them order id and type 0.
    // Newest means the highest ledger id, not the latest created_at.
    return c.store().all(QStringLiteral("SELECT f.*, IFNULL(o.order_id, 0) AS order_id, IFNULL(o.type, 0) AS order_type"
                                        " FROM money_flows f LEFT JOIN orders o ON o.order_no = f.order_no"
                                        " WHERE f.seller_id = ? AND f.account = ? AND f.kind = 'earning'"
                                        " ORDER BY f.id DESC")
                             + page,
                         {c.sellerId(), account});
}

bool statementSettled(const QVariantMap &row)
{
    // Any state other than done, an unknown one included, is shown as unsettled.
    return row.value(QStringLiteral("state")).toString() == u"done";
}

Reply statementRevenue(Context &c)
{
    QJsonArray list;
    // offset_id counts pages here, so an earning booked between two requests pushes the rows on by
    // one and the next page repeats the last row of the one before.
    for (const QVariantMap &row : statementEarnings(c, QStringLiteral("revenue"), statementPageClause(c))) {
        const bool done = statementSettled(row);
        // goods_array is filled from the note of the ledger line, and zorder_profits from its
        // amount in fen.
        list.append(QJsonObject{{QStringLiteral("id"), row.value(QStringLiteral("id")).toLongLong()},
                                {QStringLiteral("status"), done ? 1 : 0},
                                {QStringLiteral("create_time"), statementDate(row.value(QStringLiteral("created_at")))},
                                {QStringLiteral("datetype"), statementMonth(row.value(QStringLiteral("created_at")))},
                                {QStringLiteral("zorder_profits"), yuanJson(row.value(QStringLiteral("fen")).toLongLong())},
                                {QStringLiteral("order_no"), textOf(row.value(QStringLiteral("order_no")))},
                                {QStringLiteral("goods_array"), textOf(row.value(QStringLiteral("note")))},
                                {QStringLiteral("statetxt"), done ? QStringLiteral("已结算") : QStringLiteral("未结算")}});
    }
    return Reply::ok(list);
}

// Differs from the revenue statement in the account that it reads and in the party fields: name
// joins note and party with a hyphen, so a line without a party ends in the hyphen. The payer
// fields and order_type_name are constant, and the payee is the seller who asks.
Reply statementSubsidy(Context &c)
{
    QJsonArray list;
    for (const QVariantMap &row : statementEarnings(c, QStringLiteral("subsidies"), statementPageClause(c))) {
        const bool done = statementSettled(row);
        const QString note = textOf(row.value(QStringLiteral("note")));
        list.append(QJsonObject{{QStringLiteral("Id"), row.value(QStringLiteral("id")).toLongLong()},
                                {QStringLiteral("note_text"), note},
                                {QStringLiteral("type"), 1},
                                {QStringLiteral("orderid"), row.value(QStringLiteral("order_id")).toLongLong()},
                                {QStringLiteral("order_type"), row.value(QStringLiteral("order_type")).toInt()},
                                {QStringLiteral("pay_userid"), 0},
                                {QStringLiteral("pay_usertype"), 0},
                                {QStringLiteral("payee_userid"), c.sellerId()},
                                {QStringLiteral("payee_usertype"), 1},
                                {QStringLiteral("state"), done ? 1 : 0},
                                {QStringLiteral("statetxt"), done ? QStringLiteral("已结算") : QStringLiteral("未结算")},
                                {QStringLiteral("transaction_amount"), yuanJson(row.value(QStringLiteral("fen")).toLongLong())},
                                {QStringLiteral("createtime"), statementDate(row.value(QStringLiteral("created_at")))},
                                {QStringLiteral("datetype"), statementMonth(row.value(QStringLiteral("created_at")))},
                                {QStringLiteral("order_type_name"), QStringLiteral("普通订单")},
                                {QStringLiteral("name"), QStringLiteral("%1-%2").arg(note, textOf(row.value(QStringLiteral("party"))))},
                                {QStringLiteral("downname"), textOf(row.value(QStringLiteral("party")))},
                                {QStringLiteral("downlevel"), row.value(QStringLiteral("party_level")).toInt()}});
    }
    return Reply::ok(list);
}

// Every earning, revenue (kind 11) and subsidy (kind 21), newest first, by cursor.
Reply statementAllEarnings(Context &c)
{
    QVariantList args{c.sellerId()};
    // Appends the cursor to args when there is one, so it has to run before the query below. With
    // cursor 120 the list goes on with the ids below 120, which new earnings cannot shift as they
    // would shift numbered pages.
    const QString older = statementCursorClause(c, args, QStringLiteral("f.id"));
    const auto rows = c.store().all(
        QStringLiteral("SELECT f.*, IFNULL(o.order_id, 0) AS order_id FROM money_flows f"
                       " LEFT JOIN orders o ON o.order_no = f.order_no WHERE f.seller_id = ? AND f.kind = 'earning'"
                       " AND f.account IN ('revenue', 'subsidies')")
            + older + QStringLiteral(" ORDER BY f.id DESC LIMIT %1").arg(statementPageSize),
        args);
    QJsonArray list;
    for (const QVariantMap &row : rows) {
        // The query lets only the two accounts through, so whatever is not revenue is a subsidy.
        const bool revenue = row.value(QStringLiteral("account")).toString() == u"revenue";
        const bool done = statementSettled(row);
        const QString note = textOf(row.value(QStringLiteral("note")));
        const QString party = textOf(row.value(QStringLiteral("party")));
        // txt is the bare note for revenue and for a subsidy without a party; otherwise the party
        // follows after a colon. type, typeid and typetxt all hang on the same revenue flag and
        // have to change together.
        list.append(QJsonObject{{QStringLiteral("id"), row.value(QStringLiteral("id")).toLongLong()},
                                {QStringLiteral("ctime"), statementDate(row.value(QStringLiteral("created_at")))},
                                {QStringLiteral("datetype"), statementMonth(row.value(QStringLiteral("created_at")))},
                                {QStringLiteral("type"), revenue ? 11 : 21},
                                {QStringLiteral("typeid"), revenue ? 1 : 2},
                                {QStringLiteral("typetxt"), revenue ? QStringLiteral("营收-") : QStringLiteral("补贴-")},
                                {QStringLiteral("txt"), revenue || party.isEmpty() ? note : QStringLiteral("%1:%2").arg(note, party)},
                                {QStringLiteral("orderid"), row.value(QStringLiteral("order_id")).toLongLong()},
                                {QStringLiteral("order_no"), textOf(row.value(QStringLiteral("order_no")))},
                                {QStringLiteral("state"), done ? 1 : 0},
                                {QStringLiteral("statetxt"), done ? QStringLiteral("已结算") : QStringLiteral("未结算")},
                                {QStringLiteral("money"), yuanJson(row.value(QStringLiteral("fen")).toLongLong())}});
    }
    return Reply::ok(list);
}

// The cash-out records, newest first, by cursor.
Reply statementCashOuts(Context &c)
{
    QVariantList args{c.sellerId()};
    // The column carries its table's alias because both joined tables have an id; a bare name
    // would be ambiguous.
    const QString older = statementCursorClause(c, args, QStringLiteral("w.id"));
    // The account is joined by seller and keyid, and loosely: a withdrawal to an account that
    // bindWeChat has since replaced stays in the list, without name and with account type 0.
    const auto rows = c.store().all(
        QStringLiteral("SELECT w.*, a.name AS account_name, a.type AS account_type FROM withdrawals w"
                       " LEFT JOIN withdrawal_accounts a ON a.seller_id = w.seller_id AND a.keyid = w.account_keyid"
                       " WHERE w.seller_id = ?")
            + older + QStringLiteral(" ORDER BY w.id DESC LIMIT %1").arg(statementPageSize),
        args);
    // Maps the stored state to the client's number and text. withdrawStep writes applied, so a new
    // withdrawal shows as 申请中.
    static const QHash<QString, QPair<int, QString>> states = {
        {QStringLiteral("applied"), {0, QStringLiteral("申请中")}},
        {QStringLiteral("paid"), {1, QStringLiteral("已到账")}},
        {QStringLiteral("refused"), {2, QStringLiteral("已退回")}},
    };
    QJsonArray list;
    for (const QVariantMap &row : rows) {
        // A state missing from the table gets number 0, the same as applied, but an empty text.
        const auto state = states.value(row.value(QStringLiteral("state")).toString(), {0, QString()});
        const QString name = textOf(row.value(QStringLiteral("account_name")));
        // amount is the whole sum with the quota part included. account_no shows the account's
        // name and falls back to the keyid when the join found none. updatetime stays empty as
        // long as settled_at holds no time.
        list.append(QJsonObject{{QStringLiteral("userID"), c.sellerId()},
                                {QStringLiteral("datetype"), statementMonth(row.value(QStringLiteral("created_at")))},
                                {QStringLiteral("Id"), row.value(QStringLiteral("id")).toLongLong()},
                                {QStringLiteral("mark_im"), QString()},
                                {QStringLiteral("amount"), yuanJson(row.value(QStringLiteral("amount")).toLongLong())},
                                {QStringLiteral("state"), state.first},
                                {QStringLiteral("createtime"), statementDate(row.value(QStringLiteral("created_at")))},
                                {QStringLiteral("updatetime"), statementDate(row.value(QStringLiteral("settled_at")))},
                                {QStringLiteral("account_no"), name.isEmpty() ? textOf(row.value(QStringLiteral("account_keyid"))) : name},
                                {QStringLiteral("typdid"), row.value(QStringLiteral("account_type")).toInt()},
                                {QStringLiteral("bank_typeid"), 0},
                                {QStringLiteral("typdidname"), QStringLiteral("微信")},
                                {QStringLiteral("bankname"), QString()},
                                {QStringLiteral("statetxt"), state.second}});
    }
    return Reply::ok(list);
}

// My income: the revenue and subsidy accounts, the same wallet figures every page shows.
Reply myIncome(Context &c)
{
    const QVariantMap w = walletOf(c);
    if (w.isEmpty())
        return Reply::fail(QStringLiteral("1002"), QStringLiteral("钱包不存在"));
    // The usable figures are revenue_amount and subsidies_amount, the columns that myWallet and
    // overview also send, under other keys. The totals come from columns of their own and are not
    // added up here.
    return Reply::ok(QJsonObject{{QStringLiteral("cumulativeIncome"), money(w, "allIncome")},
                                 {QStringLiteral("frozenIncome"), money(w, "frozen_income")},
                                 {QStringLiteral("usedIncome"), money(w, "used_income")},
                                 {QStringLiteral("usableIncome"), money(w, "revenue_amount")},
                                 {QStringLiteral("cumulativeCommission"), money(w, "allCommission")},
                                 {QStringLiteral("frozenCommission"), money(w, "frozen_commission")},
                                 {QStringLiteral("usedCommission"), money(w, "used_commission")},
                                 {QStringLiteral("usableCommission"), money(w, "subsidies_amount")}});
}

} // namespace

// Separate from registerWallet, so both have to be called for the wallet pages to work in full.
// All five entries read only and answer for the seller of the request.
void registerWalletStatements(Dispatcher &d)
{
    const QString login = QStringLiteral("LoginService");
    const QString main = QStringLiteral("SellerMain");
    d.add(login, main, QStringLiteral("seller_get_earning"), Access::Seller, statementRevenue);
    d.add(login, main, QStringLiteral("seller_get_detailcommi"), Access::Seller, statementSubsidy);
    d.add(login, main, QStringLiteral("seller_get_allearns"), Access::Seller, statementAllEarnings);
    d.add(login, main, QStringLiteral("seller_get_mention"), Access::Seller, statementCashOuts);
    d.add(login, main, QStringLiteral("get_my_income"), Access::Seller, myIncome);
}

} // namespace Sandbox::Handlers

// --- Commission ------------------------------------------------------------------------------
// The commission summary, its lines by period and the detail periods of the seller of the
// credentials, amounts kept in fen.
namespace Sandbox::Handlers {

namespace {

// Used for the size of a page and for its offset in commissionDetail, which keeps the pages next
// to each other without gap or overlap.
constexpr int commissionPageSize = 10;

// Sends the stored summary row and calculates nothing from the lines or details, so the figures
// agree only as far as the tables do.
Reply commissionSummary(Context &c)
{
    const QVariantMap row = c.store().one(QStringLiteral("SELECT * FROM commission_summaries WHERE seller_id = ?"),
                                          {c.sellerId()});
    // A seller without a summary row gets a refusal with code 0 and not a reply full of zeros.
    if (row.isEmpty())
        return Reply::fail(QStringLiteral("0"), QStringLiteral("暂无提成"));
    // Two readers for two kinds of columns: this one for amounts in fen, the next for texts that
    // go out as stored. f_invitation and f_sales are texts although p_invitation and p_sales are
    // amounts; reading a column with the wrong one would send a wrong value without an error.
    const auto fen = [&](const char *column) { return yuanJson(row.value(QString::fromLatin1(column)).toLongLong()); };
    const auto text = [&](const char *column) { return row.value(QString::fromLatin1(column)).toString(); };
    return Reply::ok(QJsonObject{{QStringLiteral("fixed_income"), fen("fixed_income")},
                                 {QStringLiteral("p_invitation"), fen("p_invitation")},
                                 {QStringLiteral("p_sales"), fen("p_sales")},
                                 {QStringLiteral("f_invitation"), text("f_invitation")},
                                 {QStringLiteral("f_sales"), text("f_sales")},
                                 {QStringLiteral("shops_count"), row.value(QStringLiteral("shops_count")).toLongLong()},
                                 {QStringLiteral("max_invitation"), row.value(QStringLiteral("max_invitation")).toLongLong()},
                                 {QStringLiteral("inv_text"), text("inv_text")},
                                 {QStringLiteral("sales"), fen("sales")},
                                 {QStringLiteral("max_sales"), fen("max_sales")},
                                 {QStringLiteral("sal_text"), text("sal_text")}});
}

// Answers all lines of one type at once, without pages, in their stored position order.
Reply commissionLine(Context &c)
{
    const qint64 type = c.integer(QStringLiteral("type")).value_or(0);
    // A missing type counts as 0 and is refused like any other value outside 1 to 3. A valid type
    // without lines gives an empty list.
    if (type < 1 || type > 3)
        return Reply::fail(QStringLiteral("0"), QStringLiteral("参数错误"));
    QJsonArray list;
    for (const QVariantMap &row : c.store().all(QStringLiteral("SELECT * FROM commission_lines WHERE seller_id = ? AND type = ?"
                                                               " ORDER BY position"),
                                                {c.sellerId(), type}))
        list.append(QJsonObject{{QStringLiteral("dates"), row.value(QStringLiteral("dates")).toString()},
                                {QStringLiteral("invite_com"), yuanJson(row.value(QStringLiteral("invite_com")).toLongLong())},
                                {QStringLiteral("sales_com"), yuanJson(row.value(QStringLiteral("sales_com")).toLongLong())}});
    return Reply::ok(list);
}

Reply commissionDetail(Context &c)
{
    // A missing, zero or negative page becomes page 1. This differs from statementPageClause,
    // where 0 answers everything.
    const qint64 page = std::max<qint64>(1, c.integer(QStringLiteral("offset_id")).value_or(1));
    QJsonArray list;
    // Page 2 gives LIMIT 10 OFFSET 10. The two arg calls fill only the numbers, while the question
    // mark stays for the seller id. A page past the end gives an empty list, still as a success.
    for (const QVariantMap &row : c.store().all(QStringLiteral("SELECT * FROM commission_details WHERE seller_id = ?"
                                                               " ORDER BY position LIMIT %1 OFFSET %2")
                                                    .arg(commissionPageSize)
                                                    .arg((page - 1) * commissionPageSize),
                                                {c.sellerId()}))
        list.append(QJsonObject{{QStringLiteral("dates"), row.value(QStringLiteral("dates")).toString()},
                                {QStringLiteral("invite_com"), yuanJson(row.value(QStringLiteral("invite_com")).toLongLong())},
                                {QStringLiteral("sales_com"), yuanJson(row.value(QStringLiteral("sales_com")).toLongLong())},
                                {QStringLiteral("amount"), yuanJson(row.value(QStringLiteral("amount")).toLongLong())},
                                {QStringLiteral("num"), row.value(QStringLiteral("num")).toLongLong()}});
    return Reply::ok(list);
}

} // namespace

// The third of the registering functions here, to be called beside the other two. Its handlers
// find their rows by the seller id alone, hence Access::Seller.
void registerWalletCommission(Dispatcher &d)
{
    const QString login = QStringLiteral("LoginService");
    const QString main = QStringLiteral("SellerMain");
    d.add(login, main, QStringLiteral("get_shops_commission"), Access::Seller, commissionSummary);
    d.add(login, main, QStringLiteral("get_line_date"), Access::Seller, commissionLine);
    d.add(login, main, QStringLiteral("get_commission_detail"), Access::Seller, commissionDetail);
}

} // namespace Sandbox::Handlers
