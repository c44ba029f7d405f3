/*
 * Shows three caption-and-value lines under the title bar. The constructor creates and places
 * empty labels, and loadAndRefreshData() writes the fixed texts into them; it can run repeatedly,
 * because fill() replaces a label's whole text.
 */
#include "Account/RealNameAuthentication.h"

#include "Kit/AttributedText.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"

namespace {

// Sample values: the page shows no real person.
const QString kSampleName = QStringLiteral("张三");
const QString kSampleCard = QStringLiteral("110101199001011234");

// The caption in grey, the value in black.
void fill(Kit::Label *label, const QString &caption, const QString &value)
{
    Kit::AttributedText text;
    text.append(caption, Kit::systemFont(15), QColor(116, 116, 116));
    text.append(value, Kit::boldSystemFont(15), QColor(Qt::black));
    label->setAttributedText(text);
}

} // namespace

RealNameAuthentication::RealNameAuthentication(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    const double W = Kit::Screen::width();
    setBackgroundColor(Qt::white);
    setIsBackBtn(true);
    setTitleName(QStringLiteral("实名认证"));
    // The rows hang from the title bar's lower edge: with that edge at 64 they start at 74, 114
    // and 154, each 30 high with a gap of 10.
    double y = topImageView->frame().bottom() + 10;
    // Looping over the addresses of the members lets one body create the three labels and set the
    // pointers.
    for (Kit::Label **label : { &labelName, &labelCard, &labelStatus }) {
        *label = new Kit::Label(QRectF(5, y, W - 10, 30));
        (*label)->setFont(Kit::systemFont(15));
        addSubview(*label);
        y += 40;
    }
}

void RealNameAuthentication::loadAndRefreshData()
{
    fill(labelName, QStringLiteral("姓名:"), kSampleName);
    fill(labelCard, QStringLiteral("身份证:"), kSampleCard);
    fill(labelStatus, QStringLiteral("认证状态:"), QStringLiteral("已认证"));
}
