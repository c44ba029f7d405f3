#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Replies made at run time from the seed replies: the ones too big to keep in the tree
// (10 MB long, nested far deeper than the parser allows) and the seeds with every field
// turned to each wrong kind.
namespace ReplyCorpus {

struct Input
{
    QString name;
    QByteArray bytes;
};

// The files of a folder, by name.
QList<Input> readFolder(const QString &folder);

// The inputs made from these seeds.
QList<Input> generated(const QList<Input> &seeds);

} // namespace ReplyCorpus
