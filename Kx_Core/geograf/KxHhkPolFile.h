#pragma once
// KxHhkPolFile: GEOgraf polyline files (*.LNE, *.POL, type 100, read and written): polylines listed by the names of
// their points. A line holding "(" starts a polyline (the text before it is the object code), its items follow,
// separated by blanks, on that line and the next ones up to the next "("; ")" ends the reading of a line, "*" in
// the first column makes a comment, and "R" (either case) joins the next item as an arc item "R <radius>". The
// points themselves are not in the file: the project loader finds the vertices by name.
//
// Names that such a file cannot give back (a blank, "(" or ")" inside, a leading "*", or "R" alone) are written as
// they are, counted and reported once at Close.
//
// UI thread only.

#include "stdfile/KxStdFile.h"

#include <QString>
#include <QStringList>
#include <vector>

class KxHhkPolFile : public KxStdFile
{
public:
    static constexpr int kType = 100;
    static constexpr unsigned kUnreadableNamesText = 7490;

    /// One polyline read: its object code and its items (point names, or arc items "R <radius>").
    struct Polyline
    {
        QString code;
        QStringList items;
    };

    KxHhkPolFile();
    ~KxHhkPolFile() override;

    /// Opens the file; a reading mode (below 2) loads every polyline. 1, or 0 when the file does not open.
    int Open(const QString& path, int mode) override;
    /// The next record: a polyline start (0x20, "POL_n", its code), an arc (1, blank name, x the radius) or a vertex
    /// (4, its name). Record 1 or less starts again at the first polyline. 1, or -1 after the last polyline.
    std::int64_t Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y, double* z,
                      tag_OBJINFO* info, QString* text) override;
    /// A polyline start writes its code line; a vertex its name; an arc nothing. 0 for a vertex before any start.
    int Write(const char16_t* name, double x, double y, double z, std::uint32_t validity, const tag_OBJINFO* info,
              const QString* text) override;
    /// Ends the open polyline and reports the names that cannot be read back; KxFile::Close's result.
    int Close(int mode = 0) override;

    const std::vector<Polyline>& GetPolylines() const { return m_polylines; }
    /// The polylines of the text lines of a file.
    static std::vector<Polyline> ParseLines(const QStringList& lines);
    /// True when the name, written as a vertex line, would not read back as that name.
    static bool IsUnreadableName(const QString& name);

private:
    void ReadPolylines();

    std::vector<Polyline> m_polylines;
    std::size_t m_polyline = 0;
    /// -1: the polyline's start record is next.
    int m_item = -1;
    bool m_bOpen = false;
    bool m_bWriting = false;
    std::int64_t m_nUnreadable = 0;
};
