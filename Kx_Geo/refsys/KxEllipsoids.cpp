/*
 * Keeps ellipsoids in two owning lists, a main one and one for those read from the old file. The
 * main list starts with the built-in lines and afterwards only grows, through Add, which admits no
 * name already present; indices and returned pointers therefore hold for the life of the table.
 * Look-ups go by number, by key or by likeness of axes and name, and the FindOrAdd forms fall back
 * on Add with renaming. The file list is filled on first need behind a flag and does not mix with
 * the main one.
 */
#include "refsys/KxEllipsoids.h"

#include "app/KxReports.h"
#include "files/KxFolders.h"
#include "refsys/KxEllipsoid.h"
#include "refsys/KxOldRefSysFile.h"
#include "refsys/KxRefSysTexts.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QStringList>
#include <algorithm>
#include <stdexcept>

KxEllipsoids::KxEllipsoids(KxFeedback* feedback) : m_feedback(feedback)
{
    for (const QString& line : BuiltInLines())
        Add(new KxEllipsoid(line), false);
}

// Defined here because destroying the unique_ptr lists needs the complete KxEllipsoid, which the
// header only declares.
KxEllipsoids::~KxEllipsoids() = default;

const std::vector<QString>& KxEllipsoids::BuiltInLines()
{
    // The line constructor of KxEllipsoid cuts by column, so the spacing has to stay. Numbers have
    // gaps and differ from indices: number 13 stands at index 11.
    static const std::vector<QString> lines = {
        QStringLiteral("E-01  6377397.155  0.006719218742  Bessel 1841"),
        QStringLiteral("E-02  6378206.400  0.006814785137  Clarke 1866"),
        QStringLiteral("E-03  6378249.200  0.006850092164  Clarke 1880"),
        QStringLiteral("E-04  6377276.345  0.006682202063  Everest 1830"),
        QStringLiteral("E-05  6377304.063  0.006682202063  Everest 1948"),
        QStringLiteral("E-06  6377563.396  0.006715334669  Airy 1830"),
        QStringLiteral("E-07  6378388.000  0.006768170197  Hayford International"),
        QStringLiteral("E-08  6378270.000  0.006768170197  Hough 1906"),
        QStringLiteral("E-09  6378245.000  0.006738525415  Krassowsky 1940"),
        QStringLiteral("E-10  6378160.000  0.006739660796  Australian National"),
        QStringLiteral("E-11  6378160.000  0.006739725157  IUGG 1967"),
        QStringLiteral("E-13  6378135.000  0.006739433689  WGS 1972"),
        QStringLiteral("E-14  6378137.000  0.006739496775  GRS 1980"),
        QStringLiteral("E-15  6378137.000  0.006739496742  WGS 1984"),
        QStringLiteral("E-18  6377492.018  0.006719219088  Bessel Norway"),
        QStringLiteral("E-19  6377340.189  0.006715335207  Airy modified"),
    };
    return lines;
}

KxFeedback& KxEllipsoids::Feedback() const
{
    return m_feedback ? *m_feedback : KxFeedback::Silent();
}

KxEllipsoid* KxEllipsoids::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        throw std::out_of_range("KxEllipsoids::GetAt");
    return m_main[static_cast<std::size_t>(index)].get();
}

int KxEllipsoids::FindByNumber(int number) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_main[static_cast<std::size_t>(i)]->GetNumber() == number)
            return i;
    return -1;
}

QString KxEllipsoids::GetInfo(int index, double* a, double* secondEccSq, int* number) const
{
    if (index < 0 || index >= GetCount())
        return QString();
    const KxEllipsoid* e = m_main[static_cast<std::size_t>(index)].get();
    if (a)
        *a = e->GetMajorAxis();
    if (secondEccSq)
        *secondEccSq = e->GetEccentricitySq(2);
    if (number)
        *number = e->GetNumber();
    return e->GetName();
}

bool KxEllipsoids::Add(KxEllipsoid* ellipsoid, bool rename)
{
    const QString given = ellipsoid->GetName();
    const auto taken = [this](const QString& name) {
        for (const auto& e : m_main)
            if (e->GetName() == name)
                return true;
        return false;
    };
    // The suffix goes onto the given name, not onto the last attempt: with "X" and "X-1" present,
    // a new "X" becomes "X-2".
    for (int n = 1; taken(ellipsoid->GetName()); ++n) {
        if (!rename)
            return false;
        ellipsoid->SetName(given + QStringLiteral("-%1").arg(n));
    }
    if (ellipsoid->GetName() != given)
        Feedback().Ask(kxrefsys::Module(), 23250, 1095, 0, 23219u, given, ellipsoid->GetName());
    m_main.emplace_back(ellipsoid);
    return true;
}

