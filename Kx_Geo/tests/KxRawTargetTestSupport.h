#pragma once
// Helpers of the readings editor tests: a reading and a station of readings, and the editor's list.

#include "list/ui/KxListCtrl.h"
#include "tachy/KxRawStation.h"
#include "tachy/ui/KxRawTargetDialog.h"
#include "testsupport/KxUiProbe.h"

#include <initializer_list>
#include <memory>

namespace kxrawtargettest
{
/// A reading of code `code` to `name`: the distance given, Hz 12.3456 and V 98.4211 gon, target height 1.5 m,
/// prism 1.
inline KxRawReading Reading(const char* name, uint32_t code, double dist)
{
    KxRawReading r;
    r.name = QString::fromLatin1(name).rightJustified(16);
    r.code = code;
    r.dist = dist;
    r.hz = 12.3456;
    r.v = 98.4211;
    r.th = 1500;
    r.prism = 1;
    r.setup = 1;
    return r;
}

inline std::unique_ptr<KxRawStation> Station(const char* name, std::initializer_list<KxRawReading> readings)
{
    auto station = std::make_unique<KxRawStation>(QString::fromLatin1(name).rightJustified(16), tag_OBJINFO{}, 0, 0);
    for (const KxRawReading& r : readings)
        station->InsertReading(station->GetReadingCount(), r);
    return station;
}

/// The list of the open readings editor.
inline KxListCtrl& List(kxw::test::UiProbe& d)
{
    return *dynamic_cast<KxRawTargetDialog*>(d.dialog())->GetList();
}
/// Types the text key by key into the control, as the user does (the angle edits take their text so).
inline void TypeKeys(kxw::test::UiProbe& d, int id, const char* keys)
{
    d.focus(id);
    for (const char* k = keys; *k; ++k)
        d.pressKey(*k);
}
} // namespace kxrawtargettest
