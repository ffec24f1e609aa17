// Fragment stage of the ship, enemies, missiles and explosions: a polished
// surface mirroring the current sky.
uniform samplerCube cubeTex;

varying vec3 reflection;
varying vec3 eyeNormal;

void main()
{
    // Images reach GL with red and blue exchanged (cairo's byte order).
    vec3 mirrored = textureCube(cubeTex, reflection).bgr;
    float facing = clamp(abs(eyeNormal.z), 0.0, 1.0);
    gl_FragColor = vec4(mirrored * (0.55 + 0.45 * facing), 1.0);
}