KxEllipsoid* KxEllipsoids::FindOrAdd(const QString& key)
{
    if (key.contains(u';')) {
        const QStringList parts = key.split(u';');
        const QString name = parts.value(0);
        const double a = GetDouble(parts.value(1), 0, 0, 1);
        const double b = GetDouble(parts.value(2), 0, 0, 1);
        for (const auto& e : m_main)
            if (e->IsEqual(name, a, b))
                return e.get();
        auto* added = new KxEllipsoid(name, a, b);
        // The name may exist with other axes; renaming lets Add take the ellipsoid in that case
        // too, so the pointer returned is owned by the table.
        Add(added, true);
        return added;
    }
    const int number = static_cast<int>(GetInt(key));
    // Ellipsoids added by name and axes share number 0, so only positive numbers are looked up.
    const int index = number > 0 ? FindByNumber(number) : -1;
    return index >= 0 ? GetAt(index) : nullptr;
}

KxEllipsoid* KxEllipsoids::FindMatch(const KxEllipsoid* ellipsoid)
{
    LoadFileEllipsoids();
    const QString& asked = ellipsoid->GetName();
    KxEllipsoid* best = nullptr;
    // Starting below 0 lets an ellipsoid without any common letter become the candidate, so an
    // empty asked name still finds one with equal axes.
    qsizetype bestLength = -1;
    for (const auto& e : m_main) {
        if (e->Compare(ellipsoid, false) != 0)
            continue;
        if (e->GetName() == asked)
            return e.get();
        const QString& name = e->GetName();
        qsizetype common = 0;
        // Asked "Bessel" meets "Bessel 1841" in 6 of 6 letters and matches; asked "Bessel 1841 X"
        // meets it in 11 of 13 and does not.
        while (common < name.size() && common < asked.size() && name[common] == asked[common])
            ++common;
        if (common > bestLength) {
            bestLength = common;
            best = e.get();
        }
    }
    return best && bestLength == asked.size() ? best : nullptr;
}

KxEllipsoid* KxEllipsoids::FindOrAddMatch(const KxEllipsoid* ellipsoid)
{
    if (KxEllipsoid* found = FindMatch(ellipsoid))
        return found;
    // Only name and axes are taken over; the new ellipsoid has number 0 and the argument stays
    // with the caller.
    auto* added = new KxEllipsoid(ellipsoid->GetName(), ellipsoid->GetMajorAxis(), ellipsoid->GetMinorAxis());
    Add(added, true);
    return added;
}

int KxEllipsoids::GetFileCount()
{
    LoadFileEllipsoids();
    return static_cast<int>(m_file.size());
}

KxEllipsoid* KxEllipsoids::GetFileAt(int index)
{
    // GetFileCount reads the file if needed, so the list is filled before it is indexed.
    if (index < 0 || index >= GetFileCount())
        throw std::out_of_range("KxEllipsoids::GetFileAt");
    return m_file[static_cast<std::size_t>(index)].get();
}

KxEllipsoid* KxEllipsoids::FindFileByNumber(int number)
{
    LoadFileEllipsoids();
    for (const auto& e : m_file)
        if (e->GetNumber() == number)
            return e.get();
    return nullptr;
}

void KxEllipsoids::LoadFileEllipsoids()
{
    if (m_fileRead)
        return;
    // Set before the search, so a file that was not found is not searched for again.
    m_fileRead = true;
    const KxOldRefSysFile old = KxOldRefSysFile::Find();
    LoadFileEllipsoidsFrom(old.lines);
}

void KxEllipsoids::LoadFileEllipsoidsFrom(const QStringList& lines)
{
    m_fileRead = true;
    // More than 3 characters leave room for the two columns of the number. Lines are appended
    // without a check for equal names, and a second call adds to what the first one read.
    for (const QString& line : lines)
        if (line.size() > 3 && (line[0] == u'E' || line[0] == u'e') && line[1] == u'-')
            m_file.push_back(std::make_unique<KxEllipsoid>(line));
}

int KxEllipsoids::ReportEllipsoids(const std::vector<const KxEllipsoid*>& list, KxReports* reports)
{
    if (!reports || !reports->LoadTemplate(QStringLiteral("RefSys.List3"), 1))
        return 0;
    std::vector<const KxEllipsoid*> sorted = list;
    // The sort works on a copy and keeps equal names in the order given.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const KxEllipsoid* a, const KxEllipsoid* b) { return a->GetName().compare(b->GetName()) < 0; });
    for (const KxEllipsoid* e : sorted)
        if (e->GetNumber() >= 0)
            e->Report(*reports);
    reports->OutputList(1);
    reports->ShowListReport();
    return 1;
}
