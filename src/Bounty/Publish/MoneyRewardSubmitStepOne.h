#pragma once

#include "Bounty/Hall/Models/MoneyRewardIMGModel.h"
#include "Common/LoadingHold.h"
#include "Common/OneAction.h"
#include "Common/PassImageDelegate.h"
#include "Common/ShareView.h"
#include "Kit/AlertView.h"
#include "Kit/TextField.h"
#include "Kit/TextView.h"

#include <QHash>
#include <QPixmap>
#include <QStringList>

class MoneyRewardAddModel;
namespace Kit {
class Button;
class Label;
class ScrollView;
} // namespace Kit

// The first publishing page: title, icon, description with its pictures, the proof-picture counts
// and the contact phone of the task being written. What it shows depends on the draft alone: a
// new task, a task published again, or a rejected task (its reason shown, no phone asked, and
// "取消任务").
class MoneyRewardSubmitStepOne : public ShareView,
                                 public Kit::TextFieldDelegate,
                                 public Kit::TextViewDelegate,
                                 public Kit::AlertViewDelegate,
                                 public PassImageDelegate
{
    Q_OBJECT

public:
    MoneyRewardSubmitStepOne(const QRectF &frame, qint64 showType);
    // The publisher's list opens it so; neither argument changes the page.
    MoneyRewardSubmitStepOne(const QRectF &frame, const MoneyRewardIMGModelList &oldImages, bool isNeedEdit);

    // The leave question; "确定" clears the draft and leaves.
    void back() override;
    void GoOnAction();
    void ShowCancelMessage();
    void CanCelAction();
    void ShowRejectReasonView();
    void RejectViewHide();
    void GOFAQ();
    void FillViewWithData();

    // The icon and the pictures.
    void ChageIcon();
    void upLoadTapAction();
    void UpdateIMG(const MoneyRewardIMGModelList &pictures);
    void ShowIMG(int tag);
    void DeleteIMG(int index);
    void GetIMGData();
    void FillTheIMG();

    bool shouldChangeCharactersInRange(Kit::TextField *field, int location, int length,
                                       const QString &replacement) override;
    void textFieldDidBeginEditing(Kit::TextField *field) override;
    void textFieldDidEndEditing(Kit::TextField *field) override;
    bool shouldChangeTextInRange(Kit::TextView *view, int location, int length, const QString &replacement) override;
    void textViewDidChange(Kit::TextView *view) override;
    void clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex) override;
    void passImage(const QPixmap &image) override;

    bool IsNeedEdit = false;
    Kit::ScrollView *MainScrollView = nullptr;
    Kit::View *TaskTitleAndIconView = nullptr;
    Kit::View *TaskDescriptionView = nullptr;
    Kit::View *TaskSettingView = nullptr;
    Kit::View *TelSetView = nullptr;
    Kit::TextField *TitleTextFiled = nullptr;
    Kit::Button *TaskIconIMG = nullptr;
    Kit::TextView *TaskDescritionTextView = nullptr;
    Kit::Label *lbNums = nullptr;
    Kit::Label *PlaceHolderLab = nullptr;
    Kit::View *DescritionIMGSView = nullptr;
    Kit::Label *pictureNoteLabel = nullptr;
    Kit::TextField *LessTextFiled = nullptr;
    Kit::TextField *MostTextFiled = nullptr;
    Kit::TextField *TelTextFiled = nullptr;
    Kit::Label *PhoneLab = nullptr;
    Kit::Button *GoOnBtn = nullptr;
    Kit::Button *cancelButton = nullptr;
    QString BridgeStr;
    Kit::View *RejectMaskView = nullptr;
    Kit::View *RejectReasonView = nullptr;
    Kit::TextView *rejectReasonText = nullptr;
    MoneyRewardIMGModelList DescribeIMGArr;
    MoneyRewardIMGModelList OldImgArr;
    // The handles of the new pictures, handed back to the picker as already chosen.
    QStringList selectedAssets;

    // Requests sent and answered (tests wait on them); old-picture loads finished.
    int requests = 0;
    int replies = 0;
    int pictureLoads = 0;
    int iconLoads = 0;

    static constexpr int leaveAlertTag = 1;
    static constexpr int cancelAlertTag = 2;

private:
    void CreatUI();
    void layoutSections();
    void updateDescriptionState();
    void loadIconAddress(const QString &address);
    std::shared_ptr<MoneyRewardAddModel> draft() const;

    // A picture's tile image by its Base64 text: redraws after a pick or a delete decode only
    // what is new.
    QPixmap tileImage(const QString &base64, double side);

    // The cancellation, sent once however often it is confirmed.
    OneAction m_cancel;

    // The indicator over the window while old pictures load; let go with the page.
    LoadingHold m_pictureHold{ nullptr };
    QHash<QString, QPixmap> m_tileImages;
};
