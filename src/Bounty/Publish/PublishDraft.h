#pragma once

#include "Bounty/Publish/Models/MoneyRewardAddModel.h"

#include <QStringList>
#include <memory>

class QImage;
class TaskAnnouncementModel;

// The task being published, as the hall, the publisher's list and the publishing pages share
// it: how a draft is made from a listed task, how it is encoded, and how publishing ends.
namespace PublishDraft {

// The draft Singleton holds (null when none is being written).
std::shared_ptr<MoneyRewardAddModel> current();
// The draft Singleton holds, made empty first when there is none.
std::shared_ptr<MoneyRewardAddModel> ensure();

// A new draft copied from a listed task; the caller stores it and sets IsFromList.
std::shared_ptr<MoneyRewardAddModel> copyFrom(const TaskAnnouncementModel &task);
// "重新发起": the copy becomes a new task (no id, no state, its images from the list as data).
void prepareRepublish(MoneyRewardAddModel &draft);

// The pages of publishing, and their removal all at once, without animation.
QStringList publishingPageClasses();
void closeAllPublishingPages();

// The cancel question by the pay state: 1 tells of the refund, 0 asks only, others nothing.
QString cancelQuestion(const QVariant &payStatus);

// The value's JSON text, pretty-printed UTF-8; empty for an empty value or one JSON cannot hold.
QString prettyJson(const QVariant &value);
// The part of an address after its last "/".
QString lastPathComponent(const QString &address);
// A picture as base64 JPEG text at a quality from 0 to 1; empty for no picture.
QString jpegBase64(const QImage &picture, double quality);
// The icon's data form for a picture already sized: [{"imgstr": …, "imgname": "TaskIcon.png"}].
QString iconJson(const QImage &picture);
// Whether the icon holds the data form (otherwise it is an address, or empty).
bool iconIsData(const QString &icon);

// The JPEG qualities of the publishing pages: new pictures and the icon, downloaded pictures.
constexpr double newPictureQuality = 0.00001;
constexpr double downloadedPictureQuality = 1.0;

} // namespace PublishDraft
