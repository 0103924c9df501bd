#pragma once
// The component registry and field reflection.
//
// A component lists its serialised fields once and registers under its class name:
//
//     class Mover : public engine::Behaviour {
//     public:
//         float mSpeed = 1;
//         engine::GameObject* mTarget = nullptr;
//         static void Reflect(engine::Reflector<Mover>& r) {
//             r.Base<MoverBase>()                 // fields of a reflected base class
//              .Field("mSpeed", &Mover::mSpeed)
//              .Field("mTarget", &Mover::mTarget);
//         }
//     };
//     SW_COMPONENT(Mover)                         // in Mover.cpp; SW_COMPONENT_NAMED(Mover, "Walker")
//
// Field kinds and their JSON form:
//   bool                      true / false (0 and 1 are accepted)
//   any integer type          a whole number within the type's range
//   float, double             a number
//   std::string               a string
//   Vector2 / Vector3 / Vector4   [x, y] / [x, y, z] / [x, y, z, w]
//   Quaternion                Euler degrees [x, y, z] (or the raw [x, y, z, w])
//   Color                     [r, g, b] / [r, g, b, a] or "#RRGGBB" / "#RRGGBBAA"
//   enums                     a name from the enum's SW_ENUM table, or its number
//   std::vector of any kind   a list
//   GameObject*, Transform*, ObjectRef<GameObject>
//                             a path from the prefab root: "" or "." is the root itself,
//                             "Body/Arm" a descendant; null for none
//   T* and ObjectRef<T> (T a component type)
//                             "Body/Arm" (the first T there), "Body/Arm:MeshRenderer" or
//                             {"path": "Body/Arm", "component": "MeshRenderer"}; null for none
// References are wired after the whole prefab exists and before any of it wakes.
//
// Enums name their values once, next to the enum (EnumNames.h).
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/EnumNames.h"
#include "engine/assets/JsonValue.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

using Json = nlohmann::json;

// ------------------------------------------------------------------ references

/// What a reference field names, as read from the data.
struct RefSpec {
    std::string path;       // from the prefab root (or, in a scene, starting with a root's name)
    std::string component;  // a registered type name; empty: the first component of the field's type
    // Only in the in-memory form used to copy live objects:
    int node = -1;      // pre-order index in the copied subtree
    int index = -1;     // component index on that node
    int external = -1;  // an object outside the copied subtree
    std::string expected;  // the field's component type, for error lines
};

/// Receives the references met while fields are read; they are resolved once the whole tree
/// exists. A reader drops what a field deferred when that field fails to read.
class FieldReader {
public:
    virtual ~FieldReader() = default;
    virtual void DeferObject(RefSpec spec, std::function<void(GameObject*)> assign) = 0;
    virtual void DeferComponent(RefSpec spec, std::function<bool(Behaviour*)> fits,
                                std::function<void(Behaviour*)> assign) = 0;
};

/// Turns references back into data when a component is written out.
class FieldWriter {
public:
    virtual ~FieldWriter() = default;
    virtual Json ReferTo(const GameObject* target) = 0;
    virtual Json ReferTo(const Behaviour* target) = 0;
    /// Rotations as raw quaternions instead of Euler degrees (copies keep them exact).
    virtual bool exactRotations() const { return false; }
};

namespace reflect_detail {
template <class>
inline constexpr bool kUnsupported = false;

std::string KindOf(const Json& j);
bool ReadFloats(const Json& j, float* out, size_t n, std::string& err);
bool ParseRef(const Json& j, bool component, RefSpec& spec, bool& isNull, std::string& err);
bool ReadQuaternion(const Json& j, Quaternion& out, std::string& err);
bool ReadColor(const Json& j, Color& out, std::string& err);
bool ReadEnumNumber(const Json& j, int64_t& out, std::string& err);
std::string LastSegment(std::string_view qualifiedName);
std::string ExpectedName(std::type_index type);
}  // namespace reflect_detail

// ------------------------------------------------------------------ value codecs

