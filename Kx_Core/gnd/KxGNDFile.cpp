// KxGNDFile: loading the database or the text form, the positions and heights in the selected systems, the items,
// and the point protocol of the coordinate file framework.

#include "gnd/KxGNDFile.h"

#include "database/KxRecordset.h"
#include "gnd/KxGNDPtsDecision.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QFileInfo>

#include <stdexcept>
#include <utility>

namespace kxgndfile
{
// A static inside the function is built on first use, so SetMaker and Create can run before other
// globals of the program are set up.
KxGNDFile::Maker& Installed()
{
    static KxGNDFile::Maker maker;
    return maker;
}

const QString& Module()
{
    static const QString module = QStringLiteral("GNDFile");
    return module;
}

/// A text column of the record set, a database NULL as an empty text.
QString Field(const KxRecordset& set, int column)
{
    // The NULL test comes before the value is fetched, and Number and Integer go through here too,
    // so they parse an empty text for a NULL column.
    if (set.IsFieldNull(column)) return {};
    QString value;
    set.GetFieldValue(column, value);
    return value;
}

/// A number column: the driver writes whole large numbers and small ones with an exponent ("1e+08").
double Number(const KxRecordset& set, int column)
{
    return GetDoubleExp(Field(set, column));
}

int Integer(const KxRecordset& set, int column)
{
    return static_cast<int>(GetInt(Field(set, column)));
}

/// Columns first to last (from 1) of a text line.
QString Columns(const QString& line, int first, int last)
{
    // Columns 3 to 13 become mid(2, 11). On a line that ends early, mid returns what is left or an
    // empty text, so short lines need no length check.
    return line.mid(first - 1, last - first + 1);
}

/// Mantissa times ten to the integer exponent.
double Accuracy(double mantissa, int exponent)
{
    // A mantissa of 15 with exponent -3 is divided three times and gives 0.015. The limit of 400
    // steps bounds the loops for a nonsense exponent; a double's range ends near ten to the 308
    // anyway.
    double value = mantissa;
    for (int i = 0; i < exponent && i < 400; ++i)
        value *= 10.0;
    for (int i = 0; i > exponent && i > -400; --i)
        value /= 10.0;
    return value;
}

/// Appends the code unless the list holds it.
void AddDistinct(QStringList& list, const QString& code)
{
    // The search is linear, which suits the few systems of a file, and appending keeps the order
    // of first appearance.
    if (!list.contains(code)) list.append(code);
}

/// The record sets of the database reader, in reading order.
const char* const kGndStatements[] = {
    "SELECT PAD,PART,VERMART,STATION,PSTRECKE,PSTRRIKZ,PTEXT FROM X_ASC11_PP",
    "SELECT PAD,LSTAT,LSYS,Y,X,MP,MPEXP,LTEXT FROM X_ASC12_PL",
    "SELECT PAD,HSTAT,HSYS,H,MH,MHEXP,HTEXT FROM X_ASC13_PH",
    "SELECT PAD1,PAD2,ELSYS,ELTYP,ELPAR1,ELPAR2,ELPAR3,ELARIWI,ELTEXT FROM X_ASC21_EL",
    "SELECT PAD1,PAD2,EHSYS,EHTYP,EHPAR1,EHPAR2,EHPAR3,EHTEXT FROM X_ASC22_EH",
    "SELECT PAD1,PAD2,EKSYS,EKTYP,EKPAR1,EKPAR2,EKPAR3,EKARIWI,EKAKM,EKEKM,EKTEXT FROM X_ASC24_EK",
    "SELECT PAD1,PAD2,EUTYP,EUPAR1,EUPAR2,EUPAR3 FROM X_ASC23_EU",
};
// The point tables stand first in the list, so this count is all that a load without alignments
// reads. The position in the list also selects the case in LoadDatabase, so the statements and the
// cases must keep the same order.
constexpr int kGndPointStatements = 3;
} // namespace kxgndfile

