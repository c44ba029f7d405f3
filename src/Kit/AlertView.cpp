/*
 * Builds and runs a modal alert. The constructor and addButtonWithTitle() only collect texts;
 * show() has build() turn them into widgets, enters the alert in a list shared by all alerts and
 * fades it in. A tap passes through buttonTapped() to the delegate, then to the callback, and then
 * to dismissWithClickedButtonIndex(), whose finish step takes the alert off the list and disposes
 * of it. m_shown and m_dismissing are never reset, so an alert runs through this path once.
 */
#include "Kit/AlertView.h"

#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/Overlay.h"
#include "Kit/Screen.h"
#include "Kit/TextField.h"

#include <QScrollArea>

namespace Kit {

namespace {

constexpr double kWidth = 270;
constexpr double kButtonHeight = 44;
constexpr double kPadding = 16;

// The entries are weak: an alert destroyed without being dismissed leaves a null entry behind, so
// readers must test each one.
QList<QPointer<AlertView>> &shownAlerts()
{
    static QList<QPointer<AlertView>> list;
    return list;
}

QPixmap solid(const QColor &color)
{
    QPixmap p(4, 4);
    p.fill(color);
    return p;
}

} // namespace

AlertView::AlertView(const QString &title, const QString &message, AlertViewDelegate *delegate,
                     const QString &cancelButtonTitle, const QStringList &otherButtonTitles)
    : View(QRectF())
    , m_title(title)
    , m_message(message)
{
    setDelegate(delegate);
    // An empty cancel title means no cancel button. With "No" and the others "A" and "B" the
    // indexes are 0, 1 and 2; without "No", "A" becomes 0.
    if (!cancelButtonTitle.isEmpty()) {
        m_buttonTitles.append(cancelButtonTitle);
        m_hasCancel = true;
    }
    m_buttonTitles.append(otherButtonTitles);
}

AlertView::~AlertView() = default;

AlertViewDelegate *AlertView::delegate() const
{
    // A page that has gone is no delegate any more.
    return m_delegate.get();
}

void AlertView::setDelegate(AlertViewDelegate *delegate)
{
    m_delegate = delegate;
}

int AlertView::addButtonWithTitle(const QString &title)
{
    m_buttonTitles.append(title);
    return int(m_buttonTitles.size()) - 1;
}

int AlertView::firstOtherButtonIndex() const
{
    // With a cancel button alone, first is 1 and the list holds one title, so the result is -1.
    const int first = m_hasCancel ? 1 : 0;
    return first < m_buttonTitles.size() ? first : -1;
}

// value() gives null for an index out of range, and for every index before build() has filled the
// list.
Button *AlertView::buttonAtIndex(int index) const { return m_buttons.value(index); }

QList<AlertView *> AlertView::visibleAlerts()
{
    QList<AlertView *> list;
    for (const QPointer<AlertView> &a : shownAlerts()) {
        // An alert that is fading out stays in the list until its finish step but no longer counts
        // here, so one shown meanwhile dims the screen itself.
        if (a && !a->m_dismissing)
            list.append(a);
    }
    return list;
}

void AlertView::build()
{
    const QRectF screen = Screen::bounds();
    // Only the lowest alert dims the screen, so that stacked alerts do not darken it further.
    setBackgroundColor(visibleAlerts().isEmpty() ? RGBColor(0, 0, 0, 0.4) : QColor(Qt::transparent));

    // The height stays 0 until the end of build(), because y grows as each part is stacked and
    // only then gives the total.
    m_box = new View(QRectF(0, 0, kWidth, 0), this);
    m_box->setBackgroundColor(RGBColor(248, 248, 248));
    m_box->setCornerRadius(7);
    m_box->setClipsToBounds(true);

    const double textWidth = kWidth - 2 * kPadding;
    double y = 20;
    if (!m_title.isEmpty()) {
        auto *title = new Label(QRectF(kPadding, y, textWidth, 0), m_box);
        title->setFont(boldSystemFont(17));
        title->setNumberOfLines(0);
        title->setTextAlignment(Qt::AlignHCenter);
        title->setText(m_title);
        const double h = title->sizeThatFits(QSizeF(textWidth, 0)).height();
        title->setFrame(QRectF(kPadding, y, textWidth, h));
        y += h + 4;
    }
    const int n = int(m_buttonTitles.size());
    const bool sideBySide = n == 2;
    // Two buttons share one row of 44; three stacked ones take 3 * 44 = 132.
    const double buttonsHeight = n == 0 ? 0 : (sideBySide ? 1 : n) * kButtonHeight;
    const double maxHeight = screen.height() - 80;
    if (!m_message.isEmpty()) {
        // Made without a parent, since only the measured height decides whether the box or a
        // scroll area takes it.
        auto *message = new Label(QRectF(0, 0, textWidth, 0));
        message->setFont(systemFont(13));
        message->setNumberOfLines(0);
        message->setLineBreakMode(LineBreakMode::WordWrap);
        message->setTextAlignment(Qt::AlignHCenter);
        message->setText(m_message);
        const double h = message->sizeThatFits(QSizeF(textWidth, 0)).height();
        message->setFrame(QRectF(0, 0, textWidth, h));
        // A long message scrolls inside the alert instead of pushing the buttons off screen.
        const double room = std::max(40.0, maxHeight - y - 20 - buttonsHeight);
        // On a screen 568 high, without a title and with two buttons, room is 488 - 20 - 20 - 44 =
        // 404. It never falls below 40, however little space is left.
        if (h > room) {
            auto *scroll = new QScrollArea(m_box);
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            scroll->setAttribute(Qt::WA_TranslucentBackground);
            scroll->viewport()->setAutoFillBackground(false);
            scroll->setWidget(message);
            scroll->setGeometry(int(kPadding), int(y), int(textWidth) + 2, int(room));
            y += room;
        } else {
            m_box->addSubview(message);
            message->setFrame(QRectF(kPadding, y, textWidth, h));
            y += h;
        }
    }
    y += 20;
    // If y is 100 here, the fields cover 92 to 122 and 126 to 156, and y ends at 176, which leaves
    // 20 above the buttons.
    if (m_style == Style::LoginAndPasswordInput) {
        // Two bordered fields; the password field never shows its text.
        for (int i = 0; i < 2; ++i) {
            auto *field = new TextField(QRectF(kPadding, y - 8, textWidth, 30), m_box);
            field->setBackgroundColor(Qt::white);
            field->setBorderColor(RGBColor(200, 199, 204));
            field->setBorderWidth(0.5);
            field->setPlaceholder(i == 0 ? QStringLiteral("Login") : QStringLiteral("Password"));
            field->setSecureTextEntry(i == 1);
            m_fields.append(field);
            y += 34;
        }
        y += 8;
    }

    const QColor lineColor = RGBColor(200, 199, 204);
    auto addLine = [&](const QRectF &r) {
        auto *line = new View(r, m_box);
        line->setBackgroundColor(lineColor);
    };
    // Screen order: side by side in index order; stacked with the cancel button last.
    QList<int> order;
    // Three titles with a cancel button give the order 1, 2, 0.
    for (int i = m_hasCancel ? 1 : 0; i < n; ++i)
        order.append(i);
    if (m_hasCancel)
        sideBySide ? order.prepend(0) : order.append(0);
    // Buttons are created in screen order but stored by title index, so the list is first filled
    // with nulls to make every index assignable.
    m_buttons.clear();
    for (int i = 0; i < n; ++i)
        m_buttons.append(nullptr);
    for (int k = 0; k < order.size(); ++k) {
        const int index = order[k];
        QRectF r = sideBySide ? QRectF(k * kWidth / 2, y, kWidth / 2, kButtonHeight)
                              : QRectF(0, y + k * kButtonHeight, kWidth, kButtonHeight);
        auto *button = new Button(r, m_box);
        button->setTitle(m_buttonTitles[index]);
        button->setTitleColor(RGBColor(0, 122, 255));
        button->titleLabel()->setFont(m_hasCancel && index == 0 && n > 1 ? boldSystemFont(17)
                                                                          : systemFont(17));
        button->setBackgroundImage(solid(RGBColor(224, 224, 228)), ControlState::Highlighted);
        button->setTag(index);
        // Captures the title index and not the screen position k, so the delegate gets the
        // numbering that callers use.
        button->addTarget(this, [this, index] { buttonTapped(index); });
        m_buttons[index] = button;
        addLine(QRectF(r.x(), r.y(), r.width(), 0.5));
        if (sideBySide && k == 1)
            addLine(QRectF(r.x(), r.y(), 0.5, r.height()));
    }
    // The loop above leaves y at the top of the buttons, so their height is added once here.
    const double height = y + buttonsHeight;
    m_box->setFrame(QRectF((screen.width() - kWidth) / 2, (screen.height() - height) / 2, kWidth,
                           height));
}

void AlertView::show()
{
    if (m_shown)
        return;
    m_shown = true;
    // Must come before the append: build() asks visibleAlerts() whether another alert already dims
    // the screen and would otherwise find this one.
    build();
    shownAlerts().append(this);
    Overlay::present(this, Screen::bounds());
    // Set before the animate() block, not inside it, so that the fade has 0 as its start.
    setAlpha(0);
    animate(0.2, [this] { setAlpha(1); });
}

void AlertView::buttonTapped(int index)
{
    if (m_dismissing)
        return;
    // The delegate or the callback may delete the alert, so self is tested before each further use
    // of a member.
    QPointer<AlertView> self(this);
    if (AlertViewDelegate *d = delegate())
        d->clickedButtonAtIndex(this, index);
    if (self && clicked)
        clicked(index);
    // If a handler has already dismissed the alert, this call returns at once and the index given
    // by the handler stands.
    if (self)
        dismissWithClickedButtonIndex(index, true);
}

void AlertView::dismissWithClickedButtonIndex(int buttonIndex, bool animated)
{
    if (m_dismissing)
        return;
    // Set before the delegate is told, so a dismissal from within willDismissWithButtonIndex()
    // returns at the top instead of recursing.
    m_dismissing = true;
    if (AlertViewDelegate *d = delegate())
        d->willDismissWithButtonIndex(this, buttonIndex);
    setUserInteractionEnabled(false);
    auto finish = [this, buttonIndex](bool) {
        if (AlertViewDelegate *d = delegate())
            d->didDismissWithButtonIndex(this, buttonIndex);
        shownAlerts().removeAll(this);
        if (parentWidget())
            removeFromSuperview();
        else
            deleteLater();
    };
    // An alert never shown has nothing to fade: finish runs inside this call, and the delegate
    // hears both dismissal calls before it returns.
    if (!m_shown) {
        finish(true);
        return;
    }
    // Without animation the duration is 0, yet finish still arrives through the event loop, after
    // this call has returned.
    animate(animated ? 0.2 : 0, [this] { setAlpha(0); }, finish);
}

} // namespace Kit
