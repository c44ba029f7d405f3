// The points lottery wheel (its set-up, winner lists and draws), its pictures, and the shake
// draw. Outcomes come from seeded generators kept in sandbox_settings, so a test knows the
// sequence; each draw is applied once, in one transaction.
#include "sandbox/handlers/Handlers.h"
#include "sandbox/handlers/RedPackets.h"
#include "sandbox/handlers/WalletMoney.h"

#include "sandbox/Context.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/HttpResponse.h"
#include "sandbox/Reply.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"
#include "sandbox/handlers/Common.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace Sandbox::Handlers {

namespace {

// Stored as activity_id with each goods prize the wheel gives, so those rows in prizes can be told
// from other activities' prizes.
constexpr qint64 wheelActivityId = 870000;

// A setting that is absent or not a whole number gives the fallback, because toLongLong then
// leaves ok false. A stored "0" is a real value and is kept, so a limit can be set to none.
qint64 settingNumber(Store &store, const QString &key, qint64 fallback)
{
    bool ok = false;
    const qint64 value = store.setting(key).toLongLong(&ok);
    return ok ? value : fallback;
}

// The kinds of prize as the wheel names them.
enum PrizeKind { Nothing = 0, Goods = 1, Cash = 2, Points = 3, Coupon = 4 };

// The order by position is shared by the reply, the draw and the picture: entry i of getdrawinit
// is sector i of turnplate.png. Sort one of them differently and the wheel would stop on the wrong
// label.
QList<QVariantMap> wheelPrizes(Store &store)
{
    return store.all(QStringLiteral("SELECT * FROM lottery_prizes ORDER BY position"));
}

// Counts rows, not wins: a draw that won nothing also has its row and uses up a turn. The day is
// the Beijing day, so the count starts again at Beijing midnight.
qint64 drawsToday(Context &c)
{
    return c.store().value(QStringLiteral("SELECT COUNT(*) FROM lottery_draws WHERE seller_id = ? AND day = ?"),
                           { c.sellerId(), c.beijingDay() }).toLongLong();
}

// The floor of 0 matters when the limit is lowered during a day: with a limit of 2 and 3 draws
// already made the answer is 0, not -1.
qint64 drawsLeft(Context &c)
{
    return qMax<qint64>(0, settingNumber(c.store(), QStringLiteral("lottery_draws_per_day"), 5) - drawsToday(c));
}

qint64 score(Context &c)
{
    return c.store().value(QStringLiteral("SELECT score FROM sellers WHERE seller_id = ?"), { c.sellerId() }).toLongLong();
}

// The prize's value as the reply gives it: yuan for cash and coupons, whole points or pieces.
QJsonValue prizeValueJson(const QVariantMap &prize)
{
    // The value column holds hundredths for every kind of prize. Cash of 88 is 88 fen and goes out
    // in yuan, while points of 2000 go out as the whole number 20. The division drops any
    // remainder, so 250 gives 2.
    const qint64 fen = prize.value(QStringLiteral("value")).toLongLong();
    const int kind = prize.value(QStringLiteral("type")).toInt();
    if (kind == Cash || kind == Coupon)
        return yuanJson(fen);
    return fen / 100;
}

// The public side of a prize. Its weight and value are kept out of the reply.
QJsonObject prizeJson(const QVariantMap &prize)
{
    QJsonObject json { { QStringLiteral("id"), prize.value(QStringLiteral("id")).toLongLong() },
                       { QStringLiteral("name"), textOf(prize.value(QStringLiteral("name"))) },
                       { QStringLiteral("img"), textOf(prize.value(QStringLiteral("img"))) } };
    // A NULL type leaves the member out altogether. Where the code reads the type with toInt
    // instead, NULL counts as 0, which is Nothing.
    if (!prize.value(QStringLiteral("type")).isNull())
        json.insert(QStringLiteral("type"), prize.value(QStringLiteral("type")).toLongLong());
    return json;
}

// The next number of a generator whose state lives in a setting: the C library's classic
// linear congruential step, 31 bits.
qint64 nextNumber(Store &store, const QString &key)
{
    // Without a stored state the sequence starts from 1, and the first number is 1 * 1103515245 +
    // 12345 = 1103527590. A state of 31 bits times the factor stays below 2^62, so the product
    // fits before the mask cuts it.
    const quint64 state = quint64(settingNumber(store, key, 1));
    const quint64 next = (state * 1103515245ULL + 12345ULL) & 0x7fffffffULL;
    // The number returned is also the next state. Both draws call this inside their transaction,
    // so a rollback takes the step back as well and the next attempt gets the same number.
    store.exec(QStringLiteral("INSERT OR REPLACE INTO sandbox_settings (key, value) VALUES (?, ?)"),
               { key, QString::number(next) });
    return qint64(next);
}

// Chooses by weight: a roll in [0, total) is counted down by each weight in turn, and the prize
// that takes it below zero wins. With weights 50, 30 and 20 and a roll of 90, the rest is 40, then
// 10, then -10, so the third prize is chosen.
QVariantMap pickPrize(Store &store, const QList<QVariantMap> &prizes)
{
    qint64 total = 0;
    // A negative weight counts as 0 here and in the loop below. The two must treat weights alike,
    // or the roll could pass the end of the list.
    for (const QVariantMap &prize : prizes)
        total += qMax<qint64>(0, prize.value(QStringLiteral("weight")).toLongLong());
    // Returns an empty map without taking a number from the generator. It also keeps the remainder
    // below from dividing by zero.
    if (total <= 0)
        return {};
    qint64 roll = nextNumber(store, QStringLiteral("lottery_rng")) % total;
    for (const QVariantMap &prize : prizes) {
        // A weight of 0 leaves the roll as it was, at 0 or more, so such a prize is shown on the
        // wheel but not won.
        roll -= qMax<qint64>(0, prize.value(QStringLiteral("weight")).toLongLong());
        if (roll < 0)
            return prize;
    }
    return prizes.last();
}

// The shortened name is written into the draw's row, so the winner lists keep the name as it was
// at the time of the draw.
QString winnerName(Context &c)
{
    const QString name = textOf(c.store().value(QStringLiteral("SELECT seller_name FROM sellers WHERE seller_id = ?"),
                                                { c.sellerId() }));
    if (name.isEmpty())
        return QStringLiteral("用户%1").arg(c.sellerId());
    // Winner lists show only the first character of a name.
    return name.left(1) + QStringLiteral("**");
}

// Cash won comes as a red packet the winner opens into the red-packet account.
void giveRedPacket(Context &c, qint64 fen)
{
    grantRedPacket(c.store(), c.now(), c.sellerId(), fen, QStringLiteral("抽奖红包"));
}

// A coupon won: usable for 30 days, without a least amount.
void giveCoupon(Context &c, qint64 fen)
{
    // The id is one above the largest in the table but at least 870100: an empty table or a
    // largest id of 12 gives 870100, and a largest of 870105 gives 870106. Start, end and creation
    // all come from the context's clock, so a test that sets the clock also sets the validity.
    c.store().insert(QStringLiteral("INSERT INTO coupons (Id, user_id, seller_id, type, amount, meet_amount, promo_code,"
                                    " begin_date, end_date, create_date, is_use)"
                                    " VALUES ((SELECT MAX(870100, COALESCE(MAX(Id), 0) + 1) FROM coupons),"
                                    " ?, 0, 1, ?, 0, '', ?, ?, ?, 0)"),
                     { c.sellerId(), fen, c.beijingText(), beijingText(c.now().addDays(30)), c.beijingText() });
}

// Gives the won prize to the seller.
void applyPrize(Context &c, const QVariantMap &prize)
{
    // Runs inside the transaction of drawResult and opens none of its own; a throw from here
    // undoes the charge and the generator's step too. Nothing and unknown types reach the default
    // and give nothing.
    Store &store = c.store();
    const qint64 fen = prize.value(QStringLiteral("value")).toLongLong();
    const QString name = textOf(prize.value(QStringLiteral("name")));
    switch (prize.value(QStringLiteral("type")).toInt()) {
    case Goods:
        // Waits for its delivery address in the seller's prizes.
        store.insert(QStringLiteral("INSERT INTO prizes (user_id, activity_id, prize_name, type, value, state, img, source,"
                                    " source_ico, won_at) VALUES (?, ?, ?, 1, ?, 1, ?, '幸运大转盘', '', ?)"),
                     { c.sellerId(), wheelActivityId, name, fen, textOf(prize.value(QStringLiteral("img"))),
                       c.beijingText() });
        break;
    case Cash:
        giveRedPacket(c, fen);
        break;
    case Points:
        // Points are whole, so the hundredths are divided away: a value of 5000 adds 50 points.
        changePoints(store, c.sellerId(), fen / 100, QStringLiteral("幸运大转盘中奖"), QStringLiteral("已到账"),
                     QString(), c.now());
        break;
    case Coupon:
        giveCoupon(c, fen);
        break;
    default:
        break;
    }
}

// 133 "getdrawinit": the wheel, its pictures, the seller's draws left and points.
Reply drawInit(Context &c)
{
    // Only reads. The prizes keep the order of their positions, and "size" is the number of
    // sectors the client has to reckon with.
    QJsonArray prizes;
    for (const QVariantMap &prize : wheelPrizes(c.store()))
        prizes.append(prizeJson(prize));
    const QString base = c.baseUrl();
    return Reply::ok(QJsonObject {
        { QStringLiteral("prize"), prizes },
        { QStringLiteral("img"), QJsonObject { { QStringLiteral("turnplate"), QString(base + QStringLiteral("/lottery/turnplate.png")) },
                                               { QStringLiteral("needle"), QString(base + QStringLiteral("/lottery/needle.png")) } } },
        { QStringLiteral("size"), prizes.size() },
        { QStringLiteral("residue"), drawsLeft(c) },
        { QStringLiteral("integral"), score(c) },
        { QStringLiteral("msg"), c.store().setting(QStringLiteral("lottery_msg")) },
    });
}

// 134 "getsdrawlog" (the rich list, by value) and "getdrawlog" (real time, newest first).
Reply drawLog(Context &c)
{
    // Both actions are registered to this one handler, and the action's name alone picks the
    // order. An ORDER BY column can't be a bound parameter, so the text is joined from one of two
    // literals.
    const bool rich = c.action() == u"getsdrawlog";
    const QString order = rich ? QStringLiteral("value_fen DESC, id DESC") : QStringLiteral("drawn_at DESC, id DESC");
    // Covers the draws of all sellers, leaving out those that won nothing. The id settles equal
    // values or times, so the order is the same on each call. Points wins are stored with a value
    // of 0 and therefore come last in the rich list.
    const auto rows = c.store().all(QStringLiteral("SELECT uname, pname FROM lottery_draws WHERE type <> 0 ORDER BY ")
                                    + order + QStringLiteral(" LIMIT 30"));
    QJsonArray list;
    for (const QVariantMap &row : rows)
        list.append(QJsonObject { { QStringLiteral("uname"), textOf(row.value(QStringLiteral("uname"))) },
                                  { QStringLiteral("pname"), textOf(row.value(QStringLiteral("pname"))) } });
    return Reply::ok(list);
}

// 135 "getdrawresult": one draw when the seller has one left and the points for it.
Reply drawResult(Context &c)
{
    Store &store = c.store();
    const qint64 cost = settingNumber(store, QStringLiteral("lottery_draw_points"), 20);
    // Read once before the transaction; both refusals report these same figures.
    const qint64 left = drawsLeft(c);
    const qint64 points = score(c);
    // A refusal is a successful reply whose "status" tells the case: "2" for no draws left, "3"
    // for too few points, against "1" for a draw made. A client that looks only at the reply's own
    // code would take a refusal for a draw.
    const auto refusal = [&](const QString &status, const QString &message) {
        return Reply::ok(QJsonObject { { QStringLiteral("status"), status },
                                       { QStringLiteral("residue"), left },
                                       { QStringLiteral("integral"), points } },
                         message);
    };
    // Checked ahead of the points, so a seller short of both is told about the draws. Having
    // exactly the cost in points is enough.
    if (left <= 0)
        return refusal(QStringLiteral("2"), QStringLiteral("今日抽奖次数已用完"));
    if (points < cost)
        return refusal(QStringLiteral("3"), QStringLiteral("积分不足"));
    // An empty wheel is turned away before the transaction, so it costs no points and leaves the
    // generator where it was. pickPrize also relies on a list that isn't empty for its last().
    const QList<QVariantMap> prizes = wheelPrizes(store);
    if (prizes.isEmpty())
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("活动未开始"), QJsonValue(QJsonValue::Null));

