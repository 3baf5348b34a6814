#pragma once
// Observable values held as data assets. A held value (IntValue, FloatValue, StringValue) keeps its
// running value in memory and returns to the designer's initial value whenever the asset is
// loaded; a persistent value (IntPersistentValue, ...) keeps nothing and reads and writes the stored
// settings under "<full class name>_<asset name>" at every call.

#include <string>

#include "engine/core/DataAsset.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace QTools::Modules::ScriptableValues {

// The three abstract bases: one read-write Value each.
template <class T>
class ScriptableValueBase : public engine::DataAsset {
public:
    virtual T Value() const = 0;
    virtual void SetValue(T value) = 0;
    virtual std::string ToString() const = 0;
};
using ScriptableValueIntBase = ScriptableValueBase<int>;
using ScriptableValueFloatBase = ScriptableValueBase<float>;
using ScriptableValueStringBase = ScriptableValueBase<std::string>;

template <class T>
class HeldValue : public ScriptableValueBase<T> {
public:
    engine::Event<T> OnValueChanged;

    T Value() const override { return _value; }
    // No equality test: setting the same value raises the event again.
    void SetValue(T value) override {
        BeforeSet(value);
        _value = value;
        OnValueChanged.Invoke(_value);
    }
    const T& InitialValue() const { return _initialValue; }
    std::string ToString() const override;

    void Fields(engine::FieldVisitor& v) override { v.Field("_initialValue", _initialValue); }
    void OnAfterLoad() override { _value = _initialValue; }

protected:
    virtual void BeforeSet(const T& newValue) {}
    T _initialValue{};
    T _value{};
};

template <>
std::string HeldValue<int>::ToString() const;
template <>
std::string HeldValue<float>::ToString() const;
template <>
std::string HeldValue<std::string>::ToString() const;

class IntValue : public HeldValue<int> {
protected:
    void BeforeSet(const int& newValue) override;
};
class FloatValue : public HeldValue<float> {};
class StringValue : public HeldValue<std::string> {};

// The stored-settings key of a persistent value.
class PersistentKeyCreator {
public:
    static std::string GetKey(const engine::Object& asset);
};

class IntPersistentValue : public ScriptableValueIntBase {
public:
    engine::Event<int> OnValueChanged;
    int Value() const override;
    void SetValue(int value) override;
    std::string ToString() const override;
    void Fields(engine::FieldVisitor& v) override { v.Field("_defaultValue", _defaultValue); }

private:
    int _defaultValue = 0;
};

class FloatPersistentValue : public ScriptableValueFloatBase {
public:
    engine::Event<float> OnValueChanged;
    float Value() const override;
    void SetValue(float value) override;
    std::string ToString() const override;
    void Fields(engine::FieldVisitor& v) override { v.Field("_defaultValue", _defaultValue); }

private:
    int _defaultValue = 0;  // an integer, used as a float
};

class StringPersistentValue : public ScriptableValueStringBase {
public:
    engine::Event<std::string> OnValueChanged;
    std::string Value() const override;
    void SetValue(std::string value) override;
    std::string ToString() const override { return Value(); }
    void Fields(engine::FieldVisitor& v) override { v.Field("_defaultValue", _defaultValue); }

private:
    std::string _defaultValue;
};

}  // namespace QTools::Modules::ScriptableValues
