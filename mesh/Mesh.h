// A model: an ordered list of groups with a box around all of them, filled
// once from OBJ text or from its cache file. The store decides which file to
// read (MeshFiles.h); drawing one is MeshDraw.h's, so code that reads only a
// model's shape sees no draw.
#pragma once

#include "math/Mat4.h"
#include "math/Vec3.h"
#include "mesh/MeshGroup.h"
#include "mesh/MeshLoadFlags.h"

#include <cstddef>
#include <cstdint>
#include <istream>
#include <span>
#include <string>
#include <vector>

namespace kestrava {

class Mesh {
  public:
    Mesh() = default;

    // Reads directory + name as OBJ text and builds every group's buffers
    // (needs a current GL context). False, with the mesh untouched, when the
    // file does not open.
    bool loadObj(const std::string& name, MeshLoadFlags flags,
                 const std::string& directory = "data/");
    // The same without any GL: the groups and bounds only, no buffers, for
    // runs without a context that need a mesh's shape (a replay's check).
    bool loadObjShape(const std::string& name, MeshLoadFlags flags,
                      const std::string& directory = "data/");
    // Reads a whole cache file and uploads it (needs a current GL context).
    // A damaged file leaves the mesh untouched and returns false, so the
    // caller can fall back to the OBJ file.
    bool readCache(std::istream& in, MeshLoadFlags flags);

    const std::string& name() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    bool isLoaded() const { return loaded_; }
    std::size_t groupCount() const { return groups_.size(); }
    const MeshGroup& group(std::size_t i) const { return groups_[i]; }
    std::span<const MeshGroup> groups() const { return groups_; }
    MeshGroup& group(std::size_t i) { return groups_[i]; }
    const Vec3& boundsMin() const { return boundsMin_; }
    const Vec3& boundsMax() const { return boundsMax_; }
    float extent() const { return extent_; }

    // For readers: appends a finished group. Groups never change order.
    void appendGroup(MeshGroup group) { groups_.push_back(std::move(group)); }
    // For readers: the last step of a load.
    void markLoaded() { loaded_ = true; }
    // Union of the group boxes; a mesh without groups keeps its box.
    void computeBounds();

    // Does nothing on a mesh that is not loaded.
    void setInstanceMatrix(int slot, const Mat4& m);
    // Every group stores p clamped to [0, 1].
    void setMorphPercent(float p);

    // Pairs group i with group i of `target` (needs a current GL context).
    // Only groups present in both, with equal corner counts and 50 copies in
    // the target, are paired; the rest stay unpaired, so no draw can read
    // past a morph buffer.
    void setMorphTarget(const Mesh& target);

  private:
    std::vector<MeshGroup> groups_;
    std::string name_;
    bool loaded_ = false;
    Vec3 boundsMin_;
    Vec3 boundsMax_;
    float extent_ = 0.0f;
};

} // namespace kestrava
