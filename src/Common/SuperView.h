#pragma once

#include "Kit/View.h"

#include <QPointer>
#include <QVariant>
#include <functional>
#include <utility>

// The generic state a page receives from its opener, and the two-phase opening of pages.
//
// A page is built by its constructor and opened by open() (or by present() right after
// construction): a C++ constructor cannot reach the page's overrides or its class name, which
// the opening steps need. Pages opened from a data array take it in their constructor:
//
//     class MyPage : public ShareView {
//         Q_OBJECT
//     public:
//         MyPage(const QRectF &frame, const QVariantList &data) : ShareView(frame, data) { ... }
//         void loadAndRefreshData() override;
//     };
//     ShareView::open<MyPage>(Kit::Screen::bounds(), QVariantList{1, 3, record})
//         ->loadAndRefreshData();
class SuperView : public Kit::View
{
    Q_OBJECT

public:
    // A page hands results back to its opener through this; each page says what it passes.
    using Callback = std::function<void(const QVariant &result)>;

    explicit SuperView(const QRectF &frame = QRectF(), QWidget *parent = nullptr);
    // The show type is ignored at this level.
    SuperView(const QRectF &frame, qint64 showType);
    // Opening data array: element 0 the show type, element 1 the page mode (superType), the
    // rest page-specific. Pages that slide get the show type through their own base.
    SuperView(const QRectF &frame, const QVariantList &data);

    // Loads or reloads the page's data. Openers call it after opening a page from a data array;
    // pages call it from their notification observers.
    virtual void loadAndRefreshData() { }

    // Adds the page to a view (the root view when none is given); ShareView also lays the
    // mask, writes the page-view log and slides the page in.
    virtual void present(Kit::View *superview = nullptr);

    // Constructs a page and presents it on the root view.
    template<class Page, class... Args>
    static Page *open(Args &&...args)
    {
        auto *page = new Page(std::forward<Args>(args)...);
        page->present();
        return page;
    }

    // The page's class name as the page-view log and placeholders show it.
    QString pageName() const;

    // The opening data's show type and page mode, read leniently: a missing or non-numeric
    // element gives the fallback.
    static qint64 showTypeFromData(const QVariantList &data, qint64 fallback = 1);
    static int superTypeFromData(const QVariantList &data);

    int superType = 0;
    QVariantList superData;
    Callback callback;
    QVariantList dataArray;
    QVariantList m_dataArray;
    QVariantMap dataDic;
    QPointer<QWidget> mainView;
    // The touch-blocking mask while a page slides in; empty otherwise.
    QPointer<Kit::View> maskView;
};
