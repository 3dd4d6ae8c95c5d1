#pragma once
// KxRecordingApp: a core application for tests whose report writer is a KxRecordingReports, so that a
// test can read every message a computation writes to the list and error files.

#include "app/ui/KxCoreApp.h"
#include "KxRecordingReports.h"

#include <memory>

class KxRecordingApp : public KxCoreApp
{
public:
    /// The report writer, once something asked for it (GetReports(1)).
    KxRecordingReports* reports = nullptr;

    /// The recorded calls of the report writer (made on first use).
    QStringList& Log() { return static_cast<KxRecordingReports*>(GetReports(1))->log; }

protected:
    std::unique_ptr<KxReports> CreateReports() override
    {
        auto made = std::make_unique<KxRecordingReports>();
        reports = made.get();
        return made;
    }
};
