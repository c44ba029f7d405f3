#pragma once

#include "Cart/Models/AddressInfo.h"
#include "Kit/TableViewCell.h"

#include <functional>

namespace Kit {
class Button;
class ImageView;
class Label;
} // namespace Kit

// One address of the address list: receiver, phone and one-line address, and a strip with the
// default mark, "编辑" and "删除". `ActionBlock` hears 1 for edit and 2 for delete.
class SelectAddressCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    SelectAddressCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier);

    void FillCellWithModel(const std::shared_ptr<AddressInfo> &model);
    void EditAddress();
    void DeleteAddress();
    void SetDefault();

    Kit::Label *NameLab = nullptr;
    Kit::Label *PhoneLab = nullptr;
    Kit::Label *AddressLab = nullptr;
    Kit::Label *IdCardlab = nullptr;
    Kit::View *line1 = nullptr;
    Kit::View *BGView = nullptr;
    Kit::Button *DefaultBtn = nullptr;
    Kit::ImageView *DefaultIMG = nullptr;
    Kit::Button *EditBtn = nullptr;
    Kit::Button *DeleteBtn = nullptr;
    std::function<void(int action)> ActionBlock;
    // The marker image last set ("ico_ensure" or "ico_default").
    QString defaultImageName;
};
