#pragma once

#include <QString>
#include <optional>

// The address editor's rules, without widgets: the save checks in order with their texts, the
// input limits of the phone and identity-card fields and the customs notice.
namespace AddNewAddressRules {

struct Input
{
    QString acceptName;
    QString phone;
    QString region;
    QString cardNo;
    bool crossBorder = false;
};

// The phone check: "手机号码不能为空" for an empty text, "请输入正确的手机号码" for a length
// other than 8 or 11 characters; nothing when it passes.
std::optional<QString> checkTel(const QString &phone);
// The first failing check's text, or nothing when the form may be saved.
std::optional<QString> check(const Input &input);

// A phone edit is taken when the text it leaves has at most 11 characters.
bool acceptPhoneEdit(const QString &current, int location, int length, const QString &replacement);
// An identity-card edit is taken when the text it leaves is up to 18 characters of digits with
// an optional final "X" (or "x"); removing characters is always taken, so that a masked
// number can be cleared.
bool acceptCardNoEdit(const QString &current, int location, int length, const QString &replacement);

// Where the editor goes after a successful save.
enum class AfterSave {
    Stay,            // the page stays open
    CloseSelf,       // this page is removed
    CloseAll,        // every address page (editors and lists) is removed
    BackToOrder,     // `callback` hears the new id and the page slides out
};
struct SaveRoute
{
    AfterSave next = AfterSave::Stay;
    // "GetAddressInfo" {"Data": the new id} is posted.
    bool postAddressInfo = false;
};
struct SaveFlags
{
    bool edit = false; // an existing address was changed
    bool isFromSubmitOrder = false;
    bool isFromMine = false;
    bool isFromUserAddress = false;
    bool hasCallback = false;
};
// The route by the opener's flags and the add reply's "Data" (absent, null or an id).
SaveRoute routeAfterSave(const SaveFlags &flags, bool hasData, bool dataIsNull);

// The customs notice of the cross-border form for an edition ("Tovima", ...); empty without one.
QString customsNotice(const QString &editionName);

} // namespace AddNewAddressRules
