#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

// The annual-meeting day file: a JSON array of result records in the documents folder, one
// file per seller, day and device ("SpringFileName" + ".txt"). The activity pages append to it;
// the upload reads and deletes it. The one place that knows the file.
class TxtFileObject
{
public:
    static TxtFileObject *shareDatabase();

    // Builds the day file's name from the seller, today and the device and stores it under
    // "SpringFileName" when that is empty or differs.
    static void UpdateFileName();

    // The day file's full path; empty while no usable name is stored.
    QString path() const;

    // Appends a record and rewrites the file whole. An empty record writes nothing; a file whose
    // content is no JSON array is moved aside (never written over) and a new list begins.
    bool CreatFileWithContents(const QVariantMap &record);
    // The parsed JSON of a file; null when it is missing, empty or no JSON.
    QVariant GetArrFromFilePath(const QString &filePath) const;
    // The day file's bytes as base64; empty when there is no file.
    QByteArray GetFile() const;
    bool DeleteFile();
    // The day key, "yyyyMMdd" of today on Kit::Clock in the device's zone.
    static QString GetNowData();

private:
    TxtFileObject() = default;
};
