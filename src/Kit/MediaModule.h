#pragma once

#include "Kit/QRCodeReader.h"
#include "Kit/SoundPlayer.h"

#include <QUrl>
#include <memory>

class QDialog;
class QWidget;

namespace Kit {

// Where a sound player's sound goes.
class SoundPlayer::Output
{
public:
    virtual ~Output() = default;
    virtual void prepare() { }
    virtual void play(int loops, double volume) = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
};

// Where a code reader's frames come from: the machine's camera or a test camera.
class QRCodeReader::Backend
{
public:
    virtual ~Backend() = default;
    virtual bool start() = 0;
    virtual void stop() = 0;
    virtual bool hasTorch() const { return false; }
    virtual void setTorch(bool) { }
};

// The machine's sound and cameras. Qt Multimedia and the sound libraries it loads live in a
// module of their own (libkitmedia), loaded the first time a sound plays or a camera is asked
// for, so that a start that plays nothing never loads them. Without the module a sound plays
// nothing and no camera is found.
namespace MediaModule {

// A player of the file: sound effects for WAV, the media player for other kinds.
std::unique_ptr<SoundPlayer::Output> makeSound(const QUrl &file, SoundPlayer *player);
// The machine's default camera, its frames handed to the reader's processFrame().
std::unique_ptr<QRCodeReader::Backend> makeCamera(QRCodeReader *reader);
bool hasCamera();
// The camera screen of the photo picker ("拍照", "取消"); when it closes, its properties
// "image" (QImage, when a picture was taken) and "error" (QString) say how.
QDialog *makeCameraDialog(QWidget *parent);
// Whether the module is loaded (for tests of what start-up loads).
bool isLoaded();

} // namespace MediaModule

} // namespace Kit

// The module's entry points.
extern "C" {
using KitMediaMakeSound = Kit::SoundPlayer::Output *(*)(const QUrl &file, Kit::SoundPlayer *player);
using KitMediaMakeCamera = Kit::QRCodeReader::Backend *(*)(Kit::QRCodeReader *reader);
using KitMediaHasCamera = bool (*)();
using KitMediaMakeCameraDialog = QDialog *(*)(QWidget *parent);
}
