#pragma once
// kxw::Msg: one window message as the suite sees it (the MSG role) and the parameter types.
// wParam is a signed 64-bit value (the suite sends -12 and -1 in it); lParam is pointer sized and
// carries either a window's Handle value or, during a SendMessage only, a pointer to a record.

#include "platform/KxHandle.h"

#include <QPoint>
#include <QtGlobal>

namespace kxw
{
using WPARAM = qint64;
using LPARAM = qintptr;
using LRESULT = qint64;

struct Msg
{
    Handle hwnd;          ///< target window (the window object that owns the receiving widget)
    uint message = 0;     ///< message number (kxm:: constants)
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    qint64 time = 0;      ///< milliseconds of kxw::Clock when the message was made
    QPoint pt;            ///< pointer position in screen coordinates when the message was made
};

/// The header of every WM_NOTIFY record (lParam of WM_NOTIFY points to it, wParam is the id).
struct NMHDR
{
    Handle hwndFrom;
    quintptr idFrom = 0;
    int code = 0;
};

// Packing helpers of the Windows headers (MAKEWPARAM, LOWORD, ...), as functions.
constexpr WPARAM MakeWParam(uint low, uint high)
{
    return static_cast<WPARAM>((low & 0xFFFFu) | ((high & 0xFFFFu) << 16));
}
constexpr LPARAM MakeLParam(int low, int high)
{
    return static_cast<LPARAM>(static_cast<quint32>((static_cast<quint32>(low) & 0xFFFFu) |
                                                    ((static_cast<quint32>(high) & 0xFFFFu) << 16)));
}
constexpr uint LoWord(qint64 value) { return static_cast<uint>(value & 0xFFFF); }
constexpr uint HiWord(qint64 value) { return static_cast<uint>((value >> 16) & 0xFFFF); }
/// GET_X_LPARAM / GET_Y_LPARAM: signed 16-bit coordinates.
constexpr int XFromLParam(LPARAM value) { return static_cast<qint16>(value & 0xFFFF); }
constexpr int YFromLParam(LPARAM value) { return static_cast<qint16>((value >> 16) & 0xFFFF); }
/// GET_WHEEL_DELTA_WPARAM.
constexpr int WheelDeltaFromWParam(WPARAM value) { return static_cast<qint16>((value >> 16) & 0xFFFF); }
} // namespace kxw
