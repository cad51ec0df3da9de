/*
 * Turns collider triangles into a one-tile Detour mesh by way of Recast. buildNavMesh converts the
 * settings to cells, voxelize makes walkable regions of the triangles, and polygons traces those
 * into a polygon mesh; heights are then fitted from the same voxels and all is packed for Detour.
 * Each stage reads what the one before it made, so the order is fixed. A failing stage throws
 * through check, and the owning pointers free the earlier results.
 */
#include "engine/navigation/nav_mesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <fmt/format.h>

#include "engine/navigation/nav_geometry.h"

namespace engine {

namespace {

constexpr unsigned short kWalkableFlag = 1;  // the default query filter includes it
constexpr float kEdgeLength = 12.0f;         // metres: longer mesh edges are split
constexpr int kRegionMin = 8;                // cells across: smaller islands are dropped
constexpr int kRegionMerge = 20;             // cells across: smaller regions merge
constexpr float kSimplification = 1.3f;      // cells a contour may stray from the voxels
// Just under 1, so that a float error cannot lift the lowest ground into a second cell. With cells
// of 0.2 m and ground at 0 the volume starts at -0.1998: the ground lies 0.999 cells up, rounds to
// 1 and comes out at 0.0002.
constexpr float kCellRounding = 0.999f;
constexpr int kMostCells = 2048;  // across either way: more voxels would not fit in memory

template <class T, void (*Release)(T*)>
struct Releaser {
  void operator()(T* p) const { Release(p); }
};
template <class T, void (*Release)(T*)>
using Owned = std::unique_ptr<T, Releaser<T, Release>>;

using Heightfield = Owned<rcHeightfield, rcFreeHeightField>;
using Compact = Owned<rcCompactHeightfield, rcFreeCompactHeightfield>;
using Contours = Owned<rcContourSet, rcFreeContourSet>;
using PolyMesh = Owned<rcPolyMesh, rcFreePolyMesh>;
using DetailMesh = Owned<rcPolyMeshDetail, rcFreePolyMeshDetail>;

void check(bool ok, const char* stage) {
  if (!ok) throw NavBuildError("", std::string("navigation mesh: ") + stage + " failed");
}

// Measured before Recast counts the cells in an int: a vast (or endless) ground is refused
// instead of overflowing.
void checkSize(const rcConfig& c) {
  const double across = double(c.bmax[0]) - c.bmin[0];
  const double along = double(c.bmax[2]) - c.bmin[2];
  // Adds the same half cell as rcCalcGridSize; at 0.3 m a cell, about 614 m pass. A NaN extent
  // fails the comparison and is refused too.
  if (across / c.cs + 0.5 <= kMostCells && along / c.cs + 0.5 <= kMostCells) return;
  throw NavBuildError("", fmt::format("navigation mesh: the ground is {:.0f} by {:.0f} m; at most "
                                      "{:.0f} m across",
                                      across, along, kMostCells * c.cs));
}

// Voxels round heights up to a whole cell: starting just under one cell below the lowest
// ground, that ground (and all a whole number of cells above it) comes out at its own height.
void setVolume(rcConfig& c, const NavGeometry& g, const NavMeshSettings& s) {
  rcVcopy(c.bmin, &g.boundsMin.x);
  rcVcopy(c.bmax, &g.boundsMax.x);
  c.bmin[1] -= s.cellHeight * kCellRounding;
  c.bmax[1] += s.agentHeight;  // room for an agent on the highest ground
}

rcConfig makeConfig(const NavGeometry& g, const NavMeshSettings& s) {
  rcConfig c{};
  c.cs = s.cellSize;
  c.ch = s.cellHeight;
  c.walkableSlopeAngle = s.maxSlope;
  // Height and radius round up and climb rounds down, so the agent in cells never needs less room
  // or climbs higher than the real one. The defaults give 10, 2 and, from 0.5 / 0.3 = 1.67, a
  // radius of 2 cells.
  c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  c.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
  c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  c.maxEdgeLen = static_cast<int>(kEdgeLength / s.cellSize);
  c.maxSimplificationError = kSimplification;
  c.minRegionArea = kRegionMin * kRegionMin;
  c.mergeRegionArea = kRegionMerge * kRegionMerge;
  c.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  c.detailSampleDist = s.cellSize * 6.0f;
  c.detailSampleMaxError = s.cellHeight;
  setVolume(c, g, s);
  checkSize(c);
  rcCalcGridSize(c.bmin, c.bmax, c.cs, &c.width, &c.height);
  return c;
}

void rasterize(rcContext& ctx, const rcConfig& c, const NavGeometry& g, rcHeightfield& hf) {
  const float* verts = g.vertices.data();
  const int nv = static_cast<int>(g.vertices.size() / 3);
  const int surfaces = static_cast<int>(g.surfaces.size() / 3);
  const int obstacles = static_cast<int>(g.obstacles.size() / 3);
  // All unwalkable at first: obstacles stay so, surfaces are marked by their slope.
  std::vector<unsigned char> areas(static_cast<size_t>(std::max(surfaces, obstacles)),
                                   RC_NULL_AREA);
  // Obstacles go first, while the shared array is still all null: once surfaces are marked,
  // obstacle triangles at the same indices would count as walkable.
  if (obstacles > 0) {
    check(rcRasterizeTriangles(&ctx, verts, nv, g.obstacles.data(), areas.data(), obstacles, hf,
                               c.walkableClimb),
          "rasterizing obstacles");
  }
  // Only sets entries whose triangle normal points up within the slope; steep or downward-facing
  // triangles keep the null area, so winding matters.
  rcMarkWalkableTriangles(&ctx, c.walkableSlopeAngle, verts, nv, g.surfaces.data(), surfaces,
                          areas.data());
  check(rcRasterizeTriangles(&ctx, verts, nv, g.surfaces.data(), areas.data(), surfaces, hf,
                             c.walkableClimb),
        "rasterizing ground");
}

Compact voxelize(rcContext& ctx, const rcConfig& c, const NavGeometry& g) {
  Heightfield hf(rcAllocHeightfield());
  check(hf && rcCreateHeightfield(&ctx, *hf, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch),
        "allocating the voxels");
  rasterize(ctx, c, g, *hf);
  // This filter makes spans walkable again when they are a climbable step above walkable ground.
  // It runs before the two that remove ledges and low places, or it could undo their work.
  rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *hf);
  rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *hf);
  rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *hf);
  Compact chf(rcAllocCompactHeightfield());
  check(chf && rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *hf, *chf),
        "compacting the voxels");
  // Takes the agent's radius off the walkable area, so paths can treat the agent as a point.
  // Distances and regions are worked out from what remains, hence after it.
  check(rcErodeWalkableArea(&ctx, c.walkableRadius, *chf), "keeping clear of walls");
  check(rcBuildDistanceField(&ctx, *chf), "measuring distances");
  check(rcBuildRegions(&ctx, *chf, 0, c.minRegionArea, c.mergeRegionArea), "finding regions");
  return chf;
}

