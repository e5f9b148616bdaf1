#include "app/Startup.h"
#include "base/EndRequest.h"

int main(int argc, char **argv)
{
    // First of all: from here on SIGTERM, SIGINT and SIGHUP end the program with code 0.
    EndRequest::catchSignals();
    return Startup::run(argc, argv);
}
