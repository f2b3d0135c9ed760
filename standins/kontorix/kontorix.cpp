// A stand-in for the accounting program, for the tests: started with a company file (".kxw"), it keeps that file
// open, leaves its note in $XDG_RUNTIME_DIR ("kontorix.note": its pid, then the file) as the link library reads it,
// and offers the DDE service "Kontorix", whose conversations stand for its main window: the execute "[Show]()"
// brings it to the top, which it tells on its standard output ("shown"). It prints "ready" once it serves.

#include "platform/services/ddeml.h"
#include "platform/win/message.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

DWORD s_instance = 0;

HDDEDATA Callback(UINT type, UINT, HCONV, HSZ, HSZ, HDDEDATA data, DWORD, DWORD) {
    if (type == XTYP_CONNECT)
        return HandleFromNumber<HDDEDATA>(1);
    if (type != XTYP_EXECUTE)
        return nullptr;
    char command[64] = {};
    DdeGetData(data, command, sizeof command - 1, 0);
    if (std::string(command) != "[Show]()")
        return HandleFromNumber<HDDEDATA>(DDE_FNOTPROCESSED);
    std::printf("shown\n");
    std::fflush(stdout);
    return HandleFromNumber<HDDEDATA>(DDE_FACK);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    // The open company file, as the program holds it while it runs.
    FILE* company = std::fopen(argv[1], "r+");
    if (!company)
        return 3;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string note = std::string(runtime && *runtime ? runtime : "/tmp") + "/kontorix.note";
    if (FILE* file = std::fopen(note.c_str(), "w")) {
        std::fprintf(file, "%ld\n%s\n", static_cast<long>(getpid()), argv[1]);
        std::fclose(file);
    }
    if (DdeInitialize(&s_instance, Callback, APPCLASS_STANDARD, 0) != DMLERR_NO_ERROR ||
        !DdeNameService(s_instance, DdeCreateStringHandle(s_instance, "Kontorix", CP_WINANSI), nullptr, DNS_REGISTER))
        return 4;
    std::printf("ready\n");
    std::fflush(stdout);
    for (MSG message; GetMessage(&message, nullptr, 0, 0);)
        DispatchMessage(&message);
    std::fclose(company);
    return 0;
}
