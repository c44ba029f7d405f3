#include "Wallet/CaseDoughView.h"

#include "Common/Community/ShareMethod.h"
#include "Common/MJDIYHeader.h"
#include "Home/PartnerRecommendation.h"
#include "Kit/AlertView.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/TableViewCell.h"
#include "Kit/Timer.h"
#include "Wallet/CaseDoughGame.h"
#include "Wallet/CaseDoughGrab.h"
#include "Wallet/CaseDoughResultView.h"
#include "Wallet/NewCaseDoughView.h"
#include "Wallet/WalletViews.h"

#include <QRandomGenerator>

int CaseDoughView::tickerSteps = 0;

namespace {

const QString tickerCellId = QStringLiteral("cell");
const QColor tickerRed(235, 38, 22);

Kit::ImageView *picture(Kit::View *parent, const QString &name, const QRectF &frame)
{
    auto *view = new Kit::ImageView(frame);
    view->setImageNamed(name);
    parent->addSubview(view);
    return view;
}

// A section's title tag: the picture with its white caption.
void titleTag(Kit::View *parent, double y, const QString &caption)
{
    Kit::ImageView *tag = picture(parent, QStringLiteral("casedough_title_bg.png"), QRectF(30, y, 60, 20));
    Kit::Label *label = WalletViews::label(tag, QRectF(10, 0, 50, 18), caption, 10, Qt::white);
    label->setFont(Kit::boldSystemFont(10));
}

} // namespace

CaseDoughView::CaseDoughView(const QRectF &frame, const QString &sellerUrl, const QString &sellerName)
    : ShareView(frame, 1)
    , sellerUrl(sellerUrl)
    , sellerName(sellerName)
    , grab(new CaseDoughGrab(this, [this](int n) {
        return random ? random(n) : int(QRandomGenerator::global()->bounded(n));
    }))
{
    setTitleName(QStringLiteral("抢兑私房钱"));
    auto *backButton = new Kit::Button(QRectF(5, 5, 30, 30));
    backButton->setImage(QStringLiteral("ic_menu_back"));
    backButton->addTarget(this, [this] { ViewBack(); });
    topImageView->addSubview(backButton);
    topImageView->setUserInteractionEnabled(true);
    grab->ended = [this](int caught) { grabEnded(caught); };
    grab->counted = [this](int caught) { count = caught; };
    Kit::NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("tableTimerStop"),
                                                         [this](const Kit::Notification &) { notificationAction(); });
    createSections();
    getData();
}

CaseDoughView::~CaseDoughView()
{
    Kit::NotificationCenter::defaultCenter().removeObserver(this);
}

QString CaseDoughView::disclaimer()
{
    const QString text = NewCaseDoughView::disclaimer();
    return text.isEmpty() ? QString() : QStringLiteral("      ") + text;
}

