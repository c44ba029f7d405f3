/*
 * Checks each view on its own, so a cell with some views unset or already deleted still gets the
 * others filled.
 */
#include "Messages/showmessageCell.h"

#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Messages/Models/MessagaInfo.h"

void showmessageCell::setWithMessageIfon(const MessagaInfo &info)
{
    if (image)
        image->setImageNamed(info.imageName);
    if (title)
        title->setText(info.name);
    if (desc)
        desc->setText(info.desc);
    if (time)
        time->setText(info.time);
}
