/*
 * Checks the account rules as Qt Test tables: a slot ending in _data fills the rows, and the slot
 * of the same name runs once for each of them. The input rules are called with plain values, while
 * the tests of the phone history and the login write to shared stores and read them back. Those
 * stores are prepared anew in init, which Qt Test calls before every row, so no row may count on
 * what an earlier one stored. Where a rule returns an optional message, an empty expected text
 * means that the input passes.
 */
#include "Account/AccountInputRules.h"
#include "TestMain.h"
#include "Account/LoginStore.h"
#include "Account/Models/PhoneAreaModel.h"
#include "Account/OutsideLoginRules.h"
#include "Account/PhoneHistory.h"
#include "Kit/Keychain.h"
#include "Kit/UserDefaults.h"
#include "Network/ShareHeaderInfo.h"
#include "Platform/ShareLoginClient.h"
#include "TestSupport.h"

#include <QtTest>

// The account forms' rules that touch no window: input checks with their messages, text
// limits, the phone history, the region list and the stored login.
class tst_AccountRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test finds tests through these slots, so a new test must be declared here. A table slot
    // must keep its test's name plus _data, or the test runs without its rows.
    void init();
    void loginCheck_data();
    void loginCheck();
    void phoneCheck_data();
    void phoneCheck();
    void codeCheck_data();
    void codeCheck();
    void passwordRules_data();
    void passwordRules();
    void phoneChangeCheck_data();
    void phoneChangeCheck();
    void textLimits_data();
    void textLimits();
    void loginPasswordSpaces_data();
    void loginPasswordSpaces();
    void loginButtonState_data();
    void loginButtonState();
    void nicknameLimit_data();
    void nicknameLimit();
    void historyAppend_data();
    void historyAppend();
    void historyFilter_data();
    void historyFilter();
    void historyIgnoresForeignValues();
    void regionList_data();
    void regionList();
    void phonePrefill_data();
    void phonePrefill();
    void autoLoginStep_data();
    void autoLoginStep();
    void phoneLoginKeepsSecretsInKeychain();
    void outsideAccountKeys_data();
    void outsideAccountKeys();
    void resetAndPhoneChangeForgetPasswords();
    void outsideRequests_data();
    void outsideRequests();
    void storedOutsideHeader_data();
    void storedOutsideHeader();
};

void tst_AccountRules::init()
{
    // Rows such as "new phone absent" and "type absent" store nothing for their key and depend on
    // it being unset here.
    TestSupport::freshStores();
}

// The phone is checked before the password, so two empty fields give the phone's message. Being
// non-empty is enough at this point: "1" with "x" passes, with no look at length or digits.
void tst_AccountRules::loginCheck_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message"); // empty: passes
    QTest::newRow("both empty: the phone first") << "" << "" << "账号不能为空!";
    QTest::newRow("no phone") << "" << "secret1" << "账号不能为空!";
    QTest::newRow("no password") << "13800000001" << "" << "密码不能为空!";
    QTest::newRow("both") << "1" << "x" << "";
}

void tst_AccountRules::loginCheck()
{
    QFETCH(QString, phone);
    QFETCH(QString, password);
    QFETCH(QString, message);
    // value_or turns "no message" into an empty text, which QCOMPARE treats as equal to the row's
    // "". The other message checks use the same form.
    QCOMPARE(AccountInputRules::checkLogin(phone, password).value_or(QString()), message);
}

// Two lengths pass, 8 and 11. They are not the ends of a range: the rows for 9 and 10 digits are
// refused just like those for 7 and 12.
void tst_AccountRules::phoneCheck_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << "" << "手机号码不能为空";
    QTest::newRow("11 digits") << "13800000001" << "";
    QTest::newRow("8 digits") << "91234567" << "";
    QTest::newRow("9 digits") << "912345678" << "请输入正确的手机号码";
    QTest::newRow("10 digits") << "9123456789" << "请输入正确的手机号码";
    QTest::newRow("12 digits") << "138000000012" << "请输入正确的手机号码";
    QTest::newRow("7 digits") << "9123456" << "请输入正确的手机号码";
}

