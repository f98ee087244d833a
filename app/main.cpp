/*
 * Parses the command line, then runs the app; a parse result of zero or more becomes the exit code
 * instead.
 */
#include "app/AppOptions.h"
#include "app/Application.h"

int main(int argc, char** argv) {
    AppOptions options;
    if (int code = ParseCommandLine(argc, argv, options); code >= 0) return code;
    return Application(std::move(options)).Run();
}
