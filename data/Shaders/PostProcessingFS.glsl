// Fragment stage of the overlay pass: the ship's engine flames from the fire
// texture, scrolling outward with time, white-hot at the nozzle's centre and
// fading at its rim, laid over the scene image wherever no nearer scene
// surface hides them.
uniform sampler2D offscrTex;
uniform sampler2D auxTex;
uniform sampler2D depthBuf;
uniform float scrWidth;
uniform float scrHeight;
uniform float time;

const float farPlane = 2000.0;
// The scene pass projects with near plane 1, this pass with 0.1: depths are
// only comparable as distances.
const float sceneNear = 1.0;
const float overlayNear = 0.1;

float distanceOf(float depth, float near)
{
    return 2.0 * near * farPlane / (farPlane + near - (2.0 * depth - 1.0) * (farPlane - near));
}

void main()
{
    vec2 screen = gl_FragCoord.xy / vec2(scrWidth, scrHeight);
    vec4 scene = texture2D(offscrTex, screen);
    float sceneDistance = distanceOf(texture2D(depthBuf, screen).r, sceneNear);
    float fireDistance = distanceOf(gl_FragCoord.z, overlayNear);
    if (fireDistance > sceneDistance + 0.01) {
        gl_FragColor = scene;
        return;
    }
    // t runs from the nozzle's centre (0) to its rim (1); the texture is
    // clamped, so the scroll wraps here.
    float radius = gl_TexCoord[0].t;
    vec4 flame = texture2D(auxTex, vec2(gl_TexCoord[0].s, fract(radius * 0.8 - time * 0.1)));
    // The fire image is premultiplied.
    vec3 flameColour = flame.a > 0.01 ? flame.rgb / flame.a : vec3(1.0, 0.45, 0.1);
    float core = 1.0 - smoothstep(0.0, 0.55, radius);
    vec3 colour = mix(flameColour, vec3(1.0, 0.96, 0.85), core);
    float alpha = clamp(flame.a * (1.0 - radius) + core, 0.0, 1.0);
    gl_FragColor = vec4(mix(scene.rgb, colour, alpha), 1.0);
}
