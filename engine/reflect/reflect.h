#pragma once

// Registration of types: a component or record lists its fields and bindable operations
// beside its class, a line a member:
//
//   void GameManager::reflect(Reflect<GameManager>& r) {
//     r.field("currentPoints", &GameManager::currentPoints)
//      .op("AddPoints", &GameManager::AddPoints)
//      .staticField("instance", &GameManager::instance);
//   }
//
// Enums give their names through EnumNames; see MECHSHIFT_ENUM below.

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <type_traits>

#include "engine/core/event.h"
#include "engine/core/singleton.h"
#include "engine/reflect/asset.h"
#include "engine/reflect/type.h"

namespace engine {

using Color = glm::vec4;

template <class E>
struct EnumNames;  // specialised per enum: static constexpr std::array values of {name, value}

#define MECHSHIFT_ENUM(Enum, ...)                                           \
  template <>                                                               \
  struct engine::EnumNames<Enum> {                                          \
    static constexpr std::pair<const char*, Enum> values[] = {__VA_ARGS__}; \
  }

template <class T>
class Reflect;

template <class T>
const TypeInfo& typeOf();

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
  using Element = T;
};
template <class T>
struct IsArray : std::false_type {};
template <class T, size_t N>
struct IsArray<std::array<T, N>> : std::true_type {
  using Element = T;
};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsAsset : std::false_type {};
template <class T>
struct IsAsset<Asset<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsEvent : std::false_type {};
template <class... A>
struct IsEvent<Event<A...>> : std::true_type {};

template <class T>
concept HasReflect = requires(Reflect<T>& r) {
  T::reflect(r);
};

// What a scene file sets or leaves empty: references and assets, and lists of them.
template <class T>
struct IsSettable : std::bool_constant<IsRef<T>::value || IsAsset<T>::value> {};
template <class T>
struct IsSettable<std::vector<T>> : IsSettable<T> {};
template <class T, size_t N>
struct IsSettable<std::array<T, N>> : IsSettable<T> {};

template <class T>
TypeInfo primitive(const char* name, Kind kind) {
  TypeInfo info;
  info.name = name;
  info.kind = kind;
  info.copy = [](void* d, const void* s) { *static_cast<T*>(d) = *static_cast<const T*>(s); };
  return info;
}

template <class T>
TypeInfo makeTypeInfo();

// A world's record of static fields S (World::statics<S>()); W is World, named late so that
// registration lists need not see the whole World.
template <class S, class W>
S& staticsOf(W& world) {
  return world.template statics<S>();
}

}  // namespace detail

// The one description of T, built from its registration on first use.
template <class T>
const TypeInfo& typeOf() {
  static const TypeInfo info = detail::makeTypeInfo<T>();
  return info;
}

template <class T>
class Reflect {
 public:
  explicit Reflect(TypeInfo& info) : info_(info) {}

  template <class B>
  Reflect& base() {
    static_assert(std::is_base_of_v<B, T>);
    info_.base = &typeOf<B>();
    return *this;
  }

  template <class F, class C>
  Reflect& field(std::string name, F C::*member) {
    static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
    info_.fields.push_back({std::move(name), &typeOf<F>(),
                            [member](void* owner) -> void* { return &(self(owner)->*member); }});
    return *this;
  }

  // A field that scene files must set: a reference or an asset, or a list or array of them
  // with every entry set. Loading a scene file that leaves it empty is a content error.
  template <class F, class C>
  Reflect& requiredField(std::string name, F C::*member) {
    static_assert(detail::IsSettable<F>::value,
                  "only references, assets and lists of them can be required");
    field(std::move(name), member);
    info_.fields.back().required = true;
    return *this;
  }

  // A number, or a list of numbers, that content may set only from least to most.
  template <class F, class C>
  Reflect& boundedField(std::string name, F C::*member, double least, double most) {
    field(std::move(name), member);
    info_.fields.back().range = std::pair(least, most);
    return *this;
  }