    // The generator's step, the charge, the prize and the log row belong together. If any of them
    // throws, the catch undoes them all and passes the exception on.
    store.transaction();
    try {
        const QVariantMap prize = pickPrize(store, prizes);
        // Charge and winnings are two separate point changes: at a cost of 20, a win of 50 points
        // leaves the seller 30 up, with an entry for each.
        changePoints(store, c.sellerId(), -cost, QStringLiteral("幸运大转盘抽奖"), QStringLiteral("已扣除"), QString(), c.now());
        applyPrize(c, prize);
        const int kind = prize.value(QStringLiteral("type")).toInt();
        // This row is what drawsToday counts and what drawLog lists, so it is written for a draw
        // without a win too. Points store value_fen as 0, since their value isn't money and would
        // otherwise rank among the cash prizes.
        store.insert(QStringLiteral("INSERT INTO lottery_draws (seller_id, prize_id, uname, pname, type, value_fen, day, drawn_at)"
                                    " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                     { c.sellerId(), prize.value(QStringLiteral("id")), winnerName(c),
                       textOf(prize.value(QStringLiteral("name"))), kind,
                       kind == Points ? 0 : prize.value(QStringLiteral("value")).toLongLong(), c.beijingDay(),
                       c.beijingText() });
        store.commit();
        // The draws left and the score are queried again after the change, so with 5 draws before
        // this one "residue" says 4, and "integral" holds both the charge and any points won. The
        // values read at the top would be out of date here.
        QJsonObject data { { QStringLiteral("gid"), prize.value(QStringLiteral("id")).toLongLong() },
                           { QStringLiteral("residue"), drawsLeft(c) },
                           { QStringLiteral("type"), kind },
                           { QStringLiteral("value"), prizeValueJson(prize) },
                           { QStringLiteral("valuemast"), 0 },
                           { QStringLiteral("integral"), score(c) },
                           { QStringLiteral("status"), QStringLiteral("1") },
                           { QStringLiteral("url"), kind == Goods ? textOf(prize.value(QStringLiteral("img"))) : QString() },
                           { QStringLiteral("name"), textOf(prize.value(QStringLiteral("name"))) } };
        return Reply::ok(data);
    } catch (...) {
        store.rollback();
        throw;
    }
}

