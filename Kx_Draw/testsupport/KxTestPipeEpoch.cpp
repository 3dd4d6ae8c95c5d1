/*
 * Builds small pipe projects for comparison tests on the real project database. The constructor
 * creates the database and looks up one object type, whose info and entry number then go into the
 * points and lines added later. Points are written directly into the point store, lines find their
 * points there by name, and pipes go through the pipe model. Project() returns a reference into
 * the database this object owns, so the object must outlive its users.
 */
#include "testsupport/KxTestPipeEpoch.h"

#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "objects/KxObjectTypes.h"
#include "pipes/KxPipeShift.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

/// The database with its name (one without a document has none), the object type and its entry.
class KxTestPipeEpoch::Base : public KxCoorBase
{
public:
    explicit Base(QString name) : m_name(std::move(name)) {}
    QString GetName(int) const override { return m_name; }
    tag_OBJINFO info;
    int entry = 0;

private:
    QString m_name;
};

KxTestPipeEpoch::KxTestPipeEpoch(const QString& name, KxObjectTypes& types) : m_base(std::make_unique<Base>(name))
{
    m_base->GetPointArray();
    // The value returned here is put back after the lookup, because the types object belongs to
    // the caller and is changed for this one lookup.
    const int edit = types.EditNewObjectTypes(0);
    m_base->info.pObjType = types.GetObjectType(QStringLiteral("MAUER"), 1, 0);
    types.EditNewObjectTypes(edit);
    m_base->entry = static_cast<int>(m_base->GetObjTypeIndex(m_base->info.pObjType, 1));
}

// Defaulted here, where Base is complete: the unique_ptr needs the full type to delete it.
KxTestPipeEpoch::~KxTestPipeEpoch() = default;

KxProject& KxTestPipeEpoch::Project() const
{
    return *m_base;
}

std::int64_t KxTestPipeEpoch::Add(const QString& name, double x, double y, double z, std::uint32_t validity,
                                  std::uint64_t mark)
{
    // Sixteen characters and a closing zero. "P1" is stored as 14 spaces and "P1"; of a name
    // longer than 16 the first 16 characters are stored.
    char16_t stored[17] = {};
    const QString aligned = name.rightJustified(16, u' ');
    for (int i = 0; i < 16; ++i)
        stored[i] = aligned[i].unicode();
    const std::uint64_t userSlots[6] = {static_cast<std::uint64_t>(m_base->entry), 0, mark, 0, 0, 0};
    int mode = 10;
    const std::int64_t index =
        m_base->GetPointArray()->AddPoint(stored, validity, x, y, z, &m_base->info, userSlots, -1, &mode, 1);
    // The point went past the project into its store; unlocking the view makes the project take
    // the new point count.
    m_base->LockView(0);
    return index;
}

void KxTestPipeEpoch::Line(const QString& name, const std::vector<QString>& points)
{
    // The points must have been added before, as their names are turned into indices here. The
    // line is ended before it is handed to the project.
    auto* line = new KxCoorLine(m_base->entry, name, m_base->GetPointArray(), &m_base->info, 0, m_base->Services());
    for (const QString& point : points)
        line->AddPoint(Index(point));
    line->EndLine(nullptr, 1, nullptr);
    m_base->ReplaceLine(-1, line, -1, 0);
}

int KxTestPipeEpoch::AddPipe(const QString& name, double x, double y, double z,
                             const std::vector<std::array<double, 4>>& records)
{
    KxPipeShift pipe(m_base->Services());
    pipe.SetName(name);
    pipe.SetDate(QStringLiteral("01.01.2020"));
    pipe.SetPosition(x, y, z);
    pipe.SetPolar(50.0, 200.0, 30.0);
    pipe.SetParams(100.0, 70.0);
    for (const auto& r : records)
        pipe.AddShift(r[0], r[1], r[2], r[3]);
    // The messages recorded here go away with the call, so the return value is the caller's sign
    // of success.
    KxRecordingFeedback feedback;
    return pipe.UpdateCoorBase(m_base.get(), feedback);
}

std::int64_t KxTestPipeEpoch::Index(const QString& name) const
{
    return m_base->GetPointIndex(name, nullptr);
}

int KxTestPipeEpoch::IsLocked() const
{
    return m_base->IsLocked();
}
