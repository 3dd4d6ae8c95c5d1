#pragma once
// The core settings under which a test compares a list file with golden text: no version, time, user or page
// lines, the list not shown, the file written anew, the program named "ORTELA" (so the list is "ORTELA.LST").

#include "app/KxCoreServices.h"
#include "app/KxReports.h"

namespace kxtest
{
inline void ReproducibleListFile(KxCoreServices& app)
{
    using R = KxReports;
    for (unsigned index : {R::kLstVers, R::kLstTime, R::kLstUser, R::kLstPage, R::kLstAuto})
        app.SetSetting(0, index);
    app.SetSetting(4, R::kLstInit);
    app.GetReports(1)->SetAppName(QStringLiteral("ORTELA"));
}
} // namespace kxtest
