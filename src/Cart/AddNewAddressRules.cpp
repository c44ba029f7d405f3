/*
 * Decides whether an address may be saved, which edits its phone and card fields take and where
 * the editor goes after a save. The edit checks build the text an edit would leave and judge that,
 * while the save checks look at the finished input and stop at the first problem. Nothing is
 * stored, so callers pass in all the state a decision needs.
 */
#include "Cart/AddNewAddressRules.h"

#include <QRegularExpression>

namespace AddNewAddressRules {

namespace {

QString editedText(const QString &current, int location, int length, const QString &replacement)
{
    // Position and length are held inside the text, so a range past the end becomes an insertion
    // at the end.
    const int from = qBound(0, location, int(current.size()));
    const int count = qBound(0, length, int(current.size()) - from);
    QString out = current;
    out.replace(from, count, replacement);
    return out;
}

} // namespace

std::optional<QString> checkTel(const QString &phone)
{
    if (phone.isEmpty())
        return QStringLiteral("手机号码不能为空");
    // Looks at the length alone; the characters are not examined.
    if (phone.size() != 11 && phone.size() != 8)
        return QStringLiteral("请输入正确的手机号码");
    return std::nullopt;
}

std::optional<QString> check(const Input &input)
{
    if (input.acceptName.trimmed().isEmpty())
        return QStringLiteral("请填写收件人!");
    if (auto phone = checkTel(input.phone))
        return phone;
    if (input.region.trimmed().isEmpty())
        return QStringLiteral("请选择所在地区!");
    if (input.crossBorder) {
        if (input.cardNo.trimmed().isEmpty())
            return QStringLiteral("请输入身份证号");
        // The length is taken untrimmed and the characters are not looked at, so a masked number
        // of 15 or 18 characters passes.
        if (input.cardNo.size() != 15 && input.cardNo.size() != 18)
            return QStringLiteral("身份证号码错误");
    }
    return std::nullopt;
}

bool acceptPhoneEdit(const QString &current, int location, int length, const QString &replacement)
{
    return editedText(current, location, length, replacement).size() < 12;
}

bool acceptCardNoEdit(const QString &current, int location, int length, const QString &replacement)
{
    if (replacement.isEmpty())
        return true;
    // Up to 17 digits, then one more digit or an "X": "12X" passes and "X12" does not.
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{0,17}[0-9Xx]?$"));
    return pattern.match(editedText(current, location, length, replacement)).hasMatch();
}

SaveRoute routeAfterSave(const SaveFlags &flags, bool hasData, bool dataIsNull)
{
    // An edit is settled first, so the order flags have no effect on it and no new id is
    // announced.
    if (flags.edit)
        return { flags.isFromMine ? AfterSave::CloseSelf : AfterSave::CloseAll, false };
    if (flags.isFromSubmitOrder) {
        // An absent "Data" still hands back (nothing); only a null one keeps the page.
        if (flags.hasCallback && !(hasData && dataIsNull))
            return { AfterSave::BackToOrder, false };
        return { AfterSave::Stay, false };
    }
    const bool named = hasData && !dataIsNull;
    // Closes this page alone, leaving the list that opened it, and announces the id if the reply
    // gave one.
    if (flags.isFromMine && flags.isFromUserAddress)
        return { AfterSave::CloseSelf, named };
    if (!named)
        return { AfterSave::Stay, false };
    return { AfterSave::CloseAll, true };
}

QString customsNotice(const QString &editionName)
{
    if (editionName.isEmpty())
        return QString();
    // A single arg call fills both places marked %1.
    return QStringLiteral("提醒：\n\n“%1”海淘商品清关后入境，根据海关要求，需要填写收货人的身份证信息进行个人物品入境申报。"
                          "请确保填写正确，否则商品可能无法正常通关。\n\n“%1”确保您的个人身份证信息将加密保管，绝不对外泄露。")
        .arg(editionName);
}

} // namespace AddNewAddressRules
