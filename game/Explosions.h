// A blast where an enemy died: "splosion1.obj" morphing toward its paired
// target over 30 ticks, then removed. Each explosion keeps the stage it
// shows, so blasts of different ages show different stages; the frame hands
// each one's stage to the shared mesh as it draws it. Pure game logic.
#pragma once

#include "math/Vec3.h"

#include <list>

namespace kestrava {

class Explosion {
  public:
    // Percent 0.
    void start(Vec3 position);
    // Shows percent, adds 0.04 and keeps a float, finishes past 1.2.
    void step();
    bool isFinished() const { return finished_; }
    Vec3 position() const { return position_; }
    float percent() const { return percent_; }
    // The morph stage shown since the latest step.
    float shownPercent() const { return shownPercent_; }
    // How far the blast has burnt, from 0 at its first step to 1 at its
    // last: by then its light has gone, so its removal changes nothing seen.
    float age() const;

  private:
    float percent_ = 0.0f;
    float shownPercent_ = 0.0f;
    Vec3 position_;
    bool finished_ = false;
};

using ExplosionList = std::list<Explosion>;

} // namespace kestrava
