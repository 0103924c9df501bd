#pragma once
// The navigation server: every enabled agent in flat arrays, a grid for neighbour search,
// and the steering pass run once a frame.
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/math/Vector.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/SpatialGrid.h"

namespace engine {

class NavSystem final : public FrameSystem {
public:
    static NavSystem& Get();

    int order() const override { return 10; }
    void OnUpdate() override;
    void OnWorldReset() override;

    void Register(NavAgent& a);
    void Unregister(NavAgent& a);
    /// One steering pass over every agent (the world runs it each frame).
    void Step(float dt);
    int agentCount() const { return int(_agents.size()); }

private:
    NavSystem();
    struct Obstacle {
        float x, z;      // centre
        float r;         // bounding radius of the footprint (for steering around it)
        uint32_t slot;   // physics slot (exact shape for keeping agents out)
    };
    void GatherObstacles();
    /// A fresh mark for the wide neighbourhoods, whose cells may bring an agent twice.
    uint32_t NextStamp();
    /// Calls `visit(j)` once for every other agent filed in `q` that may lie within `reach`.
    template <class Visit>
    void ForEachNeighbour(size_t i, const GridRect& q, float reach, Visit&& visit);
    /// Fills each agent's list of those near enough to matter this step.
    void GatherNeighbours();
    /// Lays the grid's buckets out flat (see _flatIds), each in its own order.
    void FlattenBuckets();
    void Separate(size_t i, float strength);
    Vector3 GiveWay(size_t i, Vector3 v);
    void KeepOutOfObstacles(size_t i);

    std::vector<NavAgent*> _agents;
    std::vector<Vector3> _pos;
    std::vector<Vector3> _next;
    // Copied from the agents once a step, so the neighbour loops read flat arrays instead
    // of chasing each neighbour's component.
    std::vector<float> _radius;
    std::vector<float> _weight;  // how much an agent gives way when pressed: walking 1, standing 0.25
    std::vector<GridRect> _rects;
    // Agent i's neighbours this step are _nbrs[_nbrStart[i], _nbrStart[i + 1]).
    std::vector<uint32_t> _nbrStart;
    std::vector<uint32_t> _nbrs;  // the first _nbrStart.back() are this step's; only grows
    // The grid's buckets laid out once a step, each in the order the grid lists it: bucket b
    // is [_flatBegin[b], _flatEnd[b]) while _flatMark[b] == _flatStep, with each agent's
    // position and radius beside its number. A crowd's neighbour search reads a candidate
    // from these arrays in a row instead of following the grid's links and then fetching
    // the candidate's position from wherever its number points.
    std::vector<uint32_t> _flatIds;
    std::vector<float> _flatX, _flatZ, _flatR;
    std::vector<uint32_t> _flatBegin, _flatEnd, _flatMark;
    uint32_t _flatStep = 0;
    std::vector<uint32_t> _stamp;
    uint32_t _stampValue = 0;
    std::vector<Obstacle> _obstacles;
    SpatialGrid _grid;
    float _maxRadius = 0.5f;
};

}  // namespace engine
