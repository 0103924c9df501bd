/*
 * Checks that an event calls its handlers in the order they were added, and that handlers may add
 * or remove entries while a raise is under way. Every handler writes to one shared log, so
 * comparing the log shows both who was called and in what order.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Event;

namespace {
// The pointers must outlive the event's use of them; ev and victim are set only for listeners that
// change the list from inside a handler.
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    Event<int>* ev = nullptr;
    Listener* victim = nullptr;
    void OnValue(int v) { log->push_back(name + std::to_string(v)); }
    void RemoveVictim(int) {
        log->push_back(name + "-removes");
        // Removal matches the object and the method together, so the same pair that was added has
        // to be given.
        ev->Remove(victim, &Listener::OnValue);
    }
    void RemoveSelf(int) {
        log->push_back(name + "-leaves");
        ev->Remove(this, &Listener::RemoveSelf);
    }
    void AddVictim(int) {
        log->push_back(name + "-adds");
        ev->Add(victim, &Listener::OnValue);
    }
};
}  // namespace

TEST(EventTest, RaiseCallsHandlersInOrderAndRemoveTakesTheMatchingOne) {
    std::vector<std::string> log;
    Event<int> ev;
    ev.Raise(1);  // nothing to call
    Listener a{&log, "a"}, b{&log, "b"};
    ev.Add(&a, &Listener::OnValue);
    ev.Add(&b, &Listener::OnValue);
    // A lambda has no object and method to match, so its token is the only way to remove it.
    auto token = ev.Add([&](int v) { log.push_back("f" + std::to_string(v)); });
    ev.Raise(7);
    EXPECT_EQ(log, (std::vector<std::string>{"a7", "b7", "f7"}));
    ev.Remove(&a, &Listener::OnValue);
    ev.Remove(token);
    ev.Remove(&a, &Listener::OnValue);  // not there any more: nothing happens
    log.clear();
    ev.Raise(8);
    EXPECT_EQ(log, (std::vector<std::string>{"b8"}));
}

TEST(EventTest, HandlersChangingTheListDuringARaiseAreSafe) {
    std::vector<std::string> log;
    Event<int> ev;
    Listener victim{&log, "v"};
    Listener remover{&log, "r", &ev, &victim};
    Listener leaver{&log, "l", &ev};
    Listener adder{&log, "n", &ev, &victim};
    ev.Add(&remover, &Listener::RemoveVictim);
    ev.Add(&victim, &Listener::OnValue);
    ev.Add(&leaver, &Listener::RemoveSelf);
    ev.Add(&adder, &Listener::AddVictim);
    for (int i = 0; i < 40; ++i) ev.Add([](int) {});  // force the list to grow during the raise

    // The remover takes out the victim before its turn, the leaver drops its own entry while
    // running, and the adder puts the victim back at the end, beyond the reach of this raise.
    ev.Raise(1);
    // The victim was removed before its turn; the one added meanwhile waits for the next raise.
    EXPECT_EQ(log, (std::vector<std::string>{"r-removes", "l-leaves", "n-adds"}));
    log.clear();
    // The victim added last time sits at the end of the list, and the remover comes first and
    // takes it out again, so it is not called in this raise either.
    ev.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"r-removes", "n-adds"}));
}
