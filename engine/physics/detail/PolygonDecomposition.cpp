/*
 * Works in stages that lean on one another: reject non-finite points, clean, turn the ring
 * counter-clockwise, reject flat or crossing outlines, return a small convex outline as it is,
 * else clip ears and merge. The ear test and IsConvex read a positive Cross as a left turn, so
 * both need the reversal done first. Triangles and merged pieces are lists of indices into the one
 * cleaned point array, which lets shared edges be found by comparing integers. On failure the
 * error is set and the pieces stay empty.
 */
#include "engine/physics/detail/PolygonDecomposition.h"

#include <algorithm>
#include <cmath>

namespace eng::detail {
namespace {

constexpr float kWeld = 0.0025f;  // Box2D welds points closer than half its linear slop

// Positive when o, a, b turn left, negative when they turn right, 0 when in line. (0,0), (1,0),
// (0,1) gives 1, twice the triangle's area.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The ends of each segment must lie strictly on opposite sides of the other's line. A zero counts
// as no crossing, so edges that only touch or overlap in line pass.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  float d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 &&
         d4 != 0;
}

// Needs a, b, c counter-clockwise. Points on the border count as inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Drops repeated and collinear points; keeps the winding.
std::vector<Vec2> Clean(const std::vector<Vec2>& in) {
  std::vector<Vec2> pts;
  // Distance is measured from the last point kept, so a run of tiny steps is thinned rather than
  // dropped whole.
  for (Vec2 p : in)
    if (pts.empty() || (p - pts.back()).SqrMagnitude() > kWeld * kWeld) pts.push_back(p);
  // An outline that repeats its first point at the end loses the repeat here.
  while (pts.size() > 1 && (pts.front() - pts.back()).SqrMagnitude() <= kWeld * kWeld)
    pts.pop_back();
  bool changed = true;
  while (changed && pts.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
      Vec2 a = pts[(i + pts.size() - 1) % pts.size()], b = pts[i], c = pts[(i + 1) % pts.size()];
      float len = (c - a).Length();
      // Cross divided by len is b's distance from the line a-c, so this drops corners within about
      // 1e-6 of it. The floor on len keeps the limit above 0 when a and c coincide.
      if (std::fabs(Cross(a, b, c)) <= 1e-6f * std::max(len, 1e-3f)) {
        pts.erase(pts.begin() + static_cast<long>(i));
        changed = true;
        // Removing a point changes its neighbours' corners, so the scan starts over.
        break;
      }
    }
  }
  return pts;
}

bool SelfCrossing(const std::vector<Vec2>& p) {
  const size_t n = p.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
      if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
    }
  return false;
}

}  // namespace

// Shoelace sum including the closing edge: a counter-clockwise unit square gives 2, a clockwise
// one -2.
float SignedArea2(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    Vec2 u = p[i], v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a;
}

// A clockwise outline fails, while nearly straight corners pass within the tolerance. Only local
// turns are examined; DecomposePolygon rules out crossings before it calls this.
bool IsConvex(const std::vector<Vec2>& p) {
  const size_t n = p.size();
  if (n < 3) return false;
  for (size_t i = 0; i < n; ++i)
    if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < -1e-7f) return false;
  return true;
}

Decomposition DecomposePolygon(const std::vector<Vec2>& outline, int maxVertices) {
  Decomposition out;
  // Must come before Clean, whose distance comparison is false for NaN and would drop such points
  // silently.
  for (Vec2 v : outline)
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
      out.error = "the outline has a point that is not a finite number";
      return out;
    }
  std::vector<Vec2> pts = Clean(outline);
  if (pts.size() < 3) {
    out.error = "the outline needs at least 3 distinct points that are not on one line";
    return out;
  }
  if (SignedArea2(pts) < 0) std::reverse(pts.begin(), pts.end());
  // Lobes of opposite winding cancel, so a figure of eight with equal halves is reported here and
  // not as a crossing.
  if (std::fabs(SignedArea2(pts)) < 1e-6f) {
    out.error = "the outline encloses no area";
    return out;
  }
  if (SelfCrossing(pts)) {
    out.error = "the outline crosses itself";
    return out;
  }
  // A convex outline with too many points still goes through clipping and merging.
  if (IsConvex(pts) && static_cast<int>(pts.size()) <= maxVertices) {
    out.pieces.push_back(std::move(pts));
    return out;
  }

  // Ear clipping into triangles of indices.
  std::vector<std::vector<int>> polys;
  std::vector<int> ring(pts.size());
  for (size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<int>(i);
  while (ring.size() > 3) {
    bool clipped = false;
    const size_t m = ring.size();
    for (size_t i = 0; i < m; ++i) {
      int a = ring[(i + m - 1) % m], b = ring[i], c = ring[(i + 1) % m];
      // A reflex or flat corner cannot be an ear.
      if (Cross(pts[a], pts[b], pts[c]) <= 1e-9f) continue;
      bool empty = true;
      // Another remaining vertex in or on the triangle means the cut a-c could leave the outline
      // or touch it.
      for (int k : ring) {
        if (k == a || k == b || k == c) continue;
        if (InTriangle(pts[k], pts[a], pts[b], pts[c])) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      polys.push_back({a, b, c});
      ring.erase(ring.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    // A full pass without an ear would repeat forever, so it ends as an error.
    if (!clipped) {
      out.error = "the outline cannot be split into convex pieces";
      return out;
    }
  }
  // The last three indices are a triangle already, making n - 2 triangles for n points.
  polys.push_back(ring);

  // Merge pieces across shared diagonals while the union stays convex and small enough.
  auto toPoints = [&](const std::vector<int>& poly) {
    std::vector<Vec2> v;
    v.reserve(poly.size());
    for (int i : poly) v.push_back(pts[static_cast<size_t>(i)]);
    return v;
  };
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t i = 0; i < polys.size() && !merged; ++i)
      for (size_t j = i + 1; j < polys.size() && !merged; ++j) {
        auto& p = polys[i];
        auto& q = polys[j];
        // The two ends of the shared edge are counted in both pieces: 5 + 5 - 2 = 8 fits a limit
        // of 8, 6 + 5 - 2 = 9 does not.
        if (static_cast<int>(p.size() + q.size()) - 2 > maxVertices) continue;
        for (size_t ei = 0; ei < p.size() && !merged; ++ei) {
          int a = p[ei], b = p[(ei + 1) % p.size()];
          for (size_t ej = 0; ej < q.size(); ++ej) {
            // Both pieces run counter-clockwise, so a shared edge appears in opposite directions.
            if (q[ej] != b || q[(ej + 1) % q.size()] != a) continue;
            // p: ... a b ...; q: ... b a ...  ->  p up to a, then q after a round to b.
            std::vector<int> u;
            // With p = {0,1,2} and q = {0,2,3} the shared edge is 2-0 (ei = 2, ej = 0), and u
            // becomes {0,1,2,3}.
            for (size_t k = 0; k <= ei; ++k) u.push_back(p[k]);
            for (size_t k = 2; k < q.size(); ++k) u.push_back(q[(ej + k) % q.size()]);
            for (size_t k = ei + 1; k < p.size(); ++k) u.push_back(p[k]);
            if (IsConvex(toPoints(u))) {
              // Since j > i, the erase leaves p in place, but q no longer names the merged piece;
              // the flag ends all the scans and starts a fresh one.
              p = std::move(u);
              polys.erase(polys.begin() + static_cast<long>(j));
              merged = true;
            }
            break;
          }
        }
      }
  }
  for (auto& poly : polys) out.pieces.push_back(toPoints(poly));
  return out;
}

}  // namespace eng::detail
