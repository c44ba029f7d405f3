#pragma once

#include "Kit/View.h"

#include <QDateTime>
#include <QPointer>

class QVariantAnimation;

namespace Kit {
class ActivityIndicator;
class Label;
class ScrollView;
} // namespace Kit

class EGORefreshTableHeaderView;

// The owner of a pull control: it starts the work and says whether work is running.
class EGORefreshTableHeaderDelegate
{
public:
    virtual ~EGORefreshTableHeaderDelegate() = default;
    virtual void egoRefreshTableHeaderDidTriggerRefresh(EGORefreshTableHeaderView *view) = 0;
    virtual bool egoRefreshTableHeaderDataSourceIsLoading(EGORefreshTableHeaderView *view) = 0;
    // Optional: the time of the last refresh; an invalid time means "no answer".
    virtual QDateTime egoRefreshTableHeaderDataSourceLastUpdated(EGORefreshTableHeaderView *)
    {
        return QDateTime();
    }
    // Optional: the top control has finished closing.
    virtual void egoRefreshEndRefresh() { }
};

// A self-contained pull control: above the content (direction 0) it refreshes on a pull down,
// below it (direction 1) it loads more on a pull up. The owner feeds it its list's scroll
// events and tells it when the data has come.
class EGORefreshTableHeaderView : public Kit::View
{
    Q_OBJECT

public:
    enum State { Pulling = 0, Normal = 1, Loading = 2 };
    // How far past the edge a pull must go, and how far the inset opens while loading.
    static constexpr double kTriggerDistance = 65;
    static constexpr double kLoadingInset = 60;

    EGORefreshTableHeaderView(const QRectF &frame, int direction, QWidget *parent = nullptr);

    EGORefreshTableHeaderDelegate *delegate = nullptr;
    int pullDirection = 0;

    void setEGOBackGroundColor(const QColor &color);
    void setStringsForNormal(const QString &normal, const QString &pulling, const QString &loading,
                             const QString &updated);
    void setState(int state);
    int state() const { return _state; }
    void refreshLastUpdatedDate();

    void egoRefreshScrollViewDidScroll(Kit::ScrollView *scrollView);
    void egoRefreshScrollViewDidEndDragging(Kit::ScrollView *scrollView);
    void egoRefreshScrollViewDataSourceDidFinishedLoading(Kit::ScrollView *scrollView);
    // The finishing steps of the top and of the bottom control.
    void setScrollViewPositon(Kit::ScrollView *scrollView);
    void test(Kit::ScrollView *scrollView);

    QString statusText() const;
    QString lastUpdatedText() const;
    bool isArrowHidden() const;
    double arrowRotation() const;
    bool isSpinning() const;

    QString normalText;
    QString pullingText;
    QString loadingText;
    QString updatedText;

protected:
    void layoutSubviews() override;

private:
    class Arrow;
    bool isBusy();
    void turnArrow(double degrees, bool animated);

    int _state = Normal;
    Kit::Label *_lastUpdatedLabel = nullptr;
    Kit::Label *_statusLabel = nullptr;
    Arrow *_arrowImage = nullptr;
    Kit::ActivityIndicator *_activityView = nullptr;
};
