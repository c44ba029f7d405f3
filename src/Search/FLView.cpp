/*
 * Builds the category page: top bar first, then a request for the categories, whose reply is
 * turned into menu entries and handed to CreatUI. The menu therefore exists only after a
 * successful, non-empty reply. Its callbacks and the search bar each open a further page, and
 * cancelling goes back.
 */
#include "Search/FLView.h"
#include "App/CodeAwareNet.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Singleton.h"
#include "Common/UseTipWebView.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "Kit/Bundle.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"
#include "Search/GoodsListVC.h"
#include "Search/MultilevelMenu.h"
#include "Search/MultilevelMenuRules.h"
#include "Search/SearchTableView.h"
#include "Search/SearchTopBar.h"

FLView::FLView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setBackgroundColor(Qt::white);
    SearchBar = SearchTopBar::addSearchBar(topImageView, KeyWord, this);
    cancelButton = SearchTopBar::addCancelButton(topImageView, SearchBar, [this] { CanCel(); });

    GetDataFromNet();
}

void FLView::GetDataFromNet()
{
    auto *net = new CodeAwareNet(this);
    // The verdict decides between an answer and a failure; a failure ends here without a menu, so
    // menu stays null.
    net->completion = [this, net](const QVariant &reply, bool, bool networkError) {
        const ListLoadRules::Verdict verdict = net->loadVerdict(networkError);
        if (!verdict.answered) {
            // No categories came: the page says why rather than standing blank as if there were none.
            if (verdict.notice)
                Kit::Toast::show(*verdict.notice);
            return;
        }
        rightMeunList entries;
        for (const auto &category : GoodsFLModel::fromReply(reply)) {
            auto entry = std::make_shared<rightMeun>();
            entry->meunName = category->name;
            entry->PID = category->category_id;
            entries.append(entry);
        }
        CreatUI(entries);
    };
    net->RequestData(42, { { QStringLiteral("goodAction"), QStringLiteral("get_category_all") },
                           { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

void FLView::CreatUI(const rightMeunList &entries)
{
    // The menu is built at most once. An empty list builds nothing and leaves menu null, so a
    // later call with entries can still create it.
    if (menu || entries.isEmpty())
        return;
    const QRectF frame = MultilevelMenuRules::menuFrame(Kit::Screen::bounds().size());
    menu = MultilevelMenu::create(frame, entries,
                                  [](int, int, int, const std::shared_ptr<GoodsRightModel> &child) {
                                      ShareView::open<GoodsListVC>(Kit::Screen::bounds(), true, QString(),
                                                                   child->Pid, false);
                                  },
                                  this);
    // create may return null, so the result is checked before the settings below use it.
    if (!menu)
        return;
    menu->setIMGBlock([](const std::shared_ptr<FLIMGModel> &ad) {
        bool ok = false;
        const double type = ad->type.toDouble(&ok);
        // A failed conversion yields 0, which would count as a web page type below; a missing or
        // non-numeric type has to stop here. Other numbers, such as 4, open nothing.
        if (!ok || ad->type.isNull())
            return;
        if (type == 0 || type == 1 || type == 2) {
            ShareView::open<UseTipWebView>(Kit::Screen::bounds(), ad->url_address, QString());
        } else if (type == 3) {
            // The goods page is opened from the ad's model, so an ad of this type without one is
            // ignored.
            if (ad->model)
                ShareView::open<GoodsDetailView>(Kit::Screen::bounds(), ad->model);
        }
    });
    menu->setNeedToScorllerIndex(0);
    menu->setIsRecordLastScroll(true);
    menu->show();
}

void FLView::CanCel()
{
    back();
}

bool FLView::searchBarShouldBeginEditing(Kit::SearchBar *)
{
    // The bar serves as a way into the search page: a tap presents that page with the current
    // KeyWord, and returning false refuses editing here.
    auto *page = new SearchTableView(Kit::Screen::bounds(), false, KeyWord, 0, false, false);
    page->setKeyWord(KeyWord);
    page->present();
    return false;
}
