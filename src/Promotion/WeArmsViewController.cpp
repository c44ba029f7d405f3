/*
 * Shows a three-page intro until "everLaunched" is stored, then builds the material page and
 * requests its content. A reply passes from getData through takeMaterial to showMaterial, which
 * replaces the lists, links and text heights, rebuilds the header and reloads the table. The table
 * callbacks read those members, and the cells call back here to copy, save, shelve or open
 * pictures. goodsMutArray and m_textHeights belong together, because the heights are keyed by the
 * addresses of the items in the lists.
 */
#include "Promotion/WeArmsViewController.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Singleton.h"
#include "Kit/AlertView.h"
#include "Kit/Button.h"
#include "Kit/Control.h"
#include "Kit/Font.h"
#include "Kit/ImageLoader.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Pasteboard.h"
#include "Kit/PhotoAlbum.h"
#include "Kit/QRCodeEncoder.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Network/X_Net.h"
#include "Promotion/WeArmsBigImageViewController.h"
#include "Promotion/WeArmsRules.h"
#include "Promotion/WeArmsTableViewCell.h"

#include <QPainter>

namespace {

const QString armsCellId = QStringLiteral("cell");
const QString everLaunchedKey = QStringLiteral("everLaunched");
const QColor armsActionRed(0xF1, 0x58, 0x39);
// saveQRCode looks the codes up by these tags. Both logos share qrLogoTag, so a logo has to be
// searched for from its own code's view, not from the whole area.
constexpr int shopQRTag = 1001;
constexpr int inviteQRTag = 1002;
constexpr int qrLogoTag = 12000;
// These serve both as the tags of the copy controls and as copyLink's argument.
constexpr int copyInviteTag = 100;
constexpr int copyShopTag = 101;

void armsAlert(const QString &title, const QString &message = QString(), const QString &button = QStringLiteral("确定"))
{
    (new Kit::AlertView(title, message, nullptr, button))->show();
}

} // namespace

void WeArmsViewController::viewDidLoad()
{
    ShareVC::viewDidLoad();
    if (Kit::UserDefaults::standardUserDefaults().boolForKey(everLaunchedKey))
        buildPage();
    else
        showIntro();
}

void WeArmsViewController::showIntro()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    scrollView = new Kit::ScrollView(Kit::Screen::bounds(), this);
    scrollView->setPagingEnabled(true);
    scrollView->setBounces(true);
    scrollView->setContentSize(QSizeF(3 * W, H));
    scrollView->setBackgroundColor(Qt::transparent);
    // The page hands itself over through its TableViewDelegate base, so the intro's scroll events
    // reach scrollViewDidEndDecelerating below.
    scrollView->setDelegate(static_cast<Kit::TableViewDelegate *>(this));
    for (int i = 1; i <= 3; ++i) {
        auto *image = new Kit::ImageView(QRectF((i - 1) * W, 0, W, H));
        image->setImageNamed(QStringLiteral("WeAres0%1.jpg").arg(i));
        scrollView->addSubview(image);
    }
    scrollView->show();
}

// The last of the three pages starts at 2 * W: at width 375 the rests at 0 and 375 return early
// and 750 goes on. The pager check keeps out other scroll views, as this page is the table's
// delegate too.
void WeArmsViewController::scrollViewDidEndDecelerating(Kit::ScrollView *pager)
{
    if (pager != scrollView || pager->contentOffset().x() < 2 * Kit::Screen::width())
        return;
    // Cleared before anything else, so a further event from the same pager fails the comparison
    // above and the page is not built twice.
    scrollView = nullptr;
    pager->removeFromSuperview();
    // From now on viewDidLoad goes straight to buildPage.
    Kit::UserDefaults::standardUserDefaults().setBool(true, everLaunchedKey);
    buildPage();
}

