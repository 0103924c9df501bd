// Feeds arbitrary bytes to the prefab and scene loader: parse, instantiate into a fresh world,
// copy the result and write it back out, then reset. Faults in the data must only ever become
// error lines.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Catalogue.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace fuzz_prefab {

// Receives the sum from Awake. A volatile write must be carried out, so the compiler cannot drop
// the pointer reads that produce the sum.
volatile int g_touched = 0;

// The gap in the values keeps number and position apart: Angry is number 5 but the second entry,
// so a loader that mixed the two up would give a different result.
enum class Mood { Calm = 0, Angry = 5 };
SW_ENUM(Mood, {{Mood::Calm, "Calm"}, {Mood::Angry, "Angry"}})

class Marker : public engine::Behaviour {
public:
    int32_t mId = 0;
    static void Reflect(engine::Reflector<Marker>& r) { r.Field("mId", &Marker::mId); }
};

// The field kinds of the test fixtures, so those serve as seeds.
class Probe : public engine::Behaviour {
public:
    bool mFlag = false;
    int32_t mCount = 0;
    int64_t mBig = 0;
    // Holds 0 to 255, so an input number such as 300 tries what the loader does with a value that
    // does not fit.
    uint8_t mSmall = 0;
    float mSpeed = 0;
    double mPrecise = 0;
    std::string mLabel;
    engine::Vector2 mV2;
    engine::Vector3 mV3;
    engine::Vector4 mV4;
    engine::Quaternion mTurn;
    engine::Color mTint, mShade;
    Mood mMood = Mood::Calm, mMoodByNumber = Mood::Calm;
    std::vector<int32_t> mList;
    std::vector<std::string> mNames;
    // std::vector<bool> packs its elements and hands out proxies instead of bool references, so
    // code written for the other lists may not fit it.
    std::vector<bool> mFlags;
    // The raw pointers start null and stay so unless the loader wires them. The ObjectRef members
    // beside them cover the other way to hold a reference.
    engine::GameObject* mSelf = nullptr;
    engine::GameObject* mArm = nullptr;
    engine::Transform* mArmTransform = nullptr;
    engine::ObjectRef<engine::GameObject> mArmRef;
    Probe* mOther = nullptr;
    engine::ObjectRef<Probe> mOtherRef;
    Marker* mMarker = nullptr;
    std::vector<engine::GameObject*> mTargets;
    std::vector<std::vector<Probe*>> mNested;

    // Touch what was wired, so a dangling pointer shows up under the sanitizers.
    void Awake() override {
        // A reference can be null, hence the test before each read. With mArm named "abc", an
        // mOther whose mCount is 4 and empty lists, sink ends as 3 + 4 = 7.
        int sink = 0;
        if (mArm) sink += static_cast<int>(mArm->name().size());
        if (mOther) sink += mOther->mCount;
        for (auto* t : mTargets)
            if (t) sink += static_cast<int>(t->name().size());
        for (auto& list : mNested)
            for (Probe* p : list)
                if (p) sink += p->mCount;
        g_touched = sink;
    }

    // Ties each name in the data to its member. A field missing from this chain would not be
    // filled from the input, and its kind would go untried.
    static void Reflect(engine::Reflector<Probe>& r) {
        r.Field("mFlag", &Probe::mFlag).Field("mCount", &Probe::mCount).Field("mBig", &Probe::mBig)
            .Field("mSmall", &Probe::mSmall).Field("mSpeed", &Probe::mSpeed).Field("mPrecise", &Probe::mPrecise)
            .Field("mLabel", &Probe::mLabel).Field("mV2", &Probe::mV2).Field("mV3", &Probe::mV3)
            .Field("mV4", &Probe::mV4).Field("mTurn", &Probe::mTurn).Field("mTint", &Probe::mTint)
            .Field("mShade", &Probe::mShade).Field("mMood", &Probe::mMood)
            .Field("mMoodByNumber", &Probe::mMoodByNumber).Field("mList", &Probe::mList)
            .Field("mNames", &Probe::mNames).Field("mFlags", &Probe::mFlags).Field("mSelf", &Probe::mSelf)
            .Field("mArm", &Probe::mArm).Field("mArmTransform", &Probe::mArmTransform)
            .Field("mArmRef", &Probe::mArmRef).Field("mOther", &Probe::mOther).Field("mOtherRef", &Probe::mOtherRef)
            .Field("mMarker", &Probe::mMarker).Field("mTargets", &Probe::mTargets).Field("mNested", &Probe::mNested);
    }
};

// A derived component can also stand where a Probe pointer is wanted, and it inherits the Awake
// that reads the wired references.
class Tagged : public Probe {
public:
    int32_t mExtra = 0;
    // Base<Probe> brings in the inherited fields; without it only mExtra would be described for
    // this type.
    static void Reflect(engine::Reflector<Tagged>& r) { r.Base<Probe>().Field("mExtra", &Tagged::mExtra); }
};

}  // namespace fuzz_prefab

SW_COMPONENT(fuzz_prefab::Marker)
SW_COMPONENT(fuzz_prefab::Probe)
SW_COMPONENT(fuzz_prefab::Tagged)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A static initialiser runs once per process, so the silent sink is set on the first input and
    // stays for the rest.
    static bool quiet = [] {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // The same bytes as an address: refusing or normalising must not fail either.
    (void)engine::Catalogue::Normalise(text);
    (void)engine::Catalogue::ParseSpriteAddress(text);

    std::shared_ptr<const engine::Prefab> prefab = engine::Prefab::Parse(text, "fuzz.lvobj");
    if (!prefab) return 0;

    std::vector<std::string> errors;
    engine::InstantiateOptions options;
    // The messages are collected and then dropped, since an error in the data is an expected
    // outcome here.
    options.errors = &errors;
    // Nested prefabs come from the input itself (so loops are found) and never from disk.
    options.loadNested = [&](const std::string& address) -> std::shared_ptr<const engine::Prefab> {
        // The input is parsed as fuzz.lvobj, so naming Assets/fuzz.lvobj makes it nest itself. Any
        // other address gets null.
        return address == "Assets/fuzz.lvobj" ? prefab : nullptr;
    };

    engine::World& world = engine::World::Get();
    if (prefab->isScene()) {
        for (engine::GameObject* root : engine::InstantiateScene(*prefab, options)) {
            (void)engine::SerialisePrefab(*root);
            engine::Instantiate(root, nullptr);
        }
    } else if (engine::GameObject* root = engine::Instantiate(*prefab, nullptr, options)) {
        // Written before the copy below is added under root, so the JSON describes the tree
        // without that copy.
        nlohmann::json written = engine::SerialisePrefab(*root);
        // The copy's parent is the object being copied, which tries whether copying stops short of
        // its own result.
        engine::Instantiate(root, &root->transform());
        engine::InstantiateNode(written, "written", nullptr, options);
    }
    // Run one frame with the originals and copies still in place, then empty the world so that the
    // next input does not meet objects from this one.
    world.StepFrames(1);
    engine::World::Reset();
    return 0;
}
