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
        return OleObject(getValue(name, {Variant(std::forward<Args>(args))...}));
    }
    template <typename... Args>
    Variant value(std::string_view name, Args&&... args) const {
        return getValue(name, {Variant(std::forward<Args>(args))...});
    }
    // put(name, args..., value): the last argument is the value put.
    template <typename... Args>
    void put(std::string_view name, Args&&... args) const {
        VariantArgs all{Variant(std::forward<Args>(args))...};
        Variant v = std::move(all.back());
        all.pop_back();
        putValue(name, all, v);
    }
    template <typename... Args>
    Variant call(std::string_view name, Args&&... args) const {
        return callMethod(name, {Variant(std::forward<Args>(args))...});
    }

    Variant getValue(std::string_view name, const VariantArgs& args) const;
    void putValue(std::string_view name, const VariantArgs& args, const Variant& value) const;
    Variant callMethod(std::string_view name, const VariantArgs& args) const;

    bool isNull() const { return !object_; }
    const std::shared_ptr<Dispatch>& dispatch() const { return object_; }
    void release() { object_.reset(); }

private:
    std::shared_ptr<Dispatch> object_;
};

// The class registry behind CreateOleObject.
using ClassFactory = std::function<std::shared_ptr<Dispatch>()>;
void RegisterOleClass(const std::string& className, ClassFactory factory);

// Makes a new object of a registered class; an unknown class raises EOleError
// "Invalid class string".
OleObject CreateOleObject(std::string_view className);
