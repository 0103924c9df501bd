/*
 * Turns JSON values into typed field values for the field codecs and keeps the table of component
 * types that can be made by name. The readers share one contract: true with the result stored, or
 * false with `err` holding a message that quotes the offending value through KindOf. ParseRef only
 * splits a reference into its parts, since the objects it names may not exist yet. The registry is
 * filled through Register, which passes finished type records to Add, and is then looked up by
 * name or by exact C++ type.
 */
#include "engine/assets/Reflect.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace reflect_detail {

std::string KindOf(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return j.get<bool>() ? "true" : "false";
        case Json::value_t::string: {
            std::string s = j.get<std::string>();
            // The cut counts bytes, so it can split a multi-byte UTF-8 character. The `replace`
            // handler below then substitutes the broken tail, where the default handler would
            // throw while an error line is being built.
            if (s.size() > 40) s = s.substr(0, 40) + "...";
            return "the text " + Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);
        }
        case Json::value_t::array: return "a list";
        case Json::value_t::object: return "an object";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "the number " + j.dump();
        default: return "an unreadable value";
    }
}

// Items are stored as they are read, so a failure at item 2 leaves items 0 and 1 already
// overwritten. The callers here pass a local array and copy it out only on success.
bool ReadFloats(const Json& j, float* out, size_t n, std::string& err) {
    if (!j.is_array() || j.size() != n) {
        err = "expected a list of " + std::to_string(n) + " numbers, got " + KindOf(j);
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        switch (json_value::ReadFraction(j[i], out[i])) {
            case json_value::Fault::None: break;
            case json_value::Fault::WrongKind:
                err = "expected a list of " + std::to_string(n) + " numbers, item " + std::to_string(i) + " is " +
                      KindOf(j[i]);
                return false;
            default: err = "number out of range: " + j[i].dump(); return false;
        }
    }
    return true;
}

bool ReadQuaternion(const Json& j, Quaternion& out, std::string& err) {
    float f[4];
    if (j.is_array() && j.size() == 4) {
        if (!ReadFloats(j, f, 4, err)) return false;
        float len = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2] + f[3] * f[3]);
        // Written as a negated `>` so that NaN is refused too; isfinite catches squares that
        // overflow to infinity. Dividing by the length makes any accepted list a unit quaternion:
        // [0, 0, 0, 2] becomes (0, 0, 0, 1).
        if (!(len > 1e-6f) || !std::isfinite(len)) {
            err = "a rotation of length zero";
            return false;
        }
        out = {f[0] / len, f[1] / len, f[2] / len, f[3] / len};
        return true;
    }
    if (!ReadFloats(j, f, 3, err)) {
        err = "expected Euler angles [x, y, z], got " + KindOf(j);
        return false;
    }
    out = Quaternion::Euler(f[0], f[1], f[2]);
    return true;
}

bool ReadColor(const Json& j, Color& out, std::string& err) {
    if (j.is_string()) {
        const std::string text = j.get<std::string>();
        Color c;
        // TryParseHtml takes a C string and would see only the part before an embedded zero byte,
        // so such a text is refused first.
        if (text.find('\0') == std::string::npos && Color::TryParseHtml(text.c_str(), c)) {
            out = c;
            return true;
        }
        err = "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + KindOf(j);
        return false;
    }
    // Alpha starts at 1, so [1, 0, 0] gives an opaque red; a four-item list overwrites it.
    float f[4] = {1, 1, 1, 1};
    if (j.is_array() && j.size() == 3) {
        if (!ReadFloats(j, f, 3, err)) return false;
    } else if (!ReadFloats(j, f, 4, err)) {
        err = "expected a colour [r, g, b(, a)], got " + KindOf(j);
        return false;
    }
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

bool ReadEnumNumber(const Json& j, int64_t& out, std::string& err) {
    // In nlohmann::json, is_number_integer() is also true for unsigned values, so those are
    // excluded here and get their own bounds check below. A parsed -5 takes this branch and 5 the
    // next one; 2.0 is a float and fails both.
    if (j.is_number_integer() && !j.is_number_unsigned()) {
        out = j.get<int64_t>();
        return true;
    }
    if (j.is_number_unsigned() && j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
        out = static_cast<int64_t>(j.get<uint64_t>());
        return true;
    }
    err = "expected a name or a whole number, got " + KindOf(j);
    return false;
}

// A null sets `isNull` and leaves `spec` untouched, so the codecs clear the field and defer
// nothing. On failure `spec` may be partly filled and must not be used.
bool ParseRef(const Json& j, bool component, RefSpec& spec, bool& isNull, std::string& err) {
    isNull = false;
    if (j.is_null()) {
        isNull = true;
        return true;
    }
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (component) {
            // The last colon separates path from type: "Body/Arm:MeshRenderer" gives path
            // "Body/Arm" and component "MeshRenderer", and ":MeshRenderer" gives an empty path,
            // the root. For object references a colon simply stays in the path.
            size_t colon = s.rfind(':');
            if (colon != std::string::npos) {
                spec.component = s.substr(colon + 1);
                s.resize(colon);
                if (spec.component.empty()) {
                    err = "a component reference with an empty type name";
                    return false;
                }
            }
        }
        spec.path = std::move(s);
        return true;
    }
    if (!j.is_object()) {
        err = std::string("expected a path") + (component ? " or {\"path\", \"component\"}" : "") + ", got " + KindOf(j);
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const Json& value = it.value();
        auto readIndex = [&key, &value, &err](int& slot) {
            // Accepts 0 up to and including 1 << 30 (1073741824), which fits an int and cannot
            // collide with the -1 that marks an unset slot in RefSpec.
            if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > 1 << 30) {
                err = "'" + key + "' must be a whole number";
                return false;
            }
            slot = static_cast<int>(value.get<int64_t>());
            return true;
        };
        if (key == "path") {
            if (!value.is_string()) {
                err = "'path' must be a text";
                return false;
            }
            spec.path = value.get<std::string>();
        } else if (key == "component" && component) {
            if (!value.is_string()) {
                err = "'component' must be a type name";
                return false;
            }
            spec.component = value.get<std::string>();
        } else if (key == "node") {
            if (!readIndex(spec.node)) return false;
        } else if (key == "index" && component) {
            if (!readIndex(spec.index)) return false;
        } else if (key == "external") {
            if (!readIndex(spec.external)) return false;
        } else {
            // Also reached by 'component' and 'index' when the field refers to an object, as those
            // keys only count for component references.
            err = "unknown key '" + key + "' in a reference";
            return false;
        }
    }
    return true;
}

