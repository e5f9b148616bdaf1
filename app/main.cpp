#include "app/Startup.h"
#include "base/EndRequest.h"
#include "base/StandardStreams.h"

int main(int argc, char **argv)
{
    // Before anything opens a file: a closed stderr must not become the next file's number.
    openMissingStandardStreams();
    // Then: from here on SIGTERM, SIGINT and SIGHUP end the program with code 0.
    EndRequest::catchSignals();
    return Startup::run(argc, argv);
}