void tst_AccountRules::phoneCheck()
{
    QFETCH(QString, phone);
    QFETCH(QString, message);
    QCOMPARE(AccountInputRules::checkTel(phone).value_or(QString()), message);
}

// The code must have exactly six characters. An empty code gets the same message as a wrong
// length, unlike the phone, which has its own message for empty.
void tst_AccountRules::codeCheck_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << "" << "验证码错误!";
    QTest::newRow("5 digits") << "12345" << "验证码错误!";
    QTest::newRow("6 digits") << "246810" << "";
    QTest::newRow("7 digits") << "2468101" << "验证码错误!";
}

void tst_AccountRules::codeCheck()
{
    QFETCH(QString, code);
    QFETCH(QString, message);
    QCOMPARE(AccountInputRules::checkCode(code).value_or(QString()), message);
}

// The order of the checks decides the message: empty, then different, then length, then spaces.
// "abc" with "abd" breaks two rules and reports the mismatch. "ab c" has 4 characters and reports
// the length, while "abc def" has 7, fits the 6 to 18 and so reaches the check for spaces.
void tst_AccountRules::passwordRules_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QString>("message");
    QTest::newRow("password empty") << "" << "abcdef" << "密码不能为空!";
    QTest::newRow("confirmation empty") << "abcdef" << "" << "密码不能为空!";
    QTest::newRow("differ and short: mismatch first") << "abc" << "abd" << "两次密码不一致,请核对后重新输入!";
    QTest::newRow("5 characters") << "abcde" << "abcde" << "密码长度为6-18位!";
    // 19 is the first length above the range; the row with 18 below is the last one inside it.
    QTest::newRow("19 characters") << QString(19, u'a') << QString(19, u'a') << "密码长度为6-18位!";
    QTest::newRow("short with a space: length first") << "ab c" << "ab c" << "密码长度为6-18位!";
    QTest::newRow("7 characters with a space") << "abc def" << "abc def" << "密码不允许有空格";
    QTest::newRow("6 characters") << "abcdef" << "abcdef" << "";
    QTest::newRow("18 characters") << QString(18, u'z') << QString(18, u'z') << "";
}

void tst_AccountRules::passwordRules()
{
    QFETCH(QString, password);
    QFETCH(QString, confirmation);
    QFETCH(QString, message);
    QCOMPARE(AccountInputRules::checkPasswords(password, confirmation).value_or(QString()), message);
}

// The code is checked before the phone. The phone field's prompt counts as an empty phone, whereas
// the code field's hint is taken as a code like other text.
void tst_AccountRules::phoneChangeCheck_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("message");
    QTest::newRow("no code") << "" << "13900000009" << "验证码不能为空!";
    QTest::newRow("no phone") << "123456" << "" << "新手机号不能为空";
    QTest::newRow("the prompt as phone") << "123456" << "请输入新手机号" << "新手机号不能为空";
    QTest::newRow("the hint as code passes") << "验证码十分钟内有效" << "13900000009" << "";
}

void tst_AccountRules::phoneChangeCheck()
{
    QFETCH(QString, code);
    QFETCH(QString, phone);
    QFETCH(QString, message);
    QCOMPARE(AccountInputRules::checkPhoneChange(code, phone).value_or(QString()), message);
}

// Each row describes an edit as a text field reports it before applying it: length characters at
// location give way to the replacement. The limit applies to the text that would result, not to
// the replacement alone.
void tst_AccountRules::textLimits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("location");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("replaced"); // null: the field keeps its text
    QTest::newRow("eleventh digit") << "1380000000" << 10 << 0 << "1" << 11 << true << QString();
    QTest::newRow("twelfth digit") << "13800000001" << 11 << 0 << "2" << 11 << false << "13800000001";
    // 3 characters plus 12 pasted make 15; the first 11 of "138000000012345" are "13800000001".
    QTest::newRow("paste too long") << "138" << 3 << 0 << "000000012345" << 11 << false << "13800000001";
    // Inserting at 1 gives "1ABCDEFG2", 9 characters, which is cut to the first 6. The old "2"
    // after the insertion point is therefore lost, not the pasted text as a whole.
    QTest::newRow("paste in the middle") << "12" << 1 << 0 << "ABCDEFG" << 6 << false << "1ABCDE";
    // Six characters leave and six arrive, so the result still has 6. Adding the replacement's
    // length without subtracting the selection would give 12 and refuse it.
    QTest::newRow("replace within limit") << "123456" << 0 << 6 << "654321" << 6 << true << QString();
    QTest::newRow("delete") << "123456" << 5 << 1 << "" << 6 << true << QString();
    QTest::newRow("nineteenth password character") << QString(18, u'p') << 18 << 0 << "q" << 18 << false
                                                    << QString(18, u'p');
}

