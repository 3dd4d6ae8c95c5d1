#pragma once
// Gives the geodetic part back the dialog family it had when a test began, whatever the test installed: the test
// main installs the program's family, which later tests rely on.

#include "facade/KxGeoFacade.h"

struct KxGeoDialogFamilyRestore
{
    KxGeoDialogFamilyRestore() = default;
    KxGeoDialogFamilyRestore(const KxGeoDialogFamilyRestore&) = delete;
    KxGeoDialogFamilyRestore& operator=(const KxGeoDialogFamilyRestore&) = delete;
    ~KxGeoDialogFamilyRestore() { KxGeoFacade::SetDialogFamily(saved); }

    KxGeoFacade::DialogFamily saved = KxGeoFacade::GetDialogFamily();
};
