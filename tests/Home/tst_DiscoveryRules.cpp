// The discovery page's rules without a window: variants, tiles, rows, notices, taps, replies,
// the refreshed feed and the wealth-task shortcuts.
#include "TestMain.h"

#include "Common/Models/ShareInfo.h"
#include "Home/DiscoveryRules.h"
#include "Home/Models/NoticeModel.h"
#include "Promotion/Models/WealthTask.h"

#include <QJsonDocument>
#include <QtTest>
#include <climits>

namespace {

std::shared_ptr<DiscoveryItem> entry(int id, int imgType, int typeId = 0, const QString &img = QString())
{
    auto item = std::make_shared<DiscoveryItem>();
    item->Id = id;
    item->img_type = imgType;
    item->type_id = typeId;
    item->imgurl = img.isEmpty() ? QStringLiteral("http://h/%1.png").arg(id) : img;
    return item;
}

// Both fields are passed as QVariant so that a row can leave one out altogether: an invalid
// QVariant stands for a field the server did not send, which is not the same as 0.
std::shared_ptr<NoticeModel> notice(const QVariant &showTime, const QVariant &typeId)
{
    auto n = std::make_shared<NoticeModel>();
    n->show_time = showTime;
    n->TypeID = typeId;
    n->isShow = true;
    return n;
}

// Objects become a QVariantMap and arrays a QVariantList, the same shapes the reply readers are
// handed below. Text that does not parse gives an invalid QVariant, so a typo in a row would look
// like a missing reply.
QVariant json(const char *text)
{
    return QJsonDocument::fromJson(text).toVariant();
}

// Keeps the order of the items, so comparing against a list of ids checks the order as well as the
// members.
QList<int> ids(const DiscoveryItemList &items)
{
    QList<int> out;
    for (const auto &item : items)
        out.append(item->Id);
    return out;
}

} // namespace

// Qt Test runs each slot that has a _data partner once per row of that partner, matching columns
// by name; a QFETCH therefore has to repeat the column's name and exact type. The slots share no
// state, so they can be run one at a time or reordered.
class tst_DiscoveryRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void variantBySellerType_data();
    void variantBySellerType();
    void tiles_data();
    void tiles();
    void tileEntries();
    void rowHeights_data();
    void rowHeights();
    void noticeKind_data();
    void noticeKind();
    void imageNoticeHeight_data();
    void imageNoticeHeight();
    void entryRoutes_data();
    void entryRoutes();
    void noticeRoutes_data();
    void noticeRoutes();
    void noticeShareItem();
    void likeReplies_data();
    void likeReplies();
    void shareReplies_data();
    void shareReplies();
    void refreshPlan_data();
    void refreshPlan();
    void reportStrip_data();
    void reportStrip();
    void taskRoutes_data();
    void taskRoutes();
    void activityStrip();
};

void tst_DiscoveryRules::variantBySellerType_data()
{
    QTest::addColumn<QVariant>("sellerType");
    QTest::addColumn<bool>("report");
    QTest::newRow("none") << QVariant() << false;
    QTest::newRow("0") << QVariant(0) << false;
    QTest::newRow("1") << QVariant(1) << true;
    QTest::newRow("2") << QVariant(2) << false;
    QTest::newRow("3") << QVariant(3) << true;
    QTest::newRow("4") << QVariant(4) << false;
    // The seller type may arrive as text, and "3" has to select the same variant as the number 3.
    QTest::newRow("text 3") << QVariant(QString("3")) << true;
}

void tst_DiscoveryRules::variantBySellerType()
{
    QFETCH(QVariant, sellerType);
    QFETCH(bool, report);
    QCOMPARE(DiscoveryRules::isReportVariant(sellerType), report);
}