void CaseDoughView::createSections()
{
    const double w = Kit::Screen::width();
    mainScrollView = new Kit::ScrollView(QRectF(0, 60, w, Kit::Screen::height() - 60));
    mainScrollView->setBackgroundColor(Kit::RGBColor(254, 246, 222));
    mainScrollView->setShowsVerticalScrollIndicator(false);
    mainScrollView->setContentSize(QSizeF(w, 650));
    mainScrollView->setRefreshHeader(MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([this] {
        stopTicker();
        dataMutArray.clear();
        getData();
    }));
    addSubview(mainScrollView);

    balanceImageView = picture(mainScrollView, QStringLiteral("balance.png"), QRectF(0, 0, w, 100));
    balanceLabel = WalletViews::label(balanceImageView, QRectF(0, 0, w / 2, 40), QString(), 20, Qt::white, Qt::AlignCenter);
    balanceLabel->setCenter(QPointF(w / 2 + 10, 60));

    grabImageView = picture(mainScrollView, QStringLiteral("grab_money.png"), QRectF(0, 100, w, 100));
    grabImageView->setUserInteractionEnabled(true);

    Kit::ImageView *bar = picture(mainScrollView, QStringLiteral("my_balance1.png"), QRectF(0, 0, 3 * w / 4, 40));
    bar->setCenter(QPointF(w / 2, 220));
    WalletViews::label(bar, QRectF(w / 9, 10, 80, 20), QStringLiteral("您的私房钱:"), 12, Qt::white);
    doughMoneyLabel = WalletViews::label(bar, QRectF(bar->frame().width() / 2, 0, 100, 40), QString(), 17, Qt::white);
    doughMoneyLabel->setFont(Kit::boldSystemFont(17));

    makeMoneyButton = new Kit::Button(QRectF(0, 0, w / 2, 25));
    makeMoneyButton->setCenter(QPointF(w / 2, 260));
    makeMoneyButton->setBackgroundColor(Kit::RGBColor(255, 198, 0));
    makeMoneyButton->setCornerRadius(10);
    makeMoneyButton->setTitle(QStringLiteral("赚点私房钱"));
    makeMoneyButton->setTitleColor(tickerRed);
    makeMoneyButton->titleLabel()->setFont(Kit::systemFont(15));
    makeMoneyButton->addTarget(this, [this] { makeMoneyButtonAction(); });
    mainScrollView->addSubview(makeMoneyButton);

    titleTag(mainScrollView, 280, QStringLiteral("最新记录"));
    Kit::ImageView *frame = picture(mainScrollView, QStringLiteral("casedough_table_bg.png"), QRectF(50, 310, w - 100, 150));
    newsTableView = new Kit::TableView(QRectF(5, 5, w - 110, 140));
    newsTableView->setBackgroundColor(Qt::transparent);
    newsTableView->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::None);
    newsTableView->registerClass<Kit::TableViewCell>(tickerCellId);
    newsTableView->setDataSource(this);
    newsTableView->setDelegate(this);
    frame->addSubview(newsTableView);

    titleTag(mainScrollView, 470, QStringLiteral("规则说明"));
    textLabel = WalletViews::label(mainScrollView, QRectF(50, 490, w - 100, 70), QString(), 10, Qt::black,
                                   Qt::AlignLeft | Qt::AlignTop);
    textLabel->setNumberOfLines(0);
    textLabel1 = WalletViews::label(mainScrollView, QRectF(50, 570, w - 100, 60), disclaimer(), 12, Qt::black,
                                    Qt::AlignLeft | Qt::AlignTop);
    textLabel1->setNumberOfLines(0);
}

void CaseDoughView::getData()
{
    CaseDoughGrab::loadEvent(this, mainScrollView, [this](const QVariantMap &data) { applyReply(data); });
}

void CaseDoughView::applyReply(const QVariantMap &data)
{
    balance = Money::fromVariant(data.value(QStringLiteral("balance"))).value_or(Money());
    virtual_amount = Money::fromVariant(data.value(QStringLiteral("virtual_amount"))).value_or(Money());
    isRob = data.value(QStringLiteral("isRob")).toInt();
    valid_num = data.value(QStringLiteral("valid_num")).toInt();
    valid_time = data.value(QStringLiteral("valid_time")).toInt();
    dataMutArray = CaseDoughRules::latestGrabs(data.value(QStringLiteral("log_list")));
    balanceLabel->setText(QStringLiteral("￥%1").arg(balance.toString()));
    doughMoneyLabel->setText(QStringLiteral("￥ %1").arg(virtual_amount.toString()));
    const QString rules = CaseDoughRules::rulesText(data.value(QStringLiteral("rules")));
    textLabel->setText(rules);
    timeStr = CaseDoughGame::startTimeText(data.value(QStringLiteral("begin_date")).toString());

    // The rules' height moves the disclaimer and the end of the page.
    const double w = Kit::Screen::width();
    const double height = ShareMethod::sizeWithString(rules, Kit::systemFont(12), w - 100, 1e9).height();
    textLabel->setFrame(QRectF(50, 490, w - 100, height));
    textLabel1->setFrame(QRectF(50, textLabel->frame().bottom() + 20, w - 100, 60));
    mainScrollView->setContentSize(QSizeF(w, textLabel1->frame().top() + 70));

    createButton();
    loaded = true;
    newsTableView->reloadData();
    startTicker();
}

