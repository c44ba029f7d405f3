#pragma once

#include "Kit/View.h"
#include "Kit/WeakDelegate.h"

namespace Kit {

class SearchBar;
class TextField;

// The search bar's delegate role. Every method is optional.
class SearchBarDelegate
{
public:
    virtual ~SearchBarDelegate() = default;
    // Asked when the user taps the field; false keeps the keyboard away (pages that open a
    // search page of their own instead answer false).
    virtual bool searchBarShouldBeginEditing(SearchBar *searchBar) { return true; }
    virtual void searchBarTextDidBeginEditing(SearchBar *searchBar) { }
    virtual void searchBarTextDidEndEditing(SearchBar *searchBar) { }
    virtual void searchBarTextDidChange(SearchBar *searchBar, const QString &text) { }
    // The keyboard's search key.
    virtual void searchBarSearchButtonClicked(SearchBar *searchBar) { }
};

// A rounded one-line search field with a magnifier, on a background of the bar tint, whose
// return key reads "search".
class SearchBar : public View
{
    Q_OBJECT

public:
    explicit SearchBar(const QRectF &frame = QRectF(), QWidget *parent = nullptr);
    ~SearchBar() override;

    SearchBarDelegate *delegate() const;
    void setDelegate(SearchBarDelegate *delegate);

    QString text() const;
    void setText(const QString &text);
    QString placeholder() const;
    void setPlaceholder(const QString &placeholder);
    // The colour around the field (clear: none).
    QColor barTintColor() const { return backgroundColor(); }
    void setBarTintColor(const QColor &color) { setBackgroundColor(color); }
    // The field's own fill.
    void setFieldColor(const QColor &color);

    bool becomeFirstResponder();
    bool resignFirstResponder();
    bool isEditing() const;

    // The field inside the bar (font, colours, typing in tests).
    TextField *textField() const { return m_field; }

protected:
    void layoutSubviews() override;

private:
    class FieldHooks;
    TextField *m_field = nullptr;
    std::unique_ptr<FieldHooks> m_hooks;
    WeakDelegate<SearchBarDelegate> m_delegate;
};

} // namespace Kit
