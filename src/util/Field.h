#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class FieldBase;

// Announces changes of the fields of one process-wide class (App, User, Settings).
class FieldNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void changed(const QString& field);
};

// The fields of one process-wide class, by name: what the settings file, `setIp` and
// the test reset walk over.
class FieldRegistry {
public:
    explicit FieldRegistry(const char* owner);

    const char* owner() const { return m_owner; }
    FieldNotifier& notifier() { return m_notifier; }
    void add(FieldBase* field) { m_fields.push_back(field); }
    const std::vector<FieldBase*>& fields() const { return m_fields; }
    FieldBase* find(const QString& name) const;
    void resetAll();

private:
    const char* m_owner;
    FieldNotifier m_notifier;
    std::vector<FieldBase*> m_fields;
};

class FieldBase {
public:
    FieldBase(FieldRegistry& registry, const char* name);
    virtual ~FieldBase() = default;
    FieldBase(const FieldBase&) = delete;
    FieldBase& operator=(const FieldBase&) = delete;

    const char* name() const { return m_name; }
    virtual void reset() = 0;
    // Takes a value from its text form; false when the field takes no text or the text
    // does not read as its type.
    virtual bool setText(const QString& text) = 0;
    // The same, and the value becomes the field's default (the settings file).
    virtual bool configure(const QString& text) = 0;
    // Non-null for text fields.
    virtual const QString* textValue() const { return nullptr; }
    // What the settings file may give, for its error message; empty when any value of
    // the type will do.
    virtual QString accepted() const { return {}; }

protected:
    void announce() { emit m_registry.notifier().changed(QString::fromLatin1(m_name)); }

private:
    FieldRegistry& m_registry;
    const char* m_name;
};

namespace fieldtext {
bool parse(const QString& text, QString& out);
bool parse(const QString& text, int& out);
template <typename T> bool parse(const QString&, T&)
{
    return false;
}
} // namespace fieldtext

// One field that announces every change of its value to its registry's notifier.
template <typename T> class Field : public FieldBase {
public:
    Field(FieldRegistry& registry, const char* name, T defaultValue)
        : FieldBase(registry, name)
        , m_default(defaultValue)
        , m_value(std::move(defaultValue))
    {
    }

    const T& get() const { return m_value; }
    operator const T&() const { return m_value; }
    const T* operator->() const { return &m_value; }

    void set(const T& value)
    {
        if constexpr (std::is_same_v<T, QString>) {
            // A null text and an empty one differ: null means "not set".
            if (m_value == value && m_value.isNull() == value.isNull())
                return;
        } else {
            if (m_value == value)
                return;
        }
        m_value = value;
        announce();
    }
    Field& operator=(const T& value)
    {
        set(value);
        return *this;
    }

    void reset() override { set(m_default); }
    bool setText(const QString& text) override
    {
        T parsed = m_value;
        if (!fieldtext::parse(text, parsed))
            return false;
        set(parsed);
        return true;
    }
    bool configure(const QString& text) override
    {
        if (!fieldtext::parse(text, m_default))
            return false;
        set(m_default);
        return true;
    }
    const QString* textValue() const override
    {
        if constexpr (std::is_same_v<T, QString>)
            return &m_value;
        else
            return nullptr;
    }

private:
    T m_default;
    T m_value;
};
