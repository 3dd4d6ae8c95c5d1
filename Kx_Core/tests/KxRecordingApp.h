#pragma once
// KxRecordingApp: a core application whose report writer is a KxRecordingReports, for tests that
// check what a computation writes to the list and error files.

#include "app/KxCoreApp.h"
#include "KxRecordingReports.h"

#include <memory>

class KxRecordingApp : public KxCoreApp
{
public:
    /// The recorded calls of the report writer (made on first use).
    QStringList& Log() { return static_cast<KxRecordingReports*>(GetReports(1))->log; }

protected:
    std::unique_ptr<KxReports> CreateReports() override { return std::make_unique<KxRecordingReports>(); }
};
