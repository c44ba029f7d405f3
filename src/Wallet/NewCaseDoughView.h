#pragma once

#include "Common/Money.h"
#include "Common/ShareView.h"
#include "Wallet/CaseDoughGame.h"
#include "Wallet/CaseDoughGrab.h"

#include <QHash>
#include <QPointer>
#include <functional>

namespace Kit {
class Button;
class Label;
class ScrollView;
class Timer;
class View;
} // namespace Kit

// 抢兑私房钱: the day's pocket-money grab event. A countdown to its opening on the server's
// clock, the balance and pocket money, and a grab button that follows the event state; a grab
// lays a dimmed overlay on which coins fall for the event's seconds, every tapped coin flies
// into the collecting picture and counts, and the result page then gets the count.
class NewCaseDoughView : public ShareView
{
    Q_OBJECT

public:
    NewCaseDoughView(const QRectF &frame, const QString &sellerUrl, const QString &sellerName);
    ~NewCaseDoughView() override;

    void ViewBack();
    void back() override;
    void CreatUI();
    // The event request (148 "rob_log").
    void getData();
    void CountDownAction();
    void grabButtonAction();
    // The grab ended with this count: the result page.
    void timerAction(int caught);
    void GoRule();
    void MoreCaseCough();

    // The edition's disclaimer under the grab button; empty for an unknown edition.
    static QString disclaimer();
    // Where the coins' numbers come from (tests seed it); the application's generator unset.
    std::function<int(int)> random;

    QString SellerUrl;
    QString SellerName;
    Money balance;
    Money virtual_amount;
    int isRob = 0;
    int valid_num = 0;
    int valid_time = 0;
    QString BeginTime;
    qint64 NowTime = 0;
    QString timeStr;
    int count = 0;
    bool loaded = false; // a reply has set the event: the button takes taps from then on

    Kit::Timer *CountDownTimer = nullptr;
    // The grab under way: its overlay, coins and timers.
    CaseDoughGrab *grab = nullptr;
    Kit::Label *StartTimeLab = nullptr;
    Kit::Label *HourLab1 = nullptr;
    Kit::Label *HourLab2 = nullptr;
    Kit::Label *MinLab1 = nullptr;
    Kit::Label *MinLab2 = nullptr;
    Kit::Label *SecLab1 = nullptr;
    Kit::Label *SecLab2 = nullptr;
    Kit::Label *CurrentAmountlab = nullptr;
    Kit::Label *MineCaseDoughLab = nullptr;
    Kit::Label *disclaimerLabel = nullptr;
    Kit::Button *StartBtn = nullptr;
    Kit::Button *ruleButton = nullptr;
    Kit::Button *moreButton = nullptr;
    Kit::ScrollView *mainScrollView = nullptr;

    // The event of a successful reply's "Data": amounts, state, button, countdown.
    void applyReply(const QVariantMap &data);

private:
    void stopTimer(Kit::Timer *&timer);
    void stopAllTimers();

    bool m_leaving = false;
};
