// Fragment stage of the overlay pass: draws engine flames from the fire
// texture where the ship's fire groups are not hidden behind the scene.
uniform sampler2D offscrTex;
uniform sampler2D auxTex;
uniform sampler2D depthBuf;
uniform float scrWidth;
uniform float scrHeight;
uniform float time;

varying vec3 eyeNormal;

void main()
{
    vec2 screen = gl_FragCoord.xy / vec2(scrWidth, scrHeight);
    float sceneDepth = texture2D(depthBuf, screen).r;
    vec4 scene = texture2D(offscrTex, screen);
    // The fire image reaches GL with red and blue exchanged (cairo's byte
    // order); the offscreen scene does not. It is clamped, not repeated, so
    // the scroll wraps here.
    vec2 flameCoord = vec2(gl_TexCoord[0].s, fract(gl_TexCoord[0].t - time));
    vec4 flame = texture2D(auxTex, flameCoord).bgra;
    float visible = gl_FragCoord.z <= sceneDepth + 0.001 ? 1.0 : 0.0;
    gl_FragColor = mix(scene, flame, flame.a * visible);
}
