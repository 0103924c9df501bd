/*
 * Exercises a pool that keeps objects per key, with a free queue and an in-use queue for each.
 * GetItem takes the oldest free object and reports failure when there is none; CreatItem then has
 * a delegate make one, which counts as in use at once. EnQueuePool gives an object back to the end
 * of the free queue. The later tests work out the expected order by hand to check the ring behind
 * that queue as it wraps and grows.
 */
#include "game/core/util/BufferPool.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/EngineTest.h"

using engine::GameObject;
using game::BufferPool;

namespace {
// Makes objects on request; delivery can be held back to act like a load that takes frames.
class Maker : public game::BufferPoolDelegate {
public:
    bool fail = false;
    int made = 0;
    // Calls back before it returns, so a test can read the result straight after CreatItem.
    void GetData(const std::string& key, std::function<void(GameObject*)> callBack) override {
        ++made;
        callBack(fail ? nullptr : GameObject::Create(key));
    }
};

class BufferPoolTest : public testing_support::EngineTest {
protected:
    BufferPool& pool() { return *BufferPool::instance(); }
    // Relies on GetItem running its callback before it returns. When nothing is handed out, got
    // keeps its null, which the tests read as an empty queue.
    GameObject* Get(const std::string& key) {
        GameObject* got = nullptr;
        pool().GetItem<GameObject>(key, [&](GameObject* g) { got = g; });
        return got;
    }
};
}  // namespace

TEST_F(BufferPoolTest, UnknownKeyFailsThenCreatItemHandsOutANewObjectThatJoinsTheInUseQueue) {
    Maker maker;
    bool failed = false;
    GameObject* made = nullptr;
    // The object is made inside the failure callback, so CreatItem enters the pool again while
    // GetItem is still running.
    pool().GetItem<GameObject>(
        "1001", [](GameObject*) { FAIL() << "nothing to hand out yet"; },
        [&] { pool().CreatItem(&maker, "1001", [&](GameObject* g) { made = g; }); failed = true; });
    EXPECT_TRUE(failed);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(pool().InUseCount("1001"), 1u);
    EXPECT_EQ(pool().FreeCount("1001"), 0u);

    maker.fail = true;
    // A made-up non-null start value that is never dereferenced; finding null afterwards proves
    // that the callback ran.
    GameObject* none = reinterpret_cast<GameObject*>(1);
    pool().CreatItem(&maker, "1001", [&](GameObject* g) { none = g; });
    EXPECT_EQ(none, nullptr) << "the callback hears of a failed make too";
    // A failed make leaves no entry behind, so the count is still that of the first object.
    EXPECT_EQ(pool().InUseCount("1001"), 1u);
}

TEST_F(BufferPoolTest, HandsOutOldestReturnedFirstAndKeepsADoubleReturnOnce) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* c = GameObject::Create("c");
    pool().EnQueuePool("k", b);
    pool().EnQueuePool("k", a);
    pool().EnQueuePool("k", b);  // already waiting: stays once
    pool().EnQueuePool("k", c);
    EXPECT_EQ(pool().FreeCount("k"), 3u);
    EXPECT_EQ(Get("k"), b);
    EXPECT_EQ(Get("k"), a);
    // Only c is waiting at this point, so b goes behind it and the next two hand-outs are c, then
    // b.
    pool().EnQueuePool("k", b);
    EXPECT_EQ(Get("k"), c);
    EXPECT_EQ(Get("k"), b);
    EXPECT_EQ(Get("k"), nullptr);
    // There were four hand-outs, b twice, but only three different objects.
    EXPECT_EQ(pool().InUseCount("k"), 3u) << "one in-use entry per object, however often it went out";
    EXPECT_EQ(pool().FreeCount("other"), 0u) << "keys are separate";
}

TEST_F(BufferPoolTest, ObjectsDestroyedWhileWaitingAreSkippedNotHandedOut) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    pool().EnQueuePool("k", a);
    pool().EnQueuePool("k", b);
    GameObject::Destroy(a);
    // Gives the destruction a frame to go through before the pool is asked.
    StepFrames(1);
    EXPECT_EQ(Get("k"), b);
    // Clears the in-use side too: b is still out when the key is emptied.
    pool().CleaderPool("k");
    EXPECT_EQ(pool().InUseCount("k"), 0u);
}

TEST_F(BufferPoolTest, ComponentTypedHandOutGivesTheComponentOnTheObject) {
    struct Shot : engine::Behaviour {};
    GameObject* go = GameObject::Create("shot");
    Shot* shot = go->AddComponent<Shot>();
    pool().EnQueuePool("shot", go);
    Shot* got = nullptr;
    pool().GetItem<Shot>("shot", [&](Shot* s) { got = s; });
    EXPECT_EQ(got, shot);
}

TEST_F(BufferPoolTest, ASteadyCycleOfReturnsAndHandOutsKeepsTheQueueOrder) {
    std::vector<GameObject*> objs;
    for (int i = 0; i < 20; ++i) {
        objs.push_back(GameObject::Create("o"));
        pool().EnQueuePool("k", objs.back());
    }
    // Take 5, give them back, many times over: the ring wraps without losing order.
    for (int round = 0; round < 10; ++round) {
        std::vector<GameObject*> taken;
        // All five are taken before any goes back, and they return in the order taken, so each
        // round moves the front five to the end unchanged.
        for (int i = 0; i < 5; ++i) taken.push_back(Get("k"));
        for (GameObject* g : taken) pool().EnQueuePool("k", g);
    }
    EXPECT_EQ(pool().FreeCount("k"), 20u);
    std::vector<GameObject*> order;
    for (int i = 0; i < 20; ++i) order.push_back(Get("k"));
    // Ten rounds of five move 50 objects, which is two full turns of 20 and 10 more, so the queue
    // now starts at objs[10].
    std::vector<GameObject*> expected(objs.begin() + 10, objs.end());
    expected.insert(expected.end(), objs.begin(), objs.begin() + 10);
    EXPECT_EQ(order, expected);
}

TEST_F(BufferPoolTest, TheOldestComesOutFirstWhenTheRingGrowsAfterWrapping) {
    // Enough objects to wrap the ring part way round, then one more than it holds so it grows
    // with its oldest entry in the middle.
    std::vector<GameObject*> objs;
    for (int i = 0; i < 40; ++i) objs.push_back(GameObject::Create("o"));
    // With 8, objects 0 to 7 go in and 0 to 2 come out. Objects 8 to 10 then fill the freed places
    // and 11 forces the growth, so 3 to 11 must come out in order. With 16 the same steps end in 3
    // to 19.
    for (int ringSize : {8, 16}) {
        SCOPED_TRACE(ringSize);
        pool().CleaderPool("k");
        std::vector<GameObject*> expected;
        int next = 0;
        for (; next < ringSize; ++next) pool().EnQueuePool("k", objs[size_t(next)]);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Get("k"), objs[size_t(i)]);
        expected.assign(objs.begin() + 3, objs.begin() + ringSize);
        for (int i = 0; i < 4; ++i, ++next) {  // three to refill the wrapped ring, one to grow it
            pool().EnQueuePool("k", objs[size_t(next)]);
            expected.push_back(objs[size_t(next)]);
        }
        std::vector<GameObject*> order;
        for (size_t i = 0; i < expected.size(); ++i) order.push_back(Get("k"));
        EXPECT_EQ(order, expected);
        // Nothing may be left over, which would point to an entry copied twice during the growth.
        EXPECT_EQ(Get("k"), nullptr);
    }
}
