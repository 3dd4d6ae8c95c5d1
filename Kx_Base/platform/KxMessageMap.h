#pragma once
// kxw::MessageMap: the per-class handler table of a window, document or application object,
// chained to its base class's table (the derived map is searched first). Written with two macros:
//
//   class KxAlignDialog : public KxDialog {
//     ...
//     KXW_DECLARE_MAP();                                // in the class (leaves access public)
//   };
//   KXW_MAP(KxAlignDialog, KxDialog)                     // once, in the .cpp
//       .onCommand(IDOK, &KxAlignDialog::OnOK)
//       .on(kxm::ListClick, &KxAlignDialog::OnListClick)  // OnListClick(kxw::ListClick, LPARAM)
//       .onUpdateUI(2471, &KxAlignDialog::OnUpdateOnly)   // OnUpdateOnly(kxw::CmdUI*)
//       .onTimer(&KxAlignDialog::OnTimer);                // OnTimer(uint id)
//
// Handler signatures (member functions of the class or of a base):
//   .on(msg, f)                f(), f(w), f(w, l): each parameter may be an integer or enum, a type
//                              with static decode(WPARAM) (kxw::ListClick, ...), kxw::Handle, a
//                              pointer to a CmdTarget-derived class (resolved from the Handle in
//                              the parameter; null when the window is gone) or any other pointer
//                              (a record passed with SendMessage). Result: void (0), integer, bool.
//   .onCommand(id, f)          f() or f(uint id); a bool result false means "not handled, route on"
//   .onCommandRange(a, b, f)   f(uint id)
//   .onControl(code, id, f)    WM_COMMAND with this notification code only (ON_CONTROL, ON_BN_..., ON_EN_...)
//   .onNotify(id, code, f)     f(), f(NMHDR-like*), f(NMHDR-like*, LRESULT*); bool result = handled
//   .onUpdateUI(id, f)         f(CmdUI*); .onUpdateUIRange(a, b, f)
//   .onTimer(f)                f(uint id) for WM_TIMER
//   .onNotifyRange(a, b, code, f) and .onControlRange(code, a, b, f) take the id as first argument.

#include "platform/KxCmdTarget.h"
#include "platform/KxMsg.h"

#include <functional>
#include <tuple>
#include <utility>
#include <type_traits>
#include <vector>

namespace kxw
{
class CmdUI;

/// Resolves a window parameter (a Handle value) to its live object, null when gone (defined with the windows,
/// KxWnd.cpp).
CmdTarget* CmdTargetFromHandleParam(qint64 raw);

class MessageMap
{
public:
    enum class Kind { Message, Command, Notify, UpdateUI };
    using MessageFn = std::function<LRESULT(CmdTarget*, WPARAM, LPARAM)>;
    /// Returns false for "not handled, go on routing" (ON_COMMAND_EX); id is the command id.
    using CommandFn = std::function<bool(CmdTarget*, uint id)>;
    /// Returns false for "not handled" (ON_NOTIFY_EX).
    using NotifyFn = std::function<bool(CmdTarget*, uint id, NMHDR*, LRESULT*)>;
    using UpdateFn = std::function<void(CmdTarget*, CmdUI*)>;

    struct Entry
    {
        Kind kind = Kind::Message;
        uint message = 0;   ///< Kind::Message
        int code = 0;       ///< Kind::Command: notification code; Kind::Notify: NMHDR code
        bool anyCode = false; ///< Kind::Command: matches every notification code
        uint first = 0;     ///< id range (Command, Notify, UpdateUI)
        uint last = 0;
        MessageFn onMessage;
        CommandFn onCommand;
        NotifyFn onNotify;
        UpdateFn onUpdate;
    };

    explicit MessageMap(const MessageMap* base = nullptr, std::vector<Entry> entries = {});

    const MessageMap* base() const { return m_base; }
    const std::vector<Entry>& entries() const { return m_entries; }