void tst_DiscoveryRules::tiles_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("imgType");
    QTest::addColumn<QRectF>("frame");
    QTest::addColumn<int>("tag");
    // The expected numbers come from three 5-point gaps: the small tiles have a side of (375 - 15)
    // / 2 = 180, the second one starts at 5 + 180 + 5 = 190, and the tall one is 375 - 10 = 365
    // high.
    QTest::newRow("375 A") << 375.0 << 1 << QRectF(5, 5, 180, 180) << 10001;
    QTest::newRow("375 B") << 375.0 << 2 << QRectF(5, 190, 180, 180) << 10002;
    QTest::newRow("375 C tall") << 375.0 << 3 << QRectF(190, 5, 180, 365) << 10003;
    // A width that does not divide evenly keeps its half points: (320 - 15) / 2 = 152.5, and the
    // right column starts at 5 + 152.5 + 5 = 162.5. Rounding either value would fail this row.
    QTest::newRow("320 C") << 320.0 << 3 << QRectF(162.5, 5, 152.5, 310) << 10003;
    // Kind 4 belongs to the list below the tiles, so it has a null frame and tag 0. The null frame
    // also makes the margin check in tiles() skip this row.
    QTest::newRow("list kind") << 375.0 << 4 << QRectF() << 0;
}

void tst_DiscoveryRules::tiles()
{
    QFETCH(double, width);
    QFETCH(int, imgType);
    QFETCH(QRectF, frame);
    QFETCH(int, tag);
    QCOMPARE(DiscoveryRules::tileFrame(width, imgType), frame);
    QCOMPARE(DiscoveryRules::tileTag(imgType), tag);
    // The tiles stay inside the W x W block with 5-point margins.
    if (!frame.isNull())
        QVERIFY(QRectF(0, 0, width, width).adjusted(5, 5, -5, -5).contains(frame));
}

void tst_DiscoveryRules::tileEntries()
{
    // The feed holds kind 1 twice (ids 1 and 3), kind 2 not at all, kind 3 once, and one entry
    // each of the list kinds 4 and 5. The duplicate is what separates the two tile lookups.
    const DiscoveryItemList items { entry(1, 1), entry(2, 4), entry(3, 1), entry(4, 5), entry(5, 3) };
    // Taps take the first of a kind; the picture is the last one's.
    QCOMPARE(DiscoveryRules::firstOfImgType(items, 1)->Id, 1);
    QCOMPARE(DiscoveryRules::shownInTile(items, 1)->Id, 3);
    // A kind without an entry, and an empty feed, give a null pointer, so callers have to test the
    // result before using it.
    QVERIFY(!DiscoveryRules::firstOfImgType(items, 2));
    QVERIFY(!DiscoveryRules::shownInTile(items, 2));
    QVERIFY(!DiscoveryRules::firstOfImgType({}, 1));
    // Kinds 4 and 5 both go to the list, in feed order, while the tile entries between them are
    // left out.
    QCOMPARE(ids(DiscoveryRules::listedEntries(items)), QList<int>({ 2, 4 }));
    QCOMPARE(DiscoveryRules::firstWithId(items, 4)->img_type, 5);
    QVERIFY(!DiscoveryRules::firstWithId(items, 9));
}

void tst_DiscoveryRules::rowHeights_data()
{
    QTest::addColumn<int>("typeId");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    // The article heights equal half the width plus 60: 187.5 + 60 = 247.5 at 375 and 160 + 60 =
    // 220 at 320. Two widths are needed to pin down both the factor and the constant.
    QTest::newRow("article 375") << 0 << 375.0 << 247.5;
    QTest::newRow("article 320") << 0 << 320.0 << 220.0;
    // Goods and topic rows equal half the width plus 8: 187.5 + 8 = 195.5 at 375 and 207 + 8 = 215
    // at 414.
    QTest::newRow("goods 375") << 1 << 375.0 << 195.5;
    QTest::newRow("topic 414") << 5 << 414.0 << 215.0;
    // A type outside the known range still needs a height, and it gets the same one as a goods
    // row.
    QTest::newRow("unknown kind") << 9 << 375.0 << 195.5;
}

void tst_DiscoveryRules::rowHeights()
{
    QFETCH(int, typeId);
    QFETCH(double, width);
    QFETCH(double, height);
    QCOMPARE(DiscoveryRules::rowHeight(*entry(1, 4, typeId), width), height);
}