KXW_REGISTER_RESOURCES(KxGNDFile)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, KxGNDFile::kNoWritingText,
                QString::fromUtf8("Punkte können (noch) nicht für GND-Edit erzeugt werden."));
    r.AddString(module, KxGNDFile::kReadingText, QStringLiteral("GND-Edit Punktdaten einlesen"));
    // The first segment holds one letter for each text after it: C belongs to 6° and F to 15°.
    // Strings 7437 and 7438 are built the same way, so a new letter needs its text at the same
    // place.
    r.AddString(module, 7436, QString::fromUtf8("CDEF|6°|9°|12°|15°"));
    r.AddString(module, 7437,
                QStringLiteral("ABCRS|System RD/83|System PD/83|System 42/83|DBREF|Netz 88 (Soldner)"));
    r.AddString(module, 7438,
                QString::fromUtf8("RSTUVWX|DHHN 92|DHHN 85|HN 76|HN 56|Höhen (neues System)|Höhen (altes System)|"
                                  "Vorläufige Höhen"));
}

void KxGNDFile::SetMaker(Maker maker)
{
    kxgndfile::Installed() = std::move(maker);
}

// A maker's object is returned as it comes; only the reader built here gets the default database
// context.
std::unique_ptr<KxGNDFile> KxGNDFile::Create()
{
    const Maker& maker = kxgndfile::Installed();
    if (maker) return maker();
    auto file = std::make_unique<KxGNDFile>();
    file->SetDatabaseContext(KxDatabaseContext::OfProgram(nullptr));
    return file;
}

// The two items are the name and the code; attributes are added by SetAttributeCount. Item 0
// stands for nothing chosen, and LoadItem gives an empty text for it.
KxGNDFile::KxGNDFile(KxPointArray* store) : m_pStore(store), m_items(2, 0)
{
    SetType(kType);
    // Read only and always asked: no batch use.
    m_nBatch = 0;
    m_bLoadDialog = 1;
}

KxGNDFile::~KxGNDFile() = default;

void KxGNDFile::SetAttributeCount(int attributes)
{
    // Three attributes give five entries. A negative count is taken as 0, because Read uses
    // entries 0 and 1 without a check. Every earlier assignment is lost, so call this before
    // SetParameters.
    m_items.assign(static_cast<std::size_t>(std::max(attributes, 0) + 2), 0);
}

int KxGNDFile::LoadData(const QString& path, int withAlignments)
{
    // The suffix is the part after the last dot and is compared without regard to case. Whatever
    // is not an Access extension is read as text, where withAlignments has no effect because
    // LoadText reads points only.
    const QString extension = QFileInfo(path).suffix();
    const bool database = extension.compare(QStringLiteral("MDB"), Qt::CaseInsensitive) == 0 ||
                          extension.compare(QStringLiteral("ACCDB"), Qt::CaseInsensitive) == 0;
    const int result = database ? LoadDatabase(path, withAlignments) : LoadText(path);
    TraceCounts();
    return result;
}

int KxGNDFile::LoadDatabase(const QString& path, int withAlignments)
{
    using namespace kxgndfile;
    // The test looks at the loaded points and not at the path, so one object serves one file.
    if (!m_points.empty()) return 1;
    // A copy takes the feedback, so the stored context stays as the caller set it.
    KxDatabaseContext context = m_context;
    context.feedback = &GetFeedback();
    KxDatabase database(path, 0, context);
    if (database.ConnectToDB(0, 1, 0) != 1) return 0;
    KxRecordset set(&database);
    // The count is 3 without alignments and 7 with them.
    const int statements = withAlignments ? static_cast<int>(std::size(kGndStatements)) : kGndPointStatements;
    for (int s = 0; s < statements; ++s) {
        if (!set.Open(KxRecordset::forwardOnly, QString::fromLatin1(kGndStatements[s]))) return 0;
        for (; !set.IsEOF(); set.MoveNext()) {
            switch (s) {
            case 0:
                // The columns are numbered as in the SELECT list, so a change there must be
                // repeated here. The 0.0 holds the place of the station in metres, which AddPoint
                // works out from the stored station before it.
                AddPoint({Field(set, 0), Field(set, 1), Field(set, 2), Number(set, 3), 0.0, Field(set, 4),
                          Integer(set, 5), Field(set, 6)});
                break;
            case 1:
                // Y is read before X, in the order of the statement. MP and MPEXP are joined into
                // one accuracy value.
                AddPosition({Field(set, 0), Field(set, 1), Field(set, 2), Number(set, 3), Number(set, 4),
                             Accuracy(Number(set, 5), Integer(set, 6)), Field(set, 7)});
                break;
            case 2:
                AddHeight({Field(set, 0), Field(set, 1), Field(set, 2), Number(set, 3),
                           Accuracy(Number(set, 4), Integer(set, 5)), Field(set, 6)});
                break;
            case 3:
                m_horizontalElements.push_back({Field(set, 0), Field(set, 1), Field(set, 2), Integer(set, 3),
                                                Number(set, 4), Number(set, 5), Number(set, 6), Number(set, 7),
                                                Field(set, 8)});
                break;
            case 4:
                m_verticalElements.push_back({Field(set, 0), Field(set, 1), Field(set, 2), Integer(set, 3),
                                              Number(set, 4), Number(set, 5), Number(set, 6), Field(set, 7)});
                break;
            case 5: {
                // Chainage elements keep each station twice, as stored and in metres, so both
                // forms are at hand later.
                const double start = Number(set, 8), end = Number(set, 9);
                m_chainageElements.push_back({Field(set, 0), Field(set, 1), Field(set, 2), Integer(set, 3),
                                              Number(set, 4), Number(set, 5), Number(set, 6), Number(set, 7), start,
                                              ConvertStation(start, 0), end, ConvertStation(end, 0),
                                              Field(set, 10)});
                break;
            }
            default:
                // Superelevations have neither a system nor a text column, so the record ends with
                // an empty text.
                m_superelevations.push_back({Field(set, 0), Field(set, 1), Integer(set, 2), Number(set, 3),
                                             Number(set, 4), Number(set, 5), QString()});
                break;
            }
        }
        // The same record set serves all statements, so it is closed before the next one is
        // opened.
        set.Close();
    }
    return 1;
}