void tst_AccountRules::textLimits()
{
    QFETCH(QString, text);
    QFETCH(int, location);
    QFETCH(int, length);
    QFETCH(QString, replacement);
    QFETCH(int, limit);
    QFETCH(bool, accept);
    QFETCH(QString, replaced);
    const auto edit = AccountInputRules::limitLength(text, location, length, replacement, limit);
    QCOMPARE(edit.accept, accept);
    // A refused edit carries the cut text to put in the field instead; an accepted one must carry
    // none, or the field would be set a second time.
    QCOMPARE(edit.replaceWith.value_or(QString()), replaced);
}

// The position and the exact replacement decide, not the whole password. A lone space is refused
// at 0 and at 18 but accepted at 19, and pasted text that merely contains a space is accepted too.
void tst_AccountRules::loginPasswordSpaces_data()
{
    QTest::addColumn<int>("location");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("accept");
    QTest::newRow("space at 0") << 0 << " " << false;
    QTest::newRow("space at 18") << 18 << " " << false;
    QTest::newRow("space at 19 is accepted") << 19 << " " << true;
    QTest::newRow("letter") << 3 << "a" << true;
    QTest::newRow("pasted text with a space") << 3 << "a b" << true;
}

void tst_AccountRules::loginPasswordSpaces()
{
    QFETCH(int, location);
    QFETCH(QString, replacement);
    QFETCH(bool, accept);
    const auto edit = AccountInputRules::loginPasswordEdit(location, replacement);
    QCOMPARE(edit.accept, accept);
    // A refusal has to come with its toast, and an accepted edit has to stay silent.
    QCOMPARE(edit.toast.value_or(QString()), accept ? QString() : QStringLiteral("密码不允许有空格"));
    // The phone-change code field stops at six characters.
    QCOMPARE(AccountInputRules::phoneChangeCodeEdit(5).accept, true);
    QCOMPARE(AccountInputRules::phoneChangeCodeEdit(6).accept, false);
}

// The button needs at least two phone characters and some password. It is no proof of a valid
// phone: "13" enables it, while "1" keeps it disabled even though checkLogin would let that
// through.
void tst_AccountRules::loginButtonState_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("one phone character") << "1" << "secret" << false;
    QTest::newRow("no password") << "13" << "" << false;
    QTest::newRow("both") << "13" << "s" << true;
}

void tst_AccountRules::loginButtonState()
{
    QFETCH(QString, phone);
    QFETCH(QString, password);
    QFETCH(bool, enabled);
    QCOMPARE(AccountInputRules::loginButtonEnabled(phone, password), enabled);
}

// The limit is ten characters, with a Chinese character counting as one, so twelve are cut to the
// first ten. Text still being composed is left whole, since cutting it would disturb the input
// method before the user has chosen the final characters.
void tst_AccountRules::nicknameLimit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("composing");
    QTest::addColumn<QString>("result");
    QTest::newRow("12 Chinese characters committed") << "一二三四五六七八九十壹贰" << false << "一二三四五六七八九十";
    QTest::newRow("while composing") << "一二三四五六七八九十壹贰" << true << "一二三四五六七八九十壹贰";
    QTest::newRow("10 characters") << "abcdefghij" << false << "abcdefghij";
}

void tst_AccountRules::nicknameLimit()
{
    QFETCH(QString, text);
    QFETCH(bool, composing);
    QFETCH(QString, result);
    QCOMPARE(AccountInputRules::limitNickname(text, composing), result);
}

