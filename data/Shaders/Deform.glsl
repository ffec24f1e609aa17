// Vertex stage of instanced and morphing meshes: picks this copy's transform
// from instanceTransMats by instanceId and blends position and normal toward
// the morph target by percent. Writes the varyings FS.glsl reads; flight is
// how far this corner travels between the two shapes (0 unless paired).
attribute vec3 position2;
attribute vec3 normal2;
attribute float instanceId;

uniform float percent;
uniform mat4 instanceTransMats[50];

varying vec3 skyDirection;
varying vec3 eyeNormal;
varying vec3 eyeView;
varying vec3 modelPosition;
varying float flight;

void main()
{
    mat4 instance = instanceTransMats[int(instanceId + 0.5)];
    vec3 position = mix(gl_Vertex.xyz, position2, percent);
    vec3 normal = mix(gl_Normal, normal2, percent);
    // Matrix times vector, right to left: a matrix product per corner would
    // be most of this stage's cost.
    vec4 eyePosition = gl_ModelViewMatrix * (instance * vec4(position, 1.0));
    eyeNormal = normalize(gl_NormalMatrix * (mat3(instance[0].xyz, instance[1].xyz,
                                                  instance[2].xyz) * normal));
    eyeView = -eyePosition.xyz;
    modelPosition = position;
    flight = length(position2 - gl_Vertex.xyz);
    skyDirection = position;
    gl_Position = gl_ProjectionMatrix * eyePosition;
}
