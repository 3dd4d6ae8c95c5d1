#pragma once
// KxAxisFileFormats: the program's alignment file formats (KxAxisFormats) - which reader or writer a format code
// reaches, what is asked before a save (the save warnings of the formats that cannot hold every element, the file
// name rules of Leica GSI and ProVI, the REB output options) and the names of the alignments in a file (the native
// file's names here, those of the REB data types and VESTRA S40 through their format classes).
//
// The native file (2000) is read and written by the collection (KxAxesFacade::ReadStandard, WriteStandard); the
// REB data types (2002, 2003, 2017), LandXML (2007), Leica GSI (2008, 2009) and Trimble DC (2015) by their format
// classes in this folder. A code whose format is not part of this program answers 0 after telling the user that
// the format is not available. The dialogs (file choice, REB options, alignment table and name choice) are left to
// the derived class of the program's interface (ui/KxAxisFileChooser); this class asks nothing but questions of the
// feedback. UI thread only.

#include "axis/KxAxisFormats.h"
#include "geometry/KxRect.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class KxAxis;
class KxAxesFacade;
class KxAxisLoadExtras;
class KxFeedback;
class KxReports;
class KxStdType;

class KxAxisFileFormats : public KxAxisFormats
{
public:
    /// The module tag of the dispatch's messages.
    static const QString& Module();

    /// Reads the file in the format: 1 with the alignments appended to `axes`, 0 (after telling the feedback why)
    /// with what the format gave before its failure.
    int ReadFile(const QString& path, int format, const int options[3], KxFeedback& feedback,
                 std::vector<std::unique_ptr<KxAxis>>& axes) override;
    /// Writes the alignments in the format after the save warnings (18403 to 18427, 18440), the file name rules
    /// (18420, 18422) and, for the REB data types, their output options: 1 when all were written, 1 without
    /// alignments (the file untouched), 0 on refusal, cancel or a write failure (the old file kept).
    int WriteFile(const QString& path, int format, const std::vector<const KxAxis*>& axes,
                  KxFeedback& feedback) override;

    /// What the collection tells the formats before a load or a save: the name of a file that names no alignment
    /// (its next free name) and the plan extent of the project's points (null: none), from which a chain that the
    /// file does not place starts (REB data type 050) and the Leica GSI8 addition constant is proposed.
    void SetProjectContext(const QString& substituteName, const KxRect* extent);
    /// Where the readers and writers write their findings and the type registry that names the formats (neither
    /// owned; null: none), handed in before a load or a save.
    void SetServices(KxReports* reports, KxStdType* types);
    /// What the last read handed over beside its alignments (station gaps, superelevations).
    std::vector<KxAxisLoadAddition> TakeLoadAdditions() override;
    /// The closing text of the summary report that the last read names (0: the command's own).
    unsigned TakeClosingText() override;
    /// The collection that loads: the alignments a read may refer to (Verm.esn's reference alignment; null: none).
    void SetCollection(const KxAxesFacade* axes) { m_collection = axes; }

    // ---- Asked of the program's interface (the defaults answer as a cancel) ------------------------------------
    /// The REB output options before a save of data type 040 or 050: name record, gradient (data type 021),
    /// gradient with decimal point in metres. False when cancelled.
    virtual bool AskRebSaveOptions(int format, const std::vector<const KxAxis*>& axes, int options[3]);
    /// The choice of one name (title 18430, list title 18431, the help id): its index, -1 when cancelled.
    virtual long long AskAxisName(const QStringList& names, unsigned helpId);

    // ---- Names of the alignments in a file ----------------------------------------------------------------------
    /// Appends the distinct alignment names of the file for the code (2000, 2002, 2003, 2017, 2101), in the order of
    /// first appearance (see KxAxis::ReadName). With gradient mode only lines that carry gradient data count. With
    /// the load options given and their first value set (name from the file name) a file of one alignment number
    /// without name records gives the file's base name (16 characters). *fromNameRecords (may be null) becomes 1
    /// when the names came from name records (data type 00). The number of names; 0 when the file cannot be opened.
    static std::int64_t GatherAxisNames(const QString& path, int code, QStringList& names, int* fromNameRecords,
                                        int gradientMode, const int* options);
    /// The name the user picks among the names through the installed formats (AskAxisName): its index, -1 when
    /// cancelled or when no program formats are installed.
    static long long SelectAxisName(const QStringList& names, unsigned helpId);

    // ---- The questions before a save ----------------------------------------------------------------------------
    /// The warning text of the format about what its files cannot hold (heading and paragraphs, "\n\n" between
    /// them); empty when nothing is lost.
    static QString SaveWarning(int format, const std::vector<const KxAxis*>& axes);
    /// The path as the format's file name rule wants it: for Leica GSI a name beginning with "ALN", for ProVI one
    /// beginning with "A" (the folder kept); the path itself otherwise.
    static QString RuledPath(int format, const QString& path);

private:
    /// Appends what a reader kept beside its alignments to what the collection takes.
    void TakeExtras(KxAxisLoadExtras& extras);

    const KxAxesFacade* m_collection = nullptr;
    KxReports* m_reports = nullptr;
    KxStdType* m_types = nullptr;
    QString m_substitute = QStringLiteral("1");
    bool m_hasExtent = false;
    KxRect m_extent;
    std::vector<KxAxisLoadAddition> m_additions;
    unsigned m_closingText = 0;
};
