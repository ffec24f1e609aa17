// Vertex stage shared by the ship, the sky cube and the post-processing pass:
// fixed-function transform, plus the two directions the fragment stages sample
// cube maps with (the sky's own position, a reflection for shiny surfaces).
varying vec3 skyDirection;
varying vec3 reflection;
varying vec3 eyeNormal;

void main()
{
    vec4 eyePosition = gl_ModelViewMatrix * gl_Vertex;
    eyeNormal = normalize(gl_NormalMatrix * gl_Normal);
    reflection = reflect(normalize(eyePosition.xyz), eyeNormal);
    skyDirection = gl_MultiTexCoord0.xyz;
    gl_TexCoord[0] = gl_MultiTexCoord0;
    gl_Position = ftransform();
}