void tst_DiscoveryRules::noticeKind_data()
{
    QTest::addColumn<QVariant>("showTime");
    QTest::addColumn<QVariant>("typeId");
    QTest::addColumn<int>("kind");
    // The kinds travel through the table as int, so the columns need no metatype for the enum and
    // a failure prints plain numbers.
    const int none = int(DiscoveryRules::NoticeKind::None);
    const int text = int(DiscoveryRules::NoticeKind::Text);
    const int image = int(DiscoveryRules::NoticeKind::Image);
    const QList<QVariant> kinds { QVariant(0), QVariant(2), QVariant(3), QVariant(4), QVariant(7), QVariant() };
    // Each kind is tried with a time of 0, a time of 5 and no time. Only an explicit 0 hides the
    // notice; a missing time counts as shown.
    for (const QVariant &k : kinds) {
        const QString name = k.isValid() ? k.toString() : QStringLiteral("none");
        QTest::newRow(qPrintable(QStringLiteral("time 0, kind ") + name)) << QVariant(0) << k << none;
        // An invalid QVariant also converts to 0, so validity has to be asked first. Without that
        // test a notice with no kind would be expected as text instead of image.
        const int shown = k.isValid() && k.toInt() == 0 ? text : image;
        QTest::newRow(qPrintable(QStringLiteral("time 5, kind ") + name)) << QVariant(5) << k << shown;
        QTest::newRow(qPrintable(QStringLiteral("no time, kind ") + name)) << QVariant() << k << shown;
    }
    QTest::newRow("time text 0") << QVariant(QString("0")) << QVariant(0) << none;
    QTest::newRow("kind text 0") << QVariant(3) << QVariant(QString("0")) << text;
    // The value does not fit an int, and its low 32 bits alone read as -1, so this row guards how
    // the time is converted before it is compared.
    QTest::newRow("huge time") << QVariant(qint64(LLONG_MAX)) << QVariant(0) << text;
}

void tst_DiscoveryRules::noticeKind()
{
    QFETCH(QVariant, showTime);
    QFETCH(QVariant, typeId);
    QFETCH(int, kind);
    const auto n = notice(showTime, typeId);
    QCOMPARE(int(DiscoveryRules::noticeKind(n.get())), kind);
    // The seasonal flag depends on the type alone: type 4 is seasonal even in the rows where a
    // time of 0 makes the notice kind None.
    QCOMPARE(DiscoveryRules::isSeasonalNotice(n.get()), typeId.isValid() && typeId.toInt() == 4);
    QCOMPARE(int(DiscoveryRules::noticeKind(nullptr)), int(DiscoveryRules::NoticeKind::None));
}

void tst_DiscoveryRules::imageNoticeHeight_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("height"); // -1: not shown
    // The picture is scaled to the full width of 375 with its proportions kept: 375 * 160 / 750 =
    // 80.
    QTest::newRow("wide") << QSize(750, 160) << 80.0;
    QTest::newRow("square") << QSize(100, 100) << 375.0;
    // A size with a zero side gives no height at all; with a zero width the scaling would divide
    // by zero. A default QSize is -1 x -1 and is refused in the same way.
    QTest::newRow("zero width") << QSize(0, 100) << -1.0;
    QTest::newRow("zero height") << QSize(100, 0) << -1.0;
    QTest::newRow("none") << QSize() << -1.0;
}

void tst_DiscoveryRules::imageNoticeHeight()
{
    QFETCH(QSize, size);
    QFETCH(double, height);
    // The function returns an empty optional when there is nothing to show. No real height is
    // negative, so -1 can stand for that in the table.
    QCOMPARE(DiscoveryRules::imageNoticeHeight(375, size).value_or(-1), height);
}

void tst_DiscoveryRules::entryRoutes_data()
{
    using R = DiscoveryRules::EntryRoute;
    QTest::addColumn<int>("typeId");
    QTest::addColumn<int>("hasStore");
    QTest::addColumn<int>("route");
    QTest::newRow("web") << 0 << 0 << int(R::WebPage);
    QTest::newRow("goods") << 1 << 1 << int(R::Goods);
    // Stock matters only for type 1: has_store 0 means sold out, and any other tested value, 1 or
    // 5, opens the goods. Type 4 with the same 0 below still opens.
    QTest::newRow("goods sold out") << 1 << 0 << int(R::SoldOut);
    QTest::newRow("goods stock 5") << 1 << 5 << int(R::Goods);
    QTest::newRow("challenge") << 2 << 0 << int(R::Challenge);
    QTest::newRow("points mall") << 3 << 0 << int(R::PointsMall);
    QTest::newRow("points goods, no stock") << 4 << 0 << int(R::PointsGoods);
    QTest::newRow("topic") << 5 << 0 << int(R::Topic);
    // Types on either side of 0 to 5 lead nowhere, even with stock set.
    QTest::newRow("6") << 6 << 1 << int(R::Nothing);
    QTest::newRow("-1") << -1 << 1 << int(R::Nothing);
}

