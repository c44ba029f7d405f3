#pragma once

// Playing a pocket-money grab in a test as a finger and a running screen would: the test clock
// moved on in frame-sized steps, the coins on the grab's overlay, a tap on the newest one.
// Page is any grab page with its `grab`.
#include "TestSupport.h"

#include "Kit/Clock.h"
#include "Kit/Screen.h"
#include "Kit/View.h"
#include "Wallet/CaseDoughGrab.h"
#include "Wallet/CaseImageView.h"

#include <QCoreApplication>

namespace GrabPlay {

inline void play(qint64 ms)
{
    for (qint64 done = 0; done < ms; done += 20) {
        Kit::Clock::advance(qMin<qint64>(20, ms - done));
        QCoreApplication::processEvents();
    }
}

template<class Page> QList<CaseImageView *> coins(Page *page)
{
    QList<CaseImageView *> live;
    if (page->grab->bgView) {
        for (auto *coin : page->grab->bgView->template findChildren<CaseImageView *>()) {
            if (coin->parentWidget())
                live << coin;
        }
    }
    return live;
}

// The newest coin falling on screen (coins may start beyond the right edge), or null.
template<class Page> CaseImageView *newestCoin(Page *page)
{
    const QList<CaseImageView *> all = coins(page);
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if ((*it)->isFalling() && Kit::Screen::bounds().contains((*it)->frame().center()))
            return *it;
    }
    return nullptr;
}

template<class Page> bool tapNewestCoin(Page *page)
{
    CaseImageView *coin = newestCoin(page);
    if (coin)
        TestSupport::click(coin);
    return coin != nullptr;
}

// Plays on in coin drops until a coin falls on screen; answers the time played.
template<class Page> int playUntilACoin(Page *page)
{
    int played = 0;
    do {
        play(300);
        played += 300;
    } while (!newestCoin(page) && played < 3000);
    return played;
}

} // namespace GrabPlay
