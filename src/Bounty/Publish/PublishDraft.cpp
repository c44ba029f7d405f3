/*
 * Turns a listed task into an editable draft and encodes its pictures as JSON and base64 text. The
 * draft in progress sits in one slot of the Singleton, so callers of current() and ensure() share
 * the same object. copyFrom() leaves that slot alone and returns a separate draft, which
 * prepareRepublish() can then strip of its identity.
 */
#include "Bounty/Publish/PublishDraft.h"

#include "Bounty/Hall/Models/TaskAnnouncementModel.h"
#include "Checkout/PayDetailView.h"
#include "Common/Community/ShareMethod.h"
#include "Common/PhotoEncoding.h"
#include "Common/Singleton.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <algorithm>
#include <cmath>

namespace PublishDraft {

namespace {

// A listed number written as "%@" writes it: whole numbers without a fraction.
QString numberText(const QVariant &value)
{
    // A missing number becomes empty text, not "0", so the draft can tell the two apart.
    if (!value.isValid() || value.isNull())
        return QString();
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        const double number = value.toDouble();
        // 12.0 gives "12" and 12.5 gives "12.5". Below 9e15 a double holds whole numbers exactly
        // and fits qint64; NaN and infinity fail the first test and never reach the cast.
        if (std::isfinite(number) && number == std::floor(number) && std::abs(number) < 9e15)
            return QString::number(qint64(number));
        return QString::number(number, 'g', 15);
    }
    return value.toString();
}

} // namespace

std::shared_ptr<MoneyRewardAddModel> current()
{
    return Singleton::shareInstance()->MoneyRewardAddModel;
}

std::shared_ptr<MoneyRewardAddModel> ensure()
{
    // The reference matters: assigning through it stores the new draft in the Singleton, where a
    // copied pointer would leave the slot empty.
    auto &slot = Singleton::shareInstance()->MoneyRewardAddModel;
    if (!slot)
        slot = std::make_shared<MoneyRewardAddModel>();
    return slot;
}

std::shared_ptr<MoneyRewardAddModel> copyFrom(const TaskAnnouncementModel &task)
{
    auto draft = std::make_shared<MoneyRewardAddModel>();
    draft->t_id = numberText(task.id);
    draft->title = task.title;
    draft->icon = task.icon;
    draft->content = task.content;
    draft->min_num_img = task.min_num_img;
    draft->img_count = task.img_count;
    draft->task_number = numberText(task.task_number);
    draft->amount = numberText(task.amount);
    draft->end_time = task.end_time;
    draft->is_auto = task.is_auto;
    draft->client_type = task.client_type;
    draft->mobile = task.mobile;
    draft->task_type = task.t_type;
    draft->reward_type = task.reward_type;
    draft->reward_name = task.reward_name;
    draft->task_state = task.task_state;
    draft->review_content = task.review_content;
    draft->pay_status = task.pay_status;
    draft->img_str = prettyJson(task.img_str);
    // Records are built only from a real list. Entries that are not maps, or have no "img_url",
    // are skipped, so IMGArr can be shorter than the list.
    if (task.img_str.typeId() == QMetaType::QVariantList) {
        for (const QVariant &entry : task.img_str.toList()) {
            if (entry.typeId() != QMetaType::QVariantMap)
                continue;
            const QString address = entry.toMap().value(QStringLiteral("img_url")).toString();
            if (address.isEmpty())
                continue;
            auto image = std::make_shared<MoneyRewardIMGModel>();
            image->imgname = lastPathComponent(address);
            image->imgstr = address;
            draft->IMGArr.append(image);
        }
    }
    return draft;
}

void prepareRepublish(MoneyRewardAddModel &draft)
{
    // Only these three fields are reset; the title, pictures, reward and the rest stay as copied.
    draft.t_id = QString();
    draft.task_state = QVariant();
    draft.IsFromList = 0;
}

QStringList publishingPageClasses()
{
    return { QStringLiteral("MoneyRewardPayView"),          QStringLiteral("MoneyRewardPayResultView"),
             QStringLiteral("MoneyRewardServiceProtocolView"), QStringLiteral("MoneyRewardSubmitStepOne"),
             QStringLiteral("MoneyRewardSubmitStepTwo"),    QStringLiteral("MoneyRewardSubmitStepThree") };
}

void closeAllPublishingPages()
{
    PayDetailView::removePagesOfClasses(publishingPageClasses());
}

QString cancelQuestion(const QVariant &payStatus)
{
    bool ok = false;
    // The number 1 and the text "1" count alike. Text that is no number clears ok and yields no
    // question.
    const double status = payStatus.toDouble(&ok);
    if (!ok || !payStatus.isValid() || payStatus.isNull())
        return QString();
    if (status == 1)
        return QStringLiteral("确定取消当前任务？\n取消后赏金将于3个工作日内退回支付账户！");
    if (status == 0)
        return QStringLiteral("确定取消当前任务？");
    return QString();
}

QString prettyJson(const QVariant &value)
{
    if (ShareMethod::isEmpty(value))
        return QString();
    // A JSON document holds an array or an object at its top, so a bare string or number ends as
    // empty text.
    const QJsonValue json = QJsonValue::fromVariant(value);
    QJsonDocument document;
    if (json.isArray())
        document = QJsonDocument(json.toArray());
    else if (json.isObject())
        document = QJsonDocument(json.toObject());
    else
        return QString();
    return QString::fromUtf8(document.toJson(QJsonDocument::Indented));
}

QString lastPathComponent(const QString &address)
{
    // "a/b.jpg" gives "b.jpg". Without a slash lastIndexOf() is -1, so mid(0) returns the whole
    // text; a trailing slash gives empty text.
    return address.mid(address.lastIndexOf(QLatin1Char('/')) + 1);
}

QString jpegBase64(const QImage &picture, double quality)
{
    if (picture.isNull())
        return QString();
    // Maps 0 to 1 onto Qt's 0 to 100: newPictureQuality, 0.00001, becomes 0.001 and rounds to 0,
    // the strongest compression; 1.0 becomes 100.
    const int qtQuality = std::clamp(int(std::lround(quality * 100)), 0, 100);
    return PhotoEncoding::jpegBase64(picture, qtQuality).value_or(QString());
}

QString iconJson(const QImage &picture)
{
    // The one entry is wrapped in a list so that the text starts with "[", the mark iconIsData()
    // looks for.
    const QVariantMap entry{ { QStringLiteral("imgstr"), jpegBase64(picture, newPictureQuality) },
                             { QStringLiteral("imgname"), QString::fromLatin1(MoneyRewardAddModel::iconImageName) } };
    return prettyJson(QVariantList{ entry });
}

bool iconIsData(const QString &icon)
{
    return icon.trimmed().startsWith(QLatin1Char('['));
}

} // namespace PublishDraft