// A phone is added only when no entry contains it, so "3800000" is dropped because it lies inside
// "13800000001". The comparison ignores case and accents, and a new number goes to the end,
// keeping the older order.
void tst_AccountRules::historyAppend_data()
{
    QTest::addColumn<QStringList>("history");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QStringList>("result");
    QTest::newRow("empty history") << QStringList() << "13800000001" << QStringList{"13800000001"};
    QTest::newRow("part of an entry: nothing added") << QStringList{"13800000001"} << "3800000"
                                                     << QStringList{"13800000001"};
    QTest::newRow("same number") << QStringList{"13800000001"} << "13800000001" << QStringList{"13800000001"};
    QTest::newRow("new number at the end") << QStringList{"13800000001"} << "13800000002"
                                           << QStringList{"13800000001", "13800000002"};
    QTest::newRow("case and accents ignored") << QStringList{"ÉCOLE1"} << "ecole" << QStringList{"ÉCOLE1"};
}

void tst_AccountRules::historyAppend()
{
    QFETCH(QStringList, history);
    QFETCH(QString, phone);
    QFETCH(QStringList, result);
    QCOMPARE(PhoneHistory::appended(history, phone), result);
    // The expected list also serves as a round trip through the store: what is saved must load
    // with the same entries in the same order.
    PhoneHistory::save(result);
    QCOMPARE(PhoneHistory::load(), result);
}

void tst_AccountRules::historyFilter_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("location");
    QTest::addColumn<QStringList>("rows");
    // Without duplicates, because it serves as an expected result: each of these numbers contains
    // "0000000", so the "inside" row returns them all in history order.
    const QStringList history{"13800000001", "13900000001", "13800000002"};
    QTest::newRow("prefix") << "138" << 3 << QStringList{"13800000001", "13800000002"};
    QTest::newRow("inside") << "0000000" << 7 << history;
    QTest::newRow("empty text matches nothing") << "" << 0 << QStringList();
    // The text "138" would match two entries, yet a change at position 0 offers no rows at all, so
    // the location is tested as well as the text.
    QTest::newRow("change at position 0") << "138" << 0 << QStringList();
    QTest::newRow("no match") << "150" << 3 << QStringList();
}

void tst_AccountRules::historyFilter()
{
    QFETCH(QString, before);
    QFETCH(int, location);
    QFETCH(QStringList, rows);
    // The first number is repeated at the end on purpose. The expected rows hold it once, at its
    // first place, which shows that duplicates are dropped.
    const QStringList history{"13800000001", "13900000001", "13800000002", "13800000001"};
    QCOMPARE(PhoneHistory::filtered(history, before, location), rows);
}

// The stored value may be of the wrong type. In a list, only texts count: 42 is skipped rather
// than turned into "42", and so is the map. A value that is no list at all loads as an empty
// history.
void tst_AccountRules::historyIgnoresForeignValues()
{
    Kit::UserDefaults::standardUserDefaults().setObject(
        QVariantList{QStringLiteral("13800000001"), 42, QVariantMap{{"a", 1}}}, QStringLiteral("PhoneHistory"));
    QCOMPARE(PhoneHistory::load(), QStringList{"13800000001"});
    Kit::UserDefaults::standardUserDefaults().setObject(QStringLiteral("text"), QStringLiteral("PhoneHistory"));
    QCOMPARE(PhoneHistory::load(), QStringList());
}

void tst_AccountRules::regionList_data()
{
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("chosen"); // -1: none
    QTest::addColumn<QString>("areaNumber");
    // The fields are variants so that a row can give the same code as an integer, a text or a
    // floating-point number, the forms a JSON reply can take.
    auto region = [](const QVariant &name, const QVariant &type, const QVariant &code) {
        return QVariantMap{{"region_name", name}, {"region_type", type}, {"region_code", code}};
    };
    QTest::newRow("seeded list") << QVariant(QVariantList{region("中国大陆", 1, 86), region("中国香港", 2, 852)})
                                 << QStringList{"中国大陆", "中国香港"} << 0 << "+86";
    // "86" as text and 86.0 both count as 86, and the later one is chosen, hence index 1 and not
    // 0.
    QTest::newRow("86 as text, twice: the last") << QVariant(QVariantList{region("甲", 1, "86"), region("乙", 5, 86.0)})
                                                 << QStringList{"甲", "乙"} << 1 << "+86";
    QTest::newRow("without 86") << QVariant(QVariantList{region("中国香港", 2, 852)}) << QStringList{"中国香港"} << -1
                                << "";
    // The index counts in the resulting list: the valid region is second in the data but first
    // after the bad element is dropped, so 0 is expected.
    QTest::newRow("a bad element is skipped")
        << QVariant(QVariantList{QStringLiteral("x"), region("中国大陆", 1, 86)}) << QStringList{"中国大陆"} << 0
        << "+86";
    QTest::newRow("no list") << QVariant(QStringLiteral("")) << QStringList() << -1 << "";
}

