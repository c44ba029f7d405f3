#pragma once

#include "Bounty/Hall/Models/MoneyRewardIMGModel.h"
#include "Common/ShareVC.h"
#include "Kit/ScrollView.h"

#include <functional>

namespace Kit {
class Button;
class ImageView;
class Label;
} // namespace Kit

// A paged, zoomable full-screen browser over bounty images (each a Base64 JPEG), presented
// over the root view, with an optional delete button. Zoomed in, the pages stay put until the
// image is back at its size; deleting the last image closes the browser.
class MoneyRewardPhotoBrowerVC : public ShareVC, public Kit::ScrollViewDelegate
{
    Q_OBJECT

public:
    MoneyRewardPhotoBrowerVC();

    // The browser keeps its own copy of the list.
    void setPhotoData(const MoneyRewardIMGModelList &photos);
    void setIsNeedDelete(bool needDelete);
    // The page shown first; past the last image it is the last.
    void setCurrentIndex(int index);
    // Called with the index of each deleted image, counted in the list as it was just before.
    void setDeleteBlock(std::function<void(int index)> block);

    void viewDidLoad() override;
    void back() override;
    // The delete button's action.
    void deleteAction();

    QWidget *viewForZoomingInScrollView(Kit::ScrollView *scrollView) override;
    void scrollViewDidScroll(Kit::ScrollView *scrollView) override;
    void scrollViewDidEndZooming(Kit::ScrollView *scrollView, QWidget *view, double scale) override;

    // Presents the pictures (each sent as full-quality JPEG) without a delete button, starting at
    // `currentIndex`.
    static MoneyRewardPhotoBrowerVC *presentImages(const QList<QImage> &images, int currentIndex);

    // The page number for a pager offset: ⌊(x + W/2) / W⌋.
    static int pageForOffset(double x, double width);
    // The picture of a Base64 text; null when it is no valid Base64 or no image.
    static QImage decode(const QString &base64);

    MoneyRewardIMGModelList PhotoData;
    int CurrentIndex = 0;
    bool isNeedDelete = false;
    std::function<void(int)> DeleteBlock;
    Kit::ScrollView *MainScrollView = nullptr;
    Kit::Label *titleLabel = nullptr;
    Kit::Button *deleteButton = nullptr;
    QList<Kit::ScrollView *> zoomViews;
    QList<Kit::ImageView *> imageViews;

private:
    void buildPages();
    void updateTitle();
};
