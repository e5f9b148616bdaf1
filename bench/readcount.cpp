// The reference for the load: the whole file read into one fresh buffer of its size, and its
// lines counted with memchr: the least any program pays to hold the text and know its lines.
// One untimed pass first, so the file is in the page cache; then one timed pass, whose
// buffer is new memory again, as a first load's is.
//
//   bench_readcount FILE      prints ms=… lines=…
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

long long readAndCount(const char *path)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    struct stat info;
    if (fd < 0 || ::fstat(fd, &info) != 0)
        return -1;
    const auto size = std::size_t(info.st_size);
    const std::unique_ptr<char[]> text(new char[size]);
    std::size_t used = 0;
    while (used < size) {
        const ssize_t got = ::read(fd, text.get() + used, size - used);
        if (got <= 0)
            break;
        used += std::size_t(got);
    }
    ::close(fd);
    long long lines = 0;
    const char *end = text.get() + used;
    for (const char *p = text.get(); (p = static_cast<const char *>(std::memchr(p, '\n', std::size_t(end - p)))); ++p)
        ++lines;
    return lines;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_readcount FILE\n");
        return 2;
    }
    if (readAndCount(argv[1]) < 0) {
        std::printf("error=cannot_open\n");
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    const long long lines = readAndCount(argv[1]);
    const auto stop = std::chrono::steady_clock::now();
    std::printf("ms=%.3f lines=%lld\n", std::chrono::duration<double, std::milli>(stop - start).count(), lines);
    return 0;
}