void tst_AccountRules::regionList()
{
    QFETCH(QVariant, data);
    QFETCH(QStringList, names);
    QFETCH(int, chosen);
    QFETCH(QString, areaNumber);
    const PhoneAreaModelList areas = PhoneAreaModel::listFromData(data);
    QStringList got;
    for (const auto &area : areas)
        got.append(area->region_name);
    QCOMPARE(got, names);
    const auto index = PhoneAreaModel::preselectedIndex(areas);
    QCOMPARE(index.value_or(-1), chosen);
    // The area is looked up only when an index exists; without one the expected number is empty,
    // and at() is never reached with a missing index.
    QCOMPARE(index ? areas.at(*index)->areaNumberText() : QString(), areaNumber);
}

// An empty new phone and an absent one differ: the empty text falls back to the login phone, while
// a missing key leaves the field empty even though a login phone is stored.
void tst_AccountRules::phonePrefill_data()
{
    QTest::addColumn<QVariant>("newPhone");
    QTest::addColumn<QVariant>("phone");
    QTest::addColumn<QString>("shown");
    QTest::newRow("new phone") << QVariant("13900000009") << QVariant("13800000001") << "13900000009";
    QTest::newRow("new phone empty: the login phone") << QVariant("") << QVariant("13800000001") << "13800000001";
    QTest::newRow("new phone absent: empty") << QVariant() << QVariant("13800000001") << "";
}

void tst_AccountRules::phonePrefill()
{
    QFETCH(QVariant, newPhone);
    QFETCH(QVariant, phone);
    QFETCH(QString, shown);
    // An invalid variant stands for a key that was never stored, so nothing is written for it.
    if (newPhone.isValid())
        LoginStore::setValue(QStringLiteral("mall_new_phone"), newPhone);
    LoginStore::setValue(QStringLiteral("mall_phone"), phone);
    QCOMPARE(LoginStore::phonePrefill(), shown);
}

// The rows fix the order of the decision. Type 0 or no type gives empty fields whatever else is
// stored; then a THIRTH of 1 chooses the outside login; then a remembered password chooses the
// phone login; with none of these, the prefilled phone stays.
void tst_AccountRules::autoLoginStep_data()
{
    QTest::addColumn<QVariant>("autoLoginType");
    QTest::addColumn<QVariant>("thirth");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("step");
    using Step = LoginStore::AutoLoginStep;
    // The step is kept as an int, so the enum needs no registration with Qt's type system to serve
    // as a column.
    QTest::newRow("type 0") << QVariant(0) << QVariant(0) << "secret" << int(Step::EmptyFields);
    QTest::newRow("type absent") << QVariant() << QVariant(1) << "secret" << int(Step::EmptyFields);
    QTest::newRow("outside account waiting") << QVariant(1) << QVariant(1) << "" << int(Step::OutsideLogin);
    QTest::newRow("remembered password") << QVariant(1) << QVariant(0) << "secret" << int(Step::PhoneLogin);
    QTest::newRow("no remembered password") << QVariant(1) << QVariant(0) << "" << int(Step::KeepPrefilled);
    // The text "1" does not count as an outside account, so the choice falls through to the
    // password, which is empty here.
    QTest::newRow("THIRTH as text is not the number") << QVariant(1) << QVariant("1") << "" << int(Step::KeepPrefilled);
}

