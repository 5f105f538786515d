/*
 * Keeps a cache of GL display lists keyed by the address of the source and the way it is sent. A
 * request first drops the lists of any other scene, then finds or compiles its list, and the
 * callers that draw then call it. meshListState is shared by every path and belongs to one GL
 * context, so lists must be released while that context is current, or just forgotten once it is
 * gone.
 */
#include "draw/mesh_lists.h"

#include "draw/gl_draw.h"

MeshListState meshListState;

void resetMeshListState() { meshListState = MeshListState{}; }

MeshSending litSending(const Settings& s) {
    return s.ShadingStyle == ShadingStyleChoice::Smoothed ? MeshSending::Smoothed : MeshSending::Faceted;
}

namespace {
// The list of (source, sending), made from `send` if the context has none
// yet; 0 when the context gives no list name.
GLuint madeListGL(const void* source, uint32_t sending, const std::function<void()>& send) {
    const std::pair<const void*, uint32_t> key{source, sending};
    const auto found = meshListState.Lists.find(key);
    if (found != meshListState.Lists.end()) return found->second;
    const GLuint list = gl.GenLists(1);
    // The failure is not stored, so the next request tries for a name again.
    if (list == 0) return 0;
    // GL_COMPILE records without drawing; a caller that wants the mesh on screen still has to call
    // the list.
    gl.NewList(list, GL_COMPILE);
    send();
    gl.EndList();
    meshListState.Lists.emplace(key, list);
    return list;
}

void sendMesh(const Mesh& mesh, MeshSending sending) {
    switch (sending) {
        case MeshSending::Faceted:
        case MeshSending::Smoothed:
            gl.Begin(GL_TRIANGLES);
            if (sending == MeshSending::Smoothed)
                glSmoothedTriangles(mesh);
            else
                glFacetedTriangles(mesh);
            gl.End();
            break;
        case MeshSending::Corners:
            glTriangleCorners(mesh.Faces);
            break;
        case MeshSending::Lines:
            glLineSegments(lineWork(mesh));
            break;
    }
}

// Lists made from another scene's meshes go.
void followSceneGL(uint64_t sceneSerial) {
    if (meshListState.SceneSerial == sceneSerial) return;
    // Keys are bare addresses, and a rebuilt scene may place a new mesh where an old one stood.
    // Without this clearing the old shape's list would be found for it.
    releaseMeshListsGL();
    meshListState.SceneSerial = sceneSerial;
}
}  // namespace

void callCachedListGL(uint64_t sceneSerial, const void* source, uint32_t sending,
                      const std::function<void()>& send) {
    followSceneGL(sceneSerial);
    const GLuint list = madeListGL(source, sending, send);
    if (list != 0)
        gl.CallList(list);
    else
        send();
}

void callMeshListGL(uint64_t sceneSerial, const Mesh& mesh, MeshSending sending) {
    // The lambda may hold the mesh by reference because it runs, if at all, before this call
    // returns.
    callCachedListGL(sceneSerial, &mesh, uint32_t(sending), [&] { sendMesh(mesh, sending); });
}

void makeSceneListsGL(const SceneState& scene, const Settings& s) {
    followSceneGL(scene.Serial);
    for (const Mesh& mesh : scene.MeshByKind) {
        const auto make = [&mesh](MeshSending sending) {
            madeListGL(&mesh, uint32_t(sending), [&] { sendMesh(mesh, sending); });
        };
        // Only the lit and line sendings are made ahead; a Corners list is compiled when first
        // called.
        if (s.RenderMode != RenderModeChoice::Wireframe) make(litSending(s));
        // Over the solids a closed mesh's lines are sent from the frame's
        // array of those that show; only the inverting lines call the list.
        if (s.RenderMode == RenderModeChoice::Wireframe || (s.RenderMode != RenderModeChoice::Solid && !mesh.Closed))
            make(MeshSending::Lines);
    }
}

void releaseMeshListsGL() {
    for (const auto& [key, list] : meshListState.Lists) gl.DeleteLists(list, 1);
    // SceneSerial stays as it is: the same scene simply finds an empty map and compiles its lists
    // again.
    meshListState.Lists.clear();
}
