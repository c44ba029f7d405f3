#include "Checkout/FenQiPayWebVeiw.h"

#include "Checkout/PayDetailView.h"
#include "Checkout/WebPayRules.h"
#include "Common/Singleton.h"
#include "Kit/ImageView.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/Settings.h"
#include "Kit/WebAddress.h"

FenQiPayWebVeiw::FenQiPayWebVeiw(const QRectF &frame, const QString &payOrder, const QString &number)
    : ShareView(frame, qint64(1))
    , payOrderId(payOrder)
    , orderNo(number)
{
    setIsBackBtn(true);
    setTitleName(QStringLiteral("分期支付"));
    setBackgroundColor(QColor(240, 240, 240));
    const double top = topImageView->frame().bottom();
    WebView = new Kit::WebView(QRectF(0, top, Kit::Screen::width(), frame.height() - top), this);
    WebView->setDelegate(this);
    // An address of an unreadable form (a services address with spaces), or no web address,
    // loads nothing.
    const QUrl address(payPageUrl(), QUrl::StrictMode);
    if (Kit::WebAddress::isWebAddress(address))
        WebView->loadRequest(address);

    Kit::NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("RefreshFenQiWebView"),
                                                         [this](const Kit::Notification &) { reloadPayPage(); });
}

FenQiPayWebVeiw::~FenQiPayWebVeiw() = default;

QString FenQiPayWebVeiw::payPageUrl() const
{
    return WebPayRules::installmentPageAddress(Kit::Settings::instance().text(QStringLiteral("servicesUrl")),
                                               payOrderId);
}

PayDetailView *FenQiPayWebVeiw::resultPage() const
{
    // A result page taken off the screen is gone, though its deletion may still wait.
    return m_result && m_result->parentWidget() ? m_result.data() : nullptr;
}

void FenQiPayWebVeiw::back()
{
    openPayDetail(2);
}

void FenQiPayWebVeiw::reloadPayPage()
{
    // Reloading a result address would announce the same result again and cover the page at
    // once; paying again starts from the payment page.
    if (WebPayRules::installmentPayState(WebView->url().toString()))
        WebView->loadRequest(QUrl(payPageUrl(), QUrl::StrictMode));
    else
        WebView->reload();
}

bool FenQiPayWebVeiw::shouldStartLoadWithRequest(Kit::WebView *, const QUrl &url, Kit::NavigationType)
{
    if (const auto state = WebPayRules::installmentPayState(url.toString()))
        openPayDetail(*state);
    return true;
}

void FenQiPayWebVeiw::openPayDetail(int payState)
{
    // One result page at a time: a second result while the first is open would stack pages
    // that tell the same payment twice.
    if (resultPage())
        return;
    auto *detail = new PayDetailView(Kit::Screen::bounds(), 1);
    detail->setType(2);
    detail->setOrderNo(orderNo);
    detail->setPayType(4);
    detail->setPayState(payState);
    detail->loadAndRefreshData();
    detail->present(Singleton::getRootView());
    m_result = detail;
}

void FenQiPayWebVeiw::webViewDidStartLoad(Kit::WebView *)
{
    m_loading.hold();
}

void FenQiPayWebVeiw::webViewDidFinishLoad(Kit::WebView *)
{
    m_loading.release();
}

void FenQiPayWebVeiw::didFailLoadWithError(Kit::WebView *, const Kit::WebError &)
{
    // No message: the indicator ends and the page stays.
    m_loading.release();
}