    // Searches this map, then the base chain; null when no entry matches.
    const Entry* FindMessage(uint message) const;
    const Entry* FindCommand(uint id, int code) const;
    const Entry* FindNotify(uint id, int code) const;
    const Entry* FindUpdateUI(uint id) const;

private:
    const MessageMap* m_base = nullptr;
    std::vector<Entry> m_entries;
};

namespace detail
{
template <class T, class = void>
struct HasDecode : std::false_type
{
};
template <class T>
struct HasDecode<T, std::void_t<decltype(T::decode(WPARAM{}))>> : std::true_type
{
};

/// Converts a raw message parameter to the type a handler declares.
template <class T>
T FromParam(qint64 raw)
{
    using U = std::remove_cv_t<std::remove_reference_t<T>>;
    if constexpr (std::is_same_v<U, Handle>)
        return Handle(static_cast<quint64>(raw));
    else if constexpr (HasDecode<U>::value)
        return U::decode(raw);
    else if constexpr (std::is_integral_v<U> || std::is_enum_v<U>)
        return static_cast<U>(raw);
    else if constexpr (std::is_pointer_v<U>)
    {
        using P = std::remove_cv_t<std::remove_pointer_t<U>>;
        if constexpr (std::is_base_of_v<CmdTarget, P>)
            return dynamic_cast<U>(CmdTargetFromHandleParam(raw));
        else
            return reinterpret_cast<U>(static_cast<qintptr>(raw));
    }
    else
        static_assert(sizeof(U) == 0, "kxw::MessageMap: unsupported handler parameter type");
}

template <class R, class Call>
LRESULT ResultOf(Call&& call)
{
    if constexpr (std::is_void_v<R>)
    {
        call();
        return 0;
    }
    else if constexpr (std::is_same_v<R, bool>)
        return call() ? 1 : 0;
    else
        return static_cast<LRESULT>(call());
}
} // namespace detail

/// Builds the map of class C; see KXW_MAP.
template <class C>
class MapBuilder
{
public:
    explicit MapBuilder(const MessageMap* base) : m_base(base) {}

    template <class B, class R, class... A>
    MapBuilder& on(uint message, R (B::*f)(A...))
    {
        Check<B>();
        static_assert(sizeof...(A) <= 2, "message handlers take at most (wParam, lParam)");
        MessageMap::Entry e;
        e.kind = MessageMap::Kind::Message;
        e.message = message;
        e.onMessage = [f](CmdTarget* t, WPARAM w, LPARAM l) -> LRESULT {
            C* c = static_cast<C*>(t);
            return CallMessage<R>(c, f, w, l, std::index_sequence_for<A...>{});
        };
        m_entries.push_back(std::move(e));
        return *this;
    }

    template <class B, class R, class... A>
    MapBuilder& onCommand(uint id, R (B::*f)(A...))
    {
        return AddCommand(0, true, id, id, f);
    }
    template <class B, class R, class... A>
    MapBuilder& onCommandRange(uint first, uint last, R (B::*f)(A...))
    {
        return AddCommand(0, true, first, last, f);
    }
    template <class B, class R, class... A>
    MapBuilder& onControl(int code, uint id, R (B::*f)(A...))
    {
        return AddCommand(code, false, id, id, f);
    }
    template <class B, class R, class... A>
    MapBuilder& onControlRange(int code, uint first, uint last, R (B::*f)(A...))
    {
        return AddCommand(code, false, first, last, f);
    }

    template <class B, class R, class... A>
    MapBuilder& onNotify(uint id, int code, R (B::*f)(A...))
    {
        return AddNotify(id, id, code, f, false);
    }
    template <class B, class R, class... A>
    MapBuilder& onNotifyRange(uint first, uint last, int code, R (B::*f)(A...))
    {
        return AddNotify(first, last, code, f, true);
    }

    template <class B>
    MapBuilder& onUpdateUI(uint id, void (B::*f)(CmdUI*))
    {
        return onUpdateUIRange(id, id, f);
    }
    template <class B>
    MapBuilder& onUpdateUIRange(uint first, uint last, void (B::*f)(CmdUI*))
    {
        Check<B>();
        MessageMap::Entry e;
        e.kind = MessageMap::Kind::UpdateUI;
        e.first = first;
        e.last = last;
        e.onUpdate = [f](CmdTarget* t, CmdUI* ui) { (static_cast<C*>(t)->*f)(ui); };
        m_entries.push_back(std::move(e));
        return *this;
    }

    template <class B, class R, class A>
    MapBuilder& onTimer(R (B::*f)(A))
    {
        return on(0x0113 /* WM_TIMER */, f);
    }

    operator MessageMap() const { return MessageMap(m_base, m_entries); }

private:
    template <class B>
    static constexpr void Check()
    {
        static_assert(std::is_base_of_v<B, C>, "handler must be a member of the class or of a base");
        static_assert(std::is_base_of_v<CmdTarget, C>, "message maps belong to kxw::CmdTarget classes");
    }

