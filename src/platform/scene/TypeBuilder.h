/*
 * Turns member pointers and member functions into a ComponentType, a table through which code
 * holding only a Component reference can load, print and remap fields and call operations. The
 * chained calls fill one table, and Build finishes it and moves it out, so a builder serves for a
 * single Build. Field access goes through MemberField to FieldTraits, while an operation call
 * checks the argument count, converts the Values to the parameter types and then calls the method.
 * Fields of a base table are wrapped rather than copied, so that table must outlive the derived
 * one.
 */
#pragma once

#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/ComponentType.h"
#include "platform/scene/FieldTraits.h"

namespace kickvale {

namespace type_detail {

// C is the class that declares the member, which may be a base of the type being built, since a
// pointer to an inherited member has the base's type.
template <class C, class M>
class MemberField final : public FieldInfo {
public:
    MemberField(const char* name, bool sceneSet, M C::*member)
        : FieldInfo(name, sceneSet, FieldTraits<M>::kName), member_(member) {}

    bool Load(Component& component, const nlohmann::json& data, LoadContext& context,
              std::string& error) const override {
        return FieldTraits<M>::Load(Of(component), data, context, error);
    }
    std::string Text(const Component& component) const override {
        // Of takes a non-const component so that Load, Text and Remap can share it, hence the
        // cast.
        return FieldTraits<M>::Text(Of(const_cast<Component&>(component)));
    }
    void Remap(Component& component, const CopyMap& map) const override {
        FieldTraits<M>::Remap(Of(component), map);
    }

private:
    // The reference cast throws std::bad_cast if the component is not a C, so a table must only be
    // used with components of its own type.
    M& Of(Component& component) const { return dynamic_cast<C&>(component).*member_; }
    M C::*member_;
};

// Decay drops const and reference, so a const std::string& parameter is converted into an owned
// std::string.
template <class P>
struct Param {
    using Type = std::decay_t<P>;
    static_assert(std::is_same_v<Type, int> || std::is_same_v<Type, float> ||
                      std::is_same_v<Type, bool> || std::is_same_v<Type, std::string>,
                  "bindable operations take int, float, bool or string parameters");
    static const char* Name() {
        if constexpr (std::is_same_v<Type, int>) return "int";
        if constexpr (std::is_same_v<Type, float>) return "float";
        if constexpr (std::is_same_v<Type, bool>) return "bool";
        return "string";
    }
    static bool Convert(const Value& value, Type& out) {
        if constexpr (std::is_same_v<Type, float>) {
            // An int widens to float, so 3 passes as 3.0f, but a float given for an int parameter
            // matches nothing below and is refused.
            if (auto* i = std::get_if<int>(&value)) return (out = static_cast<float>(*i)), true;
        }
        if constexpr (std::is_same_v<Type, std::string>) {
            out = ValueText(value);  // a name that looks like a number is still a name
            return true;
        }
        if (auto* v = std::get_if<Type>(&value)) return (out = *v), true;
        return false;
    }
};

}  // namespace type_detail

// Builds a component's table of fields and operations, in the one place next to the class:
//
//   const ComponentType& MenuScript::StaticType() {
//       static const ComponentType type = TypeBuilder<MenuScript>("MenuScript")
//           .Field("settingsPanel", &MenuScript::settingsPanel)
//           .ReadOnly("isSettingsActive", &MenuScript::isSettingsActive)
//           .Op("ToggleSettings", &MenuScript::ToggleSettings)
//           .Build();
//       return type;
//   }
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(const char* name) : type_(name) {
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            type_.create_ = [] { return std::make_unique<T>(); };
        } else {
            // Types that cannot be built this way still get a callable factory, whose callers must
            // expect null.
            type_.create_ = []() -> std::unique_ptr<Component> { return nullptr; };
        }
    }

    // A field that scene files may set.
    template <class M, class C>
    TypeBuilder& Field(const char* name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        type_.fields_.push_back(
            std::make_unique<type_detail::MemberField<C, M>>(name, true, member));
        return *this;
    }

    // A field that code sets; readable by the driver and debug views.
    template <class M, class C>
    TypeBuilder& ReadOnly(const char* name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        type_.fields_.push_back(
            std::make_unique<type_detail::MemberField<C, M>>(name, false, member));
        return *this;
    }

    // Every field and operation of a base class's table, for components that extend one.
    TypeBuilder& Inherit(const ComponentType& base) {
        // Only pointers are kept here. The wrappers are made in Build, so base fields follow the
        // type's own wherever Inherit stands in the chain, while base operations are added at
        // once.
        for (const auto& field : base.Fields()) inherited_.push_back(field.get());
        for (const auto& op : base.Operations()) type_.operations_.push_back(op);
        return *this;
    }

    template <class R, class C, class... A>
    TypeBuilder& Op(const char* name, R (C::*fn)(A...)) {
        static_assert(std::is_base_of_v<C, T>);
        std::vector<std::string> params{type_detail::Param<A>::Name()...};
        // The lambda keeps the name pointer, not a copy, so the name must outlive the table, as a
        // string literal does.
        type_.operations_.emplace_back(
            name, std::move(params),
            [fn, name](Component& component, const std::vector<Value>& args, std::string& error) {
                // This must come before Call, which indexes args without a bounds check.
                if (args.size() != sizeof...(A)) {
                    error = std::string(name) + " takes " + std::to_string(sizeof...(A)) +
                            " argument(s), got " + std::to_string(args.size());
                    return false;
                }
                return Call(dynamic_cast<C&>(component), fn, args, error,
                            std::index_sequence_for<A...>{});
            });
        return *this;
    }

    ComponentType Build() {
        for (const FieldInfo* field : inherited_) type_.fields_.push_back(Forward(field));
        return std::move(type_);
    }

private:
    template <class R, class C, class... A, std::size_t... I>
    static bool Call(C& target, R (C::*fn)(A...), const std::vector<Value>& args,
                     std::string& error, std::index_sequence<I...>) {
        std::tuple<typename type_detail::Param<A>::Type...> converted;
        // Once ok is false the && skips the remaining conversions, so error describes the first
        // bad argument and the method is not called with a partly filled tuple.
        bool ok = true;
        ((ok = ok && Convert<A>(args[I], std::get<I>(converted), I, error)), ...);
        if (!ok) return false;
        (target.*fn)(std::get<I>(converted)...);
        return true;
    }

    template <class A>
    static bool Convert(const Value& value, typename type_detail::Param<A>::Type& out,
                        std::size_t index, std::string& error) {
        if (type_detail::Param<A>::Convert(value, out)) return true;
        error = "argument " + std::to_string(index + 1) + " should be " +
                type_detail::Param<A>::Name() + ", got \"" + ValueText(value) + "\"";
        return false;
    }

    // A base field seen through the derived table.
    class ForwardField final : public FieldInfo {
    public:
        explicit ForwardField(const FieldInfo* base)
            : FieldInfo(base->Name(), base->SceneSet(), base->TypeName()), base_(base) {}
        bool Load(Component& c, const nlohmann::json& d, LoadContext& x,
                  std::string& e) const override {
            return base_->Load(c, d, x, e);
        }
        std::string Text(const Component& c) const override { return base_->Text(c); }
        void Remap(Component& c, const CopyMap& m) const override { base_->Remap(c, m); }

    private:
        const FieldInfo* base_;
    };
    static std::unique_ptr<FieldInfo> Forward(const FieldInfo* base) {
        return std::make_unique<ForwardField>(base);
    }

    ComponentType type_;
    std::vector<const FieldInfo*> inherited_;
};

}  // namespace kickvale
