#pragma once
// Display lists of what never changes once made: each piece kind's mesh in
// each way it is sent (lit faceted or smoothed, its corners alone for a
// depth-only sending, its lines), the hand's poses. A list is made in the
// current GL context the first time it is called (or beforehand, with
// makeSceneListsGL, when the context is made) and deleted with
// releaseMeshListsGL while that context is still current; each context
// gets lists of its own. Lists made from the scene's meshes are made again
// when the scene is built again (SceneState::Serial).
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

#include "app/settings.h"
#include "geometry/mesh.h"
#include "geometry/scene.h"
#include "host/gl_api.h"

// How a mesh is sent into its list; every sending is one glBegin/glEnd.
enum class MeshSending : uint32_t {
    Faceted = 0,   // GL_TRIANGLES, one normal per face (glFacetedTriangles)
    Smoothed = 1,  // GL_TRIANGLES, one normal per corner (glSmoothedTriangles)
    Corners = 2,   // GL_TRIANGLES, corners only (glTriangleCorners)
    Lines = 3,     // GL_LINES of the mesh's line work (glLineSegments)
};

// The lit sending of the board's pieces for the settings' shading style.
MeshSending litSending(const Settings& s);

struct MeshListState {
    // (what the list was made from, how it was sent) -> its list
    std::map<std::pair<const void*, uint32_t>, GLuint> Lists;
    uint64_t SceneSerial = 0;  // the scene the mesh lists were made from
};

extern MeshListState meshListState;

// Calls the list of `source` sent as `sending` (any number the caller
// chooses for what it sends), first making it from `send` when the context
// has none yet. A context that gives no list name gets `send` directly.
// Every list belongs to the scene it was made with, named by its
// SceneState::Serial: a scene built again has its lists made anew.
void callCachedListGL(uint64_t sceneSerial, const void* source, uint32_t sending,
                      const std::function<void()>& send);
// Calls the list of a mesh of that scene, making it first when needed.
void callMeshListGL(uint64_t sceneSerial, const Mesh& mesh, MeshSending sending);
// Makes the lists of every piece kind in the ways a frame with these
// settings sends them, so the first frame calls lists already made.
void makeSceneListsGL(const SceneState& scene, const Settings& s);
// Deletes every list, while the context that made them is current.
void releaseMeshListsGL();
// Forgets every list without a GL call (the context is gone with them).
void resetMeshListState();