    template <class R, class F, size_t... I>
    static LRESULT CallMessage(C* c, F f, WPARAM w, LPARAM l, std::index_sequence<I...>)
    {
        const qint64 raw[2] = {static_cast<qint64>(w), static_cast<qint64>(l)};
        (void)raw;
        return detail::ResultOf<R>([&]() -> decltype(auto) {
            return (c->*f)(detail::FromParam<ArgAt<F, I>>(raw[I])...);
        });
    }

    template <class F, size_t I>
    struct ArgOf;
    template <class B, class R, class... A, size_t I>
    struct ArgOf<R (B::*)(A...), I>
    {
        using type = std::tuple_element_t<I, std::tuple<A...>>;
    };
    template <class F, size_t I>
    using ArgAt = typename ArgOf<F, I>::type;

    template <class B, class R, class... A>
    MapBuilder& AddCommand(int code, bool anyCode, uint first, uint last, R (B::*f)(A...))
    {
        Check<B>();
        static_assert(sizeof...(A) <= 1, "command handlers take () or (uint id)");
        MessageMap::Entry e;
        e.kind = MessageMap::Kind::Command;
        e.code = code;
        e.anyCode = anyCode;
        e.first = first;
        e.last = last;
        e.onCommand = [f](CmdTarget* t, uint id) -> bool {
            C* c = static_cast<C*>(t);
            if constexpr (std::is_same_v<R, bool>)
            {
                if constexpr (sizeof...(A) == 0)
                    return (c->*f)();
                else
                    return (c->*f)(static_cast<std::tuple_element_t<0, std::tuple<A..., uint>>>(id));
            }
            else
            {
                if constexpr (sizeof...(A) == 0)
                    (c->*f)();
                else
                    (c->*f)(static_cast<std::tuple_element_t<0, std::tuple<A..., uint>>>(id));
                return true;
            }
        };
        m_entries.push_back(std::move(e));
        return *this;
    }

    template <class B, class R, class... A>
    MapBuilder& AddNotify(uint first, uint last, int code, R (B::*f)(A...), bool withId)
    {
        Check<B>();
        MessageMap::Entry e;
        e.kind = MessageMap::Kind::Notify;
        e.code = code;
        e.first = first;
        e.last = last;
        e.onNotify = [f, withId](CmdTarget* t, uint id, NMHDR* h, LRESULT* result) -> bool {
            C* c = static_cast<C*>(t);
            auto call = [&]() -> decltype(auto) {
                if constexpr (sizeof...(A) == 0)
                    return (c->*f)();
                else
                    return CallNotify(c, f, id, h, result, withId);
            };
            if constexpr (std::is_same_v<R, bool>)
                return call();
            else
            {
                call();
                return true;
            }
        };
        m_entries.push_back(std::move(e));
        return *this;
    }

    template <class B, class R, class... A>
    static R CallNotify(C* c, R (B::*f)(A...), uint id, NMHDR* h, LRESULT* result, bool withId)
    {
        using Args = std::tuple<A...>;
        if constexpr (sizeof...(A) == 1)
            return (c->*f)(reinterpret_cast<std::tuple_element_t<0, Args>>(h));
        else if constexpr (sizeof...(A) == 2)
            return (c->*f)(reinterpret_cast<std::tuple_element_t<0, Args>>(h), result);
        else
        {
            static_assert(sizeof...(A) == 3, "notify handlers take (), (NMHDR*), (NMHDR*, LRESULT*) or (id, NMHDR*, LRESULT*)");
            (void)withId;
            return (c->*f)(static_cast<std::tuple_element_t<0, Args>>(id),
                           reinterpret_cast<std::tuple_element_t<1, Args>>(h), result);
        }
    }

    const MessageMap* m_base;
    std::vector<MessageMap::Entry> m_entries;
};
} // namespace kxw

/// In the class body: declares the class's map (and leaves the access at public).
#define KXW_DECLARE_MAP()                                                                              \
public:                                                                                                \
    static const ::kxw::MessageMap kxwMessageMap_;                                                     \
    static const ::kxw::MessageMap& ThisMessageMap() { return kxwMessageMap_; }                       \
    const ::kxw::MessageMap* GetMessageMap() const override

/// In one .cpp: defines the map of Class chained to Base's; continue with .on(...)... and end with ';'.
#define KXW_MAP(Class, Base)                                                                           \
    const ::kxw::MessageMap* Class::GetMessageMap() const { return &Class::kxwMessageMap_; }          \
    const ::kxw::MessageMap Class::kxwMessageMap_ = ::kxw::MapBuilder<Class>(&Base::ThisMessageMap())
