#pragma once

#include <QVariant>

#include <memory>

class NoticeModel;

// When the root controller shows the floating activity button of the seasonal activity.
namespace SpringButtonRule {

// Only while the stored notice's kind is 4 and "SpringBtnIsShow" holds the number 0 (the
// activity page sets it to 0 when it is closed, an ad or notice tap to 1): no notice, another
// kind, a missing flag or a text all hide it.
bool shows(const std::shared_ptr<NoticeModel> &notice, const QVariant &springBtnIsShow);

} // namespace SpringButtonRule
