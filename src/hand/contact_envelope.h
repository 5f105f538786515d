#pragma once
// A piece's radius around its vertical axis by height and direction: where
// the hand's fingertips sit on the piece and how far its fingers are kept out.
#include <vector>

#include "geometry/mesh.h"

struct PieceContactEnvelope {
    double MinZ = 0;
    double MaxZ = 0;
    int HeightBins = 24;
    int AngleBins = 24;
    std::vector<double> Radii;      // HeightBins x AngleBins, index slice * AngleBins + sector; 0 = no sample
    std::vector<double> RingRadii;  // per slice, empty slices filled from their neighbours
    // Like Radii, each cell the largest of its own and the cells of the same
    // sector one slice below and above (what surfaceRadiusNear reads).
    std::vector<double> SliceSpreadRadii;
};

// Samples every face (corners, edge midpoints, centroid, and a grid as fine
// as the cells a face spans when it spans more than two) into height slices
// and angular sectors; bin counts below 24 are raised to 24. A null or empty
// mesh gives MinZ = +inf, MaxZ = -inf and no cells.
PieceContactEnvelope makePieceContactEnvelope(const Mesh* mesh, int heightBins, int angleBins);

// The piece's radius towards (x, y) at height z: the largest cell of the 5 x 5
// neighbourhood of slices and (wrapping) sectors, the slice's ring radius when
// those cells are empty, or 0 when the envelope cannot tell.
double radiusAt(const PieceContactEnvelope& envelope, double x, double y, double z);
// The same over the (2 reach + 1) x (2 reach + 1) neighbourhood: reach 2 is
// radiusAt; a smaller reach follows the surface more closely, for resting a
// digit on it.
double radiusWithin(const PieceContactEnvelope& envelope, double x, double y, double z, int reach);

// The piece's surface radius towards (x, y) at height z, for resting a digit
// on it: the largest cell of the direction's sector within one slice each
// way, blended towards the neighbouring sector's towards the sector's edge
// (on a flank whose radius changes fast with direction the sector's largest
// lies well outside the surface at its other edge). Where the sector is empty
// (a piece that is no surface of revolution, such as the knight's head,
// leaves directions without surface at a height), the largest of the nearest
// sectors that hold a cell, up to kSurfaceSearchSectors each way; beyond that
// the slice's ring radius. 0 when the envelope cannot tell.
constexpr int kSurfaceSearchSectors = 6;
double surfaceRadiusNear(const PieceContactEnvelope& envelope, double x, double y, double z);

// Slice of a height and sector of a direction (x, y).
int envelopeSlice(const PieceContactEnvelope& envelope, double z);
int envelopeSector(const PieceContactEnvelope& envelope, double x, double y);
