#pragma once

#include "Common/Money.h"
#include "Common/ShareView.h"
#include "Kit/TableView.h"
#include "Wallet/CaseDoughRules.h"

#include <functional>

namespace Kit {
class Button;
class ImageView;
class Label;
class ScrollView;
class Timer;
} // namespace Kit
class CaseDoughGrab;

// 抢兑私房钱, the earlier form of the grab page: the same event and coin grab without the
// countdown; instead a ticker of the latest grabs that creeps upwards on its own, the event's
// rules from the server and "赚点私房钱".
class CaseDoughView : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    CaseDoughView(const QRectF &frame, const QString &sellerUrl, const QString &sellerName);
    ~CaseDoughView() override;

    void ViewBack();
    void back() override;
    // The event request (148 "rob_log").
    void getData();
    void grabButtonAction();
    void makeMoneyButtonAction();
    // One ticker step.
    void timerTableAction();
    // "tableTimerStop": the result page was left.
    void notificationAction();

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    // The ticker's step counter: one for the whole process, it outlives the page.
    static int tickerSteps;
    // The edition's disclaimer as this page shows it (six spaces first); empty for an unknown one.
    static QString disclaimer();

    // Where the coins' numbers come from (tests seed it); the application's generator unset.
    std::function<int(int)> random;

    QString sellerUrl;
    QString sellerName;
    Money balance;
    Money virtual_amount;
    int isRob = 0;
    int valid_num = 0;
    int valid_time = 0;
    int count = 0;
    QString timeStr;
    bool loaded = false; // a reply has set the event

    Kit::ScrollView *mainScrollView = nullptr;
    Kit::ImageView *balanceImageView = nullptr;
    Kit::Label *balanceLabel = nullptr;
    Kit::ImageView *grabImageView = nullptr;
    Kit::Button *grabButton = nullptr;
    Kit::Label *doughMoneyLabel = nullptr;
    Kit::Button *makeMoneyButton = nullptr;
    Kit::TableView *newsTableView = nullptr;
    QList<CaseDoughRules::LatestGrab> dataMutArray;
    Kit::Label *textLabel = nullptr;
    Kit::Label *textLabel1 = nullptr;
    Kit::Timer *tableTimer = nullptr;
    CaseDoughGrab *grab = nullptr;

    // A successful reply's "Data": amounts, state, rows, rules, button, ticker.
    void applyReply(const QVariantMap &data);

private:
    void createSections();
    void createButton();
    void startTicker();
    void stopTicker();
    // The result page after a grab.
    void grabEnded(int caught);

    bool m_leaving = false;
};
