#include "Kit/SearchBar.h"

#include "Kit/TextField.h"

#include <QLineEdit>
#include <QPainter>

namespace Kit {

namespace {

// The magnifier at the field's left end.
class SearchBarGlass : public QWidget
{
public:
    explicit SearchBarGlass(QWidget *parent = nullptr) : QWidget(parent) { resize(26, 20); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(142, 142, 147), 1.6));
        const QRectF lens(8, 4, 9, 9);
        p.drawEllipse(lens);
        p.drawLine(QPointF(15.5, 11.5), QPointF(19, 15));
    }
};

} // namespace

// The field's hooks, passed on to the bar's delegate.
class SearchBar::FieldHooks : public TextFieldDelegate
{
public:
    explicit FieldHooks(SearchBar *bar) : m_bar(bar) { }

    bool textFieldShouldBeginEditing(TextField *) override
    {
        SearchBarDelegate *d = m_bar->delegate();
        return !d || d->searchBarShouldBeginEditing(m_bar);
    }
    void textFieldDidBeginEditing(TextField *) override
    {
        if (SearchBarDelegate *d = m_bar->delegate())
            d->searchBarTextDidBeginEditing(m_bar);
    }
    void textFieldDidEndEditing(TextField *) override
    {
        if (SearchBarDelegate *d = m_bar->delegate())
            d->searchBarTextDidEndEditing(m_bar);
    }
    bool textFieldShouldReturn(TextField *) override
    {
        if (SearchBarDelegate *d = m_bar->delegate())
            d->searchBarSearchButtonClicked(m_bar);
        return true;
    }

private:
    SearchBar *m_bar;
};

SearchBar::SearchBar(const QRectF &frame, QWidget *parent)
    : View(frame, parent)
    , m_hooks(std::make_unique<FieldHooks>(this))
{
    m_field = new TextField(QRectF(), this);
    m_field->setReturnKeyType(ReturnKeyType::Search);
    m_field->setBackgroundColor(Qt::white);
    m_field->setCornerRadius(5);
    m_field->setClearButtonMode(TextFieldViewMode::WhileEditing);
    m_field->setLeftView(new SearchBarGlass);
    m_field->setLeftViewMode(TextFieldViewMode::Always);
    m_field->setDelegate(m_hooks.get());
    // A bar takes the keyboard from a tap (or its page's own call) only: focus handed on when
    // a form or sheet over the page closes never reaches it, so no bar begins editing, or
    // opens the search page its page shows instead, by itself.
    m_field->editor()->setFocusPolicy(Qt::ClickFocus);
    connect(m_field, &TextField::textChanged, this, [this](const QString &text) {
        if (SearchBarDelegate *d = delegate())
            d->searchBarTextDidChange(this, text);
    });
    layoutSubviews();
}

SearchBar::~SearchBar()
{
    // The field outlives nothing that asks the hooks once the bar is gone.
    m_field->setDelegate(nullptr);
}

SearchBarDelegate *SearchBar::delegate() const
{
    return m_delegate.get();
}

void SearchBar::setDelegate(SearchBarDelegate *delegate)
{
    m_delegate = delegate;
}

QString SearchBar::text() const
{
    return m_field->text();
}

void SearchBar::setText(const QString &text)
{
    m_field->setText(text);
}

QString SearchBar::placeholder() const
{
    return m_field->placeholder();
}

void SearchBar::setPlaceholder(const QString &placeholder)
{
    m_field->setPlaceholder(placeholder);
}

void SearchBar::setFieldColor(const QColor &color)
{
    m_field->setBackgroundColor(color);
}

bool SearchBar::becomeFirstResponder()
{
    return m_field->becomeFirstResponder();
}

bool SearchBar::resignFirstResponder()
{
    return m_field->resignFirstResponder();
}

bool SearchBar::isEditing() const
{
    return m_field->isEditing();
}

void SearchBar::layoutSubviews()
{
    const QRectF b = bounds();
    // The field keeps the phone bar's margins: 8 at the sides, 6 above and below.
    const double h = qMax(0.0, b.height() - 12);
    m_field->setFrame(QRectF(8, (b.height() - h) / 2, qMax(0.0, b.width() - 16), h));
}

} // namespace Kit
