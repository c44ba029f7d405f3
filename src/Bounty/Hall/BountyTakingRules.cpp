/*
 * Works out the values behind taking part in a task, with ProofImages as the one type here that
 * changes its own contents. Chosen photos and text pass through imageListText and detailIdText
 * into submitParams. Past reviews are filtered by historyEntries, then stacked by historyLayout,
 * which asks the caller's measure function for text heights. The remaining functions map record
 * states to pictures and countdowns, place the reason box, and settle notices and the browser's
 * first page.
 */
#include "Bounty/Hall/BountyTakingRules.h"

#include "Bounty/Hall/Models/MoneyRewardModel.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Money.h"
#include "Common/PhotoEncoding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRectF>

namespace BountyTakingRules {

TextLimit::Edit proofEdit(const QString &text, int location, int length, const QString &replacement)
{
    return TextLimit::fitReplacementUnits(text, location, length, replacement, proofTextLimit);
}

QString proofLimited(const QString &text)
{
    return TextLimit::leftUnits(text, proofTextLimit);
}

QString proofCounter(const QString &text)
{
    // size() counts UTF-16 units, so one emoji outside the basic plane shows as "2/500".
    return QStringLiteral("%1/%2").arg(text.size()).arg(proofTextLimit);
}

void ProofImages::replace(const QList<QImage> &picked, const QStringList &pickedHandles, int limit)
{
    // A picker that returns more than it was asked for keeps only the first ones.
    const int kept = std::max(0, std::min<int>(limit, int(std::min(picked.size(), pickedHandles.size()))));
    // Both lists are cut to the same length, the smallest of the limit and the two input sizes, so
    // an index means the same photo in each. A negative limit keeps none.
    images = picked.mid(0, kept);
    handles = pickedHandles.mid(0, kept);
}

void ProofImages::removeAt(int position)
{
    if (position < 0 || position >= images.size())
        return;
    images.removeAt(position);
    if (position < handles.size())
        handles.removeAt(position);
}

QString imageListText(const QList<QImage> &images)
{
    QJsonArray list;
    for (const QImage &image : images) {
        // The strongest compression keeps a submission of several photos small.
        const auto base64 = PhotoEncoding::jpegBase64(image, 0);
        if (!base64)
            continue;
        // The name uses the number of pictures already in the list, so a skipped one leaves no
        // gap: if the second of three cannot be encoded, the names are 0.png and 1.png.
        list.append(QJsonObject { { QStringLiteral("imgstr"), *base64 },
                                  { QStringLiteral("imgname"), QStringLiteral("%1.png").arg(list.size()) } });
    }
    // Qt's indented form of an empty array is spread over lines, so the bare "[]" is returned
    // directly.
    if (list.isEmpty())
        return QStringLiteral("[]");
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Indented));
}

QString detailIdText(int type, const QVariant &number)
{
    return type == 1 ? MoneyRewardModel::text(number) : QString();
}

QVariantMap submitParams(const QVariant &taskId, int type, const QVariant &number, const QList<QImage> &images,
                         const QString &text)
{
    return { { QStringLiteral("RewardTaskAction"), QStringLiteral("submit_task") },
             { QStringLiteral("t_id"), taskId },
             { QStringLiteral("detail_id"), detailIdText(type, number) },
             { QStringLiteral("type"), 0 },
             { QStringLiteral("imglist"), imageListText(images) },
             { QStringLiteral("content"), ShareMethod::encodeToPercentEscapeString(text) } };
}

QRectF proofCell(int position, double top, double W)
{
    const double side = W / 4 - 20;
    // With W = 400 and top = 50, position 6 is the third cell of the second row: x 210, y 150,
    // side 80.
    return QRectF(10 + (position % 4) * W / 4, top + 10 + (position / 4) * (W / 4 - 10), side, side);
}

QVariantList historyEntries(const QVariant &reviewList)
{
    QVariantList out;
    if (reviewList.typeId() != QMetaType::QVariantList)
        return out;
    for (const QVariant &entry : reviewList.toList())
        if (entry.typeId() == QMetaType::QVariantMap)
            out.append(entry);
    return out;
}

QVariantList entryImages(const QVariantMap &entry)
{
    const QVariant images = entry.value(QStringLiteral("img_str"));
    return images.typeId() == QMetaType::QVariantList ? images.toList() : QVariantList();
}

