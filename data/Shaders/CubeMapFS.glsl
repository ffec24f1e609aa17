// Fragment stage of the sky cube: blends two cube maps by `transition`.
// The game always hands the same map twice with weight 0, and then draws
// with this file built with ONE_SKY defined: the software renderer runs both
// sides of a branch, and the sky covers most pixels.
uniform samplerCube cubeTex0;
uniform samplerCube cubeTex1;
uniform float transition;

varying vec3 skyDirection;

void main()
{
    vec4 sky = textureCube(cubeTex0, skyDirection);
#ifndef ONE_SKY
    if (transition > 0.0) {
        sky = mix(sky, textureCube(cubeTex1, skyDirection), transition);
    }
#endif
    gl_FragColor = sky;
}