int KxGNDFile::LoadText(const QString& path)
{
    if (!m_points.empty()) return 1;
    // The qualified names reach the line access of KxFile. Plain Open, Read and Close would find
    // the point protocol of this class instead.
    if (!KxFile::Open(path, 1, 13, 26)) return 0;
    QString line;
    // Lines are numbered from 1, and a negative result ends the loop.
    for (std::uint64_t n = 1; KxFile::Read(line, n, 0) >= 0; ++n)
        ReadTextLine(line);
    KxFile::Close(1);
    return 1;
}

/// One line of the text form: kinds 11 (point address), 12 (position) and 13 (height); others are passed over.
void KxGNDFile::ReadTextLine(const QString& line)
{
    using kxgndfile::Columns;
    int error = 0;
    const std::int64_t kind = GetInt(line, 0, 2, &error);
    if (kind == 11) {
        // The address is trimmed in all three kinds because ResolveIndices joins them by the exact
        // PAD text. A blank left on one side would leave the point without its position or height.
        AddPoint({Columns(line, 3, 13).trimmed(), Columns(line, 14, 17).trimmed(), Columns(line, 18, 20).trimmed(),
                  GetDouble(Columns(line, 22, 34)), 0.0, Columns(line, 87, 90).trimmed(),
                  static_cast<int>(GetInt(Columns(line, 91, 91))), Columns(line, 67, 86).trimmed()});
    } else if (kind == 12) {
        // The system keeps its three columns untrimmed, so a chosen system must match it with its
        // blanks. Blanks at the end of the text do no harm, since LoadItem cuts them off.
        AddPosition({Columns(line, 3, 13).trimmed(), Columns(line, 14, 14), Columns(line, 15, 17),
                     GetDouble(Columns(line, 32, 45)), GetDouble(Columns(line, 46, 59)),
                     kxgndfile::Accuracy(GetDouble(Columns(line, 60, 62)),
                                         static_cast<int>(GetInt(Columns(line, 63, 64)))),
                     Columns(line, 98, 117)});
    } else if (kind == 13) {
        AddHeight({Columns(line, 3, 13).trimmed(), Columns(line, 14, 14), Columns(line, 15, 17),
                   GetDouble(Columns(line, 32, 45)),
                   kxgndfile::Accuracy(GetDouble(Columns(line, 46, 48)),
                                       static_cast<int>(GetInt(Columns(line, 49, 50)))),
                   Columns(line, 83, 102)});
    }
}

// The index fields have three states: -2 not looked up yet, -1 looked up and none found, 0 or more
// the place in m_positions or m_heights.
void KxGNDFile::AddPoint(tagGND_PP point)
{
    point.station = ConvertStation(point.storedStation, 0);
    point.position = -2;
    point.height = -2;
    m_points.push_back(std::move(point));
}

/// The first position read chooses the horizontal system while none is chosen.
void KxGNDFile::AddPosition(tagGND_PL position)
{
    // Both tests are needed. If the first position has an empty system, the choice stays empty,
    // which means any system, and later positions do not change it. A system set before loading is
    // kept as well.
    if (m_horizontal.isEmpty() && m_positions.empty()) m_horizontal = position.LSYS;
    m_positions.push_back(std::move(position));
}