// SW_COMPONENT passes the class as written in the source, so "game::Mover" registers as "Mover"; a
// name without "::" is returned whole.
std::string LastSegment(std::string_view qualifiedName) {
    size_t colon = qualifiedName.rfind("::");
    if (colon != std::string_view::npos) qualifiedName.remove_prefix(colon + 2);
    return std::string(qualifiedName);
}

std::string ExpectedName(std::type_index type) {
    // Behaviour is tested before the lookup because a field of that type accepts any component, so
    // no single type name would fit.
    if (type == std::type_index(typeid(Behaviour))) return "component";
    if (const ComponentType* t = ComponentRegistry::Get().TypeOfIndex(type)) return t->name;
    return "component of the field's type";
}

void ReportDuplicateField(const std::string& type, const char* field) {
    Log::Error("component type '{}' lists the field '{}' twice", type, field);
}

}  // namespace reflect_detail

ComponentRegistry& ComponentRegistry::Get() {
    // Built on the first call, so the static registrations made by SW_COMPONENT in different
    // source files can run in any order.
    static ComponentRegistry registry;
    return registry;
}

// Takes ownership of the record. Registering the same class again under the same name quietly
// returns the existing record; a different class under a taken name is logged and dropped, so
// callers must use the returned reference.
const ComponentType& ComponentRegistry::Add(std::unique_ptr<ComponentType> type) {
    auto it = _byName.find(type->name);
    if (it != _byName.end()) {
        if (it->second->type != type->type)
            Log::Error("two component types are registered as '{}'; the first one is kept", type->name);
        return *it->second;
    }
    const ComponentType* raw = type.get();
    // emplace keeps an existing entry, so a class registered under two names can be found by both,
    // but TypeOf reports the first. The raw pointer stays valid because _byName owns the heap
    // record and nothing here removes entries.
    _byType.emplace(raw->type, raw);
    _byName.emplace(raw->name, std::move(type));
    return *raw;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = _byName.find(std::string(name));
    return it == _byName.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::TypeOfIndex(std::type_index index) const {
    auto it = _byType.find(index);
    return it == _byType.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::TypeOf(const Behaviour& component) const {
    // typeid on a reference yields the object's dynamic class. A component whose own class is
    // unregistered therefore gives nullptr even if its base class is registered.
    return TypeOfIndex(std::type_index(typeid(component)));
}

Behaviour* ComponentRegistry::AddComponent(GameObject& object, std::string_view name) const {
    const ComponentType* type = Find(name);
    return type ? type->add(object) : nullptr;
}

Json ComponentRegistry::WriteFields(const Behaviour& component, FieldWriter& writer) const {
    Json fields = Json::object();
    const ComponentType* type = TypeOf(component);
    // An unregistered component gives an empty object, the same as a registered one without
    // fields; use TypeOf to tell them apart.
    if (!type) return fields;
    // The cast is needed because FieldInfo::write takes a non-const component, sharing the cast
    // function that reading uses.
    auto& mutableComponent = const_cast<Behaviour&>(component);  // fields are only read
    for (const FieldInfo& f : type->fields) fields[f.name] = f.write(mutableComponent, writer);
    return fields;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    names.reserve(_byName.size());
    for (const auto& [name, type] : _byName) names.push_back(name);
    // The hash map's order is unspecified, so sorting gives callers a stable list.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
