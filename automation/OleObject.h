#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "automation/Dispatch.h"

// A client's handle on an automation object (late binding): reference-counted; the object
// lives while a handle or its server holds it.
class OleObject {
public:
    OleObject() = default;
    explicit OleObject(std::shared_ptr<Dispatch> object);
    // An object variant; anything else raises EOleError.
    OleObject(const Variant& value);
    OleObject(Variant&& value);

    template <typename... Args>
    OleObject get(std::string_view name, Args&&... args) const {
        return OleObject(getValue(name, MakeArgs(std::forward<Args>(args)...)));
    }
    template <typename... Args>
    Variant value(std::string_view name, Args&&... args) const {
        return getValue(name, MakeArgs(std::forward<Args>(args)...));
    }
    // put(name, args..., value): the last argument is the value put.
    template <typename... Args>
    void put(std::string_view name, Args&&... args) const {
        static_assert(sizeof...(Args) >= 1, "put needs the value to put");
        const auto all = MakeArgs(std::forward<Args>(args)...);
        putValue(name, VariantArgs(all.data(), all.size() - 1), all.back());
    }
    template <typename... Args>
    Variant call(std::string_view name, Args&&... args) const {
        return callMethod(name, MakeArgs(std::forward<Args>(args)...));
    }

    Variant getValue(std::string_view name, const VariantArgs& args) const;
    void putValue(std::string_view name, const VariantArgs& args, const Variant& value) const;
    Variant callMethod(std::string_view name, const VariantArgs& args) const;

    bool isNull() const { return !object_; }
    const std::shared_ptr<Dispatch>& dispatch() const { return object_; }
    void release() { object_.reset(); }

private:
    // The arguments as variants on the caller's stack, each made in place.
    template <typename... Args>
    static std::array<Variant, sizeof...(Args)> MakeArgs(Args&&... args) {
        return {Variant(std::forward<Args>(args))...};
    }

    std::shared_ptr<Dispatch> object_;
};

// The class registry behind CreateOleObject.
using ClassFactory = std::function<std::shared_ptr<Dispatch>()>;
void RegisterOleClass(const std::string& className, ClassFactory factory);

// Makes a new object of a registered class; an unknown class raises EOleError
// "Invalid class string".
OleObject CreateOleObject(std::string_view className);
