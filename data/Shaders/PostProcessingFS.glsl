// Fragment stage of the overlay pass: the ship's engine flames from the fire
// texture, scrolling outward with time, white-hot at the nozzle's centre and
// fading at its rim. The colour is premultiplied by its cover and blended
// over the scene; the depth test has already dropped what nearer scene
// surfaces hide.
uniform sampler2D auxTex;
uniform float time;

void main()
{
    // t runs from the nozzle's centre (0) to its rim (1); the texture is
    // clamped, so the scroll wraps here.
    float radius = gl_TexCoord[0].t;
    vec4 flame = texture2D(auxTex, vec2(gl_TexCoord[0].s, fract(radius * 0.8 - time * 0.1)));
    // The fire image is premultiplied.
    vec3 flameColour = flame.a > 0.01 ? flame.rgb / flame.a : vec3(1.0, 0.45, 0.1);
    float core = 1.0 - smoothstep(0.0, 0.55, radius);
    vec3 colour = mix(flameColour, vec3(1.0, 0.96, 0.85), core);
    float alpha = clamp(flame.a * (1.0 - radius) + core, 0.0, 1.0);
    gl_FragColor = vec4(colour * alpha, alpha);
}
