// libFuzzer target for the Ogg Vorbis decoder: any bytes are refused or
// decode to whole 16-bit frames, the track check answers without reading
// past the end, and a stream that opens loops through its samples (the
// sanitizer catches a read outside the bytes).
#include "audio/OggDecoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const unsigned char> bytes(data, size);
    const kestrava::DecodedSound whole = kestrava::decodeOgg(bytes);
    if (!whole.pcm.empty() &&
        (whole.channels < 1 || whole.channels > 2 || whole.rate <= 0 ||
         whole.pcm.size() % (2 * static_cast<std::size_t>(whole.channels)) != 0)) {
        std::abort();
    }
    (void)kestrava::checkOggTrack(bytes);
    kestrava::OggStream stream;
    if (stream.open(bytes)) {
        unsigned char chunk[4096];
        for (int i = 0; i < 8; ++i) {
            if (stream.readLooping(chunk) % (2 * static_cast<std::size_t>(stream.channels())) !=
                0) {
                std::abort();
            }
        }
    }
    return 0;
}
