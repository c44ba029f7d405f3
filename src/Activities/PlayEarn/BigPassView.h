#pragma once

#include "Activities/PlayEarn/Models/BigPassListModel.h"
#include "Common/OneAction.h"
#include "Common/ShareView.h"
#include "Kit/AlertView.h"

#include <QPointer>

class ShopAndGoodsShareView;
namespace Kit {
class Button;
class ImageView;
class Label;
class ScrollView;
} // namespace Kit

// 闯关介绍: one stage of the level challenge with its task texts (request 132), days left and
// the bottom bar its state allows: go to the task, skip or draw a multiplier card, give up,
// stop, go on or finish (request 130). A state change takes effect on the page only once the
// server accepted it; every close tells the list ("RefreshBigPassView").
class BigPassView : public ShareView, public Kit::AlertViewDelegate
{
    Q_OBJECT

public:
    enum Tag { GiveUpTag = 10010, NoGoTag = 10011, CashOutTag = 10012, AllSuccessTag = 10020 };

    BigPassView(const QRectF &frame, const std::shared_ptr<BigPassListModel> &model, const QString &TimeStr,
                const QString &amount, const QString &Give_Amount, const QVariant &Is_canTake,
                const QString &willGet_Amount);

    void ViewBack();
    void GoView();
    void GoTX();
    void GoQdd();
    void GoChooseGoods();
    void ShareNow();
    void HideShareView();
    void Skip();
    void GetMoney();
    void Chai();
    void Chai2();
    void HideAndBack();
    void GiveUp();
    void NoGo();
    void GoNetxt();
    void AllSuccess();
    void Giveup_TX();
    void TX();
    void GetDataFromNet();
    void GetTimeLab();
    static QSizeF sizeWithString(const QString &text, const QFont &font, double width, double height);

    void clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex) override;

    std::shared_ptr<BigPassListModel> info;
    QString EndTimeStr;
    QString Amount;
    QString Give_amount;
    QVariant Is_canTake;
    QString willGet_Amount;

    Kit::ScrollView *MainScrollView = nullptr;
    Kit::Label *Info1 = nullptr;
    Kit::Label *Info2 = nullptr;
    Kit::View *TaskInfoView = nullptr;
    Kit::Label *TaskInfoLab = nullptr;
    Kit::View *RuleView = nullptr;
    Kit::Label *RulesLab = nullptr;
    Kit::Label *TimeRemain = nullptr;
    Kit::Label *StageLab = nullptr;
    Kit::Label *StatusLab = nullptr;
    Kit::ImageView *StampIMG = nullptr;
    Kit::Button *NextBtn = nullptr;
    Kit::Button *GiveUpBtn = nullptr;
    QPointer<Kit::View> MaskView;
    Kit::Button *ShowIMG = nullptr;
    Kit::Label *CardLab = nullptr;
    ::ShopAndGoodsShareView *ShareView = nullptr;
    QPointer<Kit::View> ShareMaskView;

private:
    void buildHeader(double top);
    void buildBar();
    void layCard(bool skip);
    void removeCard();
    // Request 130 for a face-down card (5 skip, 3 draw), then its multiplier.
    void turnCard(int state);
    // Request 130; `done` gets whether the server accepted it (a refusal's message is shown).
    void sendState(int state, std::function<void(bool accepted, const QVariantMap &reply)> done);
    // After the server ended the challenge or moved it on: the list reloads, the page goes.
    void closeAfterChange();
    void cashOut(const QString &amount);
    void leaveChallenge();
    void showDialog(int tag, const QString &title, const QString &message, const QStringList &buttons);

    // The face-down card's request: the card takes no tap while it runs.
    OneAction m_card;
    QString m_cashOutAmount;
};
