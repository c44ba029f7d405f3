/*
 * Lays out the customer-service page and turns mouse events into the four contact actions. The
 * constructor reads the edition's contacts first, then builds one row per entry of a text table
 * and installs the page as event filter on the row and its parts. eventFilter() climbs from the
 * touched object to its row and calls the handler chosen by the row's index. The table, m_rows and
 * the switch in eventFilter() therefore have to keep the same order.
 */
#include "Messages/CustomServiceNavigation.h"

#include "Kit/Bundle.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Pasteboard.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Toast.h"
#include "Messages/CustomServiceRules.h"
#include "Messages/KeFuOpener.h"

#include <QMouseEvent>

namespace {

// One entry of the table in the constructor; its position there decides which action the row runs.
struct RowText
{
    QString icon, title, subtitle, button;
};

} // namespace

CustomServiceNavigation::CustomServiceNavigation(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    const double W = Kit::Screen::bounds().width();
    const double H = Kit::Screen::bounds().height();
    setIsBackBtn(true);
    // The contacts are read before the rows are built, because the WeChat and QQ subtitles embed
    // them once. Changing the fields later alters what a tap copies or dials, but not the text on
    // screen.
    csTelephone = Kit::Bundle::appSetValue(QStringLiteral("KFPhone"));
    wxNumber = Kit::Bundle::appSetValue(QStringLiteral("KFWeChat"));
    qqNumber = Kit::Bundle::appSetValue(QStringLiteral("KFQQ"));
    setTitleName(Kit::Bundle::appSetValue(QStringLiteral("KFTitle")));

    tableViewCustom = new Kit::ScrollView(QRectF(0, topImageView->frame().bottom(), W, H), this);
    tableViewCustom->setBackgroundColor(Qt::transparent);
    auto *banner = new Kit::ImageView(QRectF(0, 0, W, W / 2.5), tableViewCustom);
    banner->setImageNamed(CustomServiceRules::bannerName());

    // Every seller type sees all four rows.
    const QList<RowText> texts {
        { QStringLiteral("ico_online-customer-service"), CustomServiceRules::onlineChatTitle(),
          QStringLiteral("查看与客服的聊天纪录"), QStringLiteral("点击聊天") },
        { QStringLiteral("ico_phone-customer-service"), QStringLiteral("电话客服"),
          QStringLiteral("如果客服正忙,请稍等"), QStringLiteral("拨打电话") },
        { QStringLiteral("ico_wechat-customer-service"), QStringLiteral("微信客服"),
          QStringLiteral("官方微信:%1").arg(wxNumber), QStringLiteral("复制微信号") },
        { QStringLiteral("ico_QQ-customer-service"), QStringLiteral("官方QQ群"),
          QStringLiteral("官方QQ群:%1").arg(qqNumber), QStringLiteral("复制群号码") },
    };
    // With a width of 375 the banner is 150 high, so the rows start at 155, 245, 335 and 425.
    // After the loop y is 515, and the scrolled content ends 60 below that, at 575.
    double y = W / 2.5 + 5;
    for (int i = 0; i < texts.size(); ++i) {
        const RowText &t = texts.at(i);
        auto *row = new Kit::Label(QRectF(5, y, W - 10, 80), tableViewCustom);
        row->setBackgroundColor(Qt::white);
        row->setCornerRadius(6);
        row->setClipsToBounds(true);
        row->setUserInteractionEnabled(true);
        row->setObjectName(QStringLiteral("row%1").arg(i + 1));
        auto *icon = new Kit::ImageView(QRectF(5, 10, 60, 60), row);
        icon->setImageNamed(t.icon);
        // Title and subtitle add up to 60 in both cases (35 + 25 or 40 + 20), so with the inset of
        // 10 the text ends at 70, level with the icon's bottom edge.
        const double titleHeight = i == 0 ? 35 : 40;
        auto *title = new Kit::Label(QRectF(70, 10, W - 75, titleHeight), row);
        title->setTextColor(Qt::black);
        title->setFont(Kit::boldSystemFont(20));
        title->setBackgroundColor(Qt::white);
        title->setText(t.title);
        const double below = 10 + titleHeight;
        auto *subtitle = new Kit::Label(QRectF(70, below, W - 145, i == 0 ? 25 : 20), row);
        subtitle->setTextColor(Qt::black);
        subtitle->setFont(Kit::systemFont(14));
        subtitle->setBackgroundColor(Qt::white);
        subtitle->setNumberOfLines(0);
        subtitle->setText(t.subtitle);
        auto *button = new Kit::Label(QRectF(W - 95, below, 80, 20), row);
        button->setTextColor(Qt::white);
        button->setFont(Kit::boldSystemFont(14));
        button->setTextAlignment(Qt::AlignCenter);
        button->setCornerRadius(6);
        button->setClipsToBounds(true);
        button->setBackgroundColor(QColor(109, 169, 253));
        button->setText(t.button);
        // Qt delivers a mouse event to the widget under the pointer, and a filter sees only the
        // objects it is installed on. A filter on the row alone would miss presses that land on
        // its title, subtitle or button.
        for (QWidget *part : std::initializer_list<QWidget *> { row, icon, title, subtitle, button }) {
            if (auto *view = qobject_cast<Kit::View *>(part))
                view->setUserInteractionEnabled(true);
            part->installEventFilter(this);
        }
        // The index in this list identifies the row in eventFilter(): 0 is the chat, 3 the QQ
        // group.
        m_rows.append(row);
        y += 80 + 10;
    }
    tableViewCustom->setContentSize(QSizeF(W, y + 60));
}

