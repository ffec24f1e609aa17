// The one registry of the game's loaded resources: textures and cube maps
// and meshes by name, the shader programs and the skybox. The sound is not
// here: audio/Audio owns it.
// Reached only through instance(). Filled once by loadAll (AssetList.cpp);
// nothing in it reports a failure: a missing asset stays empty or null.
#pragma once

#include "assets/LateCubeMaps.h"
#include "assets/ShaderProgram.h"
#include "assets/ShaderSource.h"
#include "assets/Skybox.h"
#include "assets/Texture.h"
#include "mesh/MeshLoadFlags.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kestrava {

class Mesh;

class AssetStore {
  public:
    AssetStore();
    ~AssetStore();
    AssetStore(const AssetStore&) = delete;
    AssetStore& operator=(const AssetStore&) = delete;

    // The process-wide store; null before it is built and after it is torn down.
    static AssetStore* instance();

    // The start-up list, in its fixed order (needs a current GL context),
    // read from dataDirectory(). firstSky is the "Skybox background" the
    // game will show first: of the three skies only its cube map is loaded
    // before the first frame. backgroundSetup is run by the thread that
    // loads the other two (LateCubeMaps::setBackgroundSetup).
    void loadAll(int firstSky = 0, void (*backgroundSetup)() = nullptr);
    // Every file the game's start-up reads, relative to the data directory,
    // such as "Textures/fire.png" or "Shaders/FS.glsl": loadAll's, and the
    // sounds game/Startup hands to the audio; no mesh cache files.
    static const std::vector<std::string>& startupFiles();

    // Registration. Every call registers a record, also for a missing file
    // (an empty texture or mesh), so lookups of the start-up names never fail.
    Texture* addTexture(const std::string& fileName);
    Mesh* addMesh(const std::string& fileName, MeshLoadFlags flags);
    // A mesh for the world's rules alone, its shape read from the OBJ file
    // with no GL (Mesh::loadObjShape): what a run without a window registers
    // in place of the start-up list. It draws nothing.
    Mesh* addShape(const std::string& fileName, MeshLoadFlags flags);
    Texture* addCubeMap(const std::string& baseName, const std::string& extension);
    // The same record, named at once but loaded after the first frame
    // (LateCubeMaps.h); until then its GL name is 0.
    Texture* addLateCubeMap(const std::string& baseName, const std::string& extension);
    LateCubeMaps& lateCubeMaps() { return lateCubeMaps_; }
    // The shell's word, after each frame it presents: the late skies' one
    // schedule (LateCubeMaps::framePresented). Needs the GL context's thread.
    void framePresented() { lateCubeMaps_.framePresented(); }

    // First registration under exactly this name, or null.
    Texture* texture(const std::string& name) const;
    Mesh* mesh(const std::string& name) const;

    // The programs, linked by loadAll; which one is in use is the frame's
    // business (render/GlState.h).
    ShaderProgram* deformProgram() { return &deform_; }
    ShaderProgram* simpleProgram() { return &simple_; }
    ShaderProgram* cubeMapProgram() { return &cubeMap_; }
    // The sky program built without its second map: what the sky draws
    // with while no blend between two skies is under way.
    ShaderProgram* oneSkyProgram() { return &oneSky_; }
    ShaderProgram* fireOverlayProgram() { return &fireOverlay_; }
    // The deform program built for one kind of draw: surfaces only (the
    // enemies and missiles) or blasts only. The frame prefers them, as
    // neither pays for the other's half of the fragment stage.
    ShaderProgram* entityProgram() { return &entity_; }
    ShaderProgram* blastProgram() { return &blast_; }

    Skybox& skybox() { return skybox_; }
    // The folder every asset path starts with, ending in '/'. The game sets
    // it once before loadAll; "data/" below the working directory until then.
    const std::string& dataDirectory() const { return dataDirectory_; }
    void setDataDirectory(const std::string& directory);
    // Where mesh caches go when the data folder refuses them; empty: nowhere.
    void setMeshCacheFallback(std::string directory) { meshCacheFallback_ = std::move(directory); }

    // Deletes every texture and every mesh; runs in
    // the destructor (needs the GL context to be current, or no GL at all).
    // It also returns the store to its constructed state (a fresh skybox),
    // so tests can
    // reset it between cases. Makes no GL call when nothing GL was created.
    void releaseAll();
    // The game's exit, in two steps, so that nothing is left to static
    // destruction. stopThreads, as soon as the window is gone: the sky
    // worker is asked to stop, so that at its low priority it winds down
    // while the shell writes the player's files. shutDown, in the shell's
    // shutdown: the worker awaited and the GL resources released while the
    // context is still current (releaseAll).
    void stopThreads();
    void shutDown();

  private:
    std::string dataDirectory_ = "data/";
    std::string meshCacheFallback_;
    std::vector<Texture*> textures_;
    std::vector<Mesh*> meshes_;
    // After the textures: destroyed first, so its worker stops before the
    // records it fills go away.
    LateCubeMaps lateCubeMaps_;
    Skybox skybox_;
    ShaderProgram deform_;
    ShaderProgram simple_;
    ShaderProgram cubeMap_;
    ShaderProgram oneSky_;
    ShaderProgram fireOverlay_;
    ShaderProgram entity_;
    ShaderProgram blast_;
    ShaderSource fireOverlayFragmentShader_;
    ShaderSource deformVertexShader_;
    ShaderSource fragmentShader_;
    ShaderSource simpleVertexShader_;
    ShaderSource cubeMapFragmentShader_;
    ShaderSource oneSkyFragmentShader_;
    ShaderSource entityFragmentShader_;
    ShaderSource blastFragmentShader_;
};

} // namespace kestrava
