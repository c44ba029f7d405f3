#pragma once

#include "Plaza/ShopFront/PGFloorCell.h"

namespace Kit {
class Button;
class PageControl;
class ScrollView;
class Timer;
}

// The banner carousel (W / 2.99 high): one page per item between two wrap copies (the last
// item before the first page, the first after the last), stepped every 5 s by a timer the cell
// keeps for its whole life, off screen too. A tap reports the item its page shows.
class PGF2Cell : public PGFloorCell
{
    Q_OBJECT

public:
    explicit PGF2Cell(Kit::TableViewCellStyle style = Kit::TableViewCellStyle::Default,
                      const QString &reuseIdentifier = QString());

    void FillCellWithModel(const std::shared_ptr<PGSectionModel> &model) override;
    void SetTimer();
    void AutoScrollAds();
    void turnPage();

    Kit::ScrollView *MainScorllView = nullptr;
    Kit::PageControl *PageControl = nullptr;
    Kit::Timer *Timer = nullptr;
    int TimeIndex = 0;
    Kit::Button *Btn1 = nullptr;

private:
    void pageTapped(int tag);
    QList<QWidget *> m_pages;
};
