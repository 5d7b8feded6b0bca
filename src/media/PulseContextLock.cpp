// Qt Multimedia 6.4 ends its connection to the PulseAudio sound server (when the
// process exits, and when the server goes away) by disconnecting and releasing the
// client context from its own thread without holding the lock of the context's
// mainloop thread, which still runs. The two threads then change the context's
// watched sockets and pending replies at once; libpulse aborts on one of its own checks
// ("io_events_please_scan == 0", "pd", ...) or crashes, after all else has ended well.
//
// These definitions stand in front of libpulse's for the whole program: they note which
// threaded mainloop each context runs on and take that mainloop's lock around the
// disconnect and the release. The lock is recursive, so callers that already hold it,
// as libpulse asks, are not changed; in the mainloop's own thread no lock is taken.
#include <dlfcn.h>

#include <mutex>
#include <unordered_map>

extern "C" {
struct pa_context;
struct pa_mainloop_api;
struct pa_proplist;
struct pa_threaded_mainloop;
}

namespace {

template <typename Function> Function next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

class Loops {
public:
    void noteApi(const pa_mainloop_api* api, pa_threaded_mainloop* loop)
    {
        const std::lock_guard lock(m_mutex);
        m_apis[api] = loop;
    }
    void noteContext(const pa_context* context, const pa_mainloop_api* api)
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_apis.find(api);
        if (found != m_apis.end())
            m_contexts[context] = found->second;
        else
            m_contexts.erase(context);
    }
    void forget(const pa_threaded_mainloop* loop)
    {
        const std::lock_guard lock(m_mutex);
        std::erase_if(m_apis, [&](const auto& entry) { return entry.second == loop; });
        std::erase_if(m_contexts, [&](const auto& entry) { return entry.second == loop; });
    }
    pa_threaded_mainloop* of(const pa_context* context)
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_contexts.find(context);
        return found == m_contexts.end() ? nullptr : found->second;
    }

private:
    std::mutex m_mutex;
    std::unordered_map<const pa_mainloop_api*, pa_threaded_mainloop*> m_apis;
    std::unordered_map<const pa_context*, pa_threaded_mainloop*> m_contexts;
};

// Used until the process ends, also from other libraries' static destructors.
Loops& loops()
{
    static Loops* const instance = new Loops;
    return *instance;
}

// Runs `call` with the lock of the context's mainloop held, when it has one and this is
// not the mainloop's thread.
template <typename Call> void withLoopLocked(const pa_context* context, Call call)
{
    using InThread = int (*)(pa_threaded_mainloop*);
    using Lock = void (*)(pa_threaded_mainloop*);
    static const auto inThread = next<InThread>("pa_threaded_mainloop_in_thread");
    static const auto lock = next<Lock>("pa_threaded_mainloop_lock");
    static const auto unlock = next<Lock>("pa_threaded_mainloop_unlock");
    pa_threaded_mainloop* loop = loops().of(context);
    const bool locking = loop && inThread && lock && unlock && !inThread(loop);
    if (locking)
        lock(loop);
    call();
    if (locking)
        unlock(loop);
}

} // namespace

extern "C" {

pa_mainloop_api* pa_threaded_mainloop_get_api(pa_threaded_mainloop* loop)
{
    using Function = pa_mainloop_api* (*)(pa_threaded_mainloop*);
    static const auto real = next<Function>("pa_threaded_mainloop_get_api");
    pa_mainloop_api* api = real(loop);
    loops().noteApi(api, loop);
    return api;
}

void pa_threaded_mainloop_free(pa_threaded_mainloop* loop)
{
    using Function = void (*)(pa_threaded_mainloop*);
    static const auto real = next<Function>("pa_threaded_mainloop_free");
    loops().forget(loop);
    real(loop);
}

pa_context* pa_context_new(pa_mainloop_api* api, const char* name)
{
    using Function = pa_context* (*)(pa_mainloop_api*, const char*);
    static const auto real = next<Function>("pa_context_new");
    pa_context* context = real(api, name);
    loops().noteContext(context, api);
    return context;
}

pa_context* pa_context_new_with_proplist(
    pa_mainloop_api* api, const char* name, const pa_proplist* properties)
{
    using Function = pa_context* (*)(pa_mainloop_api*, const char*, const pa_proplist*);
    static const auto real = next<Function>("pa_context_new_with_proplist");
    pa_context* context = real(api, name, properties);
    loops().noteContext(context, api);
    return context;
}

void pa_context_disconnect(pa_context* context)
{
    using Function = void (*)(pa_context*);
    static const auto real = next<Function>("pa_context_disconnect");
    withLoopLocked(context, [&] { real(context); });
}

void pa_context_unref(pa_context* context)
{
    using Function = void (*)(pa_context*);
    static const auto real = next<Function>("pa_context_unref");
    withLoopLocked(context, [&] { real(context); });
}

} // extern "C"
