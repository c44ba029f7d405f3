/*
 * Builds one button per title and slides a highlight view behind the chosen one. The names in
 * visibleItemList and the buttons in btnLists share one index, and maxWidth is the x at which the
 * next title goes. Taps, steps to a neighbour and selection by index all end in itemClick, which
 * recolours the titles, tells the page, moves the highlight and then scrolls. Frames, offsets and
 * index steps are worked out in BYListBarRules.
 */
#include "Home/BYListBar.h"

#include "Home/BYListBarRules.h"
#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/EdgeInsets.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"

#include <QFontMetricsF>

namespace {

const QColor listBarGrey(111, 111, 111);
const QColor listBarHighlight(255, 61, 0);

} // namespace

BYListBar::BYListBar(const QRectF &frame, QWidget *parent)
    : Kit::ScrollView(frame, parent)
{
}

double BYListBar::titleWidth(const QString &title) const
{
    // makeItemWithTitle sets the same size 13 font on the label. Change both together, or the
    // measured widths no longer match the drawn text.
    return QFontMetricsF(Kit::systemFont(13)).boundingRect(title).width();
}

void BYListBar::setVisibleItemList(const QStringList &list)
{
    visibleItemList = list;
    // The highlight view doubles as the mark that the bar is built, so a later call replaces the
    // names and stops here.
    if (btnBackView)
        return;
    const double h = frame().height();
    // Made before the titles, because makeItemWithTitle fits it to the first one and later
    // siblings are drawn above earlier ones.
    btnBackView = new Kit::View(BYListBarRules::firstHighlight(h), this);
    btnBackView->setBackgroundColor(listBarHighlight);
    btnBackView->setCornerRadius(5);
    btnBackView->show();
    // makeItemWithTitle places each button at maxWidth and then advances it, so the start must be
    // set before the loop.
    maxWidth = BYListBarRules::firstTitleX;
    setBackgroundColor(Qt::white);
    setContentInset(Kit::EdgeInsets { 0, 0, 0, 50 });
    setShowsHorizontalScrollIndicator(false);
    for (int i = 0; i < list.size(); ++i)
        makeItemWithTitle(list.at(i), i);
    setContentSize(QSizeF(maxWidth, h));
}

void BYListBar::makeItemWithTitle(const QString &title, int btnIndex)
{
    const double w = titleWidth(title);
    auto *button = new Kit::Button(QRectF(maxWidth, 0, w, frame().height()), this);
    button->setTitle(title);
    button->titleLabel()->setFont(Kit::systemFont(13));
    button->setTitleColor(listBarGrey);
    button->setTitleColor(listBarGrey, Kit::ControlState::Highlighted);
    button->setTitleColor(Qt::red, Kit::ControlState::Selected);
    // The tag holds the place at build time; moving titles later does not rewrite it. Current
    // places come from btnLists.
    button->setTag(10000 + btnIndex);
    button->setBackgroundColor(Qt::transparent);
    // The pointer turns null if the button is destroyed, and itemClick returns on null.
    QPointer<Kit::Button> weak(button);
    button->addTarget(this, [this, weak] { itemClick(weak); });
    button->show();
    // Titles 26 and 52 wide land at x 20 and 78 and leave maxWidth at 162, so the gap after the
    // last title counts as content too.
    maxWidth += w + BYListBarRules::titleGap;
    btnLists << button;
    if (!btnSelect) {
        button->setTitleColor(Qt::white);
        btnSelect = button;
        // The first title is chosen without a slide: the highlight takes its width at once, so
        // that a long first title is not cut off by a pill made for two characters.
        if (btnBackView)
            btnBackView->setFrame(BYListBarRules::highlightFor(button->frame(), frame().height()));
    }
    setContentSize(QSizeF(maxWidth, frame().height()));
}

