/*
 * Forwards sound and camera requests to C entry points of a separate module, found by name through
 * ModuleLoader, whose first lookup loads the module. A failed lookup gives null, which the
 * functions here pass on as a null result or false.
 */
#include "Kit/MediaModule.h"

#include "Kit/ModuleLoader.h"

namespace Kit::MediaModule {

namespace {

const QString kMediaModule = QStringLiteral("libkitmedia.so");

template<class Function> Function entry(const char *symbol)
{
    return reinterpret_cast<Function>(
        ModuleLoader::resolve(kMediaModule, symbol, "sound and camera are not available"));
}

} // namespace

std::unique_ptr<SoundPlayer::Output> makeSound(const QUrl &file, SoundPlayer *player)
{
    // The static keeps the first answer, null included, so later calls repeat neither the lookup
    // nor its warning.
    static const auto make = entry<KitMediaMakeSound>("kitMediaMakeSound");
    return std::unique_ptr<SoundPlayer::Output>(make ? make(file, player) : nullptr);
}

std::unique_ptr<QRCodeReader::Backend> makeCamera(QRCodeReader *reader)
{
    static const auto make = entry<KitMediaMakeCamera>("kitMediaMakeCamera");
    return std::unique_ptr<QRCodeReader::Backend>(make ? make(reader) : nullptr);
}

bool hasCamera()
{
    static const auto has = entry<KitMediaHasCamera>("kitMediaHasCamera");
    return has && has();
}

QDialog *makeCameraDialog(QWidget *parent)
{
    static const auto make = entry<KitMediaMakeCameraDialog>("kitMediaMakeCameraDialog");
    return make ? make(parent) : nullptr;
}

bool isLoaded()
{
    return ModuleLoader::isLoaded(kMediaModule);
}

} // namespace Kit::MediaModule
