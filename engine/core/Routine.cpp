#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Where awaiters write when no routine is being resumed (a stray co_await outside the
// scheduler); keeps them from writing through a null pointer.
RoutineWait g_strayWait;
RoutineWait* g_currentWait = &g_strayWait;
coro::coroutine_handle<>* g_currentLeaf = nullptr;
}  // namespace

namespace {
// Free lists of coroutine frames by size class (64-byte steps up to 4 KiB); a freed frame holds
// the link to the next one. Larger frames go to the heap directly. Per thread, because frames
// are made and destroyed on the thread that runs them.
constexpr std::size_t kFrameStep = 64, kFrameClasses = 64;
struct FreeFrame {
    FreeFrame* next;
};
thread_local FreeFrame* tFreeFrames[kFrameClasses] = {};
// Frames ever carved per class. An empty list is refilled by a block of half as many again, so
// a crowd whose routines slowly reach a new high does not allocate on each new one; blocks are
// kept for the life of the thread, as single frames were.
thread_local std::size_t tCarved[kFrameClasses] = {};
constexpr std::size_t kFirstBlock = 8;
std::size_t FrameClass(std::size_t size) { return (size + kFrameStep - 1) / kFrameStep; }

void Refill(std::size_t c) {
    const std::size_t n = std::max(kFirstBlock, tCarved[c] / 2);
    const std::size_t bytes = c * kFrameStep;
    auto* block = static_cast<unsigned char*>(::operator new(n * bytes));
    for (std::size_t k = n; k-- > 0;) {
        auto* f = reinterpret_cast<FreeFrame*>(block + k * bytes);
        f->next = tFreeFrames[c];
        tFreeFrames[c] = f;
    }
    tCarved[c] += n;
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t c = FrameClass(size);
    if (c >= kFrameClasses) return ::operator new(size);
    if (!tFreeFrames[c]) Refill(c);
    FreeFrame* f = tFreeFrames[c];
    tFreeFrames[c] = f->next;
    return f;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t c = FrameClass(size);
    if (c >= kFrameClasses) {
        ::operator delete(frame);
        return;
    }
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = tFreeFrames[c];
    tFreeFrames[c] = f;
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("routine stopped by an exception: {}", e.what());
    } catch (...) {
        Log::Error("routine stopped by an unknown exception");
    }
}

coro::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    if (auto c = h.promise().continuation) {
        RoutineScheduler::SetCurrentLeaf(c);
        return c;
    }
    return coro::noop_coroutine();
}

coro::coroutine_handle<> Routine::await_suspend(coro::coroutine_handle<> parent) noexcept {
    _h.promise().continuation = parent;
    RoutineScheduler::SetCurrentLeaf(_h);
    return _h;
}

RoutineScheduler& RoutineScheduler::Get() {
    static RoutineScheduler* scheduler = new RoutineScheduler;  // outlives every owner
    return *scheduler;
}

RoutineWait& RoutineScheduler::CurrentWait() { return *g_currentWait; }

void RoutineScheduler::SetCurrentLeaf(coro::coroutine_handle<> leaf) {
    if (g_currentLeaf) *g_currentLeaf = leaf;
}

RoutineHandle RoutineScheduler::Start(Routine routine, Behaviour* owner) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<uint32_t>(_entries.size());
        _entries.push_back({});
        // Every entry may come back at once: the free list grows now, with the table, rather
        // than in some later frame that stops more routines than any frame before it.
        if (_free.capacity() < _entries.capacity()) _free.reserve(_entries.capacity());
    }
    Entry& e = _entries[index];
    e.root = h;
    e.leaf = h;
    e.owner = owner;
    e.wait = {};
    e.live = true;
    e.running = false;
    e.stopRequested = false;
    ++_live;
    if (owner) Link(index);
    RoutineHandle handle{index, e.generation};
    Resume(index);
    return handle;
}

void RoutineScheduler::Resume(uint32_t index) {
    RoutineWait* savedWait = g_currentWait;
    coro::coroutine_handle<>* savedLeaf = g_currentLeaf;
    int32_t savedCurrent = _current;

    _entries[index].running = true;
    // The entry vector may grow while the routine runs (it can start others), so the
    // wait and leaf pointers are refreshed from the index after every nested start.
    g_currentWait = &_entries[index].wait;
    g_currentLeaf = &_entries[index].leaf;
    _current = static_cast<int32_t>(index);
    coro::coroutine_handle<> leaf = _entries[index].leaf;
    leaf.resume();

    g_currentWait = savedWait;
    g_currentLeaf = savedLeaf;
    _current = savedCurrent;
    if (savedCurrent >= 0) {
        g_currentWait = &_entries[savedCurrent].wait;
        g_currentLeaf = &_entries[savedCurrent].leaf;
    }

    Entry& e = _entries[index];
    e.running = false;
    if (e.stopRequested || e.root.done()) Free(index);
}

void RoutineScheduler::Free(uint32_t index) {
    Entry& e = _entries[index];
    if (!e.live) return;
    if (e.running) {
        e.stopRequested = true;  // destroyed once it suspends
        return;
    }
    if (e.owner) Unlink(index);
    Routine::Handle root = e.root;
    e.root = {};
    e.leaf = {};
    e.owner = nullptr;
    e.live = false;
    e.stopRequested = false;
    if (++e.generation == 0) e.generation = 1;
    _free.push_back(index);
    --_live;
    if (root) root.destroy();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle || handle.index >= _entries.size()) return;
    Entry& e = _entries[handle.index];
    if (e.live && e.generation == handle.generation) Free(handle.index);
}