void tst_AccountRules::autoLoginStep()
{
    QFETCH(QVariant, autoLoginType);
    QFETCH(QVariant, thirth);
    QFETCH(QString, password);
    QFETCH(int, step);
    if (autoLoginType.isValid())
        LoginStore::setValue(QStringLiteral("AutoLoginType"), autoLoginType);
    LoginStore::setValue(QStringLiteral("THIRTH"), thirth);
    LoginStore::setRememberedPassword(password);
    QCOMPARE(int(LoginStore::autoLoginStep()), step);
}

void tst_AccountRules::phoneLoginKeepsSecretsInKeychain()
{
    // The digest and the clear password are separate arguments and are kept separately. The map
    // stands for the login reply: its id ends up under Sellerid, and seller_type is given as a
    // text to show that it is stored as a number.
    LoginStore::storePhoneLogin(QStringLiteral("13800000001"), QStringLiteral("1E6893B55ADC187821262871952E97C7"),
                                QStringLiteral("seller123"),
                                {{"id", 1001}, {"seller_type", "3"}, {"is_pass", 1}});
    auto &defaults = Kit::UserDefaults::standardUserDefaults();
    QCOMPARE(defaults.stringForKey("mall_phone"), QStringLiteral("13800000001"));
    QCOMPARE(defaults.stringForKey("mall_new_phone"), QStringLiteral("13800000001"));
    QCOMPARE(defaults.objectForKey("Sellerid").toInt(), 1001);
    QCOMPARE(defaults.objectForKey("seller_type"), QVariant(qint64(3)));
    QCOMPARE(defaults.objectForKey("is_pass"), QVariant(qint64(1)));
    QCOMPARE(defaults.objectForKey("JoinInTYPE").toInt(), 0);
    QCOMPARE(LoginStore::rememberedPassword(), QStringLiteral("seller123"));
    QCOMPARE(LoginStore::md5Password(), QStringLiteral("1E6893B55ADC187821262871952E97C7"));
    // Neither secret is in the user defaults.
    QVERIFY(!defaults.objectForKey("mall_password").isValid());
    QVERIFY(!defaults.objectForKey("mall_md5_password").isValid());
}

// The three kinds fill the same keys; only the value under unionId differs. Weibo puts the
// account's usid there, and storedOutsideHeader depends on that key when it builds the Weibo
// header.
void tst_AccountRules::outsideAccountKeys_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("unionId");
    QTest::newRow("WeChat") << int(LoginStore::WeChatKind) << "union-x";
    QTest::newRow("QQ") << int(LoginStore::QQKind) << "union-x";
    QTest::newRow("Weibo: the platform's user id") << int(LoginStore::WeiboKind) << "uid-x";
}

void tst_AccountRules::outsideAccountKeys()
{
    QFETCH(int, kind);
    QFETCH(QString, unionId);
    Platform::SocialAccount account;
    account.userName = QStringLiteral("小李 Li");
    account.usid = QStringLiteral("uid-x");
    account.iconURL = QStringLiteral("http://img/a.png");
    account.accessToken = QStringLiteral("token-secret");
    account.openId = QStringLiteral("open-x");
    account.unionId = QStringLiteral("union-x");
    account.expirationDate = QDateTime(QDate(2030, 1, 2), QTime(3, 4), Qt::UTC);
    LoginStore::storeOutsideAccount(LoginStore::Kind(kind), account);
    auto &defaults = Kit::UserDefaults::standardUserDefaults();
    // The name is stored percent-encoded from its UTF-8 bytes: 小 becomes %E5%B0%8F, 李 becomes
    // %E6%9D%8E and the space %20, while plain letters stay. A reader of this key must decode it
    // before showing it.
    QCOMPARE(defaults.stringForKey("WXName"), QStringLiteral("%E5%B0%8F%E6%9D%8E%20Li"));
    QCOMPARE(defaults.stringForKey("WXIcon"), account.iconURL);
    QCOMPARE(defaults.stringForKey("WXOpenid"), account.openId);
    QCOMPARE(defaults.stringForKey("unionId"), unionId);
    QCOMPARE(defaults.objectForKey("WXExpires_in").toDateTime(), account.expirationDate);
    QCOMPARE(defaults.objectForKey("AutoLoginType").toInt(), 1);
    QVERIFY(LoginStore::bindingPending());
    QCOMPARE(LoginStore::outsideKind(), kind);
    // The token is a secret: keychain only.
    QVERIFY(!defaults.objectForKey("WXAccess_token").isValid());
    QCOMPARE(LoginStore::accessToken(), QStringLiteral("token-secret"));
}

