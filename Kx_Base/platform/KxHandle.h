#pragma once
// kxw::Handle: the numeric window handle (the HWND role). Every live window of the platform layer
// has one; 0 means "no window". Handles are never reused, so a handle kept in an lParam after its
// window is gone resolves to null (Wnd::FromHandle / Handle::Lookup) instead of to a stranger.

#include <QtGlobal>
#include <QHashFunctions>
#include <QList>

class QWidget;

namespace kxw
{
class Wnd;

class Handle
{
public:
    constexpr Handle() = default;
    constexpr explicit Handle(quint64 value) : m_value(value) {}

    constexpr quint64 value() const { return m_value; }
    constexpr bool isNull() const { return m_value == 0; }
    constexpr explicit operator bool() const { return m_value != 0; }

    /// lParam/wParam transport: a window in a message parameter is its handle value.
    qintptr toLParam() const { return static_cast<qintptr>(m_value); }
    static Handle fromLParam(qintptr lParam) { return Handle(static_cast<quint64>(lParam)); }

    /// The live window object of the handle, or null when the window was destroyed (or never was).
    Wnd* get() const { return Lookup(*this); }

    friend constexpr bool operator==(Handle a, Handle b) { return a.m_value == b.m_value; }
    friend constexpr bool operator!=(Handle a, Handle b) { return a.m_value != b.m_value; }
    friend constexpr bool operator<(Handle a, Handle b) { return a.m_value < b.m_value; }

    // --- the live-window map (UI thread only) ---------------------------------------------
    /// Gives a window object a new handle and records its widget (used by Wnd when its window is made).
    static Handle Allocate(Wnd* wnd, QWidget* widget);
    /// Forgets a handle (used by Wnd when its window is destroyed). Posted messages to it are dropped.
    static void Release(Handle handle);
    static Wnd* Lookup(Handle handle);
    /// The handle of the window object that owns exactly this widget (0 when none).
    static Handle FromWidget(const QWidget* widget);
    /// The handle of the nearest window object owning this widget or one of its ancestors.
    static Handle FromWidgetOrAncestor(const QWidget* widget);
    /// Number of live handles (tests).
    static int LiveCount();
    /// Every live handle, oldest first (creation order).
    static QList<Handle> LiveHandles();

private:
    quint64 m_value = 0;
};

inline size_t qHash(Handle h, size_t seed = 0) noexcept { return ::qHash(h.value(), seed); }
} // namespace kxw
