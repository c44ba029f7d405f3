/*
 * Works out what a grab shows and counts, without widgets or timers. The static functions answer
 * from their arguments alone, so a view that moves its own coins can share the movement rules with
 * step. A coin goes through dropCoin, then step until it is tapped, then tap and flightEnded,
 * after which it falls again. The ended flag ties these together: once end has run, taps and late
 * flights change nothing until start clears it.
 */
#include "Wallet/CaseDoughGame.h"

#include "Common/Community/ShareMethod.h"

// Takes the first two characters of the number, so the caller keeps values below 100; countdown
// does, with hours up to 23 and minutes and seconds up to 59.
QPair<QString, QString> CaseDoughGame::digits(qint64 value)
{
    if (value > 9) {
        const QString text = QString::number(value);
        return { text.mid(0, 1), text.mid(1, 1) };
    }
    return { QStringLiteral("0"), value < 1 ? QStringLiteral("0") : QString::number(value) };
}

CaseDoughGame::Countdown CaseDoughGame::countdown(qint64 openingSeconds, qint64 nowSeconds)
{
    // Whole days, hours, minutes and seconds, all of the difference's sign.
    const qint64 left = openingSeconds - nowSeconds;
    // With 90061 seconds left this gives 1 day, 1 hour, 1 minute and 1 second, shown as 01 01 01.
    // Division and remainder both keep the sign, so 5 seconds past the opening gives seconds = -5,
    // shown as 00.
    const qint64 days = left / 86400;
    const qint64 hours = (left % 86400) / 3600;
    const qint64 minutes = (left % 3600) / 60;
    const qint64 seconds = left % 60;
    Countdown c;
    std::tie(c.hour1, c.hour2) = digits(hours);
    std::tie(c.min1, c.min2) = digits(minutes);
    std::tie(c.sec1, c.sec2) = digits(seconds);
    // The days count here although they are not shown; without them a countdown of exactly 86400
    // seconds would read as finished.
    c.finished = days + hours + minutes + seconds <= 0;
    return c;
}

qint64 CaseDoughGame::serverSeconds(const QString &text)
{
    const qsizetype open = text.indexOf(QLatin1Char('('));
    const qsizetype close = text.indexOf(QLatin1Char(')'));
    if (open < 0 || close <= open)
        return 0;
    bool ok = false;
    // Everything between the brackets has to be one whole number of milliseconds:
    // "/Date(1500000000000)/" gives 1500000000, while a zone suffix such as "+0800" makes the
    // conversion fail and gives 0.
    const qint64 ms = text.mid(open + 1, close - open - 1).toLongLong(&ok);
    return ok ? ms / 1000 : 0;
}

QString CaseDoughGame::startTimeText(const QString &beginDate)
{
    return ShareMethod::GetHBUseDate(beginDate, QStringLiteral("HH:mm"));
}

CaseDoughGame::Button CaseDoughGame::button(int isRob)
{
    Button b;
    switch (isRob) {
    case 0:
        return { true, true, QStringLiteral("Newbtn_type0.png"), Tap::Grab };
    case 5:
        return { true, true, QStringLiteral("Newbtn_type5.png"), Tap::NotYetOpenAlert };
    case 1:
    case 2:
    case 3:
    case 4:
    case 6:
        return { true, false, QStringLiteral("Newbtn_type%1.png").arg(isRob), Tap::Nothing };
    default:
        return b;
    }
}

CaseDoughGame::CaseDoughGame(const QSizeF &screen, std::function<int(int)> random)
    : m_screen(screen)
    , m_random(std::move(random))
{
}

CaseDoughGame::Coin CaseDoughGame::makeCoin(const std::function<int(int)> &random)
{
    // The draws come in the order z, side, j, which a scripted random source has to follow.
    Coin coin;
    coin.z = random(400);
    coin.side = random(20) + 40;
    coin.j = random(400);
    coin.origin = QPointF(coin.z, 0);
    return coin;
}

int CaseDoughGame::dropCoin()
{
    Coin coin = makeCoin(m_random);
    // Ids go on rising across grabs because start does not reset them, so a late forget for an old
    // coin cannot hit a new one.
    coin.id = m_nextId++;
    m_coins.append(coin);
    return coin.id;
}

bool CaseDoughGame::inCollector(const QSizeF &screen, const QPointF &origin)
{
    const double w = screen.width();
    const double h = screen.height();
    return origin.y() > 4 * h / 5 && origin.x() > w / 4 && origin.x() < 3 * w / 4;
}

QPointF CaseDoughGame::nextOrigin(const QPointF &origin, int z, int j)
{
    return origin + QPointF(j < z ? -1 : 1, 3);
}

bool CaseDoughGame::stopsAt(const QSizeF &screen, const QPointF &origin)
{
    return inCollector(screen, origin) || origin.y() > screen.height();
}

QPointF CaseDoughGame::flightTarget() const
{
    // The point lies 80 above the catching line, so a caught coin still has to fall in: at 3
    // points a step it passes the line on the 27th step.
    return QPointF(m_screen.width() / 2, 4 * m_screen.height() / 5 - 80);
}

void CaseDoughGame::step()
{
    for (Coin &coin : m_coins) {
        if (coin.gone || !coin.falling)
            continue;
        coin.origin = nextOrigin(coin.origin, coin.z, coin.j);
        // Dropped into the collecting picture, or past the bottom: it stops and goes.
        if (stopsAt(m_screen, coin.origin))
            coin.gone = true;
    }
    // Gone coins are forgotten so that a long grab does not slow down.
    m_coins.removeIf([](const Coin &coin) { return coin.gone; });
}

std::optional<QPointF> CaseDoughGame::tap(int id)
{
    // A coin already flying can be tapped again; each tap that gets a target stands for one flight
    // and one count.
    Coin *coin = find(id);
    if (!coin || coin->gone || m_ended)
        return std::nullopt;
    coin->falling = false;
    coin->flying = true;
    return flightTarget();
}

void CaseDoughGame::flightEnded(int id)
{
    if (m_ended)
        return;
    // Counted before the lookup, so a flight still counts when its coin has been forgotten
    // meanwhile.
    ++m_count;
    if (Coin *coin = find(id)) {
        coin->origin = flightTarget();
        coin->flying = false;
        coin->falling = true;
    }
}

void CaseDoughGame::end()
{
    // The count stays, so the result can still be read after the end; resetCount clears it.
    m_ended = true;
    m_coins.clear();
}

void CaseDoughGame::forget(int id)
{
    m_coins.removeIf([id](const Coin &c) { return c.id == id; });
}

const CaseDoughGame::Coin *CaseDoughGame::coin(int id) const
{
    // The pointer leads into the list and holds only until a coin is added or removed.
    for (const Coin &c : m_coins) {
        if (c.id == id)
            return &c;
    }
    return nullptr;
}

CaseDoughGame::Coin *CaseDoughGame::find(int id)
{
    for (Coin &c : m_coins) {
        if (c.id == id)
            return &c;
    }
    return nullptr;
}

int CaseDoughGame::movingCoins() const
{
    int moving = 0;
    for (const Coin &c : m_coins)
        moving += (c.falling || c.flying) && !c.gone;
    return moving;
}