/// How a field type reads from and writes to JSON. Specialise it for more kinds.
template <class V>
struct FieldCodec {
    static_assert(reflect_detail::kUnsupported<V>, "this field type cannot be serialised (see Reflect.h)");
};

template <>
struct FieldCodec<bool> {
    static bool Read(const Json& j, bool& out, FieldReader&, std::string& err) {
        if (json_value::ReadFlag(j, out, json_value::FlagForm::ZeroOrOne) == json_value::Fault::None) return true;
        err = "expected true or false, got " + reflect_detail::KindOf(j);
        return false;
    }
    static Json Write(const bool& v, FieldWriter&) { return v; }
};

template <class V>
    requires(std::is_integral_v<V> && !std::is_same_v<V, bool>)
struct FieldCodec<V> {
    static bool Read(const Json& j, V& out, FieldReader&, std::string& err) {
        switch (json_value::ReadWhole(j, out)) {
            case json_value::Fault::None: return true;
            case json_value::Fault::WrongKind: err = "expected a whole number, got " + reflect_detail::KindOf(j); break;
            case json_value::Fault::NotWhole: err = "expected a whole number, got " + j.dump(); break;
            case json_value::Fault::OutOfRange: err = "number out of range: " + j.dump(); break;
        }
        return false;
    }
    static Json Write(const V& v, FieldWriter&) { return v; }
};

template <class V>
    requires std::is_floating_point_v<V>
struct FieldCodec<V> {
    static bool Read(const Json& j, V& out, FieldReader&, std::string& err) {
        switch (json_value::ReadFraction(j, out)) {
            case json_value::Fault::None: return true;
            case json_value::Fault::WrongKind: err = "expected a number, got " + reflect_detail::KindOf(j); break;
            default: err = "number out of range: " + j.dump(); break;
        }
        return false;
    }
    static Json Write(const V& v, FieldWriter&) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const Json& j, std::string& out, FieldReader&, std::string& err) {
        if (json_value::ReadText(j, out, json_value::TextForm::Strict) == json_value::Fault::None) return true;
        err = "expected a text, got " + reflect_detail::KindOf(j);
        return false;
    }
    static Json Write(const std::string& v, FieldWriter&) { return v; }
};

template <>
struct FieldCodec<Vector2> {
    static bool Read(const Json& j, Vector2& out, FieldReader&, std::string& err) {
        float f[2];
        if (!reflect_detail::ReadFloats(j, f, 2, err)) return false;
        out = {f[0], f[1]};
        return true;
    }
    static Json Write(const Vector2& v, FieldWriter&) { return Json::array({v.x, v.y}); }
};
template <>
struct FieldCodec<Vector3> {
    static bool Read(const Json& j, Vector3& out, FieldReader&, std::string& err) {
        float f[3];
        if (!reflect_detail::ReadFloats(j, f, 3, err)) return false;
        out = {f[0], f[1], f[2]};
        return true;
    }
    static Json Write(const Vector3& v, FieldWriter&) { return Json::array({v.x, v.y, v.z}); }
};
template <>
struct FieldCodec<Vector4> {
    static bool Read(const Json& j, Vector4& out, FieldReader&, std::string& err) {
        float f[4];
        if (!reflect_detail::ReadFloats(j, f, 4, err)) return false;
        out = {f[0], f[1], f[2], f[3]};
        return true;
    }
    static Json Write(const Vector4& v, FieldWriter&) { return Json::array({v.x, v.y, v.z, v.w}); }
};
template <>
struct FieldCodec<Quaternion> {
    static bool Read(const Json& j, Quaternion& out, FieldReader&, std::string& err) {
        return reflect_detail::ReadQuaternion(j, out, err);
    }
    static Json Write(const Quaternion& q, FieldWriter& w) {
        if (w.exactRotations()) return Json::array({q.x, q.y, q.z, q.w});
        Vector3 e = q.eulerAngles();
        return Json::array({e.x, e.y, e.z});
    }
};
template <>
struct FieldCodec<Color> {
    static bool Read(const Json& j, Color& out, FieldReader&, std::string& err) {
        return reflect_detail::ReadColor(j, out, err);
    }
    static Json Write(const Color& c, FieldWriter&) { return Json::array({c.r, c.g, c.b, c.a}); }
};

