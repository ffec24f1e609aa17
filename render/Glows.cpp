// Additive discs and streaks in eye space: each record is turned by the view
// rotation on the CPU and drawn flat towards the eye, so no program and no
// per-pixel work beyond one texture look-up (streaks) or none (discs).
#include "render/Glows.h"

#include "render/GlState.h"

#include <GL/glew.h>

#include <array>
#include <cmath>
#include <numbers>

namespace kestrava {

namespace {

constexpr int kDiscSegments = 12;
// The halo's ring, as a fraction of the radius.
constexpr float kHaloAt = 0.33f;

struct Circle {
    std::array<float, kDiscSegments + 1> x{};
    std::array<float, kDiscSegments + 1> y{};
};

const Circle& unitCircle() {
    static const Circle circle = [] {
        Circle c;
        for (int k = 0; k <= kDiscSegments; ++k) {
            const double a = 2.0 * std::numbers::pi * k / kDiscSegments;
            c.x[static_cast<std::size_t>(k)] = static_cast<float>(std::cos(a));
            c.y[static_cast<std::size_t>(k)] = static_cast<float>(std::sin(a));
        }
        return c;
    }();
    return circle;
}

void corner(const Vec3& at, const GlowColour& c) {
    glColor3f(c.red, c.green, c.blue);
    glVertex3d(at.x, at.y, at.z);
}

// In eye space the eye looks along -z, so a disc in the x-y plane faces it.
// Triangles inside one glBegin of the caller's, so all discs are one draw.
void addDisc(const GlowDisc& disc, const Mat4& viewRotation) {
    const Vec3 c = transformDirection(viewRotation, disc.at);
    const Circle& circle = unitCircle();
    const double inner = disc.radius * kHaloAt;
    const double outer = disc.radius;
    auto around = [&](int k, double r) {
        const auto i = static_cast<std::size_t>(k);
        return Vec3(c.x + r * circle.x[i], c.y + r * circle.y[i], c.z);
    };
    for (int k = 0; k < kDiscSegments; ++k) {
        const Vec3 in0 = around(k, inner);
        const Vec3 in1 = around(k + 1, inner);
        const Vec3 out0 = around(k, outer);
        const Vec3 out1 = around(k + 1, outer);
        corner(c, disc.core);
        corner(in0, disc.halo);
        corner(in1, disc.halo);
        corner(in0, disc.halo);
        corner(out0, {});
        corner(out1, {});
        corner(in0, disc.halo);
        corner(out1, {});
        corner(in1, disc.halo);
    }
}

// A ribbon across the line of sight: its side is square to both the streak
// and the direction it is seen in. Seen end-on it has no side to speak of
// and is drawn upright; the disc at its head is what shows then. Its light
// falls to 60 % halfway and to nothing at its end, so most of its length
// stays bright. Quads inside one glBegin of the caller's.
void addStreak(const GlowStreak& streak, const Mat4& viewRotation, float scroll) {
    const Vec3 from = transformDirection(viewRotation, streak.from);
    const Vec3 to = transformDirection(viewRotation, streak.to);
    Vec3 side = cross(to - from, (from + to) * 0.5);
    const double sideLength = length(side);
    side = sideLength > 1e-9 ? side * (1.0 / sideLength) : Vec3(1.0, 0.0, 0.0);
    constexpr int kStations = 3;
    const std::array<float, kStations> along = {0.0f, 0.5f, 1.0f};
    const std::array<float, kStations> light = {1.0f, 0.6f, 0.0f};
    const GlowColour& c = streak.colour;
    auto centreAt = [&](std::size_t k) { return from + (to - from) * along[k]; };
    auto edgeAt = [&](std::size_t k, double outward) {
        const double width = streak.fromWidth + (streak.toWidth - streak.fromWidth) * along[k];
        return centreAt(k) + side * (outward * width);
    };
    // Across the ribbon: dark edge, lit middle, dark edge.
    for (std::size_t k = 0; k + 1 < kStations; ++k) {
        const float t0 = scroll + 0.5f * along[k];
        const float t1 = scroll + 0.5f * along[k + 1];
        const GlowColour c0 = c.times(light[k]);
        const GlowColour c1 = c.times(light[k + 1]);
        for (double outward : {-0.5, 0.5}) {
            const float s = outward < 0.0 ? 0.0f : 1.0f;
            glTexCoord2f(0.5f, t0);
            corner(centreAt(k), c0);
            glTexCoord2f(s, t0);
            corner(edgeAt(k, outward), {});
            glTexCoord2f(s, t1);
            corner(edgeAt(k + 1, outward), {});
            glTexCoord2f(0.5f, t1);
            corner(centreAt(k + 1), c1);
        }
    }
}

} // namespace

void drawGlows(const Glows& glows, const Mat4& viewRotation, std::uint32_t fireTexture,
               float time) {
    if (glows.empty()) {
        return;
    }
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // Without the fire image the streaks are drawn in their colours alone.
    setTexture2D(fireTexture);
    // The fire image is clamped: each streak reads half of it, starting
    // somewhere in the other half, so the flicker never reaches its edge.
    float scroll = time * 0.11f;
    glBegin(GL_QUADS);
    for (const GlowStreak& streak : glows.streaks) {
        scroll += 0.37f;
        addStreak(streak, viewRotation, 0.5f * (scroll - std::floor(scroll)));
    }
    glEnd();
    setTexture2D(0);
    glBegin(GL_TRIANGLES);
    for (const GlowDisc& disc : glows.discs) {
        addDisc(disc, viewRotation);
    }
    glEnd();
    glPopMatrix();
}

} // namespace kestrava
