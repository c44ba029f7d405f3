/*
 * Creates the controls of the search pages' top bars at fixed places and hands them back already
 * shown. Each function takes the bar as parent and a delegate or callback from the page. A button
 * is placed from the right edge of its field, so the field must have its frame first.
 */
#include "Search/SearchTopBar.h"

#include "Common/UITextFieldSBar.h"

#include "Kit/Bundle.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/SearchBar.h"
#include "Kit/TextField.h"

#include <QLineEdit>

namespace SearchTopBar {

Kit::SearchBar *addSearchBar(Kit::View *bar, const QString &keyWord, Kit::SearchBarDelegate *delegate)
{
    const double W = Kit::Screen::bounds().width();
    const QColor grey(240, 240, 240);
    // On a screen 375 wide the search bar spans 10 to 325, and the cancel button then takes 325 to
    // 365. A caller may set another frame afterwards, but a button already placed does not follow.
    auto *searchBar = new Kit::SearchBar(QRectF(10, 5, W - 60, 30), bar);
    searchBar->setDelegate(delegate);
    searchBar->setText(keyWord);
    searchBar->setPlaceholder(Kit::Bundle::appSetValue(QStringLiteral("SearchTitle")));
    searchBar->setBarTintColor(grey);
    searchBar->setFieldColor(grey);
    searchBar->show();
    return searchBar;
}

Kit::Button *addCancelButton(Kit::View *bar, Kit::SearchBar *searchBar, std::function<void()> cancel)
{
    auto *button = new Kit::Button(QRectF(searchBar->frame().right(), 5, 40, 30), bar);
    button->setTitle(QStringLiteral("取消"));
    button->setTitleColor(Qt::black);
    button->titleLabel()->setFont(Kit::systemFont(14));
    button->setBackgroundColor(Qt::transparent);
    // The button is its own context, so whatever cancel captures must live as long as the button.
    button->addTarget(button, std::move(cancel));
    button->show();
    return button;
}

UITextFieldSBar *addKeywordField(Kit::View *bar, double width, Kit::TextFieldDelegate *delegate)
{
    // With a width of 375 the field runs from 50 to 325 and the search button from 330 to 370.
    auto *field = new UITextFieldSBar(QRectF(50, 5, width - 100, 30), 1);
    field->setParent(bar);
    field->setBackgroundColor(Qt::white);
    field->setBorderStyle(Kit::TextBorderStyle::RoundedRect);
    field->setCornerRadius(5);
    field->setClipsToBounds(true);
    field->setPlaceholder(QStringLiteral("请输入搜索关键字"));
    field->setLeftImage(QStringLiteral("xx_search"));
    field->setClearButtonMode(Kit::TextFieldViewMode::WhileEditing);
    field->setFont(Kit::boldSystemFont(16));
    field->setDelegate(delegate);
    field->show();
    return field;
}

Kit::Button *addSearchButton(Kit::View *bar, UITextFieldSBar *field, QObject *context, std::function<void()> search)
{
    auto *button = new Kit::Button(QRectF(field->frame().right() + 5, 5, 40, 30), bar);
    button->setTitle(QStringLiteral("搜索"));
    button->setTitleColor(Qt::black);
    button->setBackgroundColor(Qt::transparent);
    button->addTarget(context, std::move(search));
    button->show();
    return button;
}

} // namespace SearchTopBar
