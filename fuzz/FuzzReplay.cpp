// libFuzzer target for .kreplay files: any bytes, taken as they come and
// also sealed with the CRC a good file ends with (so the fuzzer reaches the
// counts and events behind it), either decode or give a reason; what
// decodes writes out and reads back the same.
#include "mesh/LittleEndian.h"
#include "replay/ReplayFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void check(std::string_view bytes) {
    using namespace kestrava;
    Replay replay;
    std::string error;
    if (!decodeReplay(bytes, replay, error)) {
        if (error.empty()) {
            std::abort();
        }
        return;
    }
    Replay again;
    if (!decodeReplay(encodeReplay(replay), again, error) || !(again == replay)) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    check(bytes);
    std::string sealed(bytes);
    kestrava::le::appendU32(sealed, kestrava::replayCrc(sealed));
    check(sealed);
    return 0;
}
