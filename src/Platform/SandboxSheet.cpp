/*
 * Shows a dimmed sheet with a panel of text and buttons at the bottom, and reports the user's
 * choice through a callback. A sheet is built first, optionally given an image and a text field,
 * and then shown; show stores the callback, so an answer before it would reach nobody. Buttons,
 * the close button, a tap beside the panel and destruction all lead to finish, which lets only the
 * first answer through. An empty answer means the sheet was closed.
 */
#include "Platform/SandboxSheet.h"
#include "Kit/Label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace Platform {

namespace {
// The weak pointer becomes null by itself when the sheet is deleted, so visibleSheet does not
// return a dangling one.
QPointer<SandboxSheet> g_visible;
}

SandboxSheet::SandboxSheet(const QString &title, const QStringList &lines, const QList<Choice> &choices)
    : Kit::View(QRectF())
{
    setObjectName(QStringLiteral("SandboxSheet"));
    setBackgroundColor(Kit::RGBColor(0, 0, 0, 0.4));
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("SandboxSheetPanel"));
    m_panel->setAutoFillBackground(true);
    QPalette palette = m_panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    m_panel->setPalette(palette);
    // The layout holds the heading first and the button row last, with the text lines between.
    // setImage and addTextField find their places by that order.
    m_layout = new QVBoxLayout(m_panel);
    m_layout->setContentsMargins(16, 12, 16, 16);
    m_layout->setSpacing(8);

    auto *head = new QHBoxLayout;
    auto *titleLabel = new QLabel(title, m_panel);
    titleLabel->setObjectName(QStringLiteral("title"));
    QFont bold = titleLabel->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() + 2);
    titleLabel->setFont(bold);
    m_close = new QPushButton(QStringLiteral("×"), m_panel);
    m_close->setObjectName(QStringLiteral("close"));
    m_close->setFlat(true);
    m_close->setFixedSize(28, 28);
    head->addWidget(titleLabel, 1);
    head->addWidget(m_close);
    m_layout->addLayout(head);
    for (const QString &line : lines) {
        auto *label = new QLabel(line, m_panel);
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
        m_layout->addWidget(label);
    }
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    for (const Choice &choice : choices) {
        auto *button = new QPushButton(choice.title, m_panel);
        button->setMinimumHeight(36);
        const QString answerText = choice.answer;
        connect(button, &QPushButton::clicked, this, [this, answerText] { answer(answerText); });
        row->addWidget(button);
        m_buttons.append(button);
    }
    m_layout->addLayout(row);
    connect(m_close, &QPushButton::clicked, this, [this] { answer(QString()); });
}

// The callback can run from here, so an owner that deletes an unanswered sheet must be ready for
// the call. After an earlier answer, finish does nothing.
SandboxSheet::~SandboxSheet()
{
    // Taken away without an answer (its page or window went): that is a close.
    finish(QString());
}

void SandboxSheet::setImage(const QImage &image)
{
    if (image.isNull())
        return;
    auto *label = new QLabel(m_panel);
    // The picture is fitted into 120 by 120 with its proportions kept, so 400 by 200 becomes 120
    // by 60.
    label->setPixmap(QPixmap::fromImage(image.scaled(120, 120, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    label->setAlignment(Qt::AlignCenter);
    // Index 0 is the heading, so the image lands directly below it.
    m_layout->insertWidget(1, label);
}

QLineEdit *SandboxSheet::addTextField(const QString &placeholder, const QString &text)
{
    m_field = new QLineEdit(text, m_panel);
    m_field->setObjectName(QStringLiteral("field"));
    m_field->setPlaceholderText(placeholder);
    // The last item is the button row, so the field goes just above it: with a heading, one line
    // and the row, it is inserted at index 2.
    m_layout->insertWidget(m_layout->count() - 1, m_field);
    return m_field;
}

QString SandboxSheet::textFieldText() const
{
    return m_field ? m_field->text() : QString();
}

void SandboxSheet::show(std::function<void(const QString &)> answered)
{
    m_answered = std::move(answered);
    g_visible = this;
    Kit::View *root = Kit::View::rootView();
    if (root) {
        setFrame(root->bounds());
        root->addSubview(this);
        raise();
    } else {
        // No phone screen (a tool or a test without a window): a window of its own.
        m_ownWindow = new QWidget;
        // The sheet is a child of this window, so closing the window is enough to delete both.
        m_ownWindow->setAttribute(Qt::WA_DeleteOnClose);
        m_ownWindow->resize(375, 667);
        setParent(m_ownWindow);
        setFrame(QRectF(0, 0, 375, 667));
        m_ownWindow->show();
    }
    Kit::View::setHidden(false);
    QWidget::show();
    // The layout is computed from the frame, so it comes after both branches have set one.
    layoutSubviews();
}

QPushButton *SandboxSheet::buttonWithTitle(const QString &title) const
{
    for (QPushButton *b : m_buttons) {
        if (b->text() == title)
            return b;
    }
    return nullptr;
}

void SandboxSheet::answer(const QString &answerText)
{
    // The callback runs before the sheet is taken down, so it can still read the text field.
    finish(answerText);
    if (m_ownWindow) {
        QWidget *window = m_ownWindow;
        // The member is cleared before closing, so a second answer does not close the window
        // again.
        m_ownWindow = nullptr;
        window->close(); // deletes the window and this sheet with it
        return;
    }
    removeFromSuperview();
}

SandboxSheet *SandboxSheet::visibleSheet()
{
    // An answered sheet may still exist for a moment, but it no longer counts as visible.
    return g_visible && !g_visible->m_done ? g_visible.data() : nullptr;
}

void SandboxSheet::mousePressEvent(QMouseEvent *event)
{
    // A tap beside the panel closes the sheet, as a swipe down would.
    if (!m_panel->geometry().contains(event->position().toPoint()))
        answer(QString());
}

void SandboxSheet::layoutSubviews()
{
    const int width = int(frame().width());
    m_panel->setFixedWidth(width);
    const int height = m_panel->sizeHint().height();
    // The panel is aligned to the bottom edge: in a frame 667 high, a panel of 200 starts at 467.
    m_panel->setGeometry(0, int(frame().height()) - height, width, height);
}

void SandboxSheet::finish(const QString &answerText)
{
    if (m_done)
        return;
    // The flag is set and the callback moved into a local before the call, so a callback that
    // answers the sheet again returns at once, and the function object outlives the sheet if the
    // call deletes it.
    m_done = true;
    auto answered = std::move(m_answered);
    m_answered = nullptr;
    if (answered)
        answered(answerText);
}

} // namespace Platform
