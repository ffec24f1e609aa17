// Vertex stage of instanced and morphing meshes: picks this copy's transform
// from instanceTransMats by instanceId and blends toward the morph target.
attribute vec3 position2;
attribute vec3 normal2;
attribute float instanceId;

uniform float percent;
uniform mat4 instanceTransMats[50];
uniform float explosionFlag;

varying vec3 reflection;
varying vec3 eyeNormal;

void main()
{
    mat4 instance = instanceTransMats[int(instanceId + 0.5)];
    vec3 position = mix(gl_Vertex.xyz, position2, percent);
    vec3 normal = mix(gl_Normal, normal2, percent);
    vec4 eyePosition = gl_ModelViewMatrix * instance * vec4(position, 1.0);
    eyeNormal = normalize(gl_NormalMatrix * mat3(instance[0].xyz, instance[1].xyz,
                                                 instance[2].xyz) * normal);
    reflection = reflect(normalize(eyePosition.xyz), eyeNormal);
    reflection += explosionFlag * eyeNormal;
    gl_Position = gl_ProjectionMatrix * eyePosition;
}
