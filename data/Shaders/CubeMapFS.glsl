// Fragment stage of the sky cube: blends two cube maps by `transition`.
// The game always hands the same map twice with weight 0, so the second
// look-up is skipped then: the sky covers every pixel and this is its cost.
uniform samplerCube cubeTex0;
uniform samplerCube cubeTex1;
uniform float transition;

varying vec3 skyDirection;

void main()
{
    vec4 sky = textureCube(cubeTex0, skyDirection);
    if (transition > 0.0) {
        sky = mix(sky, textureCube(cubeTex1, skyDirection), transition);
    }
    gl_FragColor = sky;
}
