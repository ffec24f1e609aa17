// The three one-byte flags handed with every mesh registration to the readers.
// They are plain data here; what each one changes is decided by the readers
// and the draws, not by this record.
#pragma once

namespace kestrava {

struct MeshLoadFlags {
    bool instanced = false;
    bool morphing = false;
    // Stored with each group and read by nothing; kept so the triple stays whole.
    bool spare = false;

    constexpr bool operator==(const MeshLoadFlags&) const = default;
};

} // namespace kestrava
