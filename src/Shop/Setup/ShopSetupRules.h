#pragma once

#include <QRectF>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

// The shop settings' rules, apart from any widget: which sections a seller sees, how the price
// row starts, what "完成" checks and sends, the notice's length limit, the price strategies,
// the sign-board tiles and the picture uploads.
namespace ShopSetupRules {

// ---- Settings page ----

// Merchants whose certification has not passed ("seller_type" 1 and "is_pass" 0) see only the
// shop section; everyone else also sees the pricing section.
bool hasPricingSection(const QVariant &sellerType, const QVariant &isPass);

enum class ProfitKind { None, Amount, Percent };

// The radio button checked when the price row is drawn: the amount for `profit_type` 1, the
// percent otherwise.
ProfitKind drawnKind(int profitType);
// The checked field's text: the stored profit with two decimals.
QString profitText(double profitValue);
// The price row: 130 points while it shows the two choices (`is_default` 1), else 50.
double priceRowHeight(int isDefault);

// What the price row holds when "完成" is tapped.
struct PriceChoice
{
    bool switchOn = false;
    ProfitKind checked = ProfitKind::None; // None until the row was drawn with the switch on
    QString amountText;
    QString percentText;
};

// The outcome of the checks: a refusal to show, or the request's parameters (with
// "goodAction" and "seller_id").
struct SaveCheck
{
    QString refusal;
    QVariantMap params;
    bool ok() const { return refusal.isEmpty(); }
};
SaveCheck checkPriceSave(const PriceChoice &choice, const QVariant &sellerId);

// The price-strategy save: only "pricing_strategy" besides the action and the seller.
QVariantMap strategyParams(int strategy, const QVariant &sellerId);
// The notice save: only "announcement".
QVariantMap noticeParams(const QString &notice, const QVariant &sellerId);

// The toast after a settings save: "修改成功" for "Code" "0000", else the reply's "Message";
// "修改失败" when no reply came (nothing when the service client already said "网络异常").
std::optional<QString> saveReplyText(const QVariant &reply, bool networkError);
bool isSavedReply(const QVariant &reply);

// ---- Notice ----

constexpr int noticeLimit = 50; // UTF-16 units

struct NoticeEdit
{
    bool accept = false;      // the change goes in as typed
    bool endEditing = false;  // a return: nothing goes in, the keyboard goes away
    QString insertion;        // when refused: what goes in place of the range instead (may be empty)
};
// A change of the notice: accepted while the result keeps within the limit; otherwise the
// leading part of the inserted text that still fits, never half of a surrogate pair.
NoticeEdit noticeEdit(const QString &text, int location, int length, const QString &replacement);
// The notice cut to the limit, without splitting a surrogate pair.
QString cutNotice(const QString &text);
QString noticeCounter(const QString &text);

// ---- Price strategy ----

// The three strategies' texts; the position is the stored value.
QStringList strategyTexts();
bool isStrategy(int value);

// ---- Sign board ----

// The preset's name the server takes: the address from "shop_topback" on; empty when the
// address has none.
QString paperName(const QString &address);
// The tile marked on opening: the stored "Shop_Sign" index when a tile has it, else -1.
int markedTile(const QVariant &storedIndex, int tileCount);
// The tile "确定" applies: the chosen one, or the first; -1 when there is none.
int tileToApply(int chosen, int tileCount);
// The preset list of a reply: its texts, in order; anything but a list gives no tiles.
QStringList presetAddresses(const QVariant &data);
// Tiles two a row under a 40-point header: half the width less 5 points, 80 high, 85 apart.
QRectF tileFrame(int index, double width);
// Top of the two buttons under the tiles, and the scrollable height below them.
double buttonsTop(int tileCount);
double contentHeight(int tileCount);
// The brand switch's label: "分享时显示" and the edition's name; empty for an unknown edition.
QString brandLabel(const QString &editionName);

// ---- Picture uploads ----

QVariantMap logoUploadParams(const QString &base64, const QVariant &sellerId);
QVariantMap signUploadParams(const QString &base64, const QVariant &sellerId);
// An upload counts only with a non-empty reply whose "Message" is "成功".
bool isUploaded(const QVariant &reply);
// Crop ratios (width / height) of the two pictures.
constexpr double logoRatio = 1;
constexpr double signRatio = 3;

} // namespace ShopSetupRules
