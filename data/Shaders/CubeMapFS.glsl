// Fragment stage of the sky cube: blends two cube maps by `transition`.
uniform samplerCube cubeTex0;
uniform samplerCube cubeTex1;
uniform float transition;

varying vec3 skyDirection;

void main()
{
    vec4 from = textureCube(cubeTex0, skyDirection);
    vec4 to = textureCube(cubeTex1, skyDirection);
    // Images reach GL with red and blue exchanged (cairo's byte order).
    gl_FragColor = mix(from, to, transition).bgra;
}