// Heights choose their system by the same rule but independently of the positions.
void KxGNDFile::AddHeight(tagGND_PH height)
{
    if (m_height.isEmpty() && m_heights.empty()) m_height = height.HSYS;
    m_heights.push_back(std::move(height));
}

void KxGNDFile::TraceCounts() const
{
    // Leaving early spares the passes over all records when no trace is wanted.
    if (!kxw::IsTraceOn()) return;
    kxw::Trace(QStringLiteral("GNDFile.LoadData(): Point adresses %Id"), GetPPCount());
    for (const tagGND_PP& p : m_points)
        kxw::Trace(QStringLiteral("%15s %14.3f %14.3f %5s"), p.PAD, p.storedStation, p.station, p.PSTRECKE);
    kxw::Trace(QStringLiteral("GNDFile.LoadData(): Point positions %Id"),
               static_cast<std::int64_t>(m_positions.size()));
    for (const tagGND_PL& p : m_positions)
        kxw::Trace(QStringLiteral("%15s %14.3f %14.3f %5s"), p.PAD, p.Y, p.X, p.LSYS);
    kxw::Trace(QStringLiteral("GNDFile.LoadData(): Point elevations %Id"), static_cast<std::int64_t>(m_heights.size()));
    for (const tagGND_PH& p : m_heights)
        kxw::Trace(QStringLiteral("%15s %14.3f %5s"), p.PAD, p.H, p.HSYS);
    kxw::Trace(QStringLiteral("GNDFile.LoadData(): Hz alignments %Id"),
               static_cast<std::int64_t>(m_horizontalElements.size()));
    kxw::Trace(QStringLiteral("GNDFile.LoadData(): Vt alignments %Id"),
               static_cast<std::int64_t>(m_verticalElements.size()));
    kxw::Trace(QStringLiteral("GNDFile.LoadData(): Chainage alignments %Id"),
               static_cast<std::int64_t>(m_chainageElements.size()));
    kxw::Trace(QStringLiteral("GNDFile.LoadData(): Superelevations %Id"),
               static_cast<std::int64_t>(m_superelevations.size()));
}

double KxGNDFile::ConvertStation(double value, int toCode)
{
    if (toCode) {
        // Station 12345.6 has 12 whole kilometres and 345.6 m left, which gives 345.6 + 1200000 +
        // 100000000 = 101200345.6.
        const double kilometres = static_cast<double>(static_cast<std::int64_t>(value / 1000.0));
        return value - 1000.0 * kilometres + 100000.0 * kilometres + 100000000.0;
    }
    if (value <= 90000000.0) return value;
    // The kilometre to one decimal: a tenth in the code's kilometre part counts as 100 m.
    const double kilometres =
        static_cast<double>(static_cast<std::int64_t>((value - 100000000.0) / 10000.0)) / 10.0;
    // For code 101200345.6 the kilometre part is 120 tenths, so 12.0, and 1200345.6 - 1200000 +
    // 12000 gives 12345.6 again. Code 101250000 has 125 tenths, so 12.5, and gives 12500.
    return value - 100000000.0 - 100000.0 * kilometres + 1000.0 * kilometres;
}

void KxGNDFile::SetParameters(const std::vector<int>* assignment, const QString& horizontal, const QString& height)
{
    // The shorter of the two lists sets the limit: the size of m_items never changes here, and
    // entries without a counterpart keep their value.
    if (assignment)
        for (std::size_t i = 0; i < m_items.size() && i < assignment->size(); ++i)
            m_items[i] = (*assignment)[i];
    // With both systems unchanged the indices already found stay valid and are kept.
    if (horizontal == m_horizontal && height == m_height) return;
    m_horizontal = horizontal;
    m_height = height;
    // All points go back to -2 together, because ResolveIndices looks only at the first one to see
    // whether work is due.
    for (tagGND_PP& point : m_points)
        point.position = point.height = -2;
}

// Changes the systems only; passing null leaves the item assignment as it is.
void KxGNDFile::SetParameters(const QString& horizontal, const QString& height)
{
    SetParameters(nullptr, horizontal, height);
}