// Stacks the parts by fixed offsets: the bar covers 20 to 60, the tip 60 to 130, and the table
// takes the rest, 537 on a 667-high screen. A change to one height has to be carried into the
// offsets below it.
void WeArmsViewController::buildPage()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    auto *bar = new Kit::View(QRectF(0, 20, W, 40), this);
    bar->setBackgroundColor(QColor(0xF2, 0x25, 0x0A));
    auto *title = new Kit::Label(QRectF((W - 100) / 2, 0, 100, 40), bar);
    title->setText(QStringLiteral("微武器"));
    title->setTextColor(Qt::white);
    title->setTextAlignment(Qt::AlignCenter);
    auto *backButton = new Kit::Button(QRectF(5, 5, 30, 30), bar);
    backButton->setImage(QStringLiteral("ic_menu_back"));
    backButton->addTarget(this, [this] { back(); });
    bar->show();

    headerView = new Kit::View(QRectF(0, 60, W, 70), this);
    headerView->setBackgroundColor(QColor(0xFD, 0xF1, 0xD8));
    auto *tipIcon = new Kit::ImageView(QRectF(5, 10, 50, 50), headerView);
    tipIcon->setImageNamed(QStringLiteral("wwq_tips_icon"));
    auto *tip = new Kit::Label(QRectF(55, 10, W - 60, 50), headerView);
    tip->setText(QStringLiteral("         我们为您推荐的以下分享素材，便于您在朋友圈、微博、QQ空间等分享，请下载、复制后在相应的APP发布。"));
    tip->setNumberOfLines(0);
    tip->setTextColor(QColor(128, 128, 128));
    tip->setFont(Kit::systemFont(12));
    tip->setBackgroundColor(QColor(0xFD, 0xF1, 0xD8));
    headerView->show();

    WeArmsTableView = new Kit::TableView(QRectF(0, 130, W, H - 130), Kit::TableViewStyle::Grouped, this);
    WeArmsTableView->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::None);
    WeArmsTableView->setShowsVerticalScrollIndicator(false);
    // cellForRowAtIndexPath casts the dequeued cell without a check and depends on this class
    // being registered under this identifier.
    WeArmsTableView->registerClass<WeArmsTableViewCell>(armsCellId);
    WeArmsTableView->setDataSource(this);
    WeArmsTableView->setDelegate(this);
    WeArmsTableView->show();

    // Empty lists mean no sections and no rows until the reply fills them.
    sectionDataMutArray.clear();
    goodsMutArray.clear();
    getData();
}

