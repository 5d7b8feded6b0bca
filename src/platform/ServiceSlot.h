#pragma once

#include <utility>

// The one implementation of a platform interface that the process uses: the one a test
// (or the application) installed, else the fallback, made on first use and kept for the
// process so that nothing depends on the order in which statics go away.
template <typename Interface, typename Fallback> class ServiceSlot {
public:
    static Interface& instance()
    {
        if (Interface* service = current())
            return *service;
        static Interface* fallback = new Fallback;
        return *fallback;
    }
    static Interface* install(Interface* service) { return std::exchange(current(), service); }
    // An implementation that goes away stops being the installed one.
    static void forget(Interface* service)
    {
        if (current() == service)
            current() = nullptr;
    }

private:
    static Interface*& current()
    {
        static Interface* service = nullptr;
        return service;
    }
};
