/*
 * Maps a publisher's task and then evens out its loosely typed fields, so later readers find
 * numbers there whether the server sent numbers or numeric texts. Two static helpers turn a state
 * into its badge name and a marked reward text into plain text.
 */
#include "Bounty/Hall/Models/TaskAnnouncementModel.h"

#include "Kit/RecordMapper.h"

#include <QMetaProperty>
#include <QRegularExpression>
#include <cmath>

KIT_REGISTER_RECORD(TaskAnnouncementModel)

namespace {

// A number field's value: numbers stay, a text becomes the number it spells (nothing when it
// spells none); the image list is left as it came.
QVariant asNumber(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    if (value.typeId() != QMetaType::QString)
        return value;
    const QString text = value.toString().trimmed();
    bool ok = false;
    // Whole numbers are tried first because a double would lose digits of long ones:
    // 9007199254740993 would end in 2. "12.5" fails here and is read as a double below.
    const qlonglong whole = text.toLongLong(&ok);
    if (ok)
        return whole;
    const double number = text.toDouble(&ok);
    return ok && std::isfinite(number) ? QVariant(number) : QVariant();
}

} // namespace

std::shared_ptr<TaskAnnouncementModel> TaskAnnouncementModel::fromJson(const QVariant &object)
{
    if (object.typeId() != QMetaType::QVariantMap)
        return nullptr;
    auto record = Kit::mapRecord<TaskAnnouncementModel>(object);
    if (!record)
        return nullptr;
    const QMetaObject &meta = staticMetaObject;
    // Walks the declared properties, so a new QVariant field is converted without further code.
    // One that holds plain text must be excluded like img_str, or asNumber would empty it.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        if (property.metaType().id() != QMetaType::QVariant || qstrcmp(property.name(), "img_str") == 0)
            continue;
        property.writeOnGadget(record.get(), asNumber(property.readOnGadget(record.get())));
    }
    return record;
}

qint64 TaskAnnouncementModel::stateValue() const
{
    bool ok = false;
    const double value = task_state.toDouble(&ok);
    return ok && std::isfinite(value) ? qint64(value) : 0;
}

QString TaskAnnouncementModel::badgeImage(qint64 taskState)
{
    // The state is the index, so the order matters, and the range check below must follow the
    // array's length.
    static const char *const badges[] = { "pic_shenhezhong", "pic_jinxingzhong", "pic_daizhifu", "pic_t_bohui",
                                          "pic_tongguo",     "pic_yijieshu",     "pic_yiquxiao" };
    if (taskState < 0 || taskState > 6)
        return QString();
    return QString::fromLatin1(badges[taskState]);
}

QString TaskAnnouncementModel::rewardText(const QString &rewardStr)
{
    const qsizetype open = rewardStr.indexOf(QLatin1Char('<'));
    if (open < 0)
        return rewardStr;
    const qsizetype close = rewardStr.indexOf(QLatin1Char('>'), open + 1);
    if (close < 0)
        return rewardStr;
    const QString head = rewardStr.left(open);
    const QString marked = rewardStr.mid(open + 1, close - open - 1);
    QString tail = rewardStr.mid(close + 1);
    // Only the stretch up to the next bracket belongs to the tail.
    const qsizetype next = tail.indexOf(QRegularExpression(QStringLiteral("[<>]")));
    // Either bracket ends the tail: "Win <5> yuan <now>" becomes "Win 5 yuan ".
    if (next >= 0)
        tail.truncate(next);
    return head + marked + tail;
}