PolyMesh polygons(rcContext& ctx, const rcConfig& c, rcCompactHeightfield& chf) {
  Contours contours(rcAllocContourSet());
  check(contours && rcBuildContours(&ctx, chf, c.maxSimplificationError, c.maxEdgeLen, *contours),
        "tracing contours");
  PolyMesh mesh(rcAllocPolyMesh());
  check(mesh && rcBuildPolyMesh(&ctx, *contours, c.maxVertsPerPoly, *mesh), "making polygons");
  // Recast leaves the flags at zero, and a Detour filter passes only polygons that share a flag
  // with it: unflagged ones would never be found.
  for (int i = 0; i < mesh->npolys; ++i) {
    if (mesh->areas[i] == RC_WALKABLE_AREA) mesh->flags[i] = kWalkableFlag;
  }
  return mesh;
}

// The result only borrows the arrays of mesh and detail, so both must live until
// dtCreateNavMeshData has copied them. Agent sizes are in metres here, not cells.
dtNavMeshCreateParams detourParams(const rcConfig& c, const NavMeshSettings& s,
                                   const rcPolyMesh& mesh, const rcPolyMeshDetail& detail) {
  dtNavMeshCreateParams p{};
  p.verts = mesh.verts;
  p.vertCount = mesh.nverts;
  p.polys = mesh.polys;
  p.polyAreas = mesh.areas;
  p.polyFlags = mesh.flags;
  p.polyCount = mesh.npolys;
  p.nvp = mesh.nvp;
  p.detailMeshes = detail.meshes;
  p.detailVerts = detail.verts;
  p.detailVertsCount = detail.nverts;
  p.detailTris = detail.tris;
  p.detailTriCount = detail.ntris;
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.agentClimb;
  rcVcopy(p.bmin, mesh.bmin);
  rcVcopy(p.bmax, mesh.bmax);
  p.cs = c.cs;
  p.ch = c.ch;
  p.buildBvTree = true;
  return p;
}

}  // namespace

NavMesh::NavMesh() = default;
NavMesh::~NavMesh() = default;

void NavMesh::Free::operator()(dtNavMesh* mesh) const {
  dtFreeNavMesh(mesh);
}

// Needs a loaded mesh, as buildNavMesh returns it; tile 0 is the only tile.
int NavMesh::polygonCount() const {
  const dtNavMesh& mesh = *mesh_;
  return mesh.getTile(0)->header->polyCount;
}

std::shared_ptr<NavMesh> buildNavMesh(const NavGeometry& geometry,
                                      const NavMeshSettings& settings) {
  rcContext ctx(false);
  const rcConfig config = makeConfig(geometry, settings);
  Compact chf = voxelize(ctx, config, geometry);
  PolyMesh mesh = polygons(ctx, config, *chf);
  // Nothing walkable is an answer, not an error; going on, dtCreateNavMeshData would refuse the
  // empty mesh and check would throw.
  if (mesh->npolys == 0) return nullptr;
  DetailMesh detail(rcAllocPolyMeshDetail());
  check(detail && rcBuildPolyMeshDetail(&ctx, *mesh, *chf, config.detailSampleDist,
                                        config.detailSampleMaxError, *detail),
        "fitting heights");
  dtNavMeshCreateParams params = detourParams(config, settings, *mesh, *detail);
  unsigned char* data = nullptr;
  int size = 0;
  check(dtCreateNavMeshData(&params, &data, &size), "packing the mesh");
  auto result = std::make_shared<NavMesh>();
  result->mesh_.reset(dtAllocNavMesh());
  // With DT_TILE_FREE_DATA the mesh owns the data once init succeeds. Until then it is still ours,
  // so a failure frees it here before check throws.
  if (!result->mesh_ || dtStatusFailed(result->mesh_->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    check(false, "loading the mesh");
  }
  return result;
}

}  // namespace engine
