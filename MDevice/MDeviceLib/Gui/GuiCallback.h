// The callback object through which controls report: an owner plus one of its member functions
// taking two ints.
#pragma once

#include <cstring>
#include <memory>

// A heap object held (owned) by the control it is installed in. Binding a member function keeps
// the owner's class out of the control's type, so any window can receive any control's report.
class CGuiCallback {
public:
    template <class Owner, class Result>
    CGuiCallback(Owner* owner, Result (Owner::*method)(int, int)) : m_pOwner(owner) {
        using Method = Result (Owner::*)(int, int);
        static_assert(sizeof(Method) <= sizeof(m_method), "member function pointer too large");
        std::memcpy(m_method, &method, sizeof(Method));
        m_pThunk = &Call<Owner, Result>;
    }
    CGuiCallback(const CGuiCallback&) = delete;
    CGuiCallback& operator=(const CGuiCallback&) = delete;
    virtual ~CGuiCallback() = default;

    void Invoke(int a, int b) const {
        if (m_pOwner != nullptr) {
            m_pThunk(m_pOwner, m_method, a, b);
        }
    }

private:
    struct AnyClass {};
    using Thunk = void (*)(void* owner, const unsigned char* method, int a, int b);

    template <class Owner, class Result>
    static void Call(void* owner, const unsigned char* method, int a, int b) {
        Result (Owner::*bound)(int, int);
        std::memcpy(&bound, method, sizeof(bound));
        (static_cast<Owner*>(owner)->*bound)(a, b);
    }

    void* m_pOwner;
    Thunk m_pThunk;
    alignas(void*) unsigned char m_method[sizeof(void (AnyClass::*)(int, int))];
};

// Shorthand for the usual way of installing one: ctrl.SetCallback(MakeGuiCallback(this, &Wnd::OnOk)).
template <class Owner, class Result>
std::unique_ptr<CGuiCallback> MakeGuiCallback(Owner* owner, Result (Owner::*method)(int, int)) {
    return std::make_unique<CGuiCallback>(owner, method);
}

// Invokes an optional callback; a control without one reports nothing.
inline void InvokeGuiCallback(const std::unique_ptr<CGuiCallback>& callback, int a, int b) {
    if (callback) {
        callback->Invoke(a, b);
    }
}
