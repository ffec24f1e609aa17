// Registration, lookups, program selection and teardown of
// the one asset store. The constructor touches nothing outside the object,
// so the store can exist before any window, context or device.
#include "assets/AssetStore.h"

#include "mesh/Mesh.h"
#include "mesh/MeshFiles.h"

#include <algorithm>

namespace kestrava {

namespace {

AssetStore* theInstance = nullptr;
AssetStore theStore;

template <typename T> T* findByName(const std::vector<T*>& records, const std::string& name) {
    auto it = std::find_if(records.begin(), records.end(),
                           [&](const T* record) { return record->name() == name; });
    return it == records.end() ? nullptr : *it;
}

} // namespace

AssetStore::AssetStore() {
    theInstance = this;
}

AssetStore::~AssetStore() {
    releaseAll();
    theInstance = nullptr;
}

AssetStore* AssetStore::instance() {
    return theInstance;
}

void AssetStore::setDataDirectory(const std::string& directory) {
    // Every path is built by appending a name, so the separator belongs here.
    dataDirectory_ = directory.empty() || directory.back() == '/' ? directory : directory + "/";
}

Texture* AssetStore::addTexture(const std::string& fileName) {
    auto* texture = new Texture;
    if (!texture->loadPng(dataDirectory() + "Textures/", fileName)) {
        delete texture;
        return nullptr;
    }
    textures_.push_back(texture);
    return texture;
}

Mesh* AssetStore::addMesh(const std::string& fileName, MeshLoadFlags flags) {
    auto* mesh = new Mesh;
    loadMeshWithCache(*mesh, dataDirectory(), fileName, flags, meshCacheFallback_);
    // Named even when neither file opened: the lookup then finds an empty
    // mesh that draws nothing, rather than null.
    mesh->setName(fileName);
    meshes_.push_back(mesh);
    return mesh;
}

Mesh* AssetStore::addShape(const std::string& fileName, MeshLoadFlags flags) {
    auto* mesh = new Mesh;
    mesh->loadObjShape(fileName, flags, dataDirectory());
    mesh->setName(fileName);
    meshes_.push_back(mesh);
    return mesh;
}

Texture* AssetStore::addCubeMap(const std::string& baseName, const std::string& extension) {
    auto* texture = new Texture;
    if (!texture->loadCubeMap(baseName, extension, dataDirectory())) {
        delete texture;
        return nullptr;
    }
    textures_.push_back(texture);
    return texture;
}

Texture* AssetStore::addLateCubeMap(const std::string& baseName, const std::string& extension) {
    auto* texture = new Texture;
    texture->setName(baseName);
    textures_.push_back(texture);
    lateCubeMaps_.add(texture, Texture::cubeMapPaths(baseName, extension, dataDirectory()));
    return texture;
}

Texture* AssetStore::texture(const std::string& name) const {
    return findByName(textures_, name);
}

Mesh* AssetStore::mesh(const std::string& name) const {
    return findByName(meshes_, name);
}

void AssetStore::releaseAll() {
    // Each GL call below is guarded by something GL having been made, so a
    // store that never saw a context (the game-logic tests) calls no GL.
    lateCubeMaps_.clear();
    while (!textures_.empty()) {
        Texture* texture = textures_.back();
        texture->release();
        textures_.pop_back();
        delete texture;
    }
    while (!meshes_.empty()) {
        Mesh* mesh = meshes_.back();
        meshes_.pop_back();
        delete mesh;
    }
    // Beyond the exit-time teardown: back to the constructed state, so a
    // test can load the store again in the same process.
    skybox_ = Skybox{};
}

void AssetStore::stopThreads() {
    lateCubeMaps_.requestStop();
}

void AssetStore::shutDown() {
    stopThreads();
    releaseAll();
}

} // namespace kestrava
