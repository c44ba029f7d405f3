#pragma once

#include "Home/Cells/HomeSectionCell.h"

namespace Kit {
class Button;
} // namespace Kit

// The theme-street floor with optional head and foot bands ("ZTA5A" to "ZTA5D"): only the
// picture between the bands is tappable; the bands show pictures only.
class ZTA5Cell : public HomeSectionCell
{
    Q_OBJECT

public:
    explicit ZTA5Cell(Kit::TableViewCellStyle style = Kit::TableViewCellStyle::Default,
                      const QString &reuseIdentifier = QString());

    // The head and foot band heights of a type at width W; nothing for another type.
    struct Bands
    {
        double head = 0;
        double foot = 0;
    };
    static std::optional<Bands> bandsForType(const QString &type, double W);

    // Takes the first item only: its picture on BtnA (tag its Id), its band pictures on the
    // bands (an empty address empties the band), then lays the three out by the floor's type.
    void FillCellWithModel(const std::shared_ptr<Buy_List_Model> &model) override;

    Kit::Button *HeadBtn = nullptr;
    Kit::Button *BtnA = nullptr;
    Kit::Button *FootBtn = nullptr;
};