void BYListBar::itemClick(Kit::Button *button)
{
    if (!button)
        return;
    // Only a change of choice recolours and calls the block. Choosing the current title again
    // still moves the highlight and scrolls, without telling the page.
    if (button != btnSelect) {
        if (btnSelect)
            btnSelect->setTitleColor(listBarGrey);
        button->setTitleColor(Qt::white);
        btnSelect = button;
        if (listBarItemClickBlock) {
            const QString title = button->title();
            listBarItemClickBlock(title, findIndexOfListsWithTitle(title));
        }
    }
    if (!btnBackView)
        return;
    // The completion runs after the slide, when the bar may be gone, so it checks this guarded
    // pointer before starting the scroll.
    QPointer<BYListBar> self(this);
    Kit::animate(0.3, [this, button] { btnBackView->setFrame(BYListBarRules::highlightFor(button->frame(), frame().height())); },
                 [self](bool) {
                     if (self)
                         Kit::animate(0.3, [self] { self->adjustScroll(); });
                 });
}

void BYListBar::adjustScroll()
{
    if (!btnSelect)
        return;
    const auto offset = BYListBarRules::scrollOffset(btnSelect->frame().x(), contentSize().width(),
                                                     Kit::Screen::width());
    // No value means that the titles fit the screen, and the current offset is left alone.
    if (offset)
        setContentOffset(QPointF(*offset, 0));
}

int BYListBar::selectedIndex() const
{
    // A chosen button that is no longer in btnLists gives -1 as well. itemClickNext turns this
    // into "nothing chosen", so its step goes to the first title.
    return btnSelect ? int(btnLists.indexOf(btnSelect.data())) : -1;
}

void BYListBar::itemClickNext(bool next)
{
    const int selected = selectedIndex();
    const auto target = BYListBarRules::stepIndex(selected < 0 ? std::nullopt : std::optional<int>(selected),
                                                  int(btnLists.size()), next);
    if (target)
        itemClickByScrollerWithIndex(*target);
}

void BYListBar::itemClickByScrollerWithIndex(int index)
{
    if (index < 0 || index >= btnLists.size())
        return;
    itemClick(btnLists.at(index));
}

int BYListBar::findIndexOfListsWithTitle(const QString &title) const
{
    return BYListBarRules::findIndex(visibleItemList, title);
}

void BYListBar::switchPositionWithItemName(const QString &title, int index)
{
    // The order is worked out from the names but also indexes btnLists, so lists of unequal length
    // must not get past this point.
    if (!visibleItemList.contains(title) || visibleItemList.size() != btnLists.size())
        return;
    const QList<int> order = BYListBarRules::movedOrder(visibleItemList, title, index);
    QStringList titles;
    QList<Kit::Button *> buttons;
    for (int i : order) {
        titles << visibleItemList.at(i);
        buttons << btnLists.at(i);
    }
    visibleItemList = titles;
    btnLists = buttons;
    // The chosen title stays chosen; the highlight and the scroll follow it.
    itemClick(btnSelect);
    resetFrame();
}

void BYListBar::removeItemWithTitle(const QString &title)
{
    const qsizetype at = visibleItemList.indexOf(title);
    if (at < 0)
        return; // not on the bar: nothing goes (the first title stays)
    // The button and the name leave from the same index, which keeps the two lists in step. Of
    // equal titles only the first goes, and the other buttons keep their frames until resetFrame
    // runs.
    if (at < btnLists.size()) {
        Kit::Button *button = btnLists.takeAt(at);
        button->removeFromSuperview();
    }
    visibleItemList.removeAt(at);
}

void BYListBar::resetFrame()
{
    const double h = frame().height();
    QList<double> widths;
    for (const QString &title : visibleItemList)
        widths << titleWidth(title);
    // Widths are measured afresh from the names, so the result depends on the present order alone
    // and not on the old frames.
    const auto l = BYListBarRules::layout(widths, h);
    Kit::animate(0.0001, [this, l] {
        for (int i = 0; i < l.frames.size() && i < btnLists.size(); ++i)
            btnLists.at(i)->setFrame(l.frames.at(i));
    });
    maxWidth = l.contentWidth;
    setContentSize(QSizeF(maxWidth, h));
}
