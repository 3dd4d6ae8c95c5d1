#pragma once
// KxVermproFile: the point file of Verm/Pro (*.KVP, type 48, read and written): the head lines "V 3" and "Y " with
// the position status (Lagestatus), then one line per point: "K", the name, x east, y north, z height (3 decimals,
// 0.000 without height), the object code and seven attributes, separated by blanks (names, codes and attributes
// without blanks: "_" stands for one; "0" for an empty code or attribute). Reading splits a K line at its runs of
// blanks and loads every point at Open; writing collects the points and writes the file at Close. The position
// status of a save is asked in the dialog "Verm/Pro speichern" (KxVermproDecision).
//
// UI thread only.

#include "stdfile/KxStdFile.h"

#include <QString>
#include <QStringView>
#include <memory>

class KxPersistence;
class KxPointArray;

class KxVermproFile : public KxStdFile
{
public:
    static constexpr int kType = 48;
    static constexpr unsigned kHeadLinesText = 7460;
    static constexpr unsigned kVersionText = 7461;
    static constexpr unsigned kNoPointsText = 7462;
    static constexpr unsigned kBlankNamesText = 7463;
    static constexpr int kAttributes = 7;

    KxVermproFile();
    ~KxVermproFile() override;

    /// Mode 1 checks the head lines and loads the points; 4 asks the position status (the stored one in batch use),
    /// 5 appends with an empty status. 1 when open, 0 when not.
    int Open(const QString& path, int mode) override;
    /// Point `record` (from 1) of the points loaded: 1, or -1 past the last one.
    std::int64_t Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y, double* z,
                      tag_OBJINFO* info, QString* text) override;
    /// Collects the point: 1.
    int Write(const char16_t* name, double x, double y, double z, std::uint32_t validity, const tag_OBJINFO* info,
              const QString* text) override;
    /// Writes the file when it was opened for writing; KxFile::Close's result.
    int Close(int mode = 0) override;

    void SetPersist(KxPersistence* persist) { m_pPersist = persist; }
    void SetStatus(const QString& status) { m_status = status; }
    const QString& GetStatus() const { return m_status; }

    /// True when the head lines are "V 3" and "Y ..." and a K line follows; messages 7460, 7461, 7462 otherwise.
    bool CheckHeader(const QString& path);
    /// The point of a line: validity 0 for a line that is not a K line, else 3 or 7 (a height of 0 is none).
    static void ParseLine(QStringView line, QString& name, std::uint32_t& validity, double& x, double& y, double& z,
                          tag_OBJINFO* info);
    /// The K line of a point; empty for a point without position or height bits.
    static QString FormatLine(const QString& name, double x, double y, double z, std::uint32_t validity,
                              const tag_OBJINFO* info);

private:
    bool LoadPoints(const QString& path);
    bool AskStatus(const QString& path, int mode);
    int Say(unsigned textId, unsigned picture, unsigned flags);
    void WritePoints();

    std::unique_ptr<KxPointArray> m_points;
    KxPersistence* m_pPersist = nullptr;
    QString m_status;
    bool m_bWriting = false;
};
