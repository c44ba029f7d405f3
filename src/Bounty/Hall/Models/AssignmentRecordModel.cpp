/*
 * Maps one task record row and reads its loosely typed fields on demand. The helpers leave the
 * stored values as they are and share MoneyRewardModel::whole for numbers.
 */
#include "Bounty/Hall/Models/AssignmentRecordModel.h"

#include "Bounty/Hall/Models/MoneyRewardModel.h"
#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(AssignmentRecordModel)

std::shared_ptr<AssignmentRecordModel> AssignmentRecordModel::fromJson(const QVariant &object)
{
    if (object.typeId() != QMetaType::QVariantMap)
        return nullptr;
    // Every field is optional, so any object makes a record.
    return Kit::mapRecord<AssignmentRecordModel>(object);
}

int AssignmentRecordModel::stateValue() const
{
    const QVariant trimmed = state.typeId() == QMetaType::QString ? QVariant(state.toString().trimmed()) : state;
    // The fallback of -1 keeps a missing state apart from a real 0; " 3 " gives 3.
    return int(MoneyRewardModel::whole(trimmed, -1));
}

Money AssignmentRecordModel::amountValue() const
{
    return Money::fromVariant(amount).value_or(Money());
}

qint64 AssignmentRecordModel::reviewSeconds() const
{
    // A countdown that has run below zero, such as -5, reads as 0.
    return std::max<qint64>(0, MoneyRewardModel::whole(last_review_time));
}

qint64 AssignmentRecordModel::submitSeconds() const
{
    return std::max<qint64>(0, MoneyRewardModel::whole(last_submit_time));
}
