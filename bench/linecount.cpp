// The reference for the load: a plain loop that reads a file and counts its lines with
// memchr, with the same piece size the program reads in. One untimed pass first, so the
// file is in the page cache and the buffer is in place; then one timed pass.
//
//   bench_linecount FILE      prints ms=… lines=…
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

constexpr std::size_t Piece = std::size_t(1) << 20;

long long countLines(const char *path, char *buffer)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    long long lines = 0;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, Piece);
        if (got <= 0)
            break;
        const char *p = buffer;
        const char *end = buffer + got;
        while ((p = static_cast<const char *>(std::memchr(p, '\n', std::size_t(end - p))))) {
            ++lines;
            ++p;
        }
    }
    ::close(fd);
    return lines;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_linecount FILE\n");
        return 2;
    }
    const auto buffer = std::make_unique<char[]>(Piece);
    if (countLines(argv[1], buffer.get()) < 0) {
        std::printf("error=cannot_open\n");
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    const long long lines = countLines(argv[1], buffer.get());
    const auto stop = std::chrono::steady_clock::now();
    std::printf("ms=%.3f lines=%lld\n", std::chrono::duration<double, std::milli>(stop - start).count(), lines);
    return 0;
}
