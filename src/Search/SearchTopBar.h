#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace Kit {
class Button;
class SearchBar;
class SearchBarDelegate;
class TextFieldDelegate;
class View;
}

class UITextFieldSBar;

// The top bar of the search pages: a grey search bar with the edition's placeholder and a
// "取消" button to its right, both in `bar`.
namespace SearchTopBar {

Kit::SearchBar *addSearchBar(Kit::View *bar, const QString &keyWord, Kit::SearchBarDelegate *delegate);
Kit::Button *addCancelButton(Kit::View *bar, Kit::SearchBar *searchBar, std::function<void()> cancel);

// The keyword search pages (goods and orders): a white keyword field and a "搜索" button to its
// right, both in `bar`; `search` runs on the button while `context` lives.
UITextFieldSBar *addKeywordField(Kit::View *bar, double width, Kit::TextFieldDelegate *delegate);
Kit::Button *addSearchButton(Kit::View *bar, UITextFieldSBar *field, QObject *context, std::function<void()> search);

} // namespace SearchTopBar