template <class E>
    requires std::is_enum_v<E>
struct FieldCodec<E> {
    static bool Read(const Json& j, E& out, FieldReader&, std::string& err) {
        if constexpr (NamedEnum<E>) {
            if (j.is_string()) {
                const std::string name = j.get<std::string>();
                if (auto v = EnumFromName<E>(name)) {
                    out = *v;
                    return true;
                }
                err = "unknown value '" + name + "'";
                return false;
            }
        }
        int64_t n = 0;
        if (!reflect_detail::ReadEnumNumber(j, n, err)) return false;
        using U = std::underlying_type_t<E>;
        if (n < static_cast<int64_t>(std::numeric_limits<U>::min()) ||
            (n > 0 && static_cast<uint64_t>(n) > static_cast<uint64_t>(std::numeric_limits<U>::max()))) {
            err = "number out of range: " + j.dump();
            return false;
        }
        out = static_cast<E>(static_cast<U>(n));
        return true;
    }
    static Json Write(const E& v, FieldWriter&) {
        if constexpr (NamedEnum<E>) {
            if (const std::string_view name = EnumName(v); !name.empty()) return std::string(name);
        }
        return static_cast<int64_t>(v);
    }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static bool Read(const Json& j, std::vector<V>& out, FieldReader& r, std::string& err) {
        if (!j.is_array()) {
            err = "expected a list, got " + reflect_detail::KindOf(j);
            return false;
        }
        out.clear();
        out.resize(j.size());  // sized once: deferred references point into it
        for (size_t i = 0; i < j.size(); ++i) {
            bool ok;
            if constexpr (std::is_same_v<V, bool>) {
                bool b = false;
                ok = FieldCodec<bool>::Read(j[i], b, r, err);
                out[i] = b;
            } else {
                ok = FieldCodec<V>::Read(j[i], out[i], r, err);
            }
            if (!ok) {
                err = "[" + std::to_string(i) + "]: " + err;
                return false;
            }
        }
        return true;
    }
    static Json Write(const std::vector<V>& v, FieldWriter& w) {
        Json a = Json::array();
        for (size_t i = 0; i < v.size(); ++i) {
            if constexpr (std::is_same_v<V, bool>)
                a.push_back(static_cast<bool>(v[i]));
            else
                a.push_back(FieldCodec<V>::Write(v[i], w));
        }
        return a;
    }
};

template <>
struct FieldCodec<GameObject*> {
    static bool Read(const Json& j, GameObject*& out, FieldReader& r, std::string& err) {
        RefSpec spec;
        bool isNull = false;
        if (!reflect_detail::ParseRef(j, false, spec, isNull, err)) return false;
        out = nullptr;
        if (!isNull) r.DeferObject(std::move(spec), [slot = &out](GameObject* g) { *slot = g; });
        return true;
    }
    static Json Write(GameObject* const& v, FieldWriter& w) { return w.ReferTo(v); }
};
template <>
struct FieldCodec<Transform*> {
    static bool Read(const Json& j, Transform*& out, FieldReader& r, std::string& err) {
        RefSpec spec;
        bool isNull = false;
        if (!reflect_detail::ParseRef(j, false, spec, isNull, err)) return false;
        out = nullptr;
        if (!isNull) r.DeferObject(std::move(spec), [slot = &out](GameObject* g) { *slot = g ? &g->transform() : nullptr; });
        return true;
    }
    static Json Write(Transform* const& v, FieldWriter& w) { return w.ReferTo(v ? v->gameObject() : nullptr); }
};
template <>
struct FieldCodec<ObjectRef<GameObject>> {
    static bool Read(const Json& j, ObjectRef<GameObject>& out, FieldReader& r, std::string& err) {
        RefSpec spec;
        bool isNull = false;
        if (!reflect_detail::ParseRef(j, false, spec, isNull, err)) return false;
        out.Reset();
        if (!isNull) r.DeferObject(std::move(spec), [slot = &out](GameObject* g) { slot->Set(g); });
        return true;
    }
    static Json Write(const ObjectRef<GameObject>& v, FieldWriter& w) { return w.ReferTo(v.Get()); }
};