void KxGNDFile::GetPtCoordSystems(QStringList& horizontal, QStringList& height) const
{
    horizontal.clear();
    height.clear();
    for (const tagGND_PL& position : m_positions)
        kxgndfile::AddDistinct(horizontal, position.LSYS);
    for (const tagGND_PH& h : m_heights)
        kxgndfile::AddDistinct(height, h.HSYS);
    // Handed back to SetParameters, the empty entry selects any system, which is how
    // ResolveIndices reads an empty choice.
    if (horizontal.isEmpty()) horizontal.append(QString());
    if (height.isEmpty()) height.append(QString());
}

/// The first position and height of every point address in the selected systems (any while none is selected),
/// once after loading and after each change of systems.
void KxGNDFile::ResolveIndices()
{
    // All points are filled and reset together, so the first one speaks for the rest: -2 means
    // work is due, -1 or more means it is done.
    if (m_points.empty() || m_points.front().position >= -1) return;
    QHash<QString, std::int64_t> positions, heights;
    // Going backwards makes the first record win, since insert replaces an earlier entry. If
    // records 2 and 5 share a PAD, 5 is entered first and then overwritten by 2.
    for (auto i = static_cast<std::int64_t>(m_positions.size()) - 1; i >= 0; --i) {
        const tagGND_PL& p = m_positions[static_cast<std::size_t>(i)];
        if (m_horizontal.isEmpty() || p.LSYS == m_horizontal) positions.insert(p.PAD, i);
    }
    for (auto i = static_cast<std::int64_t>(m_heights.size()) - 1; i >= 0; --i) {
        const tagGND_PH& h = m_heights[static_cast<std::size_t>(i)];
        if (m_height.isEmpty() || h.HSYS == m_height) heights.insert(h.PAD, i);
    }
    for (tagGND_PP& point : m_points) {
        // An address missing from the table gets -1, which also marks it as looked up, so the
        // search is not repeated for it.
        point.position = positions.value(point.PAD, -1);
        point.height = heights.value(point.PAD, -1);
    }
}

const tagGND_PP& KxGNDFile::GetPP(std::int64_t index) const
{
    if (index < 0 || index >= GetPPCount()) throw std::out_of_range("KxGNDFile::GetPP");
    return m_points[static_cast<std::size_t>(index)];
}

// The indices are brought up to date first, so a change of systems takes effect at the next call.
// The pointer leads into m_positions and stays valid until that list grows. An index outside the
// points throws through GetPP.
const tagGND_PL* KxGNDFile::PositionOf(std::int64_t index)
{
    ResolveIndices();
    const std::int64_t position = GetPP(index).position;
    return position >= 0 ? &m_positions[static_cast<std::size_t>(position)] : nullptr;
}

// Works like PositionOf, with the height index and m_heights; a point may have either one without
// the other.
const tagGND_PH* KxGNDFile::HeightOf(std::int64_t index)
{
    ResolveIndices();
    const std::int64_t height = GetPP(index).height;
    return height >= 0 ? &m_heights[static_cast<std::size_t>(height)] : nullptr;
}

std::int64_t KxGNDFile::GetPPIndex(const QString& address, const QString& track, int direction) const
{
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        const tagGND_PP& p = m_points[i];
        if (p.PAD != address) continue;
        // Without a track, direction -1 finds the first point with the address and direction 2
        // finds none. With a track, direction 2 needs an equal PSTRRIKZ and -1 finds none.
        if (track.isEmpty() ? direction < 0 : (p.PSTRECKE == track && direction >= 0 && p.PSTRRIKZ == direction))
            return static_cast<std::int64_t>(i);
    }
    return -1;
}

bool KxGNDFile::GetStation(const QString& address, const QString& track, int direction, double& station) const
{
    const std::int64_t index = GetPPIndex(address, track, direction);
    // When nothing is found, station keeps the value the caller gave it.
    if (index < 0) return false;
    station = m_points[static_cast<std::size_t>(index)].station;
    return true;
}

