#pragma once
// KxTopconTP3File: a Topcon 3D machine-control project ("*.TP3") as a coordinate file, type 59 (points) and 88
// (points and lines), through a project of the TP3 kit (KxTopcon::NewProject). Reading loads the layers the user
// picks in the load dialog (KxTopconTP3LoadDecision) into a private store and hands out every point, then each line
// as its start record (validity 0x20), its points and its arc records (validity 1: x the signed radius, y 1 for an
// arc of 180 degrees or more, else 0). Writing collects the records and writes the project in Close, through a
// temporary file that replaces the old one only when the kit wrote it; a point the kit refuses fails the save.
// Without the kit (no maker of projects installed) opening tells the user so (5919) and fails.
//
// UI thread only.

#include "stdfile/KxStdFile.h"
#include "tp3/KxTopcon.h"

#include <memory>
#include <optional>
#include <vector>

class KxObjectTypes;
class KxPointArray;

class KxTopconTP3File : public KxStdFile
{
public:
    static constexpr int kPointType = 59;
    static constexpr int kLineType = 88;
    /// Without the kit a file of the type can be neither read nor written.
    static constexpr unsigned kNoKitText = 5919;

    /// The object types of codes and layers (not owned; null: none).
    KxTopconTP3File(int type, KxObjectTypes* types);
    ~KxTopconTP3File() override;

    std::int64_t Read(char16_t* name, std::uint32_t* validity, std::int64_t line, double* x, double* y, double* z,
                      tag_OBJINFO* info, QString* text) override;
    int Write(const char16_t* name, double x, double y, double z, std::uint32_t validity, const tag_OBJINFO* info,
              const QString* text) override;
    /// Mode 1 reads (LoadProject); 4 and 5 write; 1 but for a project that cannot be read or a cancelled dialog.
    int Open(const QString& path, int mode) override;
    /// Writing: 1 when the kit wrote the project. Reading: 1.
    int Close(int mode = 0) override;

    /// Reads the project, asks for the layers and loads them; 0 when the kit cannot read it or nobody chose.
    int LoadProject();
    const std::vector<tagTP3LINE>& GetLines() const { return m_lines; }

private:
    KxPointArray& Store();
    std::int64_t ReadPoint(std::int64_t index, char16_t* name, std::uint32_t* validity, double* x, double* y,
                           double* z, tag_OBJINFO* info) const;
    std::int64_t ReadLineRecord(char16_t* name, std::uint32_t* validity, double* x, double* y, double* z,
                                tag_OBJINFO* info);
    int WriteProject();

    KxObjectTypes* m_pObjectTypes;
    QString m_path;
    std::unique_ptr<KxPointArray> m_pStore;
    std::vector<tagTP3LINE> m_lines;
    std::optional<tagTP3LINE> m_current;
    bool m_reading = true;
    std::int64_t m_nextPoint = 0;
    std::size_t m_line = 0;
    std::int64_t m_position = -1;
    std::int64_t m_arc = 0;
};
