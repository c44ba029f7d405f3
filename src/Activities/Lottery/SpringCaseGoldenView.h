#pragma once

#include "Activities/Lottery/SpringRainPeriod.h"
#include "Common/Money.h"
#include "Common/ShareView.h"
#include "Kit/AlertView.h"

#include <QPointer>
#include <QVariantMap>
#include <optional>

class CaseImageView;

namespace Kit {
class Button;
class ImageView;
class Label;
class ScrollView;
class SoundPlayer;
class Timer;
} // namespace Kit

// 抢红包: the annual meeting's red-packet rain. Inside the activity's window a press of the
// grab button starts the rain: packets fall every 0.3 s, a touched packet flies to the bowl and
// counts when it lands, and every period of `valid_time` seconds with `valid_num` catches asks
// the server for a red packet. The window's end or the close button shows the result page.
class SpringCaseGoldenView : public ShareView, public Kit::AlertViewDelegate
{
    Q_OBJECT

public:
    SpringCaseGoldenView(const QRectF &frame, const QString &sellerUrl, const QString &sellerName, qint64 type);

    void back() override;
    void grabButtonAction();
    // The rain over the page for the remaining seconds of the window.
    void startRain(qint64 remainingSeconds);
    void onTimer();
    void animation(CaseImageView *packet);
    void getData();
    void MaskViewHide();
    void timerAction();
    void PlayShakeResultMusicType(int kind);
    static QString GetNowData();
    void clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex) override;

    Kit::SoundPlayer *audioResult = nullptr;
    bool isGet = false;
    bool touch = false;
    Money totalMoney;
    qint32 countHB = 0;
    qint64 type = 0;
    Kit::ScrollView *mainScrollView = nullptr;
    Kit::ImageView *grabImageView = nullptr;
    Kit::Label *balanceLabel = nullptr;
    Kit::Button *grabButton = nullptr;
    QPointer<Kit::View> bgView;
    qint64 isRob = 0;
    QPointer<Kit::Timer> timer;
    QPointer<Kit::Timer> AllTimer;
    SpringRainPeriod period; // count, valid_num, valid_time, countTime
    QString sellerUrl;
    QString sellerName;
    std::optional<QVariantMap> dataTimeDict;

private:
    void build();
    void getLog();
    void checkWindow();
    void endRain();
    static void showWinBanner(const QString &result);
    void windowAlert(const QString &message, int tag);
    void showClosedButton();
};
