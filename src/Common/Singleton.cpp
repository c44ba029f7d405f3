/*
 * Keeps the process-wide shared state and runs one loading indicator for many users. Each start
 * raises a counter and each stop lowers it, and the indicator goes away only when the counter is
 * back at 0. The records are plain slots that pages fill and reset() empties.
 */
#include "Common/Singleton.h"

#include "Common/Models/MineInfo.h"

#include "Kit/Device.h"
#include "Kit/ProgressHUD.h"
#include "Kit/View.h"

#include <QCoreApplication>
#include <QThread>

Singleton::Singleton() = default;
Singleton::~Singleton() = default;

Singleton *Singleton::shareInstance()
{
    // Made once, thread-safe, and kept for the whole process.
    static Singleton *instance = new Singleton;
    return instance;
}

Kit::ProgressHUD *Singleton::loadingView() const
{
    return m_loadingView.data();
}

bool Singleton::networkReachable() const
{
    return Kit::Device::networkKind() != Kit::Device::None;
}

void Singleton::startLoadingInView(QWidget *view)
{
    Q_ASSERT(QThread::currentThread() == qApp->thread());
    // Counted in both branches: the sender calls stopLoading() once for every start.
    ++m_loadingCount;
    if (!networkReachable()) {
        auto *alert = new Kit::AlertView(QStringLiteral("提示"),
                                         QStringLiteral("耽误您的时间，我们很抱歉。请检查您的网络接入"),
                                         this, QStringLiteral("重试"));
        alert->setTag(NetworkAlertTag);
        alert->show();
        return;
    }
    if (!view)
        view = getRootView();
    if (!view)
        return;
    // An indicator that is already hiding is not reused, since it would vanish under its new user;
    // a fresh one is made below.
    if (m_loadingView && !m_loadingView->isHiding()) {
        m_loadingView->moveTo(view);
        return;
    }
    m_loadingView = Kit::ProgressHUD::showHUDAddedTo(view, QStringLiteral("正在加载..."));
}

void Singleton::stopLoading()
{
    // The counter is unsigned, so a surplus stop must not decrement it past 0. With two users, the
    // first stop goes from 2 to 1 and returns; the second reaches 0 and hides the indicator.
    if (m_loadingCount > 0)
        --m_loadingCount;
    if (m_loadingCount > 0)
        return;
    if (m_loadingView)
        m_loadingView->hide(true);
    m_loadingView = nullptr;
}

Kit::View *Singleton::getRootView()
{
    return Kit::View::rootView();
}

void Singleton::clickedButtonAtIndex(Kit::AlertView *, int)
{
    // "重试" only closes the alert; the request went out all the same.
}

void Singleton::reset()
{
    if (m_loadingView)
        m_loadingView->hide(false);
    m_loadingView = nullptr;
    m_loadingCount = 0;
    sellerInfo.reset();
    MoneyRewardAddModel.reset();
    ShopRenZhenModel.reset();
    noticeShowInfo.reset();
    GoodsNo = QVariant();
    currentSystemParamInfo.reset();
    StageDataSource.reset();
}

// Without a summary this gives an invalid QVariant, so callers need no null check of their own.
QVariant Singleton::sellerId() const
{
    return sellerInfo ? sellerInfo->seller_id : QVariant();
}
