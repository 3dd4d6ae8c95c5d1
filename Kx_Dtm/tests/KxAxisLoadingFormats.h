#pragma once
// KxAxisLoadingFormats: the program's alignment formats for tests of the load command, with the load dialog
// answered by the test (`load`) and every other dialog cancelled; installed while it lives.

#include "axis/KxAxesFacade.h"
#include "axis/formats/KxAxisFileFormats.h"

class KxAxisLoadingFormats : public KxAxisFileFormats
{
public:
    KxAxisLoadingFormats() { KxAxesFacade::SetFormats(this); }
    ~KxAxisLoadingFormats() override { KxAxesFacade::SetFormats(nullptr); }
    bool ChooseLoadFiles(const QString&, KxAxisLoadChoice& choice) override
    {
        choice = load;
        return true;
    }
    bool AskReb040Options(int*) override { return false; }
    bool ChooseSaveFile(const KxAxisSaveRequest&, KxAxisSaveChoice&) override { return false; }
    long long ChooseOneAxis(const QStringList&) override { return -1; }

    KxAxisLoadChoice load;
};
