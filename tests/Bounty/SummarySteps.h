#pragma once

#include "PublishFixture.h"

#include "Bounty/Publish/MoneyRewardSubmitStepThree.h"
#include "Common/Community/ShareMethod.h"
#include "Kit/Label.h"

// The summary page's tests: a task as the steps leave it, the page over it, and its texts.
namespace SummarySteps {

// A task as the steps leave it: icon and pictures as data, nothing stored yet.
inline std::shared_ptr<MoneyRewardAddModel> summaryDraft(int pictures = 0, const QString &shares = QStringLiteral("3"),
                                              const QString &reward = QStringLiteral("0.10"))
{
    auto draft = std::make_shared<MoneyRewardAddModel>();
    QImage icon(60, 60, QImage::Format_RGB32);
    icon.fill(Qt::blue);
    // As typed: a "+" reads as a space once decoded.
    draft->title = QStringLiteral("看广告+领红包");
    draft->icon = PublishDraft::iconJson(icon);
    draft->content = QStringLiteral("截图上传即可");
    draft->min_num_img = QStringLiteral("1");
    draft->img_count = QStringLiteral("3");
    draft->task_number = shares;
    draft->amount = reward;
    draft->end_time = QDate::currentDate().addDays(10).toString(QStringLiteral("yyyy-MM-dd"));
    draft->is_auto = 0;
    draft->client_type = 10;
    draft->mobile = QStringLiteral("13800001002");
    draft->task_type = 0;
    draft->reward_type = 0;
    draft->reward_name = QStringLiteral("红包");
    for (int i = 0; i < pictures; ++i) {
        QImage picture(40, 40, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv(40 * i, 200, 200));
        auto record = std::make_shared<MoneyRewardIMGModel>();
        record->imgname = QStringLiteral("NewImgName%1").arg(i);
        record->imgstr = PublishDraft::jpegBase64(picture, PublishDraft::newPictureQuality);
        draft->IMGArr.append(record);
    }
    draft->IsFromList = 0;
    Singleton::shareInstance()->MoneyRewardAddModel = draft;
    return draft;
}

inline MoneyRewardSubmitStepThree *summaryPage(bool fromStepTwo = true)
{
    return ShareView::open<MoneyRewardSubmitStepThree>(Kit::Screen::bounds(), fromStepTwo);
}

inline QString summaryText(QWidget *page, const char *name)
{
    auto *label = page->findChild<Kit::Label *>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<none>");
}

inline qint64 summaryCount(PublishFixture &f, const QString &sql)
{
    return f.sandbox.server().store().value(sql).toLongLong();
}


} // namespace SummarySteps
