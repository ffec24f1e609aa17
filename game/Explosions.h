// A blast where an enemy died: "splosion1.obj" morphing toward its paired
// target over 30 ticks, then removed. Each explosion hands its own progress
// to the shared mesh right before it draws, so blasts of different ages show
// different stages. Without the mesh it still counts its steps.
#pragma once

#include "math/Vec3.h"

#include <list>

namespace kestrava {

class Mesh;

class Explosion {
  public:
    // Takes "splosion1.obj" from the asset store; percent 0.
    void start(Vec3 position);
    // The same with the mesh given, for a caller that already holds it.
    void start(Vec3 position, Mesh* mesh);
    // Hands percent to the mesh, adds 0.04 and keeps a float, finishes past 1.2.
    void step();
    bool isFinished() const { return finished_; }
    Vec3 position() const { return position_; }
    float percent() const { return percent_; }
    // The stage handed to the mesh by the latest step; draw shows this one.
    float shownPercent() const { return shownPercent_; }
    // How far the blast has burnt, from 0 at its first step to 1 at its
    // last: by then its light has gone, so its removal changes nothing seen.
    float age() const;
    // Raises explosionFlag on the program in use, sets explosionAge, draws
    // one instance, lowers the flag.
    void draw() const;

  private:
    Mesh* mesh_ = nullptr;
    float percent_ = 0.0f;
    float shownPercent_ = 0.0f;
    Vec3 position_;
    bool finished_ = false;
};

using ExplosionList = std::list<Explosion>;

} // namespace kestrava
