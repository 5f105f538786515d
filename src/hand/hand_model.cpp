// The built-in hand tables as the pose fitting reads them.
#include "hand/hand_model.h"

#include <map>
#include <utility>

#include "hand/hand_mesh.h"

const HandModel& builtInHandModel() {
    static const HandModel model = [] {
        HandModel m;
        m.Vertices.assign(handMeshVertices, handMeshVertices + kHandMeshVertexCount);
        m.Triangles.reserve(kHandMeshTriangleCount);
        for (const auto& t : handMeshTriangles) m.Triangles.push_back({t[0], t[1], t[2]});
        return m;
    }();
    return model;
}

std::vector<std::array<int64_t, 2>> openEdges(const std::vector<std::array<int64_t, 3>>& triangles) {
    // Directed edges by their undirected key; an edge two triangles share
    // is counted twice.
    std::map<std::pair<int64_t, int64_t>, std::pair<int, std::array<int64_t, 2>>> edges;
    for (const auto& t : triangles) {
        for (int k = 0; k < 3; ++k) {
            const int64_t a = t[size_t(k)], b = t[size_t((k + 1) % 3)];
            auto& entry = edges[{std::min(a, b), std::max(a, b)}];
            entry.first += 1;
            entry.second = {a, b};
        }
    }
    std::vector<std::array<int64_t, 2>> open;
    for (const auto& [key, entry] : edges)
        if (entry.first == 1) open.push_back(entry.second);
    return open;
}
