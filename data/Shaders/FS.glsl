// Fragment stage of the ship, enemies, missiles and explosions. Metal mirrors
// the current sky through cubeTex, under a key light and a rim light so that
// shapes still read when the sky is dark; glass (shininess 1, set per group by
// the draw) is a dark tinted pane with a strong edge reflection. A young
// blast nearby (blastLight: its eye-space centre and strength) warms the
// sides facing it. While explosionFlag is 1 the surface is the blast itself,
// drawn additively: its output is light added to the scene, cooling from
// white-yellow through orange to dim red and nothing at explosionAge 1.
// The frame draws with two more builds of this file, one with ONLY_BLAST and
// one with NO_BLAST defined: the software renderer runs both sides of a
// branch, so every surface pixel would pay for the blast's grain and every
// blast pixel for a cube-map look-up.
uniform samplerCube cubeTex;
uniform float explosionFlag;
uniform float explosionAge;
uniform vec4 blastLight;

varying vec3 eyeNormal;
varying vec3 eyeView;
varying vec3 modelPosition;
varying float flight;

const vec3 keyDirection = vec3(-0.45, 0.65, 0.62);
const vec3 keyColour = vec3(1.0, 0.93, 0.82);
const vec3 rimColour = vec3(0.55, 0.8, 1.0);
const vec3 blastColour = vec3(1.0, 0.55, 0.2);
// The blast's shards travel further between its two shapes than any corner
// of its core does.
const float shardFlight = 4.8;

// A smooth bump from 0 to 1 and back over each unit of x: plane waves of
// these break the blast up as sines would, for a fraction of their cost.
float wave(float x)
{
    float t = abs(fract(x) - 0.5) * 2.0;
    return t * t * (3.0 - 2.0 * t);
}

// Heat 1 is white-hot, 0 a dull red ember.
vec3 fireRamp(float heat)
{
    vec3 colour = mix(vec3(0.3, 0.03, 0.0), vec3(0.95, 0.25, 0.03), smoothstep(0.0, 0.35, heat));
    colour = mix(colour, vec3(1.0, 0.62, 0.14), smoothstep(0.3, 0.6, heat));
    return mix(colour, vec3(1.0, 0.95, 0.78), smoothstep(0.6, 0.9, heat));
}

vec4 blast(vec3 n, vec3 v)
{
    float facing = max(dot(n, v), 0.0);
    float age = explosionAge;
    // Two slow waves bend two quick ones, so the grain shows no lattice.
    vec3 p = modelPosition;
    float bend = wave(dot(p, vec3(0.31, 0.23, -0.27)) + age * 1.4);
    float twist = wave(dot(p, vec3(-0.19, 0.33, 0.21)) - age);
    float grain = 0.5 * wave(dot(p, vec3(0.49, 0.37, 0.43)) + 1.7 * bend - age * 2.1)
                  + 0.5 * wave(dot(p, vec3(-0.84, 0.97, 0.75)) + 1.3 * twist + age);
    float fade = 1.0 - age;
    if (flight > shardFlight) {
        // A shard: an ember, mottled, cooling and dimming to nothing.
        float heat = 1.0 - 1.5 * age + 0.3 * grain;
        return vec4(fireRamp(heat) * fade * fade * (0.5 + 0.5 * grain) * (0.6 + 0.4 * facing),
                    1.0);
    }
    // The core: brightest where it faces the eye, so it reads as a ball of
    // light with a soft rim, mottled by the grain; it cools before the shards.
    float heat = (1.0 - 1.8 * age) * (0.55 + 0.45 * facing) + 0.3 * grain;
    float light = fade * sqrt(fade) * (0.3 + 0.7 * facing) * (0.55 + 0.6 * grain);
    return vec4(fireRamp(heat) * light, 1.0);
}

void main()
{
    vec3 n = normalize(eyeNormal);
    vec3 v = normalize(eyeView);
#ifdef ONLY_BLAST
    gl_FragColor = blast(n, v);
#else
#ifndef NO_BLAST
    if (explosionFlag > 0.5) {
        gl_FragColor = blast(n, v);
        return;
    }
#endif
    // Reflected per pixel rather than per corner: the corners are the
    // scene's main cost, the mirrors cover few pixels.
    vec3 r = reflect(-v, n);
    vec3 l = normalize(keyDirection);
    vec3 mirrored = textureCube(cubeTex, r).rgb;
    float diffuse = max(dot(n, l), 0.0);
    // The 32nd power by squaring: pow() costs a logarithm and an
    // exponential per pixel on the software renderer.
    float specular = max(dot(r, l), 0.0);
    specular *= specular;
    specular *= specular;
    specular *= specular;
    specular *= specular;
    specular *= specular;
    float edge = 1.0 - max(dot(n, v), 0.0);
    float rim = edge * edge * edge;
    vec3 colour;
    if (gl_FrontMaterial.shininess > 0.5) {
        float fresnel = 0.15 + 0.85 * edge * edge;
        colour = vec3(0.03, 0.09, 0.13) + mirrored * fresnel + keyColour * specular * 1.5
                 + rimColour * rim * 0.5;
    } else {
        vec3 base = vec3(0.52, 0.55, 0.6);
        colour = mirrored * 0.55 + base * (0.1 + 0.6 * diffuse) + keyColour * specular * 0.9
                 + rimColour * rim * 0.8;
    }
    // Nothing is added once the blast has cooled: the frame is then exactly
    // as without it.
    vec3 toBlast = blastLight.xyz + eyeView;
    float distance2 = dot(toBlast, toBlast);
    float lit = max(dot(n, toBlast), 0.0) * inversesqrt(distance2 + 1.0);
    colour += blastColour * (blastLight.w * lit / (1.0 + distance2 * 0.003));
    gl_FragColor = vec4(colour, 1.0);
#endif
}