void CaseDoughView::createButton()
{
    // Each load builds the button anew: the one before goes rather than lying underneath.
    if (grabButton)
        grabButton->removeFromSuperview();
    const double w = Kit::Screen::width();
    grabButton = new Kit::Button(QRectF(0, 0, w / 4 - 20, 30));
    grabButton->setImage(QStringLiteral("btn_type6.png"));
    grabButton->setCenter(QPointF(grabImageView->frame().width() / 2, 50));
    const CaseDoughRules::Button state = CaseDoughRules::button(isRob);
    grabButton->setEnabled(state.enabled);
    if (!state.normalPicture.isEmpty())
        grabButton->setImage(state.normalPicture);
    if (!state.disabledPicture.isEmpty())
        grabButton->setImage(state.disabledPicture, Kit::ControlState::Disabled);
    if (state.soldOutBanner)
        grabImageView->setImageNamed(QStringLiteral("grab_money2.png"));
    grabButton->addTarget(this, [this] { grabButtonAction(); });
    grabImageView->addSubview(grabButton);
}

void CaseDoughView::grabButtonAction()
{
    if (!loaded || grab->running())
        return;
    const CaseDoughRules::Button state = CaseDoughRules::button(isRob);
    if (state.alerts) {
        auto *alert = new Kit::AlertView(QStringLiteral("抢兑将于“%1”开始，请注意刷新页面哦！").arg(timeStr), QString(),
                                         nullptr, QStringLiteral("确定"));
        alert->show();
        return;
    }
    if (state.grabs)
        grab->start(valid_time);
}

void CaseDoughView::grabEnded(int caught)
{
    count = caught;
    auto *result = open<CaseDoughResultView>(Kit::Screen::bounds(), sellerUrl, sellerName, qint64(count), qint64(valid_num));
    QPointer<CaseDoughView> self(this);
    result->BackBlock = [self](int) {
        if (self)
            self->getData();
    };
}

void CaseDoughView::notificationAction()
{
    grab->resetCount();
    count = 0;
    stopTicker();
}

void CaseDoughView::makeMoneyButtonAction()
{
    PartnerRecommendation::open(this, PartnerRecommendation::RefusalToast::Message);
}

void CaseDoughView::startTicker()
{
    stopTicker();
    tableTimer = new Kit::Timer(this);
    connect(tableTimer, &Kit::Timer::timeout, this, &CaseDoughView::timerTableAction);
    tableTimer->start(100, true);
}

void CaseDoughView::stopTicker()
{
    if (!tableTimer)
        return;
    tableTimer->stop();
    tableTimer->deleteLater();
    tableTimer = nullptr;
}

void CaseDoughView::timerTableAction()
{
    const CaseDoughRules::TickerStep step = CaseDoughRules::tick(tickerSteps, newsTableView->contentSize().height());
    tickerSteps = step.counter;
    newsTableView->setContentOffset(QPointF(0, step.offset));
}

int CaseDoughView::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(dataMutArray.size());
}

double CaseDoughView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return 12;
}

Kit::TableViewCell *CaseDoughView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    Kit::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(tickerCellId, indexPath);
    cell->setBackgroundColor(Qt::transparent);
    cell->setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    Kit::View *content = cell->contentView();
    auto *name = qobject_cast<Kit::Label *>(content->viewWithTag(1));
    auto *amount = qobject_cast<Kit::Label *>(content->viewWithTag(2));
    if (!name) {
        name = WalletViews::label(content, QRectF(10, 0, 80, 10), QString(), 10, tickerRed);
        name->setTag(1);
        amount = WalletViews::label(content, QRectF(Kit::Screen::width() - 200, 0, 80, 10), QString(), 10, tickerRed,
                                    Qt::AlignRight | Qt::AlignVCenter);
        amount->setTag(2);
    }
    if (indexPath.row >= 0 && indexPath.row < dataMutArray.size()) {
        name->setText(dataMutArray.at(indexPath.row).name);
        amount->setText(CaseDoughRules::amountText(dataMutArray.at(indexPath.row).amount));
    }
    return cell;
}

void CaseDoughView::ViewBack()
{
    stopTicker();
    back();
}

void CaseDoughView::back()
{
    if (m_leaving)
        return;
    m_leaving = true;
    stopTicker();
    grab->stop();
    ShareView::back();
}