// A password reset forgets both forms of the password but keeps the phone. A phone change also
// replaces both stored phones and ends the automatic login and a pending binding.
void tst_AccountRules::resetAndPhoneChangeForgetPasswords()
{
    LoginStore::storePhoneLogin("13800000001", "DIGEST", "seller123", {{"id", 1001}});
    LoginStore::storePasswordReset(QStringLiteral("13800000001"));
    QCOMPARE(LoginStore::rememberedPassword(), QString());
    QCOMPARE(LoginStore::md5Password(), QString());
    QCOMPARE(LoginStore::text("mall_phone"), QStringLiteral("13800000001"));

    // Logs in again because the reset has just emptied both passwords; without this the checks
    // after the phone change would pass whatever it did.
    LoginStore::storePhoneLogin("13800000001", "DIGEST", "seller123", {{"id", 1001}});
    // Type 1 with THIRTH 1 would choose the outside login, so the EmptyFields expected below shows
    // that the phone change really cleared the type.
    LoginStore::setValue("AutoLoginType", 1);
    LoginStore::setValue("THIRTH", 1);
    LoginStore::storePhoneChange(QStringLiteral("13900000009"));
    QCOMPARE(LoginStore::text("mall_phone"), QStringLiteral("13900000009"));
    QCOMPARE(LoginStore::text("mall_new_phone"), QStringLiteral("13900000009"));
    QCOMPARE(LoginStore::rememberedPassword(), QString());
    QCOMPARE(LoginStore::md5Password(), QString());
    QCOMPARE(int(LoginStore::autoLoginStep()), int(LoginStore::AutoLoginStep::EmptyFields));
    QVERIFY(!LoginStore::bindingPending());
    // The seller id stays until the next login or the page's close.
    QCOMPARE(LoginStore::value("Sellerid").toInt(), 1001);

    LoginStore::storeStepBack();
    // -1 means that no outside kind is stored. JoinInTYPE becomes an empty text here, not the 0
    // that a phone login leaves, so readers must cope with both.
    QCOMPARE(LoginStore::outsideKind(), -1);
    QCOMPARE(LoginStore::value("JoinInTYPE"), QVariant(QString()));
}

// Each kind has its own request type for login and another for binding. Only WeChat sends a
// unionid, and Weibo sends its usid as the openid, in both requests.
void tst_AccountRules::outsideRequests_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("loginType");
    QTest::addColumn<QVariantMap>("loginParams");
    QTest::addColumn<qint64>("bindingType");
    QTest::addColumn<QStringList>("bindingKeys");
    QTest::addColumn<QString>("openid");
    // These keys go with every binding. WeChat adds unionid and Weibo adds location, while QQ
    // sends just these.
    const QStringList common{"sex", "nickname", "province", "openid", "headimgurl", "city", "mobile",
                             "up_seller_id", "password"};
    QTest::newRow("WeChat") << int(LoginStore::WeChatKind) << qint64(58)
                            << QVariantMap{{"openid", "open-x"}, {"unionid", "union-x"}, {"gukey", "dev"}}
                            << qint64(91) << (common + QStringList{"unionid"}) << "open-x";
    QTest::newRow("QQ") << int(LoginStore::QQKind) << qint64(89)
                        << QVariantMap{{"openid", "open-x"}, {"gukey", "dev"}} << qint64(90) << common << "open-x";
    QTest::newRow("Weibo") << int(LoginStore::WeiboKind) << qint64(59)
                           << QVariantMap{{"openid", "uid-x"}, {"gukey", "dev"}} << qint64(92)
                           << (common + QStringList{"location"}) << "uid-x";
}

