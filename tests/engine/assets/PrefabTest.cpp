/*
 * Tests how prefab documents become live objects and how live objects are copied or written back.
 * The component types at the top are registered by name, so documents can create them and set
 * their reflected fields. Most tests build a tree through Make or InstantiateNode, collect faults
 * in a vector passed in the options, and then look at objects by path. They check that references
 * point inside the tree just built and are set before Awake, and that a fault costs one field or
 * component, not the whole load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Catalogue.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace prefab_test {

// The values leave a gap, so reading Angry by number takes its value 5 and not its position 1.
enum class Mood { Calm = 0, Angry = 5 };
// These are the names that documents use; they match by case, so "angry" is refused in a test
// below.
SW_ENUM(Mood, {{Mood::Calm, "Calm"}, {Mood::Angry, "Angry"}})

class Marker : public Behaviour {
public:
    int32_t mId = 0;
    static void Reflect(Reflector<Marker>& r) { r.Field("mId", &Marker::mId); }
};

// Carries one field for each kind of value the reader handles, with defaults that let a test see
// whether a field was written.
class Probe : public Behaviour {
public:
    bool mFlag = false;
    int32_t mCount = 0;
    int64_t mBig = 0;
    float mSpeed = 0;
    double mPrecise = 0;
    std::string mLabel;
    Vector2 mV2;
    Vector3 mV3;
    Vector4 mV4;
    Quaternion mTurn;
    Color mTint;
    Color mShade;
    Mood mMood = Mood::Calm;
    Mood mMoodByNumber = Mood::Calm;
    std::vector<int32_t> mList;
    std::vector<std::string> mNames;
    std::vector<bool> mFlags;
    // References start null and appear both as raw pointers and as ObjectRef, to objects and to
    // components, because each form has to be wired once its target exists.
    GameObject* mSelf = nullptr;
    GameObject* mArm = nullptr;
    Transform* mArmTransform = nullptr;
    ObjectRef<GameObject> mArmRef;
    Probe* mOther = nullptr;
    ObjectRef<Probe> mOtherRef;
    Marker* mMarker = nullptr;
    std::vector<GameObject*> mTargets;

    // What Awake saw.
    int awakeCount = 0;
    GameObject* armAtAwake = nullptr;
    Probe* otherAtAwake = nullptr;
    // Copies the references as they stand now. Looking at mArm after loading could not tell
    // whether it was set before or after this call.
    void Awake() override {
        ++awakeCount;
        armAtAwake = mArm;
        otherAtAwake = mOther;
    }

    // Ties the key in a document to a member; a key not listed here is reported as an unknown
    // field. The three members for Awake are left out on purpose of the list's effect: a copied
    // Probe fills them from its own Awake and does not inherit the source's values.
    static void Reflect(Reflector<Probe>& r) {
        r.Field("mFlag", &Probe::mFlag)
            .Field("mCount", &Probe::mCount)
            .Field("mBig", &Probe::mBig)
            .Field("mSpeed", &Probe::mSpeed)
            .Field("mPrecise", &Probe::mPrecise)
            .Field("mLabel", &Probe::mLabel)
            .Field("mV2", &Probe::mV2)
            .Field("mV3", &Probe::mV3)
            .Field("mV4", &Probe::mV4)
            .Field("mTurn", &Probe::mTurn)
            .Field("mTint", &Probe::mTint)
            .Field("mShade", &Probe::mShade)
            .Field("mMood", &Probe::mMood)
            .Field("mMoodByNumber", &Probe::mMoodByNumber)
            .Field("mList", &Probe::mList)
            .Field("mNames", &Probe::mNames)
            .Field("mFlags", &Probe::mFlags)
            .Field("mSelf", &Probe::mSelf)
            .Field("mArm", &Probe::mArm)
            .Field("mArmTransform", &Probe::mArmTransform)
            .Field("mArmRef", &Probe::mArmRef)
            .Field("mOther", &Probe::mOther)
            .Field("mOtherRef", &Probe::mOtherRef)
            .Field("mMarker", &Probe::mMarker)
            .Field("mTargets", &Probe::mTargets);
    }
};

/// A derived component: its own field plus every field of Probe.
class Tagged : public Probe {
public:
    int32_t mExtra = 0;
    // Base comes first, so the fields of Probe precede mExtra in the type's list, an order the
    // registry test relies on.
    static void Reflect(Reflector<Tagged>& r) { r.Base<Probe>().Field("mExtra", &Tagged::mExtra); }
};

// Has no SW_COMPONENT line, so the copy test can show what happens to a component the registry
// does not know.
class Unlisted : public Behaviour {};

}  // namespace prefab_test

// Registers the types under their bare names, without the namespace: documents and the registry
// say "Probe" or "Tagged".
SW_COMPONENT(prefab_test::Marker)
SW_COMPONENT(prefab_test::Probe)
SW_COMPONENT(prefab_test::Tagged)

using namespace prefab_test;

namespace {

class PrefabTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Catalogue::Get().SetRoots({std::filesystem::path(SPIREWARDEN_TEST_FIXTURES) / "prefabs"});
        // Faults are logged as part of these tests, so the lines are swallowed; tests read them
        // from the errors vector instead.
        Log::SetSink([](LogLevel, std::string_view) {});
    }
    void TearDown() override {
        Log::SetSink(nullptr);
        Catalogue::Get().ResetToDefaults();
        EngineTest::TearDown();
    }
    // Returns null when the prefab cannot be read, after recording a failure that does not stop
    // the test, so callers assert on the result before using it. `errors` is filled through the
    // pointer and must outlive the call.
    GameObject* Make(const char* address, std::vector<std::string>* errors = nullptr) {
        auto prefab = Catalogue::Get().GetPrefab(address);
        EXPECT_TRUE(prefab) << address;
        InstantiateOptions options;
        options.errors = errors;
        return prefab ? Instantiate(*prefab, nullptr, options) : nullptr;
    }
    // The path starts below the root and leaves out its name: "Body/Arm" is a grandchild. A path
    // that leads nowhere gives null.
    static GameObject* At(GameObject* root, const char* path) {
        Transform* t = root->transform().Find(path);
        return t ? t->gameObject() : nullptr;
    }
};

/// The document with every fraction rounded, so Euler angles that went through a quaternion compare.
nlohmann::json Rounded(const nlohmann::json& j) {
    // Keeps four decimals: 89.99999 becomes 899999.9, rounds to 900000 and returns as 90. Integers
    // pass through unchanged.
    if (j.is_number_float()) return std::round(j.get<double>() * 1e4) / 1e4;
    if (j.is_array() || j.is_object()) {
        // Works on a copy and replaces its elements in place, so keys and order stay and the
        // argument is untouched.
        nlohmann::json out = j;
        for (auto it = out.begin(); it != out.end(); ++it) *it = Rounded(*it);
        return out;
    }
    return j;
}

// A quaternion and its negative describe the same rotation, so the absolute dot product is
// compared: it is 1 for equal unit rotations of either sign.
void ExpectNearRotation(Quaternion a, Quaternion b) {
    EXPECT_NEAR(std::abs(Quaternion::Dot(a, b)), 1.0f, 1e-5f);
}

}  // namespace

TEST_F(PrefabTest, ReadsEveryFieldKindAndWiresReferencesBeforeAwake) {
    std::vector<std::string> errors;
    GameObject* root = Make("Assets/AllKinds.lvobj", &errors);
    ASSERT_TRUE(root);
    // The message after << is evaluated on failure alone, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(errors.empty()) << errors.front();

    EXPECT_EQ(root->name(), "Root");
    EXPECT_EQ(root->layer(), Layers::NameToLayer("UI"));
    EXPECT_EQ(root->tag(), "Player");
    EXPECT_EQ(root->transform().localPosition(), (Vector3{1, 2, 3}));
    ExpectNearRotation(root->transform().localRotation(), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(root->transform().localScale(), (Vector3{2, 2, 2}));

    GameObject* body = At(root, "Body");
    GameObject* arm = At(root, "Body/Arm");
    ASSERT_TRUE(body && arm);
    EXPECT_FALSE(arm->activeSelf());

    auto* p = root->GetComponent<Probe>();
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->mFlag);
    EXPECT_EQ(p->mCount, -7);
    EXPECT_EQ(p->mBig, 9000000000LL);
    EXPECT_FLOAT_EQ(p->mSpeed, 2.5f);
    EXPECT_DOUBLE_EQ(p->mPrecise, 0.125);
    EXPECT_EQ(p->mLabel, "hello");
    EXPECT_EQ(p->mV2, (Vector2{1, 2}));
    EXPECT_EQ(p->mV3, (Vector3{1, 2, 3}));
    EXPECT_EQ(p->mV4, (Vector4{1, 2, 3, 4}));
    ExpectNearRotation(p->mTurn, Quaternion::Euler(0, 90, 0));
    // The alpha is 128 / 255, about 0.502, and not one half.
    EXPECT_EQ(p->mTint, (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(p->mShade, (Color{0.5f, 0.25f, 0, 1}));
    EXPECT_EQ(p->mMood, Mood::Angry);
    EXPECT_EQ(p->mMoodByNumber, Mood::Angry);
    EXPECT_EQ(p->mList, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(p->mNames, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(p->mFlags, (std::vector<bool>{true, false, true}));

    // References: objects and components of the same prefab, by path.
    auto* armProbe = arm->GetComponent<Probe>();  // the first Probe-like component: the plain one
    // The arm has a Probe and a Tagged, and a Tagged is also a Probe. A lookup by Probe takes the
    // first match, while a lookup by Tagged can find just the derived one.
    auto* armTagged = arm->GetComponent<Tagged>();
    ASSERT_TRUE(armProbe && armTagged && armProbe != armTagged);
    EXPECT_EQ(p->mSelf, root);
    EXPECT_EQ(p->mArm, arm);
    EXPECT_EQ(p->mArmTransform, &arm->transform());
    EXPECT_EQ(p->mArmRef.Get(), arm);
    EXPECT_EQ(p->mOther, armTagged) << "a named component type picks that component";
    EXPECT_EQ(p->mOtherRef.Get(), armProbe);
    EXPECT_EQ(p->mMarker, body->GetComponent<Marker>());
    // The last entry is null: an empty slot keeps its place, so the positions of the list survive
    // loading.
    EXPECT_EQ(p->mTargets, (std::vector<GameObject*>{body, arm, nullptr}));

    EXPECT_EQ(p->awakeCount, 1);
    EXPECT_EQ(p->armAtAwake, arm) << "references are wired before Awake";
    EXPECT_EQ(p->otherAtAwake, armTagged);

    // Components of the inactive arm wait; the disabled one keeps its flag; base fields apply.
    EXPECT_EQ(armTagged->awakeCount, 0);
    EXPECT_FALSE(armProbe->enabled());
    EXPECT_EQ(armProbe->mCount, 2);
    EXPECT_EQ(armTagged->mCount, 3);
    EXPECT_EQ(armTagged->mExtra, 30);
    EXPECT_EQ(body->GetComponent<Marker>()->mId, 1);
}

TEST_F(PrefabTest, EachFaultIsOneLineNamingFileObjectAndNameAndTheRestLoads) {
    std::vector<std::string> errors;
    GameObject* root = Make("Assets/Broken.lvobj", &errors);
    ASSERT_TRUE(root);
    const std::string f = "Assets/Broken.lvobj: ";
    // A line reads file, object path, then component and field. List faults add the index from
    // zero, so [1] is the second element. The last two entries are about references: the path is
    // valid in form but no such object or component exists.
    std::vector<std::string> expected = {
        f + "Root: Probe has no field 'mSpeeed'",
        f + "Root: Probe.mSpeed: expected a number, got the text \"fast\"",
        f + "Root: Probe.mMood: unknown value 'Sleepy'",
        f + "Root: Probe.mList: [1]: expected a whole number, got the text \"x\"",
        f + "Root: Probe.mTargets: [1]: expected a path, got the number 3",
        f + "Root/Body: unknown component type 'NoSuchThing'",
        f + "Root/Body/Arm: unknown key 'colour'",
        f + "Root: Probe.mArm: no object at 'Body/Leg'",
        f + "Root: Probe.mOther: no Probe on 'Body'",
    };
    // Both sides are sorted because the order in which faults are found is not part of what is
    // tested.
    std::sort(expected.begin(), expected.end());
    std::sort(errors.begin(), errors.end());
    EXPECT_EQ(errors, expected);

    auto* p = root->GetComponent<Probe>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->mCount, 3) << "the fields that read are set";
    EXPECT_EQ(p->mSpeed, 0.0f) << "a field that fails keeps its default";
    EXPECT_TRUE(p->mList.empty());
    EXPECT_TRUE(p->mTargets.empty()) << "a list that fails drops the references it had met";
    EXPECT_EQ(p->mArm, nullptr);
    ASSERT_TRUE(At(root, "Body/Arm"));
    // The Marker on Body loads even though its neighbour has an unknown type.
    ASSERT_TRUE(At(root, "Body")->GetComponent<Marker>());
    EXPECT_EQ(At(root, "Body")->GetComponent<Marker>()->mId, 4);
}

TEST_F(PrefabTest, RejectsBadValuesOfEachKindWithoutTouchingTheField) {
    struct Case {
        const char* field;
        nlohmann::json value;
    };
    // Some cases fail by kind, others by range or shape: 3000000000 exceeds the int32 limit of
    // 2147483647, 1e300 exceeds a float, and four zeros give no rotation. "Body:" has a valid path
    // but no component name after the colon, and the last case asks for a Marker in a field that
    // holds a Probe.
    const std::vector<Case> cases = {
        {"mFlag", "yes"},          {"mFlag", 2},
        {"mCount", 1.5},           {"mCount", 3000000000LL},
        {"mCount", true},          {"mSpeed", 1e300},
        {"mLabel", 3},             {"mV3", {1, 2}},
        {"mV3", {1, 2, "3"}},      {"mTurn", {0, 0, 0, 0}},
        {"mTint", "#12345"},       {"mTint", {1, 2}},
        {"mMood", 2.5},            {"mMood", "angry"},
        {"mFlags", {true, "no"}},  {"mArm", 5},
        {"mOther", "Body:"},       {"mOtherRef", {{"path", "."}, {"colour", "red"}}},
        {"mSelf", {{"node", 0}}},  {"mOther", {{"path", "."}, {"component", "Marker"}}},
    };
    for (const Case& c : cases) {
        // In nlohmann brace lists, pairs that start with a string form an object, and one more
        // pair of braces makes an array around it. The child "Body" exists so that "Body:" fails
        // for its component part and not for its path.
        nlohmann::json node = {{"name", "R"},
                               {"children", {{{"name", "Body"}}}},
                               {"components", {{{"type", "Probe"}, {"fields", {{c.field, c.value}}}}}}};
        std::vector<std::string> errors;
        InstantiateOptions options;
        options.errors = &errors;
        GameObject* go = InstantiateNode(node, "inline", nullptr, options);
        ASSERT_TRUE(go);
        // Exactly one line is expected, so a bad element in a list must not also be reported for
        // the list as a whole.
        EXPECT_EQ(errors.size(), 1u) << c.field << " = " << c.value.dump();
        if (!errors.empty()) {
            // rfind with position 0 tests for a prefix: the line has to begin with the source
            // name, object, type and field.
            EXPECT_EQ(errors[0].rfind(std::string("inline: R: Probe.") + c.field + ": ", 0), 0u) << errors[0];
        }
        auto* p = go->GetComponent<Probe>();
        // The fields are compared with their defaults whichever case ran, so a bad value written
        // to a neighbouring field would show too.
        EXPECT_FALSE(p->mFlag);
        EXPECT_EQ(p->mCount, 0);
        EXPECT_EQ(p->mLabel, "");
        EXPECT_EQ(p->mV3, Vector3{});
        EXPECT_EQ(p->mTint, Color{});
        EXPECT_EQ(p->mMood, Mood::Calm);
        EXPECT_TRUE(p->mFlags.empty());
        EXPECT_EQ(p->mSelf, nullptr);
        EXPECT_EQ(p->mOther, nullptr);
        GameObject::Destroy(go);
    }
}

TEST_F(PrefabTest, NestedPrefabsKeepTheirOwnReferencesAndTakeOverrides) {
    std::vector<std::string> errors;
    GameObject* root = Make("Assets/Quiver.lvobj", &errors);
    ASSERT_TRUE(root);
    GameObject* left = At(root, "Left");
    GameObject* right = At(root, "Right");
    ASSERT_TRUE(left && right);

    // Collects every Probe on the node, because GetComponent would hide a second one added beside
    // the nested prefab's own.
    std::vector<Probe*> probes;
    left->GetComponents(probes);
    ASSERT_EQ(probes.size(), 1u) << "an entry for a type the nested root has overrides it";
    EXPECT_EQ(probes[0]->mCount, 5);
    EXPECT_EQ(probes[0]->mArm, At(left, "Tip")) << "nested references resolve inside the nested prefab";
    EXPECT_EQ(probes[0]->mOther, right->GetComponent<Probe>()) << "override references resolve in the outer prefab";
    EXPECT_EQ(left->transform().localPosition(), (Vector3{1, 0, 0}));
    ASSERT_EQ(left->transform().childCount(), 2);
    EXPECT_EQ(left->transform().GetChild(1)->gameObject()->name(), "Feather");
    // Right keeps its count of 1 next to Left's 5, so an override stays with the node it is
    // written on.
    EXPECT_EQ(right->GetComponent<Probe>()->mCount, 1);
    EXPECT_EQ(right->GetComponent<Probe>()->mArm, At(right, "Tip"));

    // The node Loop refers to the document being built. Building it without a check would not end,
    // so the load reports the cycle once and goes on.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Assets/Quiver.lvobj: Quiver/Loop: prefab 'Assets/Quiver.lvobj' contains itself"),
              std::string::npos)
        << errors[0];
    EXPECT_TRUE(At(root, "Loop")) << "the looping node is still made, empty";
}

TEST_F(PrefabTest, CopiesALiveObjectWithItsStateAndRedirectsInnerReferences) {
    GameObject* outside = GameObject::Create("Outside");
    auto* outsideMarker = outside->AddComponent<Marker>();
    GameObject* original = Make("Assets/AllKinds.lvobj");
    ASSERT_TRUE(original);
    auto* p = original->GetComponent<Probe>();
    p->mCount = 42;                // state changed since loading is copied too
    p->mMarker = outsideMarker;    // a reference out of the subtree is kept as it is
    p->mTurn = Quaternion::Euler(10, 20, 30);
    // The registry has no fields to copy for this type, so the copy goes ahead without the
    // component and logs one line.
    original->AddComponent<Unlisted>();
    GameObject* parent = GameObject::Create("Parent");

    std::vector<std::string> logged;
    // Installed after the original has loaded, so the count below covers the copy alone.
    Log::SetSink([&](LogLevel, std::string_view line) { logged.emplace_back(line); });
    GameObject* copy = Instantiate(original, &parent->transform());
    ASSERT_TRUE(copy && copy != original);
    EXPECT_EQ(copy->transform().parent(), &parent->transform());
    EXPECT_EQ(copy->transform().localPosition(), original->transform().localPosition());
    EXPECT_EQ(copy->layer(), original->layer());
    EXPECT_EQ(copy->tag(), "Player");
    ASSERT_EQ(logged.size(), 1u) << "the unregistered component is reported";
    EXPECT_EQ(copy->GetComponent<Unlisted>(), nullptr);

    auto* q = copy->GetComponent<Probe>();
    ASSERT_TRUE(q && q != p);
    GameObject* arm = At(copy, "Body/Arm");
    ASSERT_TRUE(arm && arm != At(original, "Body/Arm"));
    EXPECT_FALSE(arm->activeSelf());
    EXPECT_EQ(q->mCount, 42);
    // Compared for equality, unlike a rotation read from a document, which needs
    // ExpectNearRotation.
    EXPECT_EQ(q->mTurn, p->mTurn) << "rotations copy exactly";
    // References to objects inside the original now lead to their counterparts in the copy. Had
    // they been copied as plain pointers, the copy would still point into the original.
    EXPECT_EQ(q->mSelf, copy);
    EXPECT_EQ(q->mArm, arm);
    EXPECT_EQ(q->mArmRef.Get(), arm);
    EXPECT_EQ(q->mOther, arm->GetComponent<Tagged>());
    EXPECT_EQ(q->mOtherRef.Get(), arm->GetComponent<Probe>());
    EXPECT_EQ(q->mMarker, outsideMarker);
    EXPECT_EQ(q->mTargets, (std::vector<GameObject*>{At(copy, "Body"), arm, nullptr}));
    // armAtAwake is not a reflected field, so this value comes from the copy's own Awake and shows
    // that redirection happened before it.
    EXPECT_EQ(q->armAtAwake, arm);
    EXPECT_FALSE(arm->GetComponent<Probe>()->enabled());
    EXPECT_EQ(arm->GetComponent<Tagged>()->mExtra, 30);

    // A copy of an inactive template stays inactive and asleep.
    At(copy, "Body")->SetActive(false);
    // The source is itself part of a copy, and just its subtree is copied: Body becomes the top
    // object under the new parent.
    GameObject* second = Instantiate(At(copy, "Body"), &parent->transform());
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(second->GetComponent<Marker>()->mId, 1);
}

TEST_F(PrefabTest, WrittenPrefabsReadBackTheSame) {
    GameObject* original = Make("Assets/AllKinds.lvobj");
    ASSERT_TRUE(original);
    nlohmann::json written = SerialisePrefab(*original);
    std::vector<std::string> errors;
    InstantiateOptions options;
    options.errors = &errors;
    // "written" takes the place of the file address at the start of fault lines.
    GameObject* again = InstantiateNode(written, "written", nullptr, options);
    EXPECT_TRUE(errors.empty()) << errors.front();
    // Compares two written documents, so a field lost on the way back in shows as a difference.
    // Rotations pass through quaternions in between, hence the rounding on both sides.
    EXPECT_EQ(Rounded(SerialisePrefab(*again)), Rounded(written));
    // The reference leads into the new tree, so it was written as a path and resolved again.
    EXPECT_EQ(again->GetComponent<Probe>()->mArm, At(again, "Body/Arm"));
    EXPECT_EQ(written["layer"], "UI") << "layers are written by name";
    EXPECT_EQ(written["components"][0]["fields"]["mMood"], "Angry") << "enums are written by name";
}

// Runs without the fixture, so it resets the engine itself before and after.
TEST(ComponentRegistry, CreatesComponentsByNameWithTheirTypeName) {
    testing_support::ResetEverything();
    GameObject* go = GameObject::Create("x");
    Behaviour* b = ComponentRegistry::Get().AddComponent(*go, "Tagged");
    ASSERT_TRUE(b);
    // AddComponent returns the base type, so the cast checks that a Tagged was really made.
    EXPECT_NE(dynamic_cast<Tagged*>(b), nullptr);
    EXPECT_STREQ(b->typeName(), "Tagged");
    // An unknown name gives null and leaves the decision to the caller.
    EXPECT_EQ(ComponentRegistry::Get().AddComponent(*go, "Nope"), nullptr);
    const ComponentType* t = ComponentRegistry::Get().TypeOf(*b);
    ASSERT_TRUE(t);
    ASSERT_TRUE(t->FindField("mExtra"));
    ASSERT_TRUE(t->FindField("mCount")) << "base fields are listed";
    EXPECT_EQ(t->fields.front().name, "mFlag") << "base fields come first";
    testing_support::ResetEverything();
}