// The cast gives null for an object of another class, and for a null pointer too, so both answer
// false.
bool CustomServiceNavigation::gestureRecognizerShouldReceiveTouch(QObject *touched)
{
    return qobject_cast<Kit::Label *>(touched) != nullptr;
}

bool CustomServiceNavigation::eventFilter(QObject *watched, QEvent *event)
{
    // Other events, such as painting and moves, go on to the base class. The check also makes the
    // cast to QMouseEvent below valid.
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
        return ShareView::eventFilter(watched, event);
    if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
        return true;
    // The touch belongs to the row that holds the touched view.
    int index = -1;
    // A touch on the third row's subtitle climbs from the subtitle to its row and gives index 2.
    // When the climb passes the topmost parent, o is null and that row does not match. Rows are
    // siblings, so no touch can match two of them.
    for (int i = 0; i < m_rows.size(); ++i) {
        QObject *o = watched;
        while (o && o != m_rows.at(i))
            o = o->parent();
        if (o)
            index = i;
    }
    // The action waits for the release. The press is consumed here without running anything, so
    // one tap gives one action.
    if (index < 0 || event->type() == QEvent::MouseButtonPress
        || !gestureRecognizerShouldReceiveTouch(watched))
        return true;
    // The index is at least 0 here, and with four rows the default branch stands for index 3.
    switch (index) {
    case 0:
        clickLabel1();
        break;
    case 1:
        clickLabel2();
        break;
    case 2:
        clickLabel3();
        break;
    default:
        clickLabel4();
        break;
    }
    return true;
}

void CustomServiceNavigation::clickLabel1()
{
    KeFuOpener::open(this);
}

void CustomServiceNavigation::clickLabel2()
{
    KFPhone();
}

void CustomServiceNavigation::clickLabel3()
{
    // Copies the bare number, not the subtitle with its label in front.
    Kit::Pasteboard::setString(wxNumber);
    Kit::Toast::show(QStringLiteral("复制微信号成功"));
}

void CustomServiceNavigation::clickLabel4()
{
    Kit::Pasteboard::setString(qqNumber);
    Kit::Toast::show(QStringLiteral("复制QQ号成功"));
}

void CustomServiceNavigation::KFPhone()
{
    CustomServiceRules::askToCall(csTelephone);
}
