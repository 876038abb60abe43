// The callback object through which controls report: an owner plus one of its member functions
// taking two ints.
#pragma once

#include <memory>

// A heap object held (owned) by the control it is installed in. The control sees only this
// base, so any window can receive any control's report; the owner's class and its member
// function's type live in the CGuiMemberCallback made for them.
class CGuiCallback {
public:
    CGuiCallback(const CGuiCallback&) = delete;
    CGuiCallback& operator=(const CGuiCallback&) = delete;
    virtual ~CGuiCallback() = default;

    // Calls the bound member function with (a, b); nothing without an owner.
    virtual void Invoke(int a, int b) const = 0;

protected:
    CGuiCallback() = default;
};

// The callback binding one owner and one of its member functions, kept as its own type. The
// member function may return anything; the report's value is not used.
template <class Owner, class Result>
class CGuiMemberCallback final : public CGuiCallback {
public:
    using Method = Result (Owner::*)(int, int);

    CGuiMemberCallback(Owner* owner, Method method) : m_pOwner(owner), m_pMethod(method) {}

    void Invoke(int a, int b) const override
    {
        if (m_pOwner != nullptr) {
            (m_pOwner->*m_pMethod)(a, b);
        }
    }

private:
    Owner* m_pOwner;
    Method m_pMethod;
};

// Shorthand for the usual way of installing one: ctrl.SetCallback(MakeGuiCallback(this, &Wnd::OnOk)).
template <class Owner, class Result>
std::unique_ptr<CGuiCallback> MakeGuiCallback(Owner* owner, Result (Owner::*method)(int, int))
{
    return std::make_unique<CGuiMemberCallback<Owner, Result>>(owner, method);
}

// Invokes an optional callback; a control without one reports nothing.
inline void InvokeGuiCallback(const std::unique_ptr<CGuiCallback>& callback, int a, int b)
{
    if (callback) {
        callback->Invoke(a, b);
    }
}
