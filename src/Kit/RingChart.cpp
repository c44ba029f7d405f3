/*
 * Creates ring charts through a factory function looked up in a separately loaded module.
 */
#include "Kit/RingChart.h"

#include "Kit/ModuleLoader.h"

namespace Kit {

namespace {

QString chartModule()
{
    return QStringLiteral("libkitcharts.so");
}

} // namespace

std::unique_ptr<RingChart> RingChart::create(QWidget *parent, const QRectF &frame, double holeSize)
{
    // The lookup runs once, on the first call, and its result is kept even when it is null, so a
    // failed load is not tried again here.
    static const KitMakeRingChart make = reinterpret_cast<KitMakeRingChart>(
        ModuleLoader::resolve(chartModule(), "kitMakeRingChart", "charts cannot be drawn"));
    if (!make)
        return nullptr;
    return std::unique_ptr<RingChart>(make(parent, frame, holeSize));
}

bool RingChart::isModuleLoaded()
{
    return ModuleLoader::isLoaded(chartModule());
}

} // namespace Kit
