// Fragment stage of the ship, enemies, missiles and explosions. Metal mirrors
// the current sky through cubeTex, under a key light and a rim light so that
// shapes still read when the sky is dark; glass (shininess 1, set per group by
// the draw) is a dark tinted pane with a strong edge reflection. While
// explosionFlag is 1 the surface burns instead, fading as percent runs to 1.
uniform samplerCube cubeTex;
uniform float explosionFlag;
uniform float percent;

varying vec3 eyeNormal;
varying vec3 eyeView;
varying vec3 modelPosition;

const vec3 keyDirection = vec3(-0.45, 0.65, 0.62);
const vec3 keyColour = vec3(1.0, 0.93, 0.82);
const vec3 rimColour = vec3(0.55, 0.8, 1.0);

// A cheap smooth noise from the surface position, enough to break up flames.
float flicker(vec3 p)
{
    return 0.5 + 0.25 * sin(dot(p, vec3(3.1, 2.3, 2.7)) + percent * 9.0)
               + 0.25 * sin(dot(p, vec3(-5.3, 6.1, 4.7)) - percent * 13.0);
}

vec4 blast(vec3 n, vec3 v)
{
    float facing = max(dot(n, v), 0.0);
    float noise = flicker(modelPosition);
    float life = clamp(percent, 0.0, 1.0);
    float heat = facing * (1.15 - life) + 0.45 * noise - 0.25 - 0.35 * life;
    vec3 smoke = vec3(0.22, 0.05, 0.03);
    vec3 colour = mix(smoke, vec3(1.0, 0.35, 0.05), smoothstep(0.0, 0.35, heat));
    colour = mix(colour, vec3(1.0, 0.7, 0.2), smoothstep(0.35, 0.6, heat));
    colour = mix(colour, vec3(1.0, 0.97, 0.8), smoothstep(0.6, 0.85, heat));
    // The blast thins out into holes rather than greying over.
    if (noise < life * 1.4 - 0.45) {
        discard;
    }
    return vec4(colour * (1.0 - 0.45 * life), 1.0);
}

void main()
{
    vec3 n = normalize(eyeNormal);
    vec3 v = normalize(eyeView);
    if (explosionFlag > 0.5) {
        gl_FragColor = blast(n, v);
        return;
    }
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
    gl_FragColor = vec4(colour, 1.0);
}