  // A field that holds a secret (an account key): scene files may set it, but the
  // inspector, the log and scripts never see its value.
  template <class F, class C>
  Reflect& secretField(std::string name, F C::*member) {
    field(std::move(name), member);
    info_.fields.back().secret = true;
    return *this;
  }

  template <class R, class C, class... A>
  Reflect& op(std::string name, R (C::*fn)(A...)) {
    return addOp(
        std::move(name), [fn](T& self, A... a) { return (self.*fn)(a...); },
        static_cast<R (*)(A...)>(nullptr));
  }
  template <class R, class C, class... A>
  Reflect& op(std::string name, R (C::*fn)(A...) const) {
    return addOp(
        std::move(name), [fn](T& self, A... a) { return (self.*fn)(a...); },
        static_cast<R (*)(A...)>(nullptr));
  }

  // A static operation; it gets the world instead of an instance.
  template <class R, class... A>
  Reflect& staticOp(std::string name, R (*fn)(World&, A...)) {
    OpInfo op;
    op.name = std::move(name);
    op.isStatic = true;
    op.params = {&typeOf<std::decay_t<A>>()...};
    op.call = [fn](World& w, void*, std::span<const Value> args) -> Value {
      return invokeWith<R, A...>(w, args, [&](auto&&... a) { return fn(w, a...); });
    };
    info_.ops.push_back(std::move(op));
    return *this;
  }

  // A static field of the type, a member of a record of its statics (often T::Statics);
  // each world holds its own record, made on first use (World::statics<S>()).
  template <class F, class S>
  Reflect& staticField(std::string name, F S::*member) {
    info_.statics.push_back({std::move(name), &typeOf<F>(), [member](World& w) -> void* {
                               return &(detail::staticsOf<S>(w).*member);
                             }});
    return *this;
  }

  // One per world, reached through World::instance<T>() and the static field `instance`.
  Reflect& singleton(SingletonRule rule) {
    static_assert(std::is_base_of_v<Component, T>, "only components are singletons");
    info_.claimInstance =
        rule == SingletonRule::KeepFirst ? &claim<true, Component> : &claim<false, Component>;
    return staticField("instance", &SingletonSlot<T>::instance);
  }

  // What must hold between the fields (a slider's value within its bounds), restored after
  // they were written from outside the type's own code: by a scene file once all its keys
  // are set, whatever their order, and after a script's `set`.
  Reflect& invariant(void (T::*restore)()) {
    info_.invariant = [restore](void* owner) { (self(owner)->*restore)(); };
    return *this;
  }

  // A computed member, read (and written) through the type's own functions.
  template <class G>
  Reflect& property(std::string name, G (T::*getter)() const) {
    info_.properties.push_back({std::move(name),
                                &typeOf<std::decay_t<G>>(),
                                [getter](void* o) -> Value {
                                  auto v = (self(o)->*getter)();
                                  return readValue(typeOf<std::decay_t<G>>(), &v);
                                },
                                {},
                                {}});
    return *this;
  }
  template <class G, class S>
  Reflect& property(std::string name, G (T::*getter)() const, void (T::*setter)(S)) {
    property(name, getter);
    using V = std::decay_t<S>;
    info_.properties.back().set = [setter](void* o, const Value& v) {
      V tmp{};
      assignValue(self(o)->world(), typeOf<V>(), &tmp, v);
      (self(o)->*setter)(tmp);
    };
    return *this;
  }

  // A computed list or record, read field by field as a copy made at that moment.
  template <class G>
  Reflect& view(std::string name, G (T::*getter)() const) {
    using V = std::decay_t<G>;
    PropertyInfo info{std::move(name), &typeOf<V>(), {}, {}, {}};
    info.copy = [getter](void* o) -> std::shared_ptr<void> {
      return std::make_shared<V>((self(o)->*getter)());
    };
    info_.properties.push_back(std::move(info));
    return *this;
  }

  // Entries named at run time: get answers none for a name the owner does not hold, keys
  // lists the names it holds.
  Reflect& keyed(std::string name, std::optional<Value> (T::*get)(std::string_view) const,
                 std::vector<std::string> (T::*keys)() const) {
    info_.keyed.push_back({std::move(name),
                           [get](void* o, std::string_view key) { return (self(o)->*get)(key); },
                           [keys](void* o) { return (self(o)->*keys)(); }});
    return *this;
  }

