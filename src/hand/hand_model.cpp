// The built-in hand and arm tables as the pose fitting and the drawing read
// them.
#include "hand/hand_model.h"

#include <map>
#include <utility>

#include "hand/hand_mesh.h"

namespace {

// A built-in table of points and index triples as lists.
template <int Points, int Triangles>
HandModel modelOfTables(const Vec3 (&points)[Points], const int64_t (&triangles)[Triangles][3]) {
    HandModel m;
    m.Vertices.assign(points, points + Points);
    m.Triangles.reserve(Triangles);
    for (const auto& t : triangles) m.Triangles.push_back({t[0], t[1], t[2]});
    return m;
}

}  // namespace

const HandModel& builtInHandModel() {
    static const HandModel model = modelOfTables(handMeshVertices, handMeshTriangles);
    return model;
}

const HandArm& builtInHandArm() {
    static const HandArm arm = [] {
        HandModel m = modelOfTables(handArmVertices, handArmTriangles);
        return HandArm{std::move(m.Vertices), std::move(m.Triangles), size_t(kHandArmSkinTriangleCount), handArmDirection};
    }();
    return arm;
}

std::vector<std::array<int64_t, 2>> openEdges(const std::vector<std::array<int64_t, 3>>& triangles) {
    // Directed edges by their undirected key; an edge two triangles share
    // is counted twice.
    std::map<std::pair<int64_t, int64_t>, std::pair<int, std::array<int64_t, 2>>> edges;
    for (const auto& t : triangles) {
        for (int k = 0; k < 3; ++k) {
            const int64_t a = t[size_t(k)], b = t[size_t((k + 1) % 3)];
            // Sorting the ends lets neighbours that run an edge opposite ways, 5 to 2 and 2 to 5,
            // share key {2, 5}.
            auto& entry = edges[{std::min(a, b), std::max(a, b)}];
            entry.first += 1;
            entry.second = {a, b};
        }
    }
    std::vector<std::array<int64_t, 2>> open;
    // An edge counted once keeps its triangle's direction; the result follows key order, not the
    // path round the rim.
    for (const auto& [key, entry] : edges)
        if (entry.first == 1) open.push_back(entry.second);
    return open;
}