void tst_DiscoveryRules::entryRoutes()
{
    QFETCH(int, typeId);
    QFETCH(int, hasStore);
    QFETCH(int, route);
    auto item = entry(1, 4, typeId);
    item->has_store = hasStore;
    item->negative_imgurl = QStringLiteral("http://h/sold.png");
    QCOMPARE(int(DiscoveryRules::entryRoute(*item)), route);
    // Only a sold-out goods entry shows its sold-out picture.
    QCOMPARE(item->displayImage() == item->negative_imgurl, route == int(DiscoveryRules::EntryRoute::SoldOut));
}

void tst_DiscoveryRules::noticeRoutes_data()
{
    using R = DiscoveryRules::NoticeRoute;
    QTest::addColumn<QVariant>("typeId");
    QTest::addColumn<QString>("shareUrl"); // "null": no share content
    QTest::addColumn<int>("route");
    QTest::newRow("4") << QVariant(4) << "null" << int(R::SpringParty);
    QTest::newRow("3") << QVariant(3) << "null" << int(R::CaseDough);
    QTest::newRow("2 shared") << QVariant(2) << "http://s" << int(R::WebWithShare);
    // Here a share model exists but its link is empty, which has to end in the same plain page as
    // having no share model.
    QTest::newRow("2 empty link") << QVariant(2) << "" << int(R::WebPlain);
    QTest::newRow("2 no share") << QVariant(2) << "null" << int(R::WebPlain);
    QTest::newRow("0 text") << QVariant(0) << "null" << int(R::Nothing);
    // A share link does not rescue an unknown type; the type is what decides first.
    QTest::newRow("9") << QVariant(9) << "http://s" << int(R::Nothing);
    QTest::newRow("none") << QVariant() << "null" << int(R::Nothing);
}

void tst_DiscoveryRules::noticeRoutes()
{
    QFETCH(QVariant, typeId);
    QFETCH(QString, shareUrl);
    QFETCH(int, route);
    auto n = notice(5, typeId);
    // The marker word is needed because an empty string is already a case of its own, a share
    // model with an empty link.
    if (shareUrl != u"null") {
        n->shareModel = std::make_shared<ShareInfo>();
        n->shareModel->shareUrl = shareUrl;
    }
    QCOMPARE(int(DiscoveryRules::noticeRoute(n.get())), route);
}

void tst_DiscoveryRules::noticeShareItem()
{
    // Each field gets a different value, so two fields swapped in the mapping would show up. Note
    // that link_url comes from the notice itself, while the other four come from its share model.
    NoticeModel n;
    n.linkUrl = QStringLiteral("http://l");
    n.shareModel = std::make_shared<ShareInfo>();
    n.shareModel->shareUrl = QStringLiteral("http://s");
    n.shareModel->title = QStringLiteral("t");
    n.shareModel->content = QStringLiteral("c");
    n.shareModel->imgurl = QStringLiteral("http://i");
    const auto item = DiscoveryRules::noticeShareItem(n);
    QCOMPARE(item->ShareUrl, QString("http://s"));
    QCOMPARE(item->link_url, QString("http://l"));
    QCOMPARE(item->desc, QString("c"));
    QCOMPARE(item->name, QString("t"));
    QCOMPARE(item->share_imgurl, QString("http://i"));
}

void tst_DiscoveryRules::likeReplies_data()
{
    QTest::addColumn<QVariant>("reply");
    QTest::addColumn<bool>("liked");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("toast");
    // The new count arrives in Data and may be a number or text; both must end up as the same text
    // and number.
    QTest::newRow("taken") << json(R"({"Code":"0000","Data":{"like_times":8}})") << true << "8" << "";
    QTest::newRow("count as text") << json(R"({"Code":"0000","Data":{"like_times":"12"}})") << true << "12" << "";
    QTest::newRow("refused") << json(R"({"Code":"3002","Message":"您已经点过赞了"})") << false << "" << "您已经点过赞了";
    // The code "0000" alone is not enough: without an object in Data there is no count, so the
    // like is not taken. As no message came either, the toast stays empty.
    QTest::newRow("data null") << json(R"({"Code":"0000","Data":null})") << false << "" << "";
    QTest::newRow("data a list") << json(R"({"Code":"0000","Data":[{"like_times":3}]})") << false << "" << "";
    QTest::newRow("no reply") << QVariant() << false << "" << "";
    QTest::newRow("empty reply") << json("{}") << false << "" << "";
}