// Items 1 to 7 come from the address, 21 to 24 from the position and 31 to 34 from the height. Any
// other number, 0 included, gives an empty text, as does a missing position or height. These
// numbers are what m_items holds.
QString KxGNDFile::LoadItem(const tagGND_PP& point, const tagGND_PL* position, const tagGND_PH* height, int item)
{
    QString text;
    switch (item) {
    case 1: text = point.PAD; break;
    case 2: text = point.PART; break;
    case 3: text = point.VERMART; break;
    case 4: text = FormatDouble(point.station, 4); break;
    case 5: text = point.PTEXT; break;
    case 6: text = point.PSTRECKE; break;
    case 7: text = QString::number(point.PSTRRIKZ); break;
    case 21: text = position ? position->LSTAT : QString(); break;
    case 22: text = position ? position->LSYS : QString(); break;
    case 23: text = position ? position->LTEXT : QString(); break;
    case 24: text = position ? FormatDouble(position->accuracy, 3) : QString(); break;
    case 31: text = height ? height->HSTAT : QString(); break;
    case 32: text = height ? height->HSYS : QString(); break;
    case 33: text = height ? height->HTEXT : QString(); break;
    case 34: text = height ? FormatDouble(height->accuracy, 3) : QString(); break;
    default: break;
    }
    // Only the end is trimmed; blanks at the front stay part of the text.
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

int KxGNDFile::Open(const QString& path, int mode)
{
    SetFileName(path);
    if (mode != 0 && mode != 1) {
        GetFeedback().Ask(kxgndfile::Module(), kHelpId, 1090, 1, kNoWritingText);
        return 0;
    }
    m_path = path;
    // Points only, without the element tables. Loading comes before the choice because the
    // selectable systems are collected from the loaded positions and heights.
    if (!LoadData(path, 0)) return 0;
    if (!ChooseItems()) return 0;
    GetFeedback().Progress(kxw::LoadString(kReadingText));
    // Set only once the progress display has begun, so that Close ends it just in that case.
    m_progress = true;
    return 1;
}

/// The points dialog when the framework wants dialogs, else the stored choice (applied only with a name item).
bool KxGNDFile::ChooseItems()
{
    KxGNDPtsDecision decision(this);
    decision.Load(m_pPersist, !GetShowDialog());
    // Without the show-dialog flag the user is not asked and the loaded choice goes straight to
    // Apply. A cancelled dialog returns before Apply, and Open then gives 0.
    if (GetShowDialog() && !GetFeedback().Decide(decision)) return false;
    decision.Apply(nullptr);
    return true;
}

std::int64_t KxGNDFile::Read(char16_t* name, std::uint32_t* validity, std::int64_t line, double* x, double* y,
                             double* z, tag_OBJINFO* info, QString*)
{
    // These are cleared before the end test, so they are zero even when -1 is returned. z is
    // written only when the point has a height, so a caller must look at kValidHeight before using
    // it.
    if (validity) *validity = 0;
    if (x) *x = 0.0;
    if (y) *y = 0.0;
    if (line > GetPPCount()) return -1;
    const std::int64_t index = line - 1;
    const tagGND_PP& point = GetPP(index);
    const tagGND_PL* position = PositionOf(index);
    const tagGND_PH* height = HeightOf(index);
    std::uint32_t valid = 0;
    if (position) {
        valid |= kValidPosition;
        // The axes swap names: the file's Y is the east value and goes to x, its X is the north
        // value and goes to y.
        if (x) *x = position->Y;
        if (y) *y = position->X;
    }
    if (height) {
        valid |= kValidHeight;
        if (z) *z = height->H;
    }
    if (validity) *validity = valid;
    if (name) {
        const QString text = LoadItem(point, position, height, m_items[0]);
        // The name has a fixed length without a terminator: a shorter text is filled with blanks,
        // a longer one is cut. With item 0 the name is all blanks.
        for (int i = 0; i < kNameLength; ++i)
            name[i] = i < text.size() ? text[i].unicode() : u' ';
    }
    // Without object types neither the type nor the attributes are touched.
    if (info && m_pObjectTypes) {
        info->pObjType = m_pObjectTypes->GetObjectType(LoadItem(point, position, height, m_items[1]), 1, 1);
        // Assignment entry 2 belongs to attribute 0, entry 3 to attribute 1 and so on, after the
        // name and the code.
        for (std::size_t i = 2; i < m_items.size(); ++i)
            KxObjectTypes::SetValueOfAtt(info, static_cast<int>(i - 2), LoadItem(point, position, height, m_items[i]));
    }
    return line;
}

// Open turns away the modes other than 0 and 1, so no writing is prepared; the arguments are
// ignored.
int KxGNDFile::Write(const char16_t*, double, double, double, std::uint32_t, const tag_OBJINFO*, const QString*)
{
    return 1;
}

int KxGNDFile::Close(int)
{
    // The flag lets a second Close, or one after a failed Open, pass without ending a progress
    // display that was not begun. The loaded points stay in the object.
    if (m_progress) GetFeedback().EndProgress();
    m_progress = false;
    return 1;
}