template <class C>
    requires std::is_base_of_v<Behaviour, C>
struct FieldCodec<C*> {
    static bool Read(const Json& j, C*& out, FieldReader& r, std::string& err) {
        RefSpec spec;
        bool isNull = false;
        if (!reflect_detail::ParseRef(j, true, spec, isNull, err)) return false;
        spec.expected = reflect_detail::ExpectedName(typeid(C));
        out = nullptr;
        if (!isNull)
            r.DeferComponent(
                std::move(spec), [](Behaviour* b) { return dynamic_cast<C*>(b) != nullptr; },
                [slot = &out](Behaviour* b) { *slot = dynamic_cast<C*>(b); });
        return true;
    }
    static Json Write(C* const& v, FieldWriter& w) { return w.ReferTo(static_cast<const Behaviour*>(v)); }
};
template <class C>
    requires std::is_base_of_v<Behaviour, C>
struct FieldCodec<ObjectRef<C>> {
    static bool Read(const Json& j, ObjectRef<C>& out, FieldReader& r, std::string& err) {
        RefSpec spec;
        bool isNull = false;
        if (!reflect_detail::ParseRef(j, true, spec, isNull, err)) return false;
        spec.expected = reflect_detail::ExpectedName(typeid(C));
        out.Reset();
        if (!isNull)
            r.DeferComponent(
                std::move(spec), [](Behaviour* b) { return dynamic_cast<C*>(b) != nullptr; },
                [slot = &out](Behaviour* b) { slot->Set(dynamic_cast<C*>(b)); });
        return true;
    }
    static Json Write(const ObjectRef<C>& v, FieldWriter& w) { return w.ReferTo(static_cast<const Behaviour*>(v.Get())); }
};

// ------------------------------------------------------------------ the registry

struct FieldInfo {
    std::string name;
    /// Reads the field of `component`; on failure the field keeps its value and `error` says why.
    std::function<bool(Behaviour& component, const Json& value, FieldReader& reader, std::string& error)> read;
    std::function<Json(Behaviour& component, FieldWriter& writer)> write;
};

struct ComponentType {
    ComponentType(std::string n, std::type_index t) : name(std::move(n)), type(t) {}
    std::string name;
    std::type_index type;
    std::function<Behaviour*(GameObject&)> add;        // adds a fresh one to an object
    std::function<bool(const Behaviour&)> isInstance;  // this type or derived from it
    std::vector<FieldInfo> fields;                     // base-class fields first

    const FieldInfo* FindField(std::string_view fieldName) const {
        for (const FieldInfo& f : fields)
            if (f.name == fieldName) return &f;
        return nullptr;
    }
};

template <class C>
class Reflector {
public:
    using Cast = std::function<C*(Behaviour*)>;
    Reflector(ComponentType& type, Cast cast) : _type(type), _cast(std::move(cast)) {}

    /// A serialised field; `member` may belong to a base class of C.
    template <class V, class Owner>
    Reflector& Field(const char* name, V Owner::*member) {
        static_assert(std::is_base_of_v<Owner, C>, "the member does not belong to this class");
        if (_type.FindField(name)) Duplicate(name);
        FieldInfo f;
        f.name = name;
        Cast cast = _cast;
        f.read = [cast, member](Behaviour& b, const Json& j, FieldReader& r, std::string& err) {
            V& field = static_cast<Owner*>(cast(&b))->*member;
            V backup = field;
            if (FieldCodec<V>::Read(j, field, r, err)) return true;
            field = std::move(backup);
            return false;
        };
        f.write = [cast, member](Behaviour& b, FieldWriter& w) {
            return FieldCodec<V>::Write(static_cast<Owner*>(cast(&b))->*member, w);
        };
        _type.fields.push_back(std::move(f));
        return *this;
    }

