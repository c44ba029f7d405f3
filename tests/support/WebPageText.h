#pragma once

#include "Kit/WebView.h"
#include "TestSupport.h"

#include <QString>
#include <memory>

namespace TestSupport {

// The text a web view shows once its page has loaded with its pictures and reads `expected`
// somewhere; what it showed last when that never happens.
inline QString webPageText(Kit::WebView *view, const QString &expected)
{
    auto shown = std::make_shared<QString>();
    auto asking = std::make_shared<bool>(false);
    waitFor([&] {
        if (!view->isLoading() && !*asking) {
            *asking = true;
            view->evaluateJavaScript(
                QStringLiteral("Array.from(document.images).every(function(i){return i.complete && i.naturalWidth > 0;})"
                               " ? document.body.innerText : ''"),
                [shown, asking](const QVariant &value) {
                    *shown = value.toString();
                    *asking = false;
                });
        }
        return shown->contains(expected);
    });
    return *shown;
}

} // namespace TestSupport
