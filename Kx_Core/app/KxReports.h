#pragma once
// KxReports: the report writer of the suite (list and error files filled from report templates), as
// far as the geometry kernel calls it. The running core application owns the one writer; the file
// side (templates, list and error files, sum reports) comes with the report writer itself, which
// derives from this interface.

#include <QString>
#include <cstdint>

class KxReports
{
public:
    virtual ~KxReports() = default;

    /// Loads the template "Module.Name"; with openFiles the list and error files are opened. 0 on
    /// failure (nothing is written then).
    virtual int LoadTemplate(const QString& name, int openFiles) = 0;
    /// Sets a field of the loaded template to a text ("$NAME"), a number or an integer.
    virtual void SetListValue(const QString& name, const QString& text) = 0;
    virtual void SetListValue(const QString& name, double value) = 0;
    virtual void SetListValue(const QString& name, std::int64_t value) = 0;
    /// Writes the rows of the loaded template; 0 on failure.
    virtual int OutputList(int output) = 0;
    /// Writes one message (type 1 error, 2 warning) of the module to the error file.
    virtual int WriteError(int type, const QString& sender, const QString& text) = 0;
    /// Brackets many like messages into one summary.
    virtual void StartSumReport() = 0;
    /// Ends the sum report, closing with the text when it is not empty.
    virtual int EndSumReport(const QString& text) = 0;
    /// Non-zero while a sum report runs.
    virtual int IsRunningSumReport() const = 0;
};
