/*
 * Decides whether the button shows by comparing two loosely typed values with exact numbers.
 */
#include "App/SpringButtonRule.h"

#include "Home/Models/NoticeModel.h"

namespace SpringButtonRule {

namespace {

// Checks the type first, because QVariant would convert a missing value or a plain word to 0 and
// so pass the flag's test.
bool isNumber(const QVariant &value, qint64 number)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return value.toDouble() == double(number);
    default:
        return false;
    }
}

} // namespace

bool shows(const std::shared_ptr<NoticeModel> &notice, const QVariant &springBtnIsShow)
{
    return notice && isNumber(notice->TypeID, 4) && isNumber(springBtnIsShow, 0);
}

} // namespace SpringButtonRule
