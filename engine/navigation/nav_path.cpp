/*
 * Answers path queries in three steps: snap both ends to the mesh, find the polygons between them,
 * then pull a straight line of corners through those. The query object keeps its search state
 * between calls, so although path is const, one finder must not serve two threads at once. The
 * mesh is held by reference and must outlive the finder.
 */
#include "engine/navigation/nav_path.h"

#include <array>
#include <stdexcept>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/navigation/nav_mesh.h"

namespace engine {

namespace {

constexpr int kSearchNodes = 2048;
constexpr int kMaxPolygons = 256;
constexpr int kMaxCorners = 64;
// How far round a point the nearest polygon is looked for (half extents).
constexpr std::array<float, 3> kReach{2.0f, 4.0f, 2.0f};

}  // namespace

void NavPathFinder::Free::operator()(dtNavMeshQuery* query) const {
  dtFreeNavMeshQuery(query);
}

NavPathFinder::NavPathFinder(const NavMesh& mesh) : mesh_(mesh), query_(dtAllocNavMeshQuery()) {
  if (!query_ || dtStatusFailed(query_->init(&mesh.detour(), kSearchNodes))) {
    throw std::runtime_error("navigation: no memory for a path query");
  }
}

NavPathFinder::~NavPathFinder() = default;

std::vector<glm::vec3> NavPathFinder::path(glm::vec3 from, glm::vec3 to) const {
  const dtQueryFilter filter;
  dtPolyRef start = 0;
  dtPolyRef end = 0;
  glm::vec3 startPoint{};
  glm::vec3 endPoint{};
  query_->findNearestPoly(&from.x, kReach.data(), &filter, &start, &startPoint.x);
  query_->findNearestPoly(&to.x, kReach.data(), &filter, &end, &endPoint.x);
  // Finding no polygon in reach still counts as success in Detour, so the references are tested,
  // not the status.
  if (start == 0 || end == 0) return {};
  std::array<dtPolyRef, kMaxPolygons> polygons{};
  int polygonCount = 0;
  // A route of over 256 polygons keeps its first 256; the corners then end at the point of the
  // last one nearest to endPoint.
  query_->findPath(start, end, &startPoint.x, &endPoint.x, &filter, polygons.data(), &polygonCount,
                   kMaxPolygons);
  if (polygonCount == 0) return {};
  std::array<glm::vec3, kMaxCorners> corners{};
  int cornerCount = 0;
  query_->findStraightPath(&startPoint.x, &endPoint.x, polygons.data(), polygonCount, &corners[0].x,
                           nullptr, nullptr, &cornerCount, kMaxCorners);
  return {corners.begin(), corners.begin() + cornerCount};
}

}  // namespace engine
