// Replays the reply corpus through the fuzz target without the fuzzer: every file of the given
// folders, then the replies made from them at run time. A crash (or, in the sanitizer build, a
// sanitizer report) fails the run.
//
//     replay_replies [--write FOLDER] SEEDS...
//
// --write also stores the made replies in FOLDER, as a starting corpus for the fuzzer.

#include "ReplyCorpus.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString writeTo;
    const qsizetype write = args.indexOf(QStringLiteral("--write"));
    if (write >= 0 && write + 1 < args.size()) {
        writeTo = args.at(write + 1);
        args.remove(write, 2);
    }
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: replay_replies [--write FOLDER] SEEDS...\n");
        return 2;
    }
    QList<ReplyCorpus::Input> seeds;
    for (const QString &folder : args)
        seeds += ReplyCorpus::readFolder(folder);
    if (seeds.isEmpty()) {
        std::fprintf(stderr, "replay_replies: no seed replies in %s\n", qPrintable(args.join(u' ')));
        return 2;
    }
    const QList<ReplyCorpus::Input> made = ReplyCorpus::generated(seeds);
    if (!writeTo.isEmpty()) {
        QDir().mkpath(writeTo);
        for (const ReplyCorpus::Input &input : made) {
            QFile file(QDir(writeTo).filePath(input.name));
            if (!file.open(QIODevice::WriteOnly) || file.write(input.bytes) != input.bytes.size()) {
                std::fprintf(stderr, "replay_replies: cannot write %s\n", qPrintable(file.fileName()));
                return 2;
            }
        }
    }
    qsizetype bytes = 0;
    const auto replay = [&bytes](const QList<ReplyCorpus::Input> &inputs) {
        for (const ReplyCorpus::Input &input : inputs) {
            // Named before it runs: a crash report ends with the reply that caused it.
            std::fprintf(stdout, "%s (%lld bytes)\n", qPrintable(input.name), qlonglong(input.bytes.size()));
            std::fflush(stdout);
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.bytes.constData()), size_t(input.bytes.size()));
            bytes += input.bytes.size();
        }
    };
    replay(seeds);
    replay(made);
    std::fprintf(stdout, "replayed %lld replies (%lld seeds, %lld made), %lld bytes\n",
                 qlonglong(seeds.size() + made.size()), qlonglong(seeds.size()), qlonglong(made.size()),
                 qlonglong(bytes));
    return 0;
}
