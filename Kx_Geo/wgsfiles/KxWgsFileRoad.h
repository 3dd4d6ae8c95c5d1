#pragma once
// KxWgsFileRoad: the feedback through which the facade loads and saves WGS point files. It passes everything to
// the caller's feedback and adds what happens between the choice of the file and the project's reading or writing:
//  * loading a receiver's format (types 180 to 184): its import decision (KxWgsImportDecision) is asked, the file
//    is converted into a native ".0" or ".1" file (KxWgsReceiverReader) - by the import dialog on its OK, through
//    the decision's conversion, so that a failure keeps the dialog open - and the load goes on with that file as type
//    4 or 1; a cancelled or failed conversion loads nothing;
//  * saving: the receivers' types 180 to 183 cannot be written (the not-implemented message); a WGS export from a
//    system that is not WGS-based asks about the points without height (24403) or the incomplete points (24404)
//    (KxWgsExportCheck); "&Abbrechen" saves nothing.

#include "utilities/KxFeedback.h"

#include <QString>

class KxObjectTypes;
class KxProject;
class KxStdType;
class KxWgsFileDecision;
class KxWgsImportDecision;

class KxWgsFileRoad : public KxFeedback
{
public:
    /// inner: the caller's feedback; registry: the file types (may be null); types: the object types for the
    /// receivers' object information and the PKU conversion (may be null); wgs 1 WGS 84, 0 the local ellipsoid.
    KxWgsFileRoad(KxFeedback& inner, KxProject& project, KxStdType* registry, KxObjectTypes* types, int wgs);

    bool Progress(double percent) override { return m_inner.Progress(percent); }
    bool Progress(const QString& text) override { return m_inner.Progress(text); }
    std::int64_t Ask(const KxQuestion& question) override { return m_inner.Ask(question); }
    void Note(const QString& module, const QString& text) override { m_inner.Note(module, text); }
    void EndProgress() override { m_inner.EndProgress(); }
    bool Decide(KxDecision& decision) override;
    using KxFeedback::Ask;

    /// After a load from a receiver's file: the format's name and the native file written (else both empty).
    const QString& GetFormatName() const { return m_formatName; }
    const QString& GetConverted() const { return m_converted; }

private:
    bool Convert(KxWgsFileDecision& file);
    /// Writes the native file of the import's answer; true when written.
    bool WriteNative(KxWgsImportDecision& import);
    bool CheckExport(const KxWgsFileDecision& file);

    KxFeedback& m_inner;
    KxProject& m_project;
    KxStdType* m_registry;
    KxObjectTypes* m_types;
    int m_wgs;
    QString m_formatName;
    QString m_converted;
};
