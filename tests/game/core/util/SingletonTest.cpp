/*
 * Checks lazy creation, disposal and registration of singletons, using small subclasses that count
 * their own constructions and destructions. The first instance() call builds the object, runs Init
 * and enters it in the SingletonRegistry; Depose drops one instance and ResetAll drops them all.
 * Because instances and counters are static, the fixture clears them around each test.
 */
#include "game/core/util/Singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "game/core/util/SingletonRegistry.h"

namespace game {
namespace {

// Atomic because the concurrency test may reach the constructor from several threads.
std::atomic<int> constructed{0};
std::atomic<int> destroyed{0};

class Counter : public Singleton<Counter> {
    // The constructor is private, so the base template needs friendship to build the object.
    friend class Singleton<Counter>;
    Counter() { ++constructed; }

public:
    ~Counter() override { ++destroyed; }
    int initCalls = 0;
    bool initSawSubclass = false;
    int marker = 7;

protected:
    void Init() override {
        ++initCalls;
        // If Init were called from the base constructor, virtual dispatch would not reach this
        // override and initCalls would stay 0.
        initSawSubclass = marker == 7;  // the subclass is fully built when Init runs
    }
};

class Plain : public Singleton<Plain> {};

// Reads another singleton while being torn down.
class Needy : public Singleton<Needy> {
public:
    ~Needy() override { Plain::instance(); }
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the counters are zeroed, since deposing a leftover Counter raises
        // destroyed.
        SingletonRegistry::ResetAll();
        constructed = 0;
        destroyed = 0;
    }
    void TearDown() override { SingletonRegistry::ResetAll(); }
};

TEST_F(SingletonTest, CreatedOnceAndInitialisedOnce) {
    EXPECT_FALSE(Counter::HasInstance());
    Counter* first = Counter::instance();
    EXPECT_EQ(Counter::instance(), first);
    EXPECT_EQ(constructed, 1);
    EXPECT_EQ(first->initCalls, 1);
    EXPECT_TRUE(first->initSawSubclass);
}

TEST_F(SingletonTest, DeposeForgetsTheInstance) {
    Counter::Depose();  // nothing to forget yet
    EXPECT_EQ(destroyed, 0);
    // The changed marker tells old from new: 7 after Depose means a new object, which an address
    // comparison could not prove because memory may be reused.
    Counter::instance()->marker = 99;
    Counter::Depose();
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(Counter::HasInstance());
    Counter* fresh = Counter::instance();
    EXPECT_EQ(fresh->marker, 7);
    EXPECT_EQ(fresh->initCalls, 1);
    EXPECT_EQ(constructed, 2);
}

TEST_F(SingletonTest, ConcurrentFirstReadsMakeOneInstance) {
    // Holds the threads back until all eight exist, so that their first reads overlap.
    std::atomic<bool> go{false};
    // Sized up front so that each thread writes its own slot without a lock; the joins make the
    // slots readable here.
    std::vector<Counter*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&, i] {
            while (!go) std::this_thread::yield();
            seen[i] = Counter::instance();
        });
    }
    go = true;
    for (auto& t : threads) t.join();
    for (Counter* p : seen) EXPECT_EQ(p, seen[0]);
    EXPECT_EQ(constructed, 1);
}

TEST_F(SingletonTest, ResetAllDeposesEverySingletonCreated) {
    Counter::instance();
    Plain::instance();
    Needy::instance();
    EXPECT_EQ(SingletonRegistry::Count(), 3u);
    // A single pass over the registered singletons could leave Plain alive, so resetting has to go
    // on until the registry is empty.
    SingletonRegistry::ResetAll();
    EXPECT_FALSE(Counter::HasInstance());
    EXPECT_FALSE(Needy::HasInstance());
    EXPECT_FALSE(Plain::HasInstance());  // brought back by Needy's destructor, then reset again
    EXPECT_EQ(SingletonRegistry::Count(), 0u);
    EXPECT_EQ(destroyed, 1);
}

}  // namespace
}  // namespace game