void RoutineScheduler::StopAll(Behaviour* owner) {
    if (!owner) return;
    // From the owner's first routine on, index by index; the chain is read afresh after each
    // stop, since a routine's end may stop or start others.
    bool any = false;
    uint32_t last = 0;
    for (;;) {
        const uint32_t* head = FindHead(owner);
        if (!head) return;
        uint32_t j = *head;
        while (j != kNone && any && j <= last) j = _entries[j].ownerNext;
        if (j == kNone) return;
        any = true;
        last = j;
        Free(j);
    }
}

size_t RoutineScheduler::HomeOf(const Behaviour* owner) const {
    auto h = reinterpret_cast<uintptr_t>(owner);
    h ^= h >> 17;
    h *= 0x9E3779B97F4A7C15ull;
    return size_t(h >> 20) & (_owners.size() - 1);
}

uint32_t* RoutineScheduler::FindHead(const Behaviour* owner) {
    if (_owners.empty()) return nullptr;
    const size_t mask = _owners.size() - 1;
    for (size_t k = HomeOf(owner);; k = (k + 1) & mask) {
        OwnerHead& o = _owners[k];
        if (o.owner == owner) return &o.head;
        if (!o.owner) return nullptr;
    }
}

void RoutineScheduler::GrowOwners() {
    std::vector<OwnerHead> old = std::move(_owners);
    _owners.assign(old.empty() ? 64 : old.size() * 2, OwnerHead{});
    const size_t mask = _owners.size() - 1;
    for (const OwnerHead& o : old) {
        if (!o.owner) continue;
        size_t k = HomeOf(o.owner);
        while (_owners[k].owner) k = (k + 1) & mask;
        _owners[k] = o;
    }
}

void RoutineScheduler::Link(uint32_t index) {
    Entry& e = _entries[index];
    e.ownerPrev = e.ownerNext = kNone;
    if (uint32_t* head = FindHead(e.owner)) {
        // Into index order; a new routine usually has the highest index of its owner's.
        uint32_t prev = kNone, at = *head;
        while (at != kNone && at < index) {
            prev = at;
            at = _entries[at].ownerNext;
        }
        e.ownerPrev = prev;
        e.ownerNext = at;
        if (at != kNone) _entries[at].ownerPrev = index;
        if (prev != kNone)
            _entries[prev].ownerNext = index;
        else
            *head = index;
        return;
    }
    if ((_ownerCount + 1) * 2 > _owners.size()) GrowOwners();
    const size_t mask = _owners.size() - 1;
    size_t k = HomeOf(e.owner);
    while (_owners[k].owner) k = (k + 1) & mask;
    _owners[k] = {e.owner, index};
    ++_ownerCount;
}

void RoutineScheduler::Unlink(uint32_t index) {
    Entry& e = _entries[index];
    if (e.ownerNext != kNone) _entries[e.ownerNext].ownerPrev = e.ownerPrev;
    if (e.ownerPrev != kNone) {
        _entries[e.ownerPrev].ownerNext = e.ownerNext;
    } else if (e.ownerNext != kNone) {
        *FindHead(e.owner) = e.ownerNext;
    } else {
        // The owner's last routine: take it out of the table, moving later entries of the
        // probe run back so none is cut off from its home.
        const size_t mask = _owners.size() - 1;
        size_t k = HomeOf(e.owner);
        while (_owners[k].owner != e.owner) k = (k + 1) & mask;
        size_t gap = k;
        for (size_t n = (gap + 1) & mask; _owners[n].owner; n = (n + 1) & mask) {
            const size_t home = HomeOf(_owners[n].owner);
            // Entry n may fill the gap when its home is not cyclically within (gap, n].
            const bool between = gap <= n ? (home > gap && home <= n) : (home > gap || home <= n);
            if (!between) {
                _owners[gap] = _owners[n];
                gap = n;
            }
        }
        _owners[gap] = OwnerHead{};
        --_ownerCount;
    }
    e.ownerPrev = e.ownerNext = kNone;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (!handle || handle.index >= _entries.size()) return false;
    const Entry& e = _entries[handle.index];
    return e.live && !e.stopRequested && e.generation == handle.generation;
}

bool RoutineScheduler::Ready(const Entry& e) const {
    if (e.wait.frame >= _frame) return false;
    switch (e.wait.kind) {
        case RoutineWait::Kind::NextFrame: return true;
        case RoutineWait::Kind::Seconds: return _time >= e.wait.until;
        case RoutineWait::Kind::RealSeconds: return _unscaledTime >= e.wait.until;
        case RoutineWait::Kind::Until: return e.wait.predicate(e.wait.predicateObject);
    }
    return true;
}

void RoutineScheduler::Tick(uint64_t frame, double time, double unscaledTime) {
    _frame = frame;
    _time = time;
    _unscaledTime = unscaledTime;
    const size_t n = _entries.size();
    for (uint32_t i = 0; i < n; ++i) {
        Entry& e = _entries[i];
        if (!e.live || e.running || e.stopRequested) continue;
        if (Ready(e)) Resume(i);
    }
}

void RoutineScheduler::Clear() {
    for (uint32_t i = 0; i < _entries.size(); ++i) {
        _entries[i].running = false;
        Free(i);
    }
    for (OwnerHead& o : _owners) o = OwnerHead{};
    _ownerCount = 0;
    // Slots go out lowest first, as from a new scheduler: Tick resumes in slot order, so a
    // free list left in the last world's order would run the next world's routines in another
    // order than the first time, and the same start would play out differently.
    _free.clear();
    for (uint32_t i = static_cast<uint32_t>(_entries.size()); i > 0; --i) _free.push_back(i - 1);
}

}  // namespace engine