    /// The fields a base class lists in its own Reflect.
    template <class B>
    Reflector& Base() {
        static_assert(std::is_base_of_v<B, C>, "Base<B>() needs a base class of this component");
        Cast cast = _cast;
        Reflector<B> base(_type, [cast](Behaviour* b) -> B* { return cast(b); });
        B::Reflect(base);
        return *this;
    }

private:
    void Duplicate(const char* name);
    ComponentType& _type;
    Cast _cast;
};

namespace reflect_detail {
template <class F>
struct ReflectOwner;
template <class B>
struct ReflectOwner<void (*)(Reflector<B>&)> {
    using type = B;
};
void ReportDuplicateField(const std::string& type, const char* field);
}  // namespace reflect_detail

template <class C>
void Reflector<C>::Duplicate(const char* name) {
    reflect_detail::ReportDuplicateField(_type.name, name);
}

class ComponentRegistry {
public:
    static ComponentRegistry& Get();

    template <class T>
    const ComponentType& Register(std::string name) {
        static_assert(std::is_base_of_v<Behaviour, T>, "components derive from engine::Behaviour");
        auto owned = std::make_unique<ComponentType>(std::move(name), std::type_index(typeid(T)));
        ComponentType& type = *owned;
        const char* typeName = type.name.c_str();  // stable: the type record never moves
        type.add = [typeName](GameObject& go) -> Behaviour* {
            T* c = go.template AddComponent<T>();
            c->SetTypeName(typeName);
            return c;
        };
        type.isInstance = [](const Behaviour& b) { return dynamic_cast<const T*>(&b) != nullptr; };
        if constexpr (requires { &T::Reflect; }) {
            using B = typename reflect_detail::ReflectOwner<decltype(&T::Reflect)>::type;
            Reflector<T> r(type, [](Behaviour* b) { return static_cast<T*>(b); });
            r.template Base<B>();
        }
        return Add(std::move(owned));
    }

    /// The type registered under `name`, or nullptr.
    const ComponentType* Find(std::string_view name) const;
    /// The registered type of a live component (its exact class), or nullptr.
    const ComponentType* TypeOf(const Behaviour& component) const;
    template <class T>
    const ComponentType* TypeOf() const {
        return TypeOfIndex(std::type_index(typeid(T)));
    }
    /// Adds a component by type name; nullptr when no such type is registered.
    Behaviour* AddComponent(GameObject& object, std::string_view name) const;
    /// The component's serialised fields as a JSON object (references through `writer`).
    Json WriteFields(const Behaviour& component, FieldWriter& writer) const;
    std::vector<std::string> Names() const;
    const ComponentType* TypeOfIndex(std::type_index index) const;

private:
    const ComponentType& Add(std::unique_ptr<ComponentType> type);
    std::unordered_map<std::string, std::unique_ptr<ComponentType>> _byName;
    std::unordered_map<std::type_index, const ComponentType*> _byType;
};

}  // namespace engine

#define SW_DETAIL_CAT2(a, b) a##b
#define SW_DETAIL_CAT(a, b) SW_DETAIL_CAT2(a, b)
/// Registers component T under `NAME` (put it in T's .cpp, at namespace scope).
#define SW_COMPONENT_NAMED(T, NAME)                                                        \
    namespace {                                                                            \
    [[maybe_unused]] const ::engine::ComponentType& SW_DETAIL_CAT(swComponent_, __COUNTER__) = \
        ::engine::ComponentRegistry::Get().Register<T>(NAME);                              \
    }
/// Registers component T under its class name (without namespaces).
#define SW_COMPONENT(T) SW_COMPONENT_NAMED(T, ::engine::reflect_detail::LastSegment(#T))