// 108 "set_seller_rocktask": one shake draw a call, so many a Beijing day.
Reply shakeDraw(Context &c)
{
    Store &store = c.store();
    // Sellers named in this comma-separated setting get a reply without "Data", for trying how a
    // client copes with that. Ids are compared as whole texts, so 12 doesn't match 123. It returns
    // before anything is counted or drawn.
    const QStringList silent = store.setting(QStringLiteral("shake_no_data_sellers")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (silent.contains(QString::number(c.sellerId()))) {
        Reply reply = Reply::ok();
        reply.json.remove(QStringLiteral("Data"));
        return reply;
    }
    const qint64 total = settingNumber(store, QStringLiteral("shake_total_count"), 3);
    // Queries on every call rather than keeping a number, because it is used both before the draw
    // and after it, where the new row must be included.
    const auto finishedToday = [&] {
        return store.value(QStringLiteral("SELECT COUNT(*) FROM shake_draws WHERE seller_id = ? AND day = ?"),
                           { c.sellerId(), c.beijingDay() }).toLongLong();
    };
    // A RewardType of -1 says the day's shakes are used up, as distinct from 0, a shake that won
    // nothing.
    if (finishedToday() >= total) {
        return Reply::ok(QJsonObject { { QStringLiteral("RewardType"), -1 },
                                       { QStringLiteral("msg"), QString() },
                                       { QStringLiteral("finish_count"), finishedToday() },
                                       { QStringLiteral("total_count"), total } });
    }
    store.transaction();
    try {
        // The kinds here are 0 nothing, 1 points, 2 red packet and 3 coupon; they are not the
        // PrizeKind numbers, where cash is 2 but points are 3. The generator's step adds 1 modulo
        // 4, so from the starting state 1 the kinds run 2, 3, 0, 1 and round again.
        const qint64 kind = nextNumber(store, QStringLiteral("shake_rng")) % 4;
        QString msg;
        switch (kind) {
        case 1: {
            const qint64 points = settingNumber(store, QStringLiteral("shake_points"), 10);
            changePoints(store, c.sellerId(), points, QStringLiteral("摇一摇奖励"), QStringLiteral("已到账"), QString(), c.now());
            msg = QString::number(points);
            break;
        }
        case 2: {
            const qint64 fen = settingNumber(store, QStringLiteral("shake_cash_fen"), 88);
            giveRedPacket(c, fen);
            msg = yuanText(fen);
            break;
        }
        case 3: {
            const qint64 fen = settingNumber(store, QStringLiteral("shake_coupon_fen"), 500);
            giveCoupon(c, fen);
            msg = yuanText(fen);
            break;
        }
        default:
            break;
        }
        // Written for kind 0 as well, so an empty shake also counts towards the day's total.
        store.insert(QStringLiteral("INSERT INTO shake_draws (seller_id, t_type, day, reward_type, msg, drawn_at)"
                                    " VALUES (?, ?, ?, ?, ?, ?)"),
                     { c.sellerId(), c.integer(QStringLiteral("t_type")).value_or(0), c.beijingDay(), kind, msg,
                       c.beijingText() });
        store.commit();
        return Reply::ok(QJsonObject { { QStringLiteral("RewardType"), kind },
                                       { QStringLiteral("imgurl"), QString() },
                                       { QStringLiteral("msg"), msg },
                                       { QStringLiteral("finish_count"), finishedToday() },
                                       { QStringLiteral("total_count"), total } });
    } catch (...) {
        store.rollback();
        throw;
    }
}

QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer writes into bytes and has to be open for writing before save. It has no file name
    // to take a format from, so the format is named.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The wheel: sector i at [i·step, (i + 1)·step) degrees clockwise from the top, labelled with
// its prize's name.
QImage wheelImage(const QList<QVariantMap> &prizes)
{
    const int side = 600;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; without the fill the corners outside the disc would
    // show whatever was in memory.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(10, 10, side - 20, side - 20);
    const int n = int(prizes.size());
    // Without prizes a plain disc is drawn, which also keeps the step below from dividing by zero.
    if (n == 0) {
        painter.setBrush(QColor(250, 200, 80));
        painter.drawEllipse(disc);
        return image;
    }
    const double step = 360.0 / n;
    // Drawing text needs the font system that comes with QGuiApplication. Under a plain
    // QCoreApplication the sectors are still drawn, only without their names.
    const bool withText = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
    for (int i = 0; i < n; ++i) {
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(i % 2 ? QColor(255, 214, 102) : QColor(235, 84, 64));
        // Qt counts angles counter-clockwise from three o'clock.
        const double start = 90.0 - i * step;
        // drawPie takes sixteenths of a degree, and a negative span runs clockwise. With 8 prizes
        // the step is 45, so sector 1 starts at 45 degrees, passed as 720, and spans -720, ending
        // at three o'clock.
        painter.drawPie(disc, int(start * 16), int(-step * 16));
        if (!withText)
            continue;
        // The shift and rotation are undone after each label; otherwise they would add up and move
        // the next sector.
        painter.save();
        painter.translate(side / 2.0, side / 2.0);
        // Turns the upright position to the middle of the sector: 22.5 degrees for sector 0 of 8.
        painter.rotate(i * step + step / 2);
        painter.setPen(i % 2 ? QColor(150, 40, 20) : Qt::white);
        QFont font = painter.font();
        font.setPixelSize(24);
        font.setBold(true);
        painter.setFont(font);
        // In the turned system up is outwards. The box lies 220 to 260 pixels from the centre,
        // inside the disc's radius of 290.
        painter.drawText(QRectF(-80, -side / 2.0 + 40, 160, 40), Qt::AlignCenter,
                         textOf(prizes.at(i).value(QStringLiteral("name"))));
        painter.restore();
    }
    return image;
}

QImage needleImage()
{
    // The same size and centre as the wheel picture, so the two can be laid over each other. The
    // tip points straight up, to where sector 0 begins on a wheel that hasn't been turned.
    const int side = 600;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    arrow.moveTo(side / 2.0, 120);
    arrow.lineTo(side / 2.0 + 40, side / 2.0);
    arrow.lineTo(side / 2.0 - 40, side / 2.0);
    arrow.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(200, 30, 30));
    painter.drawPath(arrow);
    painter.setBrush(QColor(255, 230, 120));
    // Drawn after the arrow so that the hub covers its base.
    painter.drawEllipse(QPointF(side / 2.0, side / 2.0), 70, 70);
    return image;
}

} // namespace

