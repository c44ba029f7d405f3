#pragma once

class ShareButton;

// The page behind the goods result rows: it receives the taps of the shelf button (tag 10004)
// and the cart button (tag 10005); the button's m_tag is the row index.
class HouseVCCellDelegate
{
public:
    virtual ~HouseVCCellDelegate() = default;
    virtual void btnClick(ShareButton *button) = 0;
};
