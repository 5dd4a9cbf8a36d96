#include "platform/physics/mask.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/outline.hpp"
#include "platform/util/geom.hpp"

namespace rt {
namespace {

// The rotation of a placement in Box2D's frame. Box2D's positive angle turns clockwise on a screen
// whose y grows downward, so a counterclockwise angle goes in negated. Sine and cosine in double keep
// quarter turns exact to float precision.
b2Rot rotationOf(double angleDeg) {
    double a = std::isfinite(angleDeg) ? -degToRad(angleDeg) : 0.0;
    b2Rot q;
    q.s = static_cast<float>(std::sin(a));
    q.c = static_cast<float>(std::cos(a));
    return q;
}

// Pieces are placed relative to `origin` so float precision is spent near the masks, not on the
// distance from the room's corner.
b2Transform transformOf(const Placement& at, Vec2 origin) {
    b2Transform xf;
    xf.p.Set(static_cast<float>(at.pos.x - origin.x), static_cast<float>(at.pos.y - origin.y));
    xf.q = rotationOf(at.angleDeg);
    return xf;
}

std::vector<OutlinePiece> piecesOf(const MaskShape& mask, const Placement& at) {
    return outlinePieces(mask, at.xscale, at.yscale, 1.0, true);
}

// Box of the pieces relative to `origin`; false when there are none.
bool boundsOf(const std::vector<OutlinePiece>& pieces, const b2Transform& xf, Box& out) {
    bool any = false;
    for (const auto& piece : pieces) {
        b2AABB box;
        piece.get().ComputeAABB(&box, xf, 0);
        Box b{box.lowerBound.x, box.lowerBound.y, box.upperBound.x, box.upperBound.y};
        out =
            any ? Box{std::min(out.l, b.l), std::min(out.t, b.t), std::max(out.r, b.r), std::max(out.b, b.b)}
                : b;
        any = true;
    }
    return any;
}

// The box relative to the placement's position, which it does not depend on; false when the
// outline has no pieces.
bool localBoundsOfPieces(const std::vector<OutlinePiece>& pieces, const Placement& at, Box& local) {
    return boundsOf(pieces, transformOf(at, at.pos), local);
}

Box placeBox(bool any, const Box& local, Vec2 p) {
    if (!any) return {p.x, p.y, p.x, p.y};
    return {local.l + p.x, local.t + p.y, local.r + p.x, local.b + p.y};
}

bool piecesContain(const std::vector<OutlinePiece>& pieces, const Placement& at, Vec2 p) {
    const b2Transform xf = transformOf(at, at.pos);
    const b2Vec2 local(static_cast<float>(p.x - at.pos.x), static_cast<float>(p.y - at.pos.y));
    for (const auto& piece : pieces) {
        if (piece.get().TestPoint(xf, local)) return true;
    }
    return false;
}

// Two convex polygons meet (overlap or touch) unless an edge normal of one separates them. Box2D's
// distance search gives up early on some symmetric placements, such as equal boxes shifted along
// their diagonal, and reports them apart; the separating-axis test has no such case.
bool polygonsMeet(const b2PolygonShape& a, const b2Transform& xa, const b2PolygonShape& b,
                  const b2Transform& xb) {
    b2Vec2 va[b2_maxPolygonVertices], vb[b2_maxPolygonVertices];
    for (int i = 0; i < a.m_count; ++i) va[i] = b2Mul(xa, a.m_vertices[i]);
    for (int i = 0; i < b.m_count; ++i) vb[i] = b2Mul(xb, b.m_vertices[i]);
    auto separates = [&](const b2Vec2* v, int n) {
        for (int i = 0; i < n; ++i) {
            b2Vec2 e = v[(i + 1) % n] - v[i];
            b2Vec2 axis(-e.y, e.x);
            float minA = b2Dot(axis, va[0]), maxA = minA, minB = b2Dot(axis, vb[0]), maxB = minB;
            for (int k = 1; k < a.m_count; ++k) {
                float d = b2Dot(axis, va[k]);
                minA = std::min(minA, d);
                maxA = std::max(maxA, d);
            }
            for (int k = 1; k < b.m_count; ++k) {
                float d = b2Dot(axis, vb[k]);
                minB = std::min(minB, d);
                maxB = std::max(maxB, d);
            }
            if (maxA < minB || maxB < minA) return true;
        }
        return false;
    };
    return !separates(va, a.m_count) && !separates(vb, b.m_count);
}

bool piecesMeet(const OutlinePiece& a, const b2Transform& xa, const OutlinePiece& b, const b2Transform& xb) {
    const auto* pa = std::get_if<b2PolygonShape>(&a.shape);
    const auto* pb = std::get_if<b2PolygonShape>(&b.shape);
    if (pa && pb) return polygonsMeet(*pa, xa, *pb, xb);
    return b2TestOverlap(&a.get(), 0, &b.get(), 0, xa, xb);
}

bool piecesOverlap(const std::vector<OutlinePiece>& piecesA, const Placement& pa,
                   const std::vector<OutlinePiece>& piecesB, const Placement& pb) {
    const b2Transform xfA = transformOf(pa, pa.pos), xfB = transformOf(pb, pa.pos);
    Box boxA, boxB;
    if (!boundsOf(piecesA, xfA, boxA) || !boundsOf(piecesB, xfB, boxB)) return false;
    if (boxA.r < boxB.l || boxB.r < boxA.l || boxA.b < boxB.t || boxB.b < boxA.t) return false;
    for (const auto& sa : piecesA) {
        for (const auto& sb : piecesB) {
            if (piecesMeet(sa, xfA, sb, xfB)) return true;
        }
    }
    return false;
}

}  // namespace

Box maskBounds(const MaskShape& mask, const Placement& at) {
    Box local;
    bool any = localBoundsOfPieces(piecesOf(mask, at), at, local);
    return placeBox(any, local, at.pos);
}

bool maskContainsPoint(const MaskShape& mask, const Placement& at, Vec2 p) {
    return piecesContain(piecesOf(mask, at), at, p);
}

bool masksOverlap(const MaskShape& a, const Placement& pa, const MaskShape& b, const Placement& pb) {
    return piecesOverlap(piecesOf(a, pa), pa, piecesOf(b, pb), pb);
}

struct MaskCache::Pieces {
    const MaskShape* mask = nullptr;
    double xscale = 0, yscale = 0;
    std::vector<OutlinePiece> list;
};

MaskCache::MaskCache() = default;
MaskCache::~MaskCache() = default;

const MaskCache::Pieces& MaskCache::pieces(const MaskShape& mask, const Placement& at) {
    if (!pieces_) pieces_ = std::make_unique<Pieces>();
    Pieces& p = *pieces_;
    if (p.mask != &mask || !(p.xscale == at.xscale) || !(p.yscale == at.yscale)) {
        p.list = piecesOf(mask, at);
        p.mask = &mask;
        p.xscale = at.xscale;
        p.yscale = at.yscale;
    }
    return p;
}

Box MaskCache::bounds(const MaskShape& mask, const Placement& at) {
    Box local;
    bool any = localBounds(mask, at, local);
    return placeBox(any, local, at.pos);
}

bool MaskCache::localBounds(const MaskShape& mask, const Placement& at, Box& local) {
    return localBoundsOfPieces(pieces(mask, at).list, at, local);
}

bool MaskCache::contains(const MaskShape& mask, const Placement& at, Vec2 p) {
    return piecesContain(pieces(mask, at).list, at, p);
}

bool MaskCache::overlap(MaskCache& a, const MaskShape& ma, const Placement& pa, MaskCache& b,
                        const MaskShape& mb, const Placement& pb) {
    // One cache holds one scale: a mask tested against itself at two scales builds both afresh.
    if (&a == &b) return masksOverlap(ma, pa, mb, pb);
    return piecesOverlap(a.pieces(ma, pa).list, pa, b.pieces(mb, pb).list, pb);
}

}  // namespace rt
