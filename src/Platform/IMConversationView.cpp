/*
 * Builds the chat page from a top bar, a scrolling column of bubbles and an input bar, placed by
 * layoutSubviews(). The constructor first adds the stored messages and then follows messageAdded
 * for its own conversation. Typed text goes only to the client; its bubble comes back through the
 * same signal as a received message. All bubbles are made in appendBubble(), by the factory or by
 * defaultBubble().
 */
#include "Platform/IMConversationView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace Platform {

namespace {
constexpr int kTopHeight = 64;
constexpr int kInputHeight = 50;

// Returns a full-width row holding the label, since the stretch beside the label is what pushes it
// to the right or left side. A custom message shows its content here, not its summary.
QWidget *defaultBubble(const IMMessage &message, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(10, 4, 10, 4);
    auto *label = new QLabel(message.isCustom ? message.customContent : message.text, row);
    label->setObjectName(QStringLiteral("bubble"));
    // Otherwise the label might take message text that looks like markup for rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setMargin(8);
    // Word-wrapped labels pick a narrow width by themselves: give short texts one line.
    const int oneLine = label->fontMetrics().horizontalAdvance(label->text()) + 2 * 8 + 2;
    // The width is the text plus the margin of 8 on both sides and 2 spare pixels, at most 260. A
    // text of 100 pixels gets 118; one of 400 gets 260 and wraps.
    label->setFixedWidth(qMin(oneLine, 260));
    label->setStyleSheet(message.outgoing ? QStringLiteral("background:#9fe658;border-radius:6px;")
                                          : QStringLiteral("background:white;border-radius:6px;"));
    if (message.outgoing) {
        layout->addStretch();
        layout->addWidget(label);
    } else {
        layout->addWidget(label);
        layout->addStretch();
    }
    return row;
}
} // namespace

IMConversationView::IMConversationView(IMClient *client, const QString &conversationId, QWidget *parent)
    : Kit::View(QRectF(), parent)
    , m_client(client)
    , m_conversationId(conversationId)
{
    setObjectName(QStringLiteral("IMConversationView"));
    setBackgroundColor(Kit::RGBColor(235, 235, 235));
    // The plain widgets below fill with the palette's window colour (the scroll area fills its
    // list): give them the conversation's own, not the black of the screen around the phone.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Kit::RGBColor(235, 235, 235));
    setPalette(pal);

    // The client's own top bar.
    auto *bar = new Kit::View(QRectF(), this);
    bar->setBackgroundColor(Qt::white);
    auto *back = new QPushButton(QStringLiteral("返回"), bar);
    back->setObjectName(QStringLiteral("back"));
    back->setFlat(true);
    back->setGeometry(5, 25, 50, 30);
    auto *title = new QLabel(client ? client->personOfConversation(conversationId).personId : QString(), bar);
    title->setObjectName(QStringLiteral("title"));
    title->setAlignment(Qt::AlignCenter);
    title->setGeometry(60, 30, 255, 20);
    connect(back, &QPushButton::clicked, this, [this] { removeFromSuperview(); });
    m_topView = bar;

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list = new QWidget;
    m_list->setObjectName(QStringLiteral("messages"));
    m_listLayout = new QVBoxLayout(m_list);
    m_listLayout->setContentsMargins(0, 8, 0, 8);
    m_listLayout->setSpacing(2);
    // This stretch stays the last item and keeps a few bubbles at the top instead of spread over
    // the height.
    m_listLayout->addStretch();
    // The scroll area takes ownership of the list, which was made without a parent.
    m_scroll->setWidget(m_list);

    m_inputBar = new QWidget(this);
    m_inputBar->setAutoFillBackground(true);
    pal.setColor(QPalette::Window, Kit::RGBColor(248, 248, 248));
    m_inputBar->setPalette(pal);
    auto *inputLayout = new QHBoxLayout(m_inputBar);
    inputLayout->setContentsMargins(8, 8, 8, 8);
    m_input = new QLineEdit(m_inputBar);
    m_input->setObjectName(QStringLiteral("input"));
    m_input->setMaxLength(500);
    m_send = new QPushButton(QStringLiteral("发送"), m_inputBar);
    m_send->setObjectName(QStringLiteral("send"));
    inputLayout->addWidget(m_input, 1);
    inputLayout->addWidget(m_send);
    connect(m_send, &QPushButton::clicked, this, &IMConversationView::sendTyped);
    connect(m_input, &QLineEdit::returnPressed, this, &IMConversationView::sendTyped);

    if (client) {
        for (const IMMessage &message : client->messages(conversationId))
            appendBubble(message);
        // The client signals messages of every conversation, so others are filtered out. With this
        // page as context, the connection ends when the page is destroyed.
        connect(client, &IMClient::messageAdded, this, [this](const IMMessage &message) {
            if (message.conversationId == m_conversationId)
                appendBubble(message);
        });
    }
}

void IMConversationView::setCustomTopView(QWidget *topView)
{
    // Passing the current view again must stop here, or it would be deleted below and then used.
    if (!topView || topView == m_topView)
        return;
    delete m_topView;
    m_topView = topView;
    topView->setParent(this);
    // Changing a widget's parent hides it, so it has to be shown again.
    topView->show();
    layoutSubviews();
}

void IMConversationView::setBubbleFactory(std::function<QWidget *(const IMMessage &, QWidget *)> factory)
{
    // Only bubbles appended from now on use the factory; those already in the list stay as they
    // are.
    m_factory = std::move(factory);
}

void IMConversationView::layoutSubviews()
{
    const int w = int(frame().width());
    const int h = int(frame().height());
    // A Kit::View is placed through its own setFrame(), any other widget through Qt's geometry.
    if (auto *view = qobject_cast<Kit::View *>(m_topView))
        view->setFrame(QRectF(0, 0, w, kTopHeight));
    else if (m_topView)
        m_topView->setGeometry(0, 0, w, kTopHeight);
    // The messages get what the two bars leave: at a height of 600 that is 486, from 64 down to
    // the input bar at 550. Below 114 the height stays at 0 instead of going negative.
    m_scroll->setGeometry(0, kTopHeight, w, qMax(0, h - kTopHeight - kInputHeight));
    m_inputBar->setGeometry(0, h - kInputHeight, w, kInputHeight);
}

void IMConversationView::appendBubble(const IMMessage &message)
{
    QWidget *bubble = m_factory ? m_factory(message, m_list) : nullptr;
    if (!bubble)
        bubble = defaultBubble(message, m_list);
    // Inserted just before the closing stretch: the first bubble goes to index 0, the second to
    // index 1.
    m_listLayout->insertWidget(m_listLayout->count() - 1, bubble);
    bubble->show(); // at once, not on the layout's next turn
    ++m_bubbles;
    // The scroll range grows only once the layout has taken in the new bubble, so the maximum is
    // read on a later turn. Read now, it could stop short of the newest message.
    QTimer::singleShot(0, this, [this] { m_scroll->verticalScrollBar()->setValue(m_scroll->verticalScrollBar()->maximum()); });
}

void IMConversationView::sendTyped()
{
    const QString text = m_input->text().trimmed();
    if (text.isEmpty() || !m_client)
        return;
    m_input->clear();
    // No bubble is added here: the client emits messageAdded during this call, and adding one as
    // well would show the text twice.
    m_client->asyncSendText(m_conversationId, text, this);
}

} // namespace Platform
