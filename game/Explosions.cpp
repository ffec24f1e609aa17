// An explosion's 30-step morph and its draw with the blast flag raised.
// Without "splosion1.obj" it still counts its steps and finishes on time;
// it only skips the morph hand-over and the draw.
#include "game/Explosions.h"

#include "assets/AssetStore.h"
#include "game/EntityDraw.h"
#include "mesh/Mesh.h"

#include <algorithm>

namespace kestrava {

namespace {
// A double step rounded into a float progress on every step: the sum reaches
// 1.0000002 after 25 steps and 1.2000000477 on the 30th, just past the end.
// A float step (0.04f) would fall short, at 1.1999999, and last 31 steps.
constexpr double kPercentStep = 0.04;
constexpr double kFinishedAbove = 1.2;
// The stage the 30th and last step shows: 29 steps of 0.04.
constexpr float kLastShown = 1.16f;

ShaderProgram* programInUse() {
    AssetStore* store = AssetStore::instance();
    return store ? store->currentProgram() : nullptr;
}
} // namespace

void Explosion::start(Vec3 position) {
    AssetStore* store = AssetStore::instance();
    start(position, store ? store->mesh("splosion1.obj") : nullptr);
}

void Explosion::start(Vec3 position, Mesh* mesh) {
    mesh_ = mesh;
    percent_ = 0.0f;
    shownPercent_ = 0.0f;
    position_ = position;
}

void Explosion::step() {
    shownPercent_ = percent_;
    if (mesh_) {
        mesh_->setMorphPercent(percent_);
    }
    percent_ = static_cast<float>(percent_ + kPercentStep);
    if (percent_ > kFinishedAbove) {
        finished_ = true;
    }
}

float Explosion::age() const {
    return std::min(shownPercent_ / kLastShown, 1.0f);
}

void Explosion::draw() const {
    if (!mesh_) {
        return;
    }
    // Every blast shares the mesh, so the stage it last stepped to is handed
    // back right before its own draw; otherwise all would show the youngest.
    mesh_->setMorphPercent(shownPercent_);
    ShaderProgram* program = programInUse();
    if (program) {
        program->setFloat("explosionFlag", 1.0f);
        program->setFloat("explosionAge", age());
    }
    drawEntityMesh(mesh_, 1);
    if (program) {
        program->setFloat("explosionFlag", 0.0f);
    }
}

} // namespace kestrava
