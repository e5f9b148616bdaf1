// Times the program's load of an exercise file with the four fetches that follow it, and
// the memory the load takes at its peak. Prints one line of key=value pairs.
//
//   bench_load DRIVE_ROOT     the file is DRIVE_ROOT/zarvento/Exer.txt, in any case
//
// Two loads are made, as a visit makes them: the registration's, into a store that holds
// no file yet, and an answer's, while the store still holds the text of the one before.
// Last, for comparison, the time to fault in as much fresh memory as the file.
#include "ProcessMemory.h"

#include "exercise/ExercisePath.h"
#include "exercise/LineStore.h"
#include "quiz/AnswerKey.h"

#include <QFileInfo>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

struct Measured
{
    double ms;
    long peakKb; // above the resident memory before any text was held; -1 if unknown
    qsizetype fetched;
};

Measured loadAndFetch(LineStore &store, const QString &path, int argument, long baseKb)
{
    const bool peakKnown = ProcessMemory::restartPeak();
    const auto start = std::chrono::steady_clock::now();
    store.load(path);
    const ArgumentKey &key = argumentKey(argument);
    qsizetype fetched = store.line(key.headingLine).size();
    for (int i = 0; i < 3; ++i)
        fetched += store.line(key.firstTextLine + i).size();
    const auto stop = std::chrono::steady_clock::now();
    const long peak = peakKnown ? ProcessMemory::peakKb() - baseKb : -1;
    return {std::chrono::duration<double, std::milli>(stop - start).count(), peak, fetched};
}

// How long faulting in as much fresh memory as the file takes here, asked for the way the
// reader asks for it: the part of a first load that depends on the machine more than on the
// code (the reference pays it too). Shown beside the figure.
double freshMemoryMs(qsizetype size)
{
    const auto start = std::chrono::steady_clock::now();
    QByteArray buffer(size, Qt::Uninitialized);
    std::memset(buffer.data(), 1, size_t(size));
    const auto stop = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(stop - start).count();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_load DRIVE_ROOT\n");
        return 2;
    }
    LineStore store(LineStore::DefaultCapacity, QString::fromLocal8Bit(argv[1]));
    const long baseKb = ProcessMemory::residentKb();
    try {
        const Measured first = loadAndFetch(store, ExercisePathAtRegistration, 1, baseKb);
        const Measured again = loadAndFetch(store, ExercisePathAtAnswers, 2, baseKb);
        const std::optional<LocalPath> file = searchExercisePath(ExercisePathAtAnswers, QString::fromLocal8Bit(argv[1])).found;
        const double fresh = file ? freshMemoryMs(QFileInfo(pathText(*file)).size()) : -1;
        std::printf("first_ms=%.3f first_peak_kb=%ld reload_ms=%.3f reload_peak_kb=%ld base_kb=%ld "
                    "fresh_memory_ms=%.3f lines=%d fetched=%lld\n",
                    first.ms, first.peakKb, again.ms, again.peakKb, baseKb, fresh, store.lineCount(),
                    static_cast<long long>(first.fetched + again.fetched));
    } catch (const std::exception &failure) {
        std::printf("error=load_failed\n");
        std::fprintf(stderr, "bench_load: %s\n", failure.what());
        return 1;
    }
    return 0;
}
