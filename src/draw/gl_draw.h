#pragma once
// The colour, vertex and normal calls every drawing pass uses.
#include <vector>

#include "geometry/mesh.h"
#include "host/gl_api.h"

// Grey (g, g, g) clamped to [0, 1]; a NaN passes unchanged.
void glColor(double g);
void glColorRGBA(double r, double g, double b, double a);
void glVertex(double x, double y, double z);
void glNormal(double x, double y, double z);

// What is drawn over the scene in view pixels (the title, the move line, the
// evaluation bar): lighting, depth test and inversion off, blending on, and
// a projection of w x h pixels from the bottom-left corner, pushed; and
// back: the matrices popped, blending off, the depth test on.
void beginPixelOverlayGL(int w, int h);
void endPixelOverlayGL();

// One GL_LINES batch: both ends of every segment, in list order.
void glLineSegments(const std::vector<Segment>& segments);

// One GL_TRIANGLES batch of the corners alone (no normals or colours): what
// a depth-only sending needs.
void glTriangleCorners(const std::vector<Triangle>& faces);

// One triangle, inside a GL_TRIANGLES batch, with its face normal: what a lit
// faceted solid sends.
void glFacetedTriangle(const Triangle& t);
// One mesh's lit triangles (without glBegin/glEnd): each face with its own
// normal, degenerate faces left out; or each corner with its smoothed
// normal (Mesh::ShadingNormals, three per face).
void glFacetedTriangles(const Mesh& mesh);
void glSmoothedTriangles(const Mesh& mesh);
