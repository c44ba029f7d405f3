#pragma once

#include "Bounty/Publish/Models/MoneyRewardTypeModel.h"
#include "Common/OneAction.h"
#include "Common/ShareView.h"
#include "Kit/AlertView.h"
#include "Kit/TextField.h"

class MoneyRewardAddModel;
namespace Kit {
class Button;
class DatePicker;
class ScrollView;
} // namespace Kit

// The second publishing page, the reward settings: participation option and reward type (from
// the server), shares, reward per share, deadline, going online and platforms. Every choice
// goes straight into the draft; the shares and the reward on "下一步".
class MoneyRewardSubmitStepTwo : public ShareView, public Kit::TextFieldDelegate, public Kit::AlertViewDelegate
{
    Q_OBJECT

public:
    MoneyRewardSubmitStepTwo(const QRectF &frame, qint64 showType);

    void GetDataFromNet();
    void CreatMainView();
    void GOFAQ();
    void TaskCountAction(Kit::Button *row);
    void RewardTypeAction(Kit::Button *row);
    void TaskTimeAction(Kit::Button *row);
    void PlatformChosseAction(Kit::Button *box);
    void DatePickerShow();
    void DataPickerHide();
    void PickDate(const QDateTime &date);
    void CompareTime(const QString &stored);
    void GoOnAction();
    void ShowCancelMessage();
    void CanCelTaskAction();

    bool shouldChangeCharactersInRange(Kit::TextField *field, int location, int length,
                                       const QString &replacement) override;
    void textFieldDidEndEditing(Kit::TextField *field) override;
    void clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex) override;

    MoneyRewardTypeModelList TaskTypeArr;
    MoneyRewardTypeModelList RewardTypeArr;
    Kit::TextField *TaskCountFiled = nullptr;
    Kit::TextField *RewardFiled = nullptr;
    Kit::Button *CompleteBtn = nullptr;
    QString SelectTime;
    Kit::DatePicker *DataPicker = nullptr;
    Kit::View *DatePickView = nullptr;
    Kit::Button *MaskView = nullptr;
    Kit::Button *GoOnBtn = nullptr;
    Kit::Button *cancelButton = nullptr;
    Kit::ScrollView *MainScrollView = nullptr;
    Kit::View *TaskJoinCountView = nullptr;
    Kit::View *TaskRewardTypeView = nullptr;
    Kit::View *TaskRewardSettingView = nullptr;
    Kit::View *TaskRewardTimeView = nullptr;
    Kit::View *TaskPlatformChooseView = nullptr;

    // The moment the page was built: the picker's earliest date counts from it.
    QDateTime builtAt;
    int requests = 0;
    int replies = 0;

    static constexpr int cancelAlertTag = 2;

private:
    std::shared_ptr<MoneyRewardAddModel> draft() const;
    Kit::View *radioSection(const QString &title, const MoneyRewardTypeModelList &options, int tagBase,
                            double top, void (MoneyRewardSubmitStepTwo::*action)(Kit::Button *));
    Kit::Button *radioRow(Kit::View *section, const QString &title, int tag, double y,
                          void (MoneyRewardSubmitStepTwo::*action)(Kit::Button *));
    void showDeadline(const QString &text);
    void buildBottomBar();

    // The cancellation, sent once however often it is confirmed.
    OneAction m_cancel;
};
