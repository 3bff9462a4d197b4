#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "automation/Dispatch.h"

// A client's handle on an automation object (late binding): reference-counted; the object
// lives while a handle or its server holds it.
class OleObject {
public:
    OleObject() = default;
    explicit OleObject(Handle<Dispatch> object) : object_(std::move(object)) {}
    // An object variant; anything else raises EOleError.
    OleObject(const Variant& value);
    OleObject(Variant&& value) : object_(std::move(value).takeObject()) {}

    template <typename... Args>
    OleObject get(std::string_view name, Args&&... args) const {
        const CallArgs<Args...> all(std::forward<Args>(args)...);
        Dispatch& object = target(name);
        if (Dispatch* held = object.HeldObject(name, all.span())) {
            return OleObject(held->shared_from_this());
        }
        return OleObject(object.Get(name, all.span()));
    }
    template <typename... Args>
    Variant value(std::string_view name, Args&&... args) const {
        const CallArgs<Args...> all(std::forward<Args>(args)...);
        return getValue(name, all.span());
    }
    // put(name, args..., value): the last argument is the value put.
    template <typename... Args>
    void put(std::string_view name, Args&&... args) const {
        static_assert(sizeof...(Args) >= 1, "put needs the value to put");
        const CallArgs<Args...> all(std::forward<Args>(args)...);
        const VariantArgs span = all.span();
        putValue(name, span.first(span.size() - 1), span.back());
    }
    template <typename... Args>
    Variant call(std::string_view name, Args&&... args) const {
        const CallArgs<Args...> all(std::forward<Args>(args)...);
        return callMethod(name, all.span());
    }

    Variant getValue(std::string_view name, VariantArgs args) const {
        return target(name).Get(name, args);
    }
    void putValue(std::string_view name, VariantArgs args, const Variant& value) const {
        target(name).Put(name, args, value);
    }
    Variant callMethod(std::string_view name, VariantArgs args) const {
        return target(name).Call(name, args);
    }

    bool isNull() const { return !object_; }
    const Handle<Dispatch>& dispatch() const { return object_; }
    void release() { object_.reset(); }

private:
    // The object a member is reached on; EOleError for a handle that holds none.
    Dispatch& target(std::string_view name) const {
        if (!object_) RaiseNoObject(name);
        return *object_;
    }
    [[noreturn]] static void RaiseNoObject(std::string_view name);

    // An argument that becomes a variant owning nothing: a number, a bool or a text, which
    // refers to the caller's bytes.
    template <typename Arg>
    static constexpr bool OwnsNothing = std::is_arithmetic_v<std::remove_cvref_t<Arg>> ||
                                        (std::is_convertible_v<Arg&&, std::string_view> &&
                                         !std::is_same_v<std::remove_cvref_t<Arg>, Variant>);

    // The arguments of one call as variants on the caller's stack, each made in place; texts
    // refer to the caller's own bytes, which outlive the call. A late-bound client makes some
    // for every member it reaches, and those that own nothing are left without running their
    // destructors, which would only look at their kinds.
    template <typename... Args>
    class CallArgs {
    public:
        explicit CallArgs(Args&&... args) : values_{MakeArg(std::forward<Args>(args))...} {}
        CallArgs(const CallArgs&) = delete;
        CallArgs& operator=(const CallArgs&) = delete;
        ~CallArgs() {
            if constexpr (!(OwnsNothing<Args> && ...)) std::destroy_at(&values_);
        }
        VariantArgs span() const { return {values_.data(), values_.size()}; }

    private:
        union {
            std::array<Variant, sizeof...(Args)> values_;
        };
    };

    template <typename Arg>
    static Variant MakeArg(Arg&& arg) {
        if constexpr (std::is_convertible_v<Arg&&, std::string_view> &&
                      !std::is_same_v<std::remove_cvref_t<Arg>, Variant>) {
            return Variant::Borrowing(std::string_view(arg));
        } else {
            return Variant(std::forward<Arg>(arg));
        }
    }

    Handle<Dispatch> object_;
};

// The class registry behind CreateOleObject.
using ClassFactory = std::function<Handle<Dispatch>()>;
void RegisterOleClass(const std::string& className, ClassFactory factory);

// Makes a new object of a registered class; an unknown class raises EOleError
// "Invalid class string".
OleObject CreateOleObject(std::string_view className);
