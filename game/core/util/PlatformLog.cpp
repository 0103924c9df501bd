#include "game/core/util/PlatformLog.h"

#include <cstdio>
#include <memory>
#include <mutex>

namespace game {

namespace {

struct SinkSlot {
    std::mutex lock;
    std::shared_ptr<const PlatformLog::Sink> sink;
};

SinkSlot& Slot() {
    // Never destroyed: a timed task may still log while the process shuts down.
    static SinkSlot* slot = new SinkSlot();
    return *slot;
}

const char* Tag(PlatformLogLevel level) {
    switch (level) {
        case PlatformLogLevel::Warning: return "W";
        case PlatformLogLevel::Error: return "E";
        case PlatformLogLevel::Normal: break;
    }
    return "I";
}

}  // namespace

void PlatformLog::SetSink(Sink sink) {
    auto next = sink ? std::make_shared<const Sink>(std::move(sink)) : nullptr;
    SinkSlot& slot = Slot();
    std::lock_guard guard(slot.lock);
    slot.sink = std::move(next);
}

void PlatformLog::Write(PlatformLogLevel level, std::string_view line) {
    std::shared_ptr<const Sink> sink;
    {
        SinkSlot& slot = Slot();
        std::lock_guard guard(slot.lock);
        sink = slot.sink;
    }
    // Called outside the lock, so a sink may itself log or swap the sink.
    if (sink) {
        (*sink)(level, line);
    } else {
        WriteToStandardError(level, line);
    }
}

void PlatformLog::WriteToStandardError(PlatformLogLevel level, std::string_view line) {
    // One fprintf per line keeps lines from different threads whole.
    std::fprintf(stderr, "%s/Spirewarden: %.*s\n", Tag(level), static_cast<int>(line.size()), line.data());
}

}  // namespace game