 private:
  template <bool keepFirst, class C>
  static bool claim(C& component) {
    auto& slot = detail::staticsOf<SingletonSlot<T>>(component.world()).instance;
    if (keepFirst && slot && slot.get() != &component) return false;
    slot = static_cast<T*>(&component);
    return true;
  }

  // Components are passed as Component*, records as themselves.
  static T* self(void* owner) {
    if constexpr (std::is_base_of_v<Component, T>) {
      return dynamic_cast<T*>(static_cast<Component*>(owner));
    } else {
      return static_cast<T*>(owner);
    }
  }

  template <class R, class... A, class F>
  static Value invokeWith(World& w, std::span<const Value> args, F&& fn) {
    if (args.size() != sizeof...(A)) {
      throw ReflectError("expects " + std::to_string(sizeof...(A)) + " argument(s), got " +
                         std::to_string(args.size()));
    }
    return invokeIndexed<R, A...>(w, args, std::forward<F>(fn), std::index_sequence_for<A...>{});
  }
  template <class R, class... A, class F, size_t... I>
  static Value invokeIndexed([[maybe_unused]] World& w,
                             [[maybe_unused]] std::span<const Value> args, F&& fn,
                             std::index_sequence<I...>) {
    std::tuple<std::decay_t<A>...> converted;
    ((assignValue(w, typeOf<std::decay_t<A>>(), &std::get<I>(converted), args[I])), ...);
    if constexpr (std::is_void_v<R>) {
      fn(std::get<I>(converted)...);
      return Value::none();
    } else {
      auto result = fn(std::get<I>(converted)...);
      return readValue(typeOf<std::decay_t<R>>(), &result);
    }
  }
  template <class F, class R, class... A>
  Reflect& addOp(std::string name, F fn, R (*)(A...)) {
    OpInfo op;
    op.name = std::move(name);
    op.params = {&typeOf<std::decay_t<A>>()...};
    op.call = [fn](World& w, void* owner, std::span<const Value> args) -> Value {
      T& t = *self(owner);
      return invokeWith<R, A...>(w, args, [&](auto&&... a) { return fn(t, a...); });
    };
    info_.ops.push_back(std::move(op));
    return *this;
  }

  TypeInfo& info_;
};

