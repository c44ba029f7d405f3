#pragma once

#include "Home/Models/Buy_List_Model.h"
#include "Kit/TableViewCell.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <functional>
#include <memory>

namespace Kit {
class Button;
class ImageView;
}

// The fixed arrangement of a home floor cell in the cell's content view: the picture slots in
// item order, the 1-pt divider lines laid over them, an optional title picture, and bands of
// the grey background.
struct HomeCellLayout
{
    QList<QRectF> tiles;
    QList<QRectF> lines;
    QRectF titleImage;  // none when null
    QList<QRectF> greyBands;
    bool greyBackground = false;
};

// The base of the home floor cells: one picture button per slot, each tagged with the shown
// item's Id; a tap hands back the floor's last item of that Id through ClickViewBlock.
class HomeSectionCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    HomeSectionCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier);

    // Shows the floor: slot i takes item i (further items are ignored); slots the floor does
    // not fill are emptied (no picture, tag 0). A null floor leaves the cell as it was.
    virtual void FillCellWithModel(const std::shared_ptr<Buy_List_Model> &model);
    void setClickViewBlock(std::function<void(std::shared_ptr<FirstPageAdsModel>)> block);
    // A slot's tap: the last item of Info whose Id equals the slot's tag, or an empty item.
    void ClickBtn(Kit::Button *button);
    void setSelected(bool selected, bool animated) override;

    // The item a tap on a slot with this tag hands back.
    static std::shared_ptr<FirstPageAdsModel> itemForTag(const Buy_List_Model *floor, int tag);
    // A picture address as the remote-image loader takes it.
    static QUrl imageUrl(const QString &address);

    std::function<void(std::shared_ptr<FirstPageAdsModel>)> ClickViewBlock;
    std::shared_ptr<Buy_List_Model> Info;

    const QList<Kit::Button *> &slotButtons() const { return m_slots; }
    Kit::ImageView *titleImageView() const { return m_title; }

protected:
    // Builds the slots and lines of the layout (the subclass's constructor calls it).
    void build(const HomeCellLayout &layout);
    // Shows an address on a slot or band button, or empties it for an empty address.
    static void showPicture(Kit::Button *button, const QString &address);
    Kit::Button *makeSlot(const QRectF &frame, bool tappable);

    QList<Kit::Button *> m_slots;
    Kit::ImageView *m_title = nullptr;
};
