/*
 * Builds a bottom sheet of buttons, slides it in and reports the choice. The constructors only
 * collect titles and fix the indexes; the widgets are made by build on the first showInView, so
 * subtitles and the check mark must be set before that. A tap goes through buttonTapped, which
 * tells the delegate, then the clicked block, and then starts the dismissal. The sheet stands in a
 * shared list from showing until its closing ends, and m_dismissing lets the closing run only
 * once.
 */
#include "Kit/ActionSheet.h"

#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/Overlay.h"
#include "Kit/Screen.h"

#include <QMouseEvent>

namespace Kit {

namespace {

constexpr double kSheetMargin = 8;
constexpr double kSheetButtonHeight = 44;

// Kept inside a function so that the list is made on first use. Its weak pointers turn null when a
// sheet is deleted without being dismissed.
QList<QPointer<ActionSheet>> &shownSheets()
{
    static QList<QPointer<ActionSheet>> list;
    return list;
}

// The pressed look of a button is given as an image, so a plain colour has to be wrapped in a
// small pixmap.
QPixmap solidImage(const QColor &color)
{
    QPixmap p(4, 4);
    p.fill(color);
    return p;
}

} // namespace

// The empty destructive title adds no button, so the destructive index stays -1 and the other
// buttons start at 0.
ActionSheet::ActionSheet(const QString &title, ActionSheetDelegate *delegate,
                         const QString &cancelButtonTitle, const QStringList &otherButtonTitles)
    : ActionSheet(title, delegate, cancelButtonTitle, QString(), otherButtonTitles)
{
}

// The order of the appends fixes the indexes: "Delete", the others "A" and "B", and "Cancel"
// become 0, 1, 2 and 3. An empty destructive or cancel title takes no place and leaves its index
// at -1.
ActionSheet::ActionSheet(const QString &title, ActionSheetDelegate *delegate,
                         const QString &cancelButtonTitle, const QString &destructiveButtonTitle,
                         const QStringList &otherButtonTitles)
    : View(QRectF())
    , m_title(title)
    , m_delegate(delegate)
{
    if (!destructiveButtonTitle.isEmpty()) {
        m_destructiveIndex = 0;
        m_buttonTitles.append(destructiveButtonTitle);
    }
    m_buttonTitles.append(otherButtonTitles);
    if (!cancelButtonTitle.isEmpty()) {
        m_cancelIndex = int(m_buttonTitles.size());
        m_buttonTitles.append(cancelButtonTitle);
    }
}

ActionSheet::~ActionSheet() = default;

ActionSheetDelegate *ActionSheet::delegate() const
{
    return m_delegate.get();
}

// Gives -1 when there is no other button. With only a destructive and a cancel button, first is 1,
// which is the cancel index, so the answer is -1.
int ActionSheet::firstOtherButtonIndex() const
{
    const int first = m_destructiveIndex == 0 ? 1 : 0;
    return first < m_buttonTitles.size() && first != m_cancelIndex ? first : -1;
}

// Null for an index out of range, and for every index before the sheet is shown, as the list is
// filled by build.
Button *ActionSheet::buttonAtIndex(int index) const { return m_buttons.value(index); }

QList<ActionSheet *> ActionSheet::visibleSheets()
{
    QList<ActionSheet *> list;
    for (const QPointer<ActionSheet> &s : shownSheets()) {
        // A sheet sliding out is still in the list but no longer counts as visible.
        if (s && !s->m_dismissing)
            list.append(s);
    }
    return list;
}

// Lays the panel out from the top down, adding up heights in y and then panelHeight, and leaves it
// just below the screen for showInView to slide up.
void ActionSheet::build()
{
    const QRectF screen = Screen::bounds();
    const double width = screen.width() - 2 * kSheetMargin;
    setBackgroundColor(RGBColor(0, 0, 0, 0.4));
    m_panel = new View(QRectF(0, 0, screen.width(), 0), this);

    const QColor fill = RGBColor(248, 248, 248);
    const QColor lineColor = RGBColor(200, 199, 204);
    const QPixmap pressed = solidImage(RGBColor(224, 224, 228));
    // Filled with nulls first so that makeButton can store each button at its own index.
    m_buttons = QList<Button *>(m_buttonTitles.size(), nullptr);

    // Makes the button for one index inside the given group. The tap block copies the index,
    // because it runs long after build's locals are gone.
    auto makeButton = [&](View *group, int index, double y) {
        auto *b = new Button(QRectF(0, y, width, kSheetButtonHeight), group);
        b->setTitle(m_buttonTitles[index]);
        b->setTitleColor(index == m_destructiveIndex ? RGBColor(255, 59, 48)
                                                     : RGBColor(0, 122, 255));
        b->titleLabel()->setFont(index == m_cancelIndex ? boldSystemFont(20) : systemFont(20));
        b->setBackgroundImage(pressed, ControlState::Highlighted);
        b->setTag(index);
        b->addTarget(this, [this, index] { buttonTapped(index); });
        m_buttons[index] = b;
        // A subtitle list shorter than the buttons gives an empty text here, which means no second
        // line.
        const QString subtitle = m_subtitles.value(index);
        if (!subtitle.isEmpty()) {
            // The title moves up to make room for the second line.
            b->setTitle(QString());
            auto *main = new Label(QRectF(12, 8, width - 24, 26), b);
            main->setFont(systemFont(18));
            main->setTextColor(RGBColor(0, 122, 255));
            main->setTextAlignment(Qt::AlignHCenter);
            main->setText(m_buttonTitles[index]);
            auto *second = new Label(QRectF(12, 34, width - 24, 16), b);
            second->setFont(systemFont(12));
            second->setTextColor(RGBColor(143, 143, 143));
            second->setTextAlignment(Qt::AlignHCenter);
            second->setText(subtitle);
        }
        if (index == m_markedIndex) {
            auto *mark = new Label(QRectF(width - 36, 0, 24, kSheetButtonHeight), b);
            mark->setFont(systemFont(18));
            mark->setTextColor(RGBColor(0, 122, 255));
            mark->setText(QStringLiteral("✓"));
            mark->setObjectName(QStringLiteral("mark"));
        }
    };

    // The title and every button but cancel in one rounded group.
    auto *group = new View(QRectF(kSheetMargin, 0, width, 0), m_panel);
    group->setBackgroundColor(fill);
    group->setCornerRadius(4);
    group->setClipsToBounds(true);
    double y = 0;
    if (!m_title.isEmpty()) {
        auto *title = new Label(QRectF(12, 0, width - 24, 0), group);
        title->setFont(systemFont(13));
        title->setTextColor(RGBColor(143, 143, 143));
        title->setNumberOfLines(0);
        title->setTextAlignment(Qt::AlignHCenter);
        title->setText(m_title);
        // The height is at least 16, and 14 points stay free above and below the text. A title of
        // one short line thus takes 16 + 28 = 44, the height of a button.
        const double h = std::max(kSheetButtonHeight - 28,
                                  title->sizeThatFits(QSizeF(width - 24, 0)).height());
        title->setFrame(QRectF(12, 14, width - 24, h));
        y = h + 28;
    }
    for (int i = 0; i < m_buttonTitles.size(); ++i) {
        if (i == m_cancelIndex)
            continue;
        // A line is drawn only below something: without a title the first button gets none.
        if (y > 0) {
            auto *line = new View(QRectF(0, y, width, 0.5), group);
            line->setBackgroundColor(lineColor);
        }
        makeButton(group, i, y);
        y += kSheetButtonHeight;
    }
    group->setFrame(QRectF(kSheetMargin, 0, width, y));
    // With no title and no button but cancel the group is empty; it is hidden, and the panel then
    // starts without a gap.
    if (y == 0)
        group->setHidden(true);
    // With a 44 high title, two buttons and cancel, y is 132, the cancel button sits at 140 and
    // the panel ends up 192 high.
    double panelHeight = y > 0 ? y + kSheetMargin : 0;
    if (m_cancelIndex >= 0) {
        auto *cancel = new View(QRectF(kSheetMargin, panelHeight, width, kSheetButtonHeight), m_panel);
        cancel->setBackgroundColor(Qt::white);
        cancel->setCornerRadius(4);
        cancel->setClipsToBounds(true);
        makeButton(cancel, m_cancelIndex, 0);
        panelHeight += kSheetButtonHeight + kSheetMargin;
    }
    m_panel->setFrame(QRectF(0, screen.height(), screen.width(), panelHeight));
}

// The view named is ignored. A sheet can be shown only once, since m_shown is never cleared. build
// has to come before the animation, which moves m_panel.
void ActionSheet::showInView(QWidget *)
{
    if (m_shown)
        return;
    m_shown = true;
    build();
    shownSheets().append(this);
    Overlay::present(this, Screen::bounds());
    setAlpha(0);
    const QRectF screen = Screen::bounds();
    animate(0.3, [this, screen] {
        setAlpha(1);
        QRectF f = m_panel->frame();
        f.moveTop(screen.height() - f.height());
        m_panel->setFrame(f);
    });
}

// Accepting the press keeps it from the widgets behind and makes Qt send the matching release
// here.
void ActionSheet::mousePressEvent(QMouseEvent *event) { event->accept(); }

// Without a cancel button such a tap does nothing and the sheet stays open.
void ActionSheet::mouseReleaseEvent(QMouseEvent *event)
{
    // A tap on the dimmed screen outside the sheet: the cancel button.
    if (m_panel && !m_panel->geometry().contains(event->position().toPoint())
        && m_cancelIndex >= 0)
        buttonTapped(m_cancelIndex);
}

void ActionSheet::buttonTapped(int index)
{
    if (m_dismissing)
        return;
    // The delegate or the clicked block may delete the sheet, so it is checked again before each
    // further use. If one of them dismisses it instead, the last call here returns at once.
    QPointer<ActionSheet> self(this);
    if (ActionSheetDelegate *d = delegate())
        d->clickedButtonAtIndex(this, index);
    if (self && clicked)
        clicked(index);
    if (self)
        dismissWithClickedButtonIndex(index, true);
}

// Closes the sheet without calling clickedButtonAtIndex or clicked; only didDismissWithButtonIndex
// follows, once the slide is over. Further calls and taps are ignored from the moment m_dismissing
// is set.
void ActionSheet::dismissWithClickedButtonIndex(int buttonIndex, bool animated)
{
    if (m_dismissing)
        return;
    m_dismissing = true;
    setUserInteractionEnabled(false);
    // The delegate is told first, while the sheet and its titles can still be read; only then does
    // the sheet leave the list and go away.
    auto finish = [this, buttonIndex](bool) {
        if (ActionSheetDelegate *d = delegate())
            d->didDismissWithButtonIndex(this, buttonIndex);
        shownSheets().removeAll(this);
        if (parentWidget())
            removeFromSuperview();
        else
            deleteLater();
    };
    // A sheet never shown has no panel to slide, so it finishes at once; the delegate is still
    // told.
    if (!m_shown) {
        finish(true);
        return;
    }
    const double height = Screen::bounds().height();
    // Without animation the same path runs with a duration of 0.
    animate(animated ? 0.3 : 0, [this, height] {
        setAlpha(0);
        QRectF f = m_panel->frame();
        f.moveTop(height);
        m_panel->setFrame(f);
    }, finish);
}

} // namespace Kit
