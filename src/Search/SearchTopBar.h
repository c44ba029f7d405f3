#pragma once

#include <QString>

#include <functional>

namespace Kit {
class Button;
class SearchBar;
class SearchBarDelegate;
class View;
}

// The top bar of the search pages: a grey search bar with the edition's placeholder and a
// "取消" button to its right, both in `bar`.
namespace SearchTopBar {

Kit::SearchBar *addSearchBar(Kit::View *bar, const QString &keyWord, Kit::SearchBarDelegate *delegate);
Kit::Button *addCancelButton(Kit::View *bar, Kit::SearchBar *searchBar, std::function<void()> cancel);

} // namespace SearchTopBar
