#pragma once

#include "Kit/View.h"

#include <QPointer>
#include <QVariant>
#include <functional>
#include <utility>

// The base of the controller pages: a full-screen view that builds itself in viewDidLoad, is
// presented over the root view (sliding up from the bottom) and dismisses itself. The home tab
// uses a controller's view as a tab page instead, through loadViewIfNeeded().
//
//     class MyVC : public ShareVC {
//         Q_OBJECT
//     public:
//         void viewDidLoad() override { ShareVC::viewDidLoad(); setTitleName(...); ... }
//     };
//     SuperVC::open<MyVC>();            // constructs, loads the view, presents
//     ...; dismissViewControllerAnimated(true);   // from the page's own close button
class SuperVC : public Kit::View
{
    Q_OBJECT

public:
    using Callback = std::function<void(const QVariant &result)>;

    // The main screen's bounds when no frame is given.
    explicit SuperVC(const QRectF &frame = QRectF());

    // Builds the view: the background white. Pages add their views after calling the base.
    virtual void viewDidLoad();
    // Runs viewDidLoad() once.
    void loadViewIfNeeded();
    bool isViewLoaded() const { return m_loaded; }

    virtual void loadAndRefreshData() { }

    // Loads the view and lays the controller over the superview (the root view when none is
    // given), sliding up from the bottom in 0.3 s when animated.
    void present(Kit::View *superview = nullptr, bool animated = true);
    // Slides the controller down (when animated) and removes it; the completion runs after.
    void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {});
    bool isBeingDismissed() const { return m_dismissing; }

    template<class VC, class... Args>
    static VC *open(Args &&...args)
    {
        auto *vc = new VC(std::forward<Args>(args)...);
        vc->present();
        return vc;
    }

    QString pageName() const;

    int superType = 0;
    // Stored for the pages; the base does not use it.
    qint64 showType = 0;
    Callback callback;
    QVariantList dataArray;
    QVariantList m_dataArray;
    QVariantMap dataDic;
    QPointer<QWidget> mainView;
    QPointer<Kit::View> maskView;

private:
    bool m_loaded = false;
    bool m_dismissing = false;
};
