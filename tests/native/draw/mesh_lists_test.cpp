// The display lists of the scene's meshes: made once per context, holding
// what would otherwise be sent, deleted with the context.
#include "draw/mesh_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/settings.h"
#include "geometry/scene.h"
#include "gl_recorder.h"
#include "saver/run.h"

namespace {
class MeshListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetRunState();
        buildScene(sceneOptions(currentSettings));
        installGlRecorder();
        releaseLeftovers();
    }
    void TearDown() override {
        releaseLeftovers();
        resetRunState();
    }
    // The recorder's lists outlive a test; each test starts without any.
    static void releaseLeftovers() {
        for (GLuint list : glLiveLists()) gl.DeleteLists(list, 1);
        glCalls().clear();
    }
};

bool sameCalls(const std::vector<GlCall>& a, const std::vector<GlCall>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || a[i].args != b[i].args) return false;
    return true;
}

GLuint TW_APIENTRY noListNames(GLsizei) { return 0; }

TEST_F(MeshListsTest, EachSendingIsMadeOnceAndHoldsWhatWouldBeSent) {
    currentSettings.ShadingStyle = ShadingStyleChoice::Smoothed;
    buildScene(sceneOptions(currentSettings));  // with the smoothed normals
    const Mesh& knight = byKind(scene.MeshByKind, PieceKind::Knight);
    for (MeshSending sending : {MeshSending::Faceted, MeshSending::Smoothed, MeshSending::Corners, MeshSending::Lines}) {
        SCOPED_TRACE(int(sending));
        // A context without list names gets the mesh sent directly.
        installGlRecorder();
        gl.GenLists = noListNames;
        callMeshListGL(scene.Serial, knight, sending);
        const std::vector<GlCall> direct = glCalls();
        ASSERT_GT(direct.size(), 300u);
        EXPECT_EQ(direct.front().name, "Begin");

        installGlRecorder();
        callMeshListGL(scene.Serial, knight, sending);
        EXPECT_EQ(countGlCalls("NewList"), 1);
        ASSERT_EQ(countGlCalls("CallList"), 1);
        EXPECT_TRUE(sameCalls(glCallsAsDrawn(), direct));

        installGlRecorder();
        callMeshListGL(scene.Serial, knight, sending);
        EXPECT_EQ(countGlCalls("NewList"), 0);
        EXPECT_EQ(countSentGlCalls(), 1);  // the one glCallList
        EXPECT_TRUE(sameCalls(glCallsAsDrawn(), direct));
    }
}

TEST_F(MeshListsTest, TheContextsListsAreMadeForTheStyleDrawn) {
    struct Case {
        RenderModeChoice mode;
        ShadingStyleChoice shading;
        std::vector<MeshSending> made;  // for each of the six kinds
    } cases[] = {
        // Over the solids the closed pieces' lines come from the frame's arrays.
        {RenderModeChoice::SolidWireframe, ShadingStyleChoice::Faceted, {MeshSending::Faceted}},
        {RenderModeChoice::Solid, ShadingStyleChoice::Smoothed, {MeshSending::Smoothed}},
        {RenderModeChoice::Wireframe, ShadingStyleChoice::Faceted, {MeshSending::Lines}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        resetRunState();
        currentSettings.RenderMode = c.mode;
        currentSettings.ShadingStyle = c.shading;
        buildScene(sceneOptions(currentSettings));
        installGlRecorder();
        makeSceneListsGL(scene, currentSettings);
        EXPECT_EQ(countGlCalls("NewList"), int(6 * c.made.size()));
        EXPECT_EQ(meshListState.Lists.size(), 6 * c.made.size());
        for (const auto& [key, list] : meshListState.Lists) {
            EXPECT_NE(std::find(c.made.begin(), c.made.end(), MeshSending(key.second)), c.made.end());
            EXPECT_FALSE(glListContents(list).empty());
        }
        // A frame after that only calls them.
        installGlRecorder();
        for (const Mesh& mesh : scene.MeshByKind)
            for (MeshSending sending : c.made) callMeshListGL(scene.Serial, mesh, sending);
        EXPECT_EQ(countGlCalls("NewList"), 0);
        EXPECT_EQ(countSentGlCalls(), int(6 * c.made.size()));
        releaseLeftovers();
    }
}

TEST_F(MeshListsTest, ReleasedWithTheContextAndMadeAgainInTheNext) {
    makeSceneListsGL(scene, currentSettings);
    const std::set<GLuint> first = glLiveLists();
    ASSERT_EQ(first.size(), 6u);

    // The window goes: every list is deleted while its context is current.
    installGlRecorder();
    releaseMeshListsGL();
    EXPECT_EQ(countGlCalls("DeleteLists"), 6);
    EXPECT_TRUE(glLiveLists().empty());
    EXPECT_TRUE(meshListState.Lists.empty());

    // The next context (a preview made again) makes lists of its own.
    installGlRecorder();
    makeSceneListsGL(scene, currentSettings);
    const std::set<GLuint> second = glLiveLists();
    EXPECT_EQ(second.size(), 6u);
    for (GLuint list : second) EXPECT_EQ(first.count(list), 0u) << list;
}

TEST_F(MeshListsTest, AnotherSceneHasItsListsMadeAnew) {
    const Mesh* pawn = &byKind(scene.MeshByKind, PieceKind::Pawn);
    callMeshListGL(scene.Serial, *pawn, MeshSending::Faceted);
    const size_t highFaces = pawn->Faces.size();

    currentSettings.PolygonDetail = PolygonDetailChoice::Low;
    buildScene(sceneOptions(currentSettings));
    installGlRecorder();
    pawn = &byKind(scene.MeshByKind, PieceKind::Pawn);
    callMeshListGL(scene.Serial, *pawn, MeshSending::Faceted);
    EXPECT_EQ(countGlCalls("DeleteLists"), 1);  // the old scene's list
    EXPECT_EQ(countGlCalls("NewList"), 1);
    EXPECT_EQ(countGlCalls("Normal3d"), int(pawn->Faces.size()));
    EXPECT_LT(pawn->Faces.size(), highFaces);
    EXPECT_EQ(glLiveLists().size(), 1u);
}
}  // namespace
