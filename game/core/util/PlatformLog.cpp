#include "game/core/util/PlatformLog.h"

#include "engine/core/Log.h"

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

engine::LogLevel EngineLevel(PlatformLogLevel level) {
    switch (level) {
        case PlatformLogLevel::Warning: return engine::LogLevel::Warning;
        case PlatformLogLevel::Error: return engine::LogLevel::Error;
        case PlatformLogLevel::Normal: break;
    }
    return engine::LogLevel::Info;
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
    if (sink)
        (*sink)(level, line);
    else
        engine::Log::Write(EngineLevel(level), line);
}

}  // namespace game