void tst_DiscoveryRules::likeReplies()
{
    QFETCH(QVariant, reply);
    QFETCH(bool, liked);
    QFETCH(QString, count);
    QFETCH(QString, toast);
    const auto outcome = DiscoveryRules::readLikeReply(reply);
    QCOMPARE(outcome.liked, liked);
    QCOMPARE(outcome.countText, count);
    // In the rows without a count, the empty text converts to 0, so likeTimes is required to be 0
    // there.
    QCOMPARE(outcome.likeTimes, count.toInt());
    QCOMPARE(outcome.toast, toast);
}

void tst_DiscoveryRules::shareReplies_data()
{
    QTest::addColumn<QVariant>("reply");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("toast");
    // An accepted share keeps quiet even though the reply carries a message; only the refusal's
    // message becomes a toast. Unlike a like, a share needs no Data.
    QTest::newRow("accepted") << json(R"({"Code":"0000","Message":"成功"})") << true << "";
    QTest::newRow("refused") << json(R"({"Code":"3001","Message":"该内容不存在"})") << false << "该内容不存在";
    QTest::newRow("no reply") << QVariant() << false << "";
    // A list at the top level is not unwrapped, even if its first element would be an accepted
    // reply.
    QTest::newRow("a list") << json(R"([{"Code":"0000"}])") << false << "";
}

void tst_DiscoveryRules::shareReplies()
{
    QFETCH(QVariant, reply);
    QFETCH(bool, accepted);
    QFETCH(QString, toast);
    const auto outcome = DiscoveryRules::readShareReply(reply);
    QCOMPARE(outcome.accepted, accepted);
    QCOMPARE(outcome.toast, toast);
}

void tst_DiscoveryRules::refreshPlan_data()
{
    // This column is a key that refreshPlan() compares with its own strings. A misspelt key would
    // apply no edit and leave both feeds equal.
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("rebind");
    QTest::addColumn<QList<int>>("tiles");
    QTest::addColumn<bool>("listChanged");
    QTest::newRow("same") << "same" << false << QList<int>() << false;
    // An id the current feed lacks asks for a full rebind, and the finer results then stay empty
    // although the new entry is a list kind.
    QTest::newRow("new id") << "new id" << true << QList<int>() << false;
    QTest::newRow("tile picture") << "tile picture" << false << QList<int>({ 1 }) << false;
    QTest::newRow("two tiles") << "two tiles" << false << QList<int>({ 1, 3 }) << false;
    QTest::newRow("row liked") << "row liked" << false << QList<int>() << true;
    // The share link is not drawn in the row, so a change to it alone asks for no redraw.
    QTest::newRow("row share link only") << "row share link" << false << QList<int>() << false;
    QTest::newRow("row gone") << "row gone" << false << QList<int>() << true;
    // A missing tile entry reports nothing, whereas a missing list entry changes the list.
    QTest::newRow("tile gone") << "tile gone" << false << QList<int>() << false;
    QTest::newRow("tile and row") << "tile and row" << false << QList<int>({ 3 }) << true;
}

void tst_DiscoveryRules::refreshPlan()
{
    QFETCH(QString, change);
    QFETCH(bool, rebind);
    QFETCH(QList<int>, tiles);
    QFETCH(bool, listChanged);
    // Ids 1 and 3 are tiles and ids 2 and 4 are list rows, so each edit below can hit either group
    // by its index.
    auto current = DiscoveryItemList { entry(1, 1, 1), entry(2, 4, 1), entry(3, 3, 2), entry(4, 5, 0) };
    DiscoveryItemList fresh;
    // The items are copied, not just their pointers; otherwise an edit to the fresh feed would
    // change the current one too and no difference would be left to find.
    for (const auto &item : current)
        fresh.append(std::make_shared<DiscoveryItem>(*item));
    if (change == u"new id")
        fresh.append(entry(9, 4));
    if (change == u"tile picture" || change == u"two tiles")
        fresh[0]->imgurl = QStringLiteral("http://h/new.png");
    // Index 2 is the tile with id 3. Its picture stays the same here, so this shows that a change
    // of stock also counts as a tile change.
    if (change == u"two tiles" || change == u"tile and row")
        fresh[2]->has_store = 1;
    if (change == u"row liked" || change == u"tile and row")
        fresh[3]->like_times = 5;
    if (change == u"row share link")
        fresh[3]->ShareUrl = QStringLiteral("http://other");
    // Index 1 is the list row with id 2, whereas index 0 in the next edit is the tile with id 1.
    if (change == u"row gone")
        fresh.removeAt(1);
    if (change == u"tile gone")
        fresh.removeAt(0);
    const auto plan = DiscoveryRules::refreshPlan(current, fresh);
    QCOMPARE(plan.rebind, rebind);
    QCOMPARE(ids(plan.changedTiles), tiles);
    QCOMPARE(plan.listChanged, listChanged);
}