QList<HistoryBlock> historyLayout(const QVariantList &entries, double top, double W, const Measure &measure)
{
    QList<HistoryBlock> blocks;
    double y = top;
    for (int k = 0; k < entries.size(); ++k) {
        const QVariantMap entry = entries.at(k).toMap();
        HistoryBlock block;
        const QString reason = entry.value(QStringLiteral("review_content")).toString();
        // The first entry has a review block only when it carries a reason. Later entries get one
        // even with an empty reason, and it still takes up its 60 points plus the measured height.
        block.reviewShown = k > 0 || !reason.isEmpty();
        if (block.reviewShown) {
            block.reviewTop = y;
            // The date band (40) and the white box of the reason (its height plus 20).
            block.reviewHeight = 40 + measure(reason, W - 20) + 20;
            y += block.reviewHeight;
        }
        block.submitTop = y;
        block.images = int(entryImages(entry).size());
        // The date line (10 + 20), 10 down the box, the text, 10 to the line and the line.
        double height = 40 + 10 + measure(entry.value(QStringLiteral("submit_content")).toString(), W - 20) + 10 + 1;
        if (block.images > 0) {
            // Rounds up to whole rows. With W = 400, 5 images need 2 rows and add 10 + 90 + 80 +
            // 10 = 190.
            const int rows = (block.images + 3) / 4;
            height += 10 + (rows - 1) * (W / 4 - 10) + (W / 4 - 20) + 10;
        }
        block.submitHeight = height;
        y += height;
        blocks.append(block);
    }
    return blocks;
}

int imageTag(int entry, int position)
{
    // Entry 2, position 5 becomes 12005, which tagEntry and tagPosition turn back into 2 and 5.
    // That holds only while a position stays below 4000. Entry 0 starts at 4000.
    return 4000 * (entry + 1) + position;
}

int tagEntry(int tag)
{
    // Tags from 0 to 3999 give -1, which is no entry.
    return tag / 4000 - 1;
}

int tagPosition(int tag)
{
    return tag % 4000;
}

double reasonBoxHeight(double H, double reasonBottom)
{
    return std::max(H / 2, reasonBottom + 60);
}

QRectF reasonBoxFrame(double W, double H, double reasonBottom)
{
    // With H = 800 and a reason ending at 600, the box is 660 high and moves up from 200 to 120,
    // leaving 20 below it. A reason ending at 900 is held at 760 high with its top at 20.
    const double height = std::min(reasonBoxHeight(H, reasonBottom), H - 40);
    const double top = std::max(20.0, std::min(H / 4, H - 20 - height));
    return QRectF(50, top, W - 100, height);
}

QStringList recordTabTitles()
{
    return { QStringLiteral("全部"), QStringLiteral("待审核"), QStringLiteral("驳回"), QStringLiteral("已关闭"),
             QStringLiteral("已完成") };
}

int recordTabState(int tab)
{
    // The states do not follow the tab order: tab 2 sends 4 and tab 3 sends 3. A tab out of range
    // sends 0, as the first tab does.
    static const int states[] = { 0, 2, 4, 3, 5 };
    return tab >= 0 && tab < 5 ? states[tab] : 0;
}

QString recordBadge(int state)
{
    switch (state) {
    case 2: return QStringLiteral("pic_daishenhe");
    case 4: return QStringLiteral("pic_bohui");
    case 5: return QStringLiteral("pic_yiwancheng");
    case 7: return QStringLiteral("pic_jiesu");
    default: return QString();
    }
}

QString recordStrip(int state)
{
    switch (state) {
    case 2: return QStringLiteral("pic_jindutiao_daishenpi");
    case 4: return QStringLiteral("pic_jindutiao_bohui");
    case 5: return QStringLiteral("pic_jindutiao_yiwancheng");
    // States 0 and 6 share state 7's strip, but recordBadge has no badge for them and
    // recordCountdown gives them the submission time.
    case 0:
    case 6:
    case 7: return QStringLiteral("pic_jindutiao_yijiesu");
    default: return QString();
    }
}

Countdown recordCountdown(int state)
{
    switch (state) {
    case 2: return Countdown::Review;
    case 0:
    case 4:
    case 6: return Countdown::Submit;
    default: return Countdown::None;
    }
}

QString countdownText(qint64 seconds)
{
    if (seconds <= 0)
        return QString();
    // Hours are neither padded nor wrapped into days: 90061 seconds read "25:01:01".
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString rewardText(const QVariant &amount)
{
    // An amount that Money cannot read is shown as a default Money instead of failing.
    return QStringLiteral("奖励红包%1元").arg(Money::fromVariant(amount).value_or(Money()).toString());
}

std::optional<QString> loadFailureNotice(const QVariant &reply, const std::optional<QString> &verdictNotice)
{
    const QVariantMap map = reply.toMap();
    if (map.contains(QStringLiteral("Code"))) {
        const QVariant data = map.value(QStringLiteral("Data"));
        // Only strings and numbers count as text. A list, object, boolean or null in "Data", or
        // text that comes out empty, falls through to the verdict's notice.
        const bool text = data.typeId() == QMetaType::QString || data.typeId() == QMetaType::Double
            || data.typeId() == QMetaType::LongLong || data.typeId() == QMetaType::Int;
        if (text && !MoneyRewardModel::text(data).isEmpty())
            return MoneyRewardModel::text(data);
    }
    return verdictNotice;
}

std::optional<int> browserStart(int tapped, int loaded)
{
    if (loaded <= 0)
        return std::nullopt;
    // Tapping position 5 with 3 images loaded opens 2. The check above must come first, since a
    // clamp whose upper bound is below its lower one is undefined.
    return std::clamp(tapped, 0, loaded - 1);
}

} // namespace BountyTakingRules
