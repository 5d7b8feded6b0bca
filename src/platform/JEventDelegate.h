#pragma once

#include <QString>

#include <utility>

// Binds extra values to an event handler. The handler that create() makes calls f with
// the event it is given, then the extra values in the order given to create(); any
// further arguments the handler receives are dropped, and it returns nothing.
class JEventDelegate {
public:
    JEventDelegate() = delete;

    template <typename F, typename... Extras> static auto create(F f, Extras... extras)
    {
        return [f = std::move(f), ... extras = std::move(extras)](
                   const auto& event, const auto&...) { f(event, extras...); };
    }

    static QString toString() { return QStringLiteral("Class JEventDelegate"); }
};