void tst_AccountRules::outsideRequests()
{
    QFETCH(int, kind);
    QFETCH(qint64, loginType);
    QFETCH(QVariantMap, loginParams);
    QFETCH(qint64, bindingType);
    QFETCH(QStringList, bindingKeys);
    QFETCH(QString, openid);
    Platform::SocialAccount account;
    account.usid = QStringLiteral("uid-x");
    account.openId = QStringLiteral("open-x");
    account.unionId = QStringLiteral("union-x");
    account.userName = QStringLiteral("Li");
    // bindingParams is given the kind but not the account, so it has to read the account back from
    // the store; loginParams takes the account directly. Without this line the binding checks
    // would find no openid or nickname.
    LoginStore::storeOutsideAccount(LoginStore::Kind(kind), account);

    QCOMPARE(OutsideLoginRules::loginRequestType(LoginStore::Kind(kind)), loginType);
    QCOMPARE(OutsideLoginRules::loginParams(LoginStore::Kind(kind), account, QStringLiteral("dev")), loginParams);
    QCOMPARE(OutsideLoginRules::bindingRequestType(kind), bindingType);

    const QVariantMap binding = OutsideLoginRules::bindingParams(kind, "13800000001", "DIGEST", false);
    QStringList keys = binding.keys();
    keys.sort();
    // The row lists the shared keys first and the extra one last, so it is sorted to match.
    // Comparing whole lists makes an unexpected key fail as surely as a missing one, which also
    // shows that register_type is absent when the last argument is false.
    bindingKeys.sort();
    QCOMPARE(keys, bindingKeys);
    QCOMPARE(binding.value("openid").toString(), openid);
    QCOMPARE(binding.value("mobile").toString(), QStringLiteral("13800000001"));
    QCOMPARE(binding.value("password").toString(), QStringLiteral("DIGEST"));
    QCOMPARE(binding.value("up_seller_id"), QVariant(0));
    QCOMPARE(binding.value("nickname").toString(), QStringLiteral("Li"));
    // The registration steps add the registration channel.
    QCOMPARE(OutsideLoginRules::bindingParams(kind, "1", "D", true).value("register_type").toString(),
             QStringLiteral("AppStore"));
    // A kind of 0 is no outside account and gives request type 0.
    QCOMPARE(OutsideLoginRules::bindingRequestType(0), qint64(0));
}

// The user type is the kind plus one, as text. WeChat uses the union id as name and the open id as
// Pwd, QQ uses the open id for both, and Weibo leaves the name empty and sends what is stored
// under unionId.
void tst_AccountRules::storedOutsideHeader_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("pwd");
    QTest::addColumn<QString>("usertype");
    QTest::newRow("WeChat") << 1 << "union-x" << "open-x" << "2";
    QTest::newRow("QQ") << 2 << "open-x" << "open-x" << "3";
    QTest::newRow("Weibo") << 3 << "" << "union-x" << "4";
}

void tst_AccountRules::storedOutsideHeader()
{
    QFETCH(int, kind);
    QFETCH(QString, username);
    QFETCH(QString, pwd);
    QFETCH(QString, usertype);
    LoginStore::setValue("unionId", "union-x");
    LoginStore::setValue("WXOpenid", "open-x");
    const auto header = OutsideLoginRules::storedHeader(kind);
    // A failed QVERIFY leaves the function, so the pointer is not dereferenced below when it is
    // null.
    QVERIFY(header);
    QCOMPARE(header->username, username);
    QCOMPARE(header->Pwd, pwd);
    QCOMPARE(header->usertype, usertype);
    QCOMPARE(header->key, QStringLiteral("versionCode=162;clienttype=ios"));
    // Kind 0 has no stored header, so callers must be ready for a null pointer.
    QVERIFY(!OutsideLoginRules::storedHeader(0));
    const auto empty = OutsideLoginRules::emptyHeader();
    QCOMPARE(empty->username, QStringLiteral(""));
    // QCOMPARE takes a null and an empty QString as equal, so this second check is needed to show
    // that the name is empty but not null.
    QVERIFY(!empty->username.isNull());
    QCOMPARE(empty->usertype, QStringLiteral("0"));
}

// The moc output is included after this because a Q_OBJECT class defined in a .cpp needs its
// meta-object code in the same source.
MALL_TEST_MAIN(tst_AccountRules)
#include "tst_AccountRules.moc"
