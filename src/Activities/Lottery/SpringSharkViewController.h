#pragma once

#include "Common/ShareVC.h"
#include "Kit/AlertView.h"
#include "Kit/ShakeEvent.h"

#include <QPointer>
#include <QVariantMap>
#include <optional>

namespace Kit {
class Button;
class ImageView;
class Label;
class ScrollView;
class SoundPlayer;
} // namespace Kit

// 摇奖: the annual meeting's shake lottery for one meeting. It shows the prize list; the first
// shake and every third after it ask the server for a prize, the shakes between get the
// timetable's answer. Every prize the server gives goes into the day file.
class SpringSharkViewController : public ShareVC, public Kit::AlertViewDelegate
{
    Q_OBJECT

public:
    explicit SpringSharkViewController(qint64 type);
    ~SpringSharkViewController() override;
    void viewDidLoad() override;

    // The service check before a draw.
    void NetStats(bool flag);
    // Lays the result overlay and asks the server or the timetable.
    void ShakeShake();
    void getRVKPrizeData();
    void getTimerData();
    void getSeverTimerData();
    void PlayShakeResultMusicType(qint64 meetingId, bool isPrize);
    // A tap on the result overlay: it goes, and the next shake counts.
    void tapGesturedDetected();
    void backClicked();
    void clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex) override;

    qint64 type = 0;
    bool IsCanShake = true;
    qint64 count = 0;
    Kit::SoundPlayer *audio = nullptr;
    Kit::SoundPlayer *audioResult = nullptr;
    Kit::ScrollView *scrollView = nullptr;
    Kit::ImageView *bgImageView = nullptr;
    Kit::Label *disclaimerLab = nullptr;
    Kit::Button *backBtn = nullptr;
    std::optional<QVariantMap> dataTimeDict;
    bool timetableLoaded = false;
    // On the overlay (maskView) while a result shows.
    QPointer<Kit::ImageView> resultImage;
    QPointer<Kit::Label> resultLabel;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void motion(Kit::ShakeEvent::Phase phase);
    void removeOverlay();
    void rob();
    // The result on the overlay a request was sent for; nothing once that overlay is closed or
    // replaced, so that a late reply never draws on the next shake's overlay.
    void showPicture(const QPointer<Kit::View> &overlay, const QString &image, const QString &text, bool withLabel);
    void timetableAlert(const QString &message, int tag);
};
