// Fuzzes the Tiled map importer: any bytes as a .tmx must be read or refused with errors, never
// crash, read outside a buffer or leak; a map it accepts goes on through the track rules, as in
// track_from_tiled. Built with clang's libFuzzer under AddressSanitizer and
// UndefinedBehaviorSanitizer.
#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "tiled_import.h"
#include "track_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static track_grid g;
    std::vector<std::string> errors;
    const bool ok = read_tmx(std::string(reinterpret_cast<const char*>(data), size), g, errors);
    // An answer is either a map or at least one reason.
    if (ok != errors.empty()) __builtin_trap();
    if (ok) check_track(g);
    return 0;
}