namespace detail {

template <class T>
TypeInfo makeTypeInfo() {
  if constexpr (std::is_same_v<T, bool>) {
    return primitive<T>("bool", Kind::Bool);
  } else if constexpr (std::is_same_v<T, int>) {
    return primitive<T>("int", Kind::Int);
  } else if constexpr (std::is_same_v<T, float>) {
    return primitive<T>("float", Kind::Float);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return primitive<T>("string", Kind::String);
  } else if constexpr (std::is_same_v<T, glm::vec2>) {
    return primitive<T>("vec2", Kind::Vec2);
  } else if constexpr (std::is_same_v<T, glm::vec3>) {
    return primitive<T>("vec3", Kind::Vec3);
  } else if constexpr (std::is_same_v<T, glm::vec4>) {
    return primitive<T>("color", Kind::Color);
  } else if constexpr (std::is_same_v<T, glm::quat>) {
    return primitive<T>("rotation", Kind::Quat);
  } else if constexpr (std::is_enum_v<T>) {
    TypeInfo info = primitive<T>("enum", Kind::Enum);
    for (const auto& [name, value] : EnumNames<T>::values) {
      info.enumerators.emplace_back(name, static_cast<int>(value));
    }
    info.readEnum = [](const void* p) { return static_cast<int>(*static_cast<const T*>(p)); };
    info.writeEnum = [](void* p, int v) { *static_cast<T*>(p) = static_cast<T>(v); };
    return info;
  } else if constexpr (IsRef<T>::value) {
    using Target = typename IsRef<T>::Target;
    if constexpr (std::is_same_v<Target, SceneObject>) {
      TypeInfo info = primitive<T>("object", Kind::ObjectRef);
      info.readRef = [](const void* p) -> void* { return static_cast<const T*>(p)->get(); };
      info.writeRef = [](void* p, void* o) {
        *static_cast<T*>(p) = static_cast<SceneObject*>(o);
        return true;
      };
      return info;
    } else {
      TypeInfo info = primitive<T>("component", Kind::ComponentRef);
      info.target = []() -> const TypeInfo& { return typeOf<Target>(); };
      info.readRef = [](const void* p) -> void* {
        return static_cast<Component*>(static_cast<const T*>(p)->get());
      };
      info.writeRef = [](void* p, void* c) {
        auto* component = static_cast<Component*>(c);
        auto* typed = component ? dynamic_cast<Target*>(component) : nullptr;
        if (component != nullptr && typed == nullptr) return false;
        *static_cast<T*>(p) = typed;
        return true;
      };
      return info;
    }
  } else if constexpr (IsAsset<T>::value) {
    using Target = typename IsAsset<T>::Target;
    TypeInfo info = primitive<T>("asset", Kind::Asset);
    info.target = []() -> const TypeInfo& { return typeOf<Target>(); };
    info.readRef = [](const void* p) -> void* { return static_cast<const T*>(p)->get(); };
    info.writeRef = [](void* p, void* a) {
      *static_cast<T*>(p) = static_cast<Target*>(a);
      return true;
    };
    info.assetName = [](const void* p) { return static_cast<const T*>(p)->name(); };
    return info;
  } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
    using E = typename std::conditional_t<IsVector<T>::value, IsVector<T>, IsArray<T>>::Element;
    TypeInfo info = primitive<T>("list", IsVector<T>::value ? Kind::List : Kind::Array);
    info.element = &typeOf<E>();
    info.count = [](const void* p) { return static_cast<const T*>(p)->size(); };
    info.at = [](void* p, size_t i) -> void* { return &(*static_cast<T*>(p))[i]; };
    if constexpr (IsVector<T>::value) {
      info.resize = [](void* p, size_t n) { static_cast<T*>(p)->resize(n); };
    }
    return info;
  } else if constexpr (IsEvent<T>::value) {
    TypeInfo info;
    info.name = "event";
    info.kind = Kind::Event;
    info.sceneListeners = [](void* p) { return &static_cast<T*>(p)->sceneListeners; };
    info.raiseCount = [](const void* p) { return static_cast<const T*>(p)->raiseCount(); };
    info.listenerCount = [](const void* p) { return static_cast<const T*>(p)->listenerCount(); };
    info.copy = [](void* d, const void* s) {
      static_cast<T*>(d)->sceneListeners = static_cast<const T*>(s)->sceneListeners;
    };
    return info;
  } else if constexpr (std::is_base_of_v<Component, T>) {
    TypeInfo info;
    info.name = std::string(T::typeName);
    info.kind = Kind::Component;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
      info.createComponent = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    }
    info.fromComponent = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
    Reflect<T> r(info);
    T::reflect(r);
    // A component that names no base of its own derives from Component.
    if constexpr (!std::is_same_v<T, Component>) {
      if (info.base == nullptr) info.base = &typeOf<Component>();
    }
    return info;
  } else {
    static_assert(HasReflect<T>, "a field type needs a registration list (static reflect)");
    TypeInfo info = primitive<T>(T::typeName, Kind::Record);
    info.createRecord = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
    if constexpr (std::is_base_of_v<AssetRecord, T>) {
      info.setAssetName = [](void* p, const std::string& n) { static_cast<T*>(p)->assetName = n; };
    }
    Reflect<T> r(info);
    T::reflect(r);
    return info;
  }
}

}  // namespace detail

// Declares the name a component or record is known by in scene files and scripts.
#define MECHSHIFT_TYPE(Name)                     \
 public:                                         \
  static constexpr const char* typeName = #Name; \
  static void reflect([[maybe_unused]] ::engine::Reflect<Name>& r)

}  // namespace engine
