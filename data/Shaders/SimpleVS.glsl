// Vertex stage shared by the ship, the sky cube and the post-processing pass:
// the fixed-function transform, plus what the fragment stages need: the sky's
// own direction, and the eye-space normal and view for shading.
varying vec3 skyDirection;
varying vec3 eyeNormal;
varying vec3 eyeView;
varying vec3 modelPosition;
varying float flight;

void main()
{
    vec4 eyePosition = gl_ModelViewMatrix * gl_Vertex;
    eyeNormal = normalize(gl_NormalMatrix * gl_Normal);
    eyeView = -eyePosition.xyz;
    modelPosition = gl_Vertex.xyz;
    flight = 0.0;
    skyDirection = gl_MultiTexCoord0.xyz;
    gl_TexCoord[0] = gl_MultiTexCoord0;
    gl_Position = ftransform();
}