void tst_DiscoveryRules::reportStrip_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<int>("ms");
    QTest::newRow("0 at once") << qint64(0) << 0;
    // A delay that is already over is cut to 0, since a timer cannot take a negative interval.
    QTest::newRow("negative at once") << qint64(-5) << 0;
    QTest::newRow("5") << qint64(5) << 5000;
    QTest::newRow("a day") << qint64(86400) << 86400000;
    // 3000000 seconds are 3000000000 ms, above the int limit of 2147483647, so the result stops at
    // INT_MAX.
    QTest::newRow("too long for a timer") << qint64(3000000) << INT_MAX;
    // Multiplying this value by 1000 would overflow 64 bits as well, so the limit has to be
    // applied to the seconds before any 64-bit multiplication.
    QTest::newRow("64-bit") << qint64(LLONG_MAX) << INT_MAX;
}

void tst_DiscoveryRules::reportStrip()
{
    QFETCH(qint64, seconds);
    QFETCH(int, ms);
    QCOMPARE(DiscoveryRules::reportStripMs(seconds), ms);
}

void tst_DiscoveryRules::taskRoutes_data()
{
    using R = DiscoveryRules::TaskRoute;
    QTest::addColumn<int>("typeId");
    QTest::addColumn<int>("route");
    QTest::newRow("1 partners") << 1 << int(R::PartnerShare);
    QTest::newRow("2 novice") << 2 << int(R::NoviceTask);
    QTest::newRow("3 plan") << 3 << int(R::Plan);
    // Types 4 and 7 have no shortcut; the gap at 4 means the routes cannot be handled as one
    // unbroken range.
    QTest::newRow("4 nothing") << 4 << int(R::Nothing);
    QTest::newRow("5 shake") << 5 << int(R::Shake);
    QTest::newRow("6 challenge") << 6 << int(R::Challenge);
    QTest::newRow("7 nothing") << 7 << int(R::Nothing);
}

void tst_DiscoveryRules::taskRoutes()
{
    QFETCH(int, typeId);
    QFETCH(int, route);
    WealthTask task;
    task.type_id = typeId;
    QCOMPARE(int(DiscoveryRules::taskRoute(task)), route);
    // Without a notice of its own the task falls back to a fixed text; a notice that is set wins.
    // This is checked for each type, as the text does not depend on the route.
    task.notice = QString();
    QCOMPARE(DiscoveryRules::closedTaskNotice(task), QString("活动未开始"));
    task.notice = QStringLiteral("敬请期待");
    QCOMPARE(DiscoveryRules::closedTaskNotice(task), QString("敬请期待"));
}

void tst_DiscoveryRules::activityStrip()
{
    // The strip keeps a ratio of 11.5 to 28.5 inside 5-point side margins: 365 * 11.5 / 28.5 is
    // about 147.28.
    const double r = (375.0 - 10) * 11.5 / 28.5;
    QCOMPARE(DiscoveryRules::activityHeight(375), r);
    QCOMPARE(DiscoveryRules::activityFrame(375, 0), QRectF(5, 5, 365, r));
    // Strips are stacked r + 10 apart, 5 points above and 5 below each, so index 2 starts at 2 *
    // 157.28 + 5, about 319.56.
    QCOMPARE(DiscoveryRules::activityFrame(375, 2), QRectF(5, 2 * (r + 10) + 5, 365, r));
}

MALL_TEST_GUILESS_MAIN(tst_DiscoveryRules)
#include "tst_DiscoveryRules.moc"