// The optional callback runs on any reply, failed ones included, and before the reply is taken in.
// A caller waiting on it, such as putOnShelf, is therefore released even when the reload brings
// nothing.
void WeArmsViewController::getData(std::function<void()> loaded)
{
    auto *net = new X_Net(this);
    net->completion = [this, loaded](const QVariant &reply, bool succ, bool) {
        if (loaded)
            loaded();
        takeMaterial(reply, succ);
    };
    net->RequestData(142, { { QStringLiteral("ActivityAction"), QStringLiteral("get_micro_arms") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

// Sorts a reply into four outcomes: no usable map, a refusal with its own message, a "Data" that
// is no dictionary, and material to show. The last one alone replaces the lists.
void WeArmsViewController::takeMaterial(const QVariant &reply, bool succ)
{
    // Counted before the checks, so failed and refused replies are included.
    ++loads;
    const QVariantMap map = reply.toMap();
    if (!succ || map.isEmpty()) {
        // No reply: the area with blank codes and empty links, the lists as they are.
        if (!qrArea) {
            // Reached only while there is no area yet; after an earlier success the existing codes
            // and links stay in place.
            qrArea = makeQRArea();
            WeArmsTableView->setTableHeaderView(qrArea);
        }
        return;
    }
    // A refusal says why and leaves the page as it is.
    if (map.value(QStringLiteral("Code")).toString() != u"0000") {
        Kit::Toast::show(map.value(QStringLiteral("Message")).toString());
        return;
    }
    const auto material = WeArmsRules::materialFrom(map.value(QStringLiteral("Data")));
    if (!material)
        return; // any other "Data" leaves the page as it is
    showMaterial(*material);
}

// The order matters: the links must be set before makeQRArea reads them, and the heights must be
// measured before reloadData asks for rows.
void WeArmsViewController::showMaterial(const WeArmsRules::Material &loaded)
{
    const WeArmsRules::Material *material = &loaded;
    sectionDataMutArray = material->sections;
    goodsMutArray = material->goods;
    shopUrl = material->shopUrl;
    shareUrl = material->shareUrl;
    short_shopUrl = material->short_shopUrl;
    short_shareUrl = material->short_shareUrl;
    // The keys are raw addresses of items that have just been replaced. Old entries would be
    // useless, and could be mistaken for those of a new item allocated at the same address.
    // Measuring here once spares heightForRowAtIndexPath and cellForRowAtIndexPath the work on
    // each call.
    m_textHeights.clear();
    for (const auto &items : std::as_const(goodsMutArray)) {
        for (const auto &item : items)
            m_textHeights.insert(item.get(), textHeight(item->desc));
    }
    qrArea = makeQRArea();
    WeArmsTableView->setTableHeaderView(qrArea);
    WeArmsTableView->reloadData();
}

// The rules on both sides end where the 100-wide title begins. At width 375 each is 127.5 long:
// the left one runs from 10 to 137.5, the title to 237.5, the right one on to 365.
Kit::View *WeArmsViewController::titleRow(const QRectF &frame, const QString &title, double fontSize)
{
    const double W = frame.width();
    auto *row = new Kit::View(frame);
    const double lineWidth = (W - 100) / 2 - 10;
    for (double x : { 10.0, W / 2 + 50 }) {
        auto *line = new Kit::View(QRectF(x, 20, lineWidth, 1), row);
        line->setBackgroundColor(QColor(0xAA, 0xAA, 0xAA));
    }
    auto *label = new Kit::Label(QRectF((W - 100) / 2, 5, 100, 30), row);
    label->setText(title);
    label->setFont(Kit::systemFont(fontSize));
    label->setTextAlignment(Qt::AlignCenter);
    return row;
}

Kit::View *WeArmsViewController::makeQRArea()
{
    const double W = Kit::Screen::width();
    // Q - 10 is the side of one code. At width 375, Q is 157.5, so the codes span 30 to 177.5 and
    // 197.5 to 345, with equal outer margins of 30.
    const double Q = (W - 60) / 2;
    // The height W / 2 + 270 equals Q + 300, the bottom edge of the links block that starts at Q +
    // 160 and is 140 high. Changing a block below means changing this sum.
    auto *area = new Kit::View(QRectF(0, 0, W, W / 2 + 270));
    area->addSubview(titleRow(QRectF(0, 0, W, 40), QStringLiteral("专属二维码"), 14));

    auto greyLabel = [](const QRectF &frame, const QString &text, Kit::View *parent, bool bold = false) {
        auto *label = new Kit::Label(frame, parent);
        label->setText(text);
        label->setFont(bold ? Kit::boldSystemFont(12) : Kit::systemFont(12));
        label->setTextColor(QColor(128, 128, 128));
        label->setTextAlignment(Qt::AlignCenter);
        return label;
    };
    // Returns the control so that the copy links can be tagged; the download controls need no tag
    // of their own, since their action carries the code's tag.
    auto actionLabel = [this](const QRectF &frame, const QString &text, Kit::View *parent, std::function<void()> act) {
        auto *control = new Kit::Control(frame, parent);
        control->setCornerRadius(15);
        control->setBorderWidth(1);
        control->setBorderColor(armsActionRed);
        auto *label = new Kit::Label(QRectF(QPointF(0, 0), frame.size()), control);
        label->setText(text);
        label->setTextColor(armsActionRed);
        label->setFont(Kit::systemFont(12));
        label->setTextAlignment(Qt::AlignCenter);
        control->addTarget(this, std::move(act));
        return control;
    };

    auto *qrBlock = new Kit::View(QRectF(0, 40, W, Q + 80), area);
    qrBlock->setBackgroundColor(Qt::white);
    // One entry per column, so the loop below draws the shop code and the invitation code with the
    // same steps.
    const struct
    {
        double x;
        QString title;
        QString link;
        int tag;
        QString action;
        double actionX;
    } codes[] = {
        { 30, QStringLiteral("店铺二维码"), shopUrl, shopQRTag, QStringLiteral("下载店铺二维码"), 40 },
        { Q + 40, QStringLiteral("邀请注册二维码"), shareUrl, inviteQRTag, QStringLiteral("下载邀请二维码"), Q + 50 },
    };
    for (const auto &code : codes) {
        greyLabel(QRectF(code.x, 10, Q - 10, 30), code.title, qrBlock);
        auto *qr = new Kit::ImageView(QRectF(code.x, 40, Q - 10, Q - 10), qrBlock);
        qr->setTag(code.tag);
        // An empty link gives no code.
        if (!code.link.isEmpty())
            qr->setImage(QPixmap::fromImage(Kit::QRCodeEncoder::imageForText(code.link, W)));
        // Made a child of the code's view, which is what lets saveQRCode find the matching logo by
        // searching from that view.
        auto *logo = new Kit::ImageView(QRectF(0, 0, 20, 20), qr);
        logo->setCenter(QPointF((Q - 10) / 2, (Q - 10) / 2));
        logo->setBackgroundColor(Qt::transparent);
        logo->setClipsToBounds(true);
        logo->setCornerRadius(5);
        logo->setTag(qrLogoTag);
        logo->setImageWithURL(QUrl(shopLogoUrl), QStringLiteral("xx_shop_icon"));
        // Copied out because code refers to a local array that is gone by the time the control is
        // tapped.
        const int tag = code.tag;
        actionLabel(QRectF(code.actionX, Q + 40, Q - 30, 30), code.action, qrBlock, [this, tag] { saveQRCode(tag); });
    }

    area->addSubview(titleRow(QRectF(0, Q + 120, W, 40), QStringLiteral("专属链接"), 14));
    auto *links = new Kit::View(QRectF(0, Q + 160, W, 140), area);
    links->setBackgroundColor(Qt::white);
    links->setTag(300);
    greyLabel(QRectF(30, 10, Q - 10, 30), QStringLiteral("店铺链接"), links);
    // The short link is shown and copied, whereas the code above encodes the full one; the
    // invitation column works the same way.
    auto *shortShop = greyLabel(QRectF(30, 50, Q - 10, 30), short_shopUrl, links, true);
    shortShop->setNumberOfLines(0);
    shortShop->setTag(201);
    actionLabel(QRectF(35, 90, Q - 30, 30), QStringLiteral("复制店铺链接"), links, [this] { copyLink(copyShopTag); })
        ->setTag(copyShopTag);
    greyLabel(QRectF(Q + 40, 10, Q - 10, 30), QStringLiteral("邀请注册链接"), links);
    auto *shortShare = greyLabel(QRectF(Q + 40, 50, Q - 10, 30), short_shareUrl, links, true);
    shortShare->setNumberOfLines(0);
    shortShare->setTag(200);
    actionLabel(QRectF(Q + 45, 90, Q - 30, 30), QStringLiteral("复制邀请链接"), links, [this] { copyLink(copyInviteTag); })
        ->setTag(copyInviteTag);
    return area;
}

// Uses the width and font of the cell's titleLabel, so the result is the height its wrapped text
// needs. An empty text takes no room at all.
double WeArmsViewController::textHeight(const QString &desc)
{
    if (desc.isEmpty())
        return 0;
    return ShareMethod::sizeWithString(desc, Kit::systemFont(14), Kit::Screen::width() - 80, 100000).height();
}

int WeArmsViewController::numberOfSectionsInTableView(Kit::TableView *)
{
    return int(sectionDataMutArray.size());
}

// An index outside the list yields an empty section and thus 0 rows. Sections and goods have equal
// length, since materialFrom appends to both in step.
int WeArmsViewController::numberOfRowsInSection(Kit::TableView *, int section)
{
    return int(goodsMutArray.value(section).size());
}

Kit::TableViewCell *WeArmsViewController::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    auto *cell = static_cast<WeArmsTableViewCell *>(tableView->dequeueReusableCellWithIdentifier(armsCellId, indexPath));
    // value() turns an index out of range into a null item, which fill accepts.
    const auto item = goodsMutArray.value(indexPath.section).value(indexPath.row);
    cell->fill(item, item ? m_textHeights.value(item.get()) : 0);
    // Set on each request, for new and reused cells alike. The cell passes its current item, so
    // the lambdas hold nothing but the page.
    cell->copyText = [this](const auto &shown) { copyText(shown); };
    cell->savePictures = [this](const auto &shown) { savePictures(shown); };
    cell->putOnShelf = [this](const auto &shown) { putOnShelf(shown); };
    cell->openPicture = [this](const auto &shown, int index) { openPicture(shown, index); };
    return cell;
}

// Must agree with the R that fill computes, as the lower controls are placed from it. Both use the
// screen width, the cached text height and the number of pictures.
double WeArmsViewController::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &indexPath)
{
    const auto item = goodsMutArray.value(indexPath.section).value(indexPath.row);
    if (!item)
        return 20;
    return WeArmsRules::rowHeight(Kit::Screen::width(), m_textHeights.value(item.get()),
                                  WeArmsRules::picturesOf(*item).size());
}

double WeArmsViewController::heightForHeaderInSection(Kit::TableView *, int)
{
    // The same 40 as the height of the title row made in viewForHeaderInSection.
    return 40;
}

double WeArmsViewController::heightForFooterInSection(Kit::TableView *, int)
{
    return 0.01;
}

QWidget *WeArmsViewController::viewForHeaderInSection(Kit::TableView *, int section)
{
    // A section that is no dictionary becomes an empty map here and gets a title row without text.
    const QString title = sectionDataMutArray.value(section).toMap().value(QStringLiteral("type_name")).toString();
    return titleRow(QRectF(0, 0, Kit::Screen::width(), 40), title, 14);
}

void WeArmsViewController::copyText(const std::shared_ptr<WeArmsGoodsModel> &item)
{
    Kit::Pasteboard::setString(item->desc);
    armsAlert(QStringLiteral("复制成功"));
}

// Any tag other than copyInviteTag copies the shop link.
void WeArmsViewController::copyLink(int tag)
{
    Kit::Pasteboard::setString(tag == copyInviteTag ? short_shareUrl : short_shopUrl);
    armsAlert(QStringLiteral("复制成功"));
}

void WeArmsViewController::putOnShelf(const std::shared_ptr<WeArmsGoodsModel> &item)
{
    // Collected from the item as it stands at the tap; goods already on the shelf are left out by
    // goodsToPutOnShelf.
    QVariantList goods;
    for (qint64 id : WeArmsRules::goodsToPutOnShelf(*item))
        goods << id;
    // One put-on-shelf at a time, until the rows show the goods on the shelf: a tap before that
    // would put them on again and say "上架成功" once more.
    m_shelving.run([&](OneAction::Done done) {
        auto *net = new X_Net(this);
        // done is captured by value because the reply may come after this method has returned,
        // when its locals no longer exist.
        net->completion = [this, done](const QVariant &reply, bool, bool) {
            ++shelfReplies;
            const QVariantMap map = reply.toMap();
            if (map.isEmpty()) {
                // Released at once on a failure or a refusal, so the user can try again without
                // waiting for a reload.
                done();
                Kit::Toast::show(QStringLiteral("网络异常"));
                return;
            }
            // Success only once the server took the goods; a refusal says why.
            if (map.value(QStringLiteral("Code")).toString() != u"0000") {
                done();
                Kit::Toast::show(map.value(QStringLiteral("Message")).toString());
                return;
            }
            armsAlert(QStringLiteral("上架成功"));
            // done is passed on instead of being called here, which holds back another
            // put-on-shelf until the reload has answered.
            getData([done] { done(); });
        };
        net->RequestData(32, { { QStringLiteral("goodAction"), QStringLiteral("one_key") },
                               { QStringLiteral("state"), QStringLiteral("0") },
                               { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                               { QStringLiteral("goods"), goods } });
    });
}

void WeArmsViewController::savePictures(const std::shared_ptr<WeArmsGoodsModel> &item)
{
    auto *alert = new Kit::AlertView(QStringLiteral("是否保存到相册"), QString(), nullptr, QStringLiteral("取消"),
                                     { QStringLiteral("确定") });
    // The alert, the loads and the album may answer after the page is gone; the guarded pointer
    // then reads null, and the callbacks stop short of touching it.
    QPointer<WeArmsViewController> page(this);
    alert->clicked = [page, item](int index) {
        // Index 1 is the confirming button, the one listed after cancel.
        if (index != 1 || !page)
            return;
        const QStringList pictures = WeArmsRules::picturesOf(*item);
        // Without pictures no callback would ever count the run down, so the button must not be
        // disabled for it.
        if (pictures.isEmpty())
            return;
        ++page->saveRuns;
        // Saving: the button waits until every picture has an outcome.
        for (auto *cell : page->WeArmsTableView->visibleCells()) {
            auto *row = static_cast<WeArmsTableViewCell *>(cell);
            // Matched by item, not by row number, because the table may have scrolled or reloaded
            // while the alert was open.
            if (row->item == item)
                row->downloadButton->setEnabled(false);
        }
        // Shared by the callbacks of one run. With three pictures of which the second fails, left
        // goes 3, 2, 1, 0 while allSaved turns false and stays so, and finishSave is called once,
        // with false.
        struct Run
        {
            qsizetype left = 0;
            bool allSaved = true;
        };
        auto run = std::make_shared<Run>();
        // Set to the full count before the first load starts; counting up inside the loop could
        // reach zero early if a load answered immediately.
        run->left = pictures.size();
        auto one = [page, item, run](bool saved) {
            run->allSaved = run->allSaved && saved;
            if (--run->left == 0 && page)
                page->finishSave(item, run->allSaved);
        };
        for (const QString &url : pictures) {
            Kit::ImageLoader::shared().load(QUrl(url), page, [page, one](const QPixmap &picture) {
                // A picture that did not load counts as a failed outcome instead of being dropped,
                // since a missing call to one would leave the run unfinished and the button
                // disabled.
                if (picture.isNull() || !page) {
                    one(false);
                    return;
                }
                Kit::PhotoAlbum::saveImage(picture.toImage(), page,
                                           [one](const QString &error) { one(error.isEmpty()); });
            });
        }
    };
    alert->show();
}

// Looks for the row still showing the item. It may have scrolled away, in which case shown stays
// null and only the item changes.
void WeArmsViewController::finishSave(const std::shared_ptr<WeArmsGoodsModel> &item, bool allSaved)
{
    WeArmsTableViewCell *shown = nullptr;
    for (auto *cell : WeArmsTableView->visibleCells()) {
        auto *row = static_cast<WeArmsTableViewCell *>(cell);
        if (row->item == item)
            shown = row;
    }
    if (!allSaved) {
        // The row stays ready for another try, and nothing is counted.
        if (shown)
            shown->downloadButton->setEnabled(true);
        armsAlert(QStringLiteral("保存失败"));
        return;
    }
    // Kept on the item so that fill shows the saved state when the row comes back into view.
    item->goodsButtonFlag = QStringLiteral("1");
    if (shown)
        shown->showSaved();
    auto *net = new X_Net(this);
    net->showLoading = false;
    // Reports the share to the server. The item's own share_times is not raised here, so the row
    // keeps its number until new material is loaded.
    net->RequestData(143, { { QStringLiteral("ActivityAction"), QStringLiteral("share_micro_arms") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("micro_arms_id"), item->armid } });
}

// Paints the displayed code and its logo into a single image, as the view holds them separately. A
// missing area, a missing view and a code without an image end in the same failure alert.
void WeArmsViewController::saveQRCode(int tag)
{
    auto *qr = qrArea ? qobject_cast<Kit::ImageView *>(qrArea->viewWithTag(tag)) : nullptr;
    auto *logo = qr ? qobject_cast<Kit::ImageView *>(qr->viewWithTag(qrLogoTag)) : nullptr;
    QPointer<WeArmsViewController> page(this);
    // An empty error text means success; the text itself is not shown, so "no code" below just has
    // to be non-empty.
    auto report = [](const QString &error) {
        if (error.isEmpty())
            armsAlert(QStringLiteral("下载成功"));
        else
            armsAlert(QStringLiteral("下载失败"), QStringLiteral("确定"), QStringLiteral("取消"));
    };
    // Without a code (no link came) there is nothing to save.
    if (!qr || qr->image().isNull()) {
        report(QStringLiteral("no code"));
        return;
    }
    // The saved size follows the view, not the encoded image: at width 375 the side of 147.5
    // rounds to 148, and the 20-wide logo is drawn from 64 to 84.
    const QSize size = qr->frame().size().toSize();
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is cleared before painting.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is handed to the album.
        QPainter painter(&image);
        painter.drawPixmap(QRect(QPoint(0, 0), size), qr->image());
        if (logo && !logo->image().isNull())
            painter.drawPixmap(QRectF(size.width() / 2.0 - 10, size.height() / 2.0 - 10, 20, 20), logo->image(),
                               QRectF(logo->image().rect()));
    }
    Kit::PhotoAlbum::saveImage(image, this, report);
}

void WeArmsViewController::openPicture(const std::shared_ptr<WeArmsGoodsModel> &item, int index)
{
    auto *viewer = new WeArmsBigImageViewController();
    // The same list the cell was built from, so the tapped index points at the same picture in the
    // viewer.
    viewer->arrayImageUrl = WeArmsRules::picturesOf(*item);
    viewer->tag = index;
    viewer->present(nullptr, false);
}

void WeArmsViewController::back()
{
    // The callback captures nothing, so it does not depend on this page still existing when it
    // runs.
    dismissViewControllerAnimated(true, [] {
        Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("RefreshMineView"));
    });
}
