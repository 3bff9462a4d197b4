#pragma once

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
    OleObject(const Variant& value);  // an object variant; anything else raises EOleError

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
        if constexpr (sizeof...(Args) == 1) {
            putValue(name, {}, Variant(std::forward<Args>(args)...));
        } else {
            VariantArgs all = MakeArgs(std::forward<Args>(args)...);
            Variant v = std::move(all.back());
            all.pop_back();
            putValue(name, all, v);
        }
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
    // The arguments as variants, each made in place (an initializer list would copy them).
    template <typename... Args>
    static VariantArgs MakeArgs(Args&&... args) {
        VariantArgs all;
        all.reserve(sizeof...(Args));
        (all.emplace_back(std::forward<Args>(args)), ...);
        return all;
    }

    std::shared_ptr<Dispatch> object_;
};

// The class registry behind CreateOleObject.
using ClassFactory = std::function<std::shared_ptr<Dispatch>()>;
void RegisterOleClass(const std::string& className, ClassFactory factory);

// Makes a new object of a registered class; an unknown class raises EOleError
// "Invalid class string".
OleObject CreateOleObject(std::string_view className);