// Draws the picture anew for each request, so a changed prize table shows at once. An unknown name
// answers 404 with neither body nor content type set here.
HttpResponse lotteryPicture(Store &store, const QString &name)
{
    HttpResponse response;
    if (name == u"turnplate.png")
        response.body = png(wheelImage(wheelPrizes(store)));
    else if (name == u"needle.png")
        response.body = png(needleImage());
    else {
        response.status = 404;
        return response;
    }
    response.contentType = "image/png";
    return response;
}

void registerLottery(Dispatcher &d)
{
    const QString service = QStringLiteral("LuckyDrawService");
    const QString method = QStringLiteral("LuckyDrawMain");
    d.add(service, method, QStringLiteral("getdrawinit"), Access::Seller, drawInit);
    d.add(service, method, QStringLiteral("getsdrawlog"), Access::Seller, drawLog);
    d.add(service, method, QStringLiteral("getdrawlog"), Access::Seller, drawLog);
    // The two draws, which change points and rows, are wrapped in refusingGuest; the calls that
    // only read are registered as they are.
    d.add(service, method, QStringLiteral("getdrawresult"), Access::Seller, refusingGuest(drawResult));
    d.add(QStringLiteral("ActivityService"), QStringLiteral("ActivityMain"), QStringLiteral("set_seller_rocktask"),
          Access::Seller, refusingGuest(shakeDraw));
}

} // namespace Sandbox::Handlers
