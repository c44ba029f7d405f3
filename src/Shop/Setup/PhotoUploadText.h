#pragma once

#include <QImage>
#include <QString>

// Stand-in until the shared picture step's encoder is on the main line.
class PhotoUploadText
{
public:
    static QString base64Jpeg(const QImage &image);
};
