/*
 * Decides what the first publishing form accepts while the user types, what is stored in the draft
 * when the user goes on, and where the picture tiles sit. The change functions work out the text
 * an edit would leave and answer with an Edit, so the field has to apply replaceWith itself. goOn
 * then checks the finished form and fills the draft step by step, and a Failure becomes a message
 * through failureMessage. Nothing is kept between calls.
 */
#include "Bounty/Publish/StepOneRules.h"

#include "Bounty/Publish/InputText.h"
#include "Bounty/Publish/Models/MoneyRewardAddModel.h"
#include "Common/Community/ShareMethod.h"

#include <algorithm>
#include <cmath>

namespace StepOneRules {

namespace {

using InputText::changed;
using InputText::isDigits;

// Text made of spaces counts as missing, but callers store the text untrimmed.
bool blank(const QString &text)
{
    return text.trimmed().isEmpty();
}

} // namespace

QString leftWhole(const QString &text, int units)
{
    if (units >= text.size())
        return text;
    if (units <= 0)
        return QString();
    // A cut after a high surrogate would leave half a character. With units 20 and a high
    // surrogate at index 19, 19 units are returned.
    if (text.at(units - 1).isHighSurrogate())
        --units;
    return text.left(units);
}

Edit titleChange(const QString &text, int location, int length, const QString &replacement)
{
    const QString after = changed(text, location, length, replacement);
    if (after.size() <= titleMax)
        return {};
    // The cut falls at the end of the changed text, not on the inserted part. Pasting 5 units in
    // front of an 18-unit title keeps the paste and drops the last 3 units of the old title.
    return { false, leftWhole(after, titleMax) };
}

Edit countChange(const QString &text, int location, int length, const QString &replacement)
{
    if (replacement.isEmpty())
        return {};
    if (!isDigits(replacement))
        return { false, std::nullopt };
    const QString after = changed(text, location, length, replacement);
    // Leaves one digit from 0 to 6, in line with maxPictures. "3" typed after "1" gives "13" and
    // is refused, and so is a lone "7".
    if (after.size() > 1 || after.toInt() >= 7)
        return { false, std::nullopt };
    return {};
}

Edit phoneChange(const QString &text, int location, int length, const QString &replacement)
{
    // Without replaceWith the field keeps its old text, so a paste with a single non-digit is
    // dropped whole.
    if (!replacement.isEmpty() && !isDigits(replacement))
        return { false, std::nullopt };
    const QString after = changed(text, location, length, replacement);
    if (after.size() > phoneMax)
        return { false, after.left(phoneMax) };
    return {};
}

Edit descriptionChange(const QString &text, int location, int length, const QString &replacement)
{
    // Taken before the length is looked at, so a break can bring a full text to 501 units;
    // cutDescription is what takes it back to 500.
    if (replacement == u"\n")
        return {};
    const QString after = changed(text, location, length, replacement);
    if (after.size() <= descriptionMax)
        return {};
    const int from = std::clamp(location, 0, int(text.size()));
    const int count = std::clamp(length, 0, int(text.size()) - from);
    // Room is what 500 leaves once the selected units are gone. With 498 units, nothing selected
    // and 5 pasted, room is 2: the first 2 go in at the cursor and the text behind it stays,
    // unlike in titleChange.
    const int room = descriptionMax - (int(text.size()) - count);
    if (room <= 0)
        return { false, std::nullopt };
    return { false, changed(text, from, count, leftWhole(replacement, room)) };
}

QString cutDescription(const QString &text)
{
    return text.size() > descriptionMax ? leftWhole(text, descriptionMax) : text;
}

QString counterText(const QString &text)
{
    return QStringLiteral("%1/%2").arg(text.size()).arg(descriptionMax);
}

void normaliseCounts(QString &least, QString &most)
{
    if (least.isEmpty() || most.isEmpty()) {
        if (least.isEmpty())
            least = QStringLiteral("0");
        if (most.isEmpty())
            most = QStringLiteral("0");
        return;
    }
    // Compared as numbers and reached with both counts filled: "5" and "2" become "2" and "5".
    if (least.toInt() > most.toInt())
        std::swap(least, most);
}

bool isRejected(const MoneyRewardAddModel &draft)
{
    bool ok = false;
    const double state = draft.task_state.toDouble(&ok);
    return ok && state == 3;
}

// The draft is written between the checks, so a failure leaves the earlier values in it: with no
// icon the new title is already stored, but the description and counts are not.
Failure goOn(Form &form, MoneyRewardAddModel &draft)
{
    normaliseCounts(form.least, form.most);
    if (blank(form.title))
        return Failure::TitleEmpty;
    if (form.title.size() > titleMax || form.title.size() < titleMin)
        return Failure::TitleLength;
    draft.title = form.title;
    // The icon is looked up in the draft, not the form, so it must have been put there before this
    // call.
    if (blank(draft.icon))
        return Failure::NoIcon;
    if (blank(form.description))
        return Failure::DescriptionEmpty;
    draft.content = form.description;
    draft.min_num_img = form.least;
    draft.img_count = form.most;
    // A rejected task keeps the mobile the draft already has, and form.phone is ignored.
    if (!isRejected(draft)) {
        if (blank(form.phone))
            return Failure::PhoneEmpty;
        draft.mobile = form.phone;
    }
    return Failure::None;
}

QString failureMessage(Failure failure)
{
    switch (failure) {
    case Failure::TitleEmpty: return QStringLiteral("任务标题不得为空");
    case Failure::TitleLength: return QStringLiteral("任务标题字数限制为4~20字");
    case Failure::NoIcon: return QStringLiteral("请选择任务图标");
    case Failure::DescriptionEmpty: return QStringLiteral("任务描述不得为空");
    case Failure::PhoneEmpty: return QStringLiteral("请填写手机号");
    case Failure::None: break;
    }
    return QString();
}

QString pictureNote(const QString &bundleIdentifier, const QString &servicePhone)
{
    static const QStringList known{ QStringLiteral("com.tvmmall.b2bappios"), QStringLiteral("com.tvmmall.b2biapp"),
                                    QStringLiteral("com.corvanti.lunebra"),  QStringLiteral("com.q7r2.b2bappios"),
                                    QStringLiteral("com.q7r2.b2bapp"),       QStringLiteral("com.velharbaby.b2bappios") };
    if (!known.contains(bundleIdentifier))
        return QString();
    return QStringLiteral("说明：\n图片最多支持6张，每张大小不超过1M，如果定制需求，可与客服联系，客服电话：") + servicePhone
        + QStringLiteral("(工作日8:30-17:30)");
}

double tileSide(double screenWidth)
{
    // Four columns share the width. At width 420 a side is 80 and the columns start at 10, 110,
    // 210 and 310.
    return (screenWidth - 100) / 4;
}

QList<Tile> tiles(int pictures, double screenWidth)
{
    const double s = tileSide(screenWidth);
    const int n = std::max(0, pictures);
    // The add tile follows the pictures until there are six: 5 pictures give 6 tiles, and 6
    // pictures give 6 without an add tile.
    const int count = n < maxPictures ? n + 1 : n;
    QList<Tile> out;
    for (int i = 0; i < count; ++i) {
        const int column = i % 4;
        const int row = i / 4;
        Tile tile;
        tile.frame = QRectF(column * (s + 20) + 10, row * (s + 20) + 20, s, s);
        tile.isAdd = i >= n;
        if (!tile.isAdd) {
            tile.tag = 1000 + i;
            tile.badgeTag = 2000 + i;
            // The 20 by 20 badge is centred on the picture's top left corner.
            tile.badge = QRectF(column * (s + 20), row * (s + 20) + 10, 20, 20);
        }
        out.append(tile);
    }
    return out;
}

double areaHeight(int tileCount, double screenWidth)
{
    const int rows = tileCount <= 4 ? 1 : 2;
    // Two rows end exactly at the last tile's bottom: with side 80 the second row starts at 120
    // and ends at 200, and 2 * 90 + 20 is 200.
    return rows * (tileSide(screenWidth) + 10) + 20;
}

int pickerLimit(int kept)
{
    return std::max(0, maxPictures - kept);
}

DeleteTarget deleteTarget(int index, int kept)
{
    // Old pictures come first in the area and new ones after them. With 2 kept, index 3 is the new
    // asset at 1.
    if (index < kept)
        return { true, index };
    return { false, index - kept };
}

} // namespace StepOneRules
