/*
 * Turns typed texts, picked points and type changes into geometry of one alignment element and
 * carries the result back into texts and list rows. These inputs meet in Build, which reads
 * m_texts into a block, lets a temporary element compute from it and copies that into the
 * alignment when it differs beyond the tolerances; WriteTexts then returns the computed values to
 * the fields. ShowCurrent loads an element and notes its end through KeepEnd, and MoveFollowing
 * later compares against that note, so it has to run before m_current changes. m_rows runs
 * parallel to the elements, and a blank last row is the only mark of a proposal the user has not
 * filled in yet.
 */
#include "axistasks/KxAxisPanel.h"

#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace kxaxispanel
{
/// A radius (or curvature) of this size or less stands for none.
constexpr double kNoCurvature = 1e-10;
/// The length of a proposed element (m) and the curvature of the proposed clothoid after a straight (1/m).
constexpr double kProposalLength = 100.0;
constexpr double kProposalCurvature = 0.01;
/// The tolerances under which a rebuilt element counts as unchanged.
constexpr double kSamePosition = 1e-4;
// Equals the largest rounding error of a direction written with 5 decimals, so reading a shown
// direction back does not by itself count as a change.
constexpr double kSameDirection = 5e-6;
constexpr double kSameTangent = 5e-7;

// Folds a difference of directions into -200 .. 200 gon, so that a turn across north stays small:
// 0.001 - 399.999 = -399.998 becomes 0.002. One correction is enough because fmod already leaves a
// value between -400 and 400; exactly 200 and -200 both stay as they are.
double Normalise200(double angle)
{
    angle = std::fmod(angle, 400.0);
    if (angle > 200.0) angle -= 400.0;
    if (angle < -200.0) angle += 400.0;
    return angle;
}

// Radius 0 means no curvature here and must not reach the division. The sign survives: -200 gives
// -0.005.
double CurvatureOf(double radius)
{
    return std::fabs(radius) <= kNoCurvature ? 0.0 : 1.0 / radius;
}

double RadiusOf(double curvature)
{
    return std::fabs(curvature) <= kNoCurvature ? 0.0 : 1.0 / curvature;
}

/// A number typed into a field (a comma counts as the decimal point); 0 when it is none.
double NumberOf(const QString& text)
{
    bool ok = false;
    const double value = QString(text).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? value : 0.0;
}

QString Fixed(double value, int decimals)
{
    return QString::asprintf("%.*f", decimals, value);
}

/// The family of a transition's display kind: 0 clothoid, 1 S-shaped and its halves, 2 Bloss, 3 and 4 the cubic
/// parabolas; -1 for straights and arcs.
int FamilyOf(int kind)
{
    switch (kind) {
    case 3:
        return 0;
    case 4:
    case 5:
    case 6:
        return 1;
    case 7:
        return 2;
    case 8:
        return 3;
    case 9:
        return 4;
    default:
        return -1;
    }
}

/// The first type of a family.
constexpr int kFamilyType[] = {KxAxisPanel::kClothoid, KxAxisPanel::kSShape, KxAxisPanel::kBloss,
                               KxAxisPanel::kCubicArc, KxAxisPanel::kCubicAbscissa};

/// Modes of each group as given-value bits (mode table).
constexpr unsigned kStraightFlags[] = {5, 2};
// The position in these arrays is the mode number, so their order has to match ModeTexts and the
// mode comparisons in IsEditable. Arc mode 3, for example, is "A, E, tE": its flags stand fourth
// here, and IsEditable opens the end point and end direction for it.
constexpr unsigned kArcFlags[] = {21, 18, 6, 10, 13};
constexpr unsigned kTransitionFlags[] = {53, 22, 14};
} // namespace kxaxispanel

const QString& KxAxisPanel::BlankRow()
{
    static const QString blank = QStringLiteral("|||||||");
    return blank;
}

KxAxisPanel::KxAxisPanel(std::unique_ptr<KxAxis> axis, bool isNew) : m_axis(std::move(axis)), m_isNew(isNew)
{
    // Must be set before ReplaceAxis, which formats the rows through it; calling an empty
    // std::function throws.
    m_directionText = [](double gon) { return kxaxispanel::Fixed(gon, 6); };
    ReplaceAxis(std::move(m_axis));
    // The parameter is tested instead of m_isNew, because showing a straight in ReplaceAxis has
    // already cleared the member through SelectMode. Blanking comes last since ShowCurrent writes
    // the row text.
    if (isNew) BlankLastRow();
}

// Defined here, where KxAxis is a complete type; the header has just a forward declaration, with
// which unique_ptr cannot delete it.
KxAxisPanel::~KxAxisPanel() = default;

// Leaves m_axis null, so the methods that reach into the alignment must not be called again before
// ReplaceAxis has put another one in.
std::unique_ptr<KxAxis> KxAxisPanel::TakeAxis()
{
    m_rows.clear();
    return std::move(m_axis);
}

void KxAxisPanel::ReplaceAxis(std::unique_ptr<KxAxis> axis)
{
    m_axis = std::move(axis);
    m_current = 0;
    m_type = -1;
    double first = 0.0, last = 0.0;
    m_axis->GetMinMaxStation(&first, &last, 1);
    m_startStationText = KxAxisTexts::FormatStation(first, 4, 1);
    RefillRows();
    ShowCurrent();
}

// ---- The mode table ---------------------------------------------------------------------------------------------

unsigned KxAxisPanel::Flags(int type, int mode)
{
    using namespace kxaxispanel;
    if (type == kStraight) return mode >= 0 && mode < 2 ? kStraightFlags[mode] : 0;
    if (type == kArc) return mode >= 0 && mode < 5 ? kArcFlags[mode] : 0;
    // Transition types share one table, which is why SelectType can keep the mode when it goes
    // from one transition to another.
    if (type > kArc && type < kTypeCount) return mode >= 0 && mode < 3 ? kTransitionFlags[mode] : 0;
    return 0;
}

QStringList KxAxisPanel::ModeTexts(int type)
{
    if (type == kStraight) return {QStringLiteral("A, tA, Länge"), QStringLiteral("A, E")};
    if (type == kArc)
        return {QStringLiteral("A, tA, R, Länge"), QStringLiteral("A, E, R"), QStringLiteral("A, tA, E"),
                QStringLiteral("A, E, tE"), QStringLiteral("A, tA, tE, Länge")};
    return {QStringLiteral("A, tA, RA, RE, Länge"), QStringLiteral("A, E, tA, RA"), QStringLiteral("A, E, tA, tE")};
}

QStringList KxAxisPanel::TypeTexts()
{
    return QString::fromUtf8("Gerade|Kreisbogen|Klothoide|ÜB S-Form|ÜB S-Form 1|ÜB S-Form 2|Blosskurve|Kubische "
                             "Parabel (RIC)|Kubische Parabel")
        .split(QLatin1Char('|'));
}

// An unknown pair has flags 0 and therefore gives no end point.
bool KxAxisPanel::GivesEndPoint(int type, int mode)
{
    return (Flags(type, mode) & kHzGivenEndPoint) != 0;
}

bool KxAxisPanel::IsShown(int type, Field field)
{
    if (type == kStraight) return field != kStartRadius && field != kEndRadius && field != kEndDirection;
    if (type == kArc) return field != kEndRadius;
    return true;
}

bool KxAxisPanel::IsEditable(int type, int mode, Field field)
{
    // Comes before the look at the type, so the start point stays open in each mode.
    if (field == kStartX || field == kStartY) return true;
    if (!IsShown(type, field)) return false;
    const bool end = field == kEndX || field == kEndY;
    if (type == kStraight) {
        // Mode 0 leaves start direction and length to the user and computes the end point; mode 1
        // is the reverse.
        if (mode == 0) return !end;
        return end;
    }
    if (type == kArc) {
        switch (field) {
        case kStartDirection:
            return mode != 1 && mode != 3;
        case kStartRadius:
            return mode < 2;
        case kLength:
            return mode == 0 || mode == 4;
        case kEndDirection:
            return mode > 2;
        default:
            return mode != 0 && mode != 4;
        }
    }
    // In mode 1, for example, start direction, start radius and end point are typed, while length,
    // end radius and end direction are computed.
    switch (field) {
    case kStartDirection:
        return true;
    case kStartRadius:
        return mode != 2;
    case kLength:
    case kEndRadius:
        return mode == 0;
    case kEndDirection:
        return mode == 2;
    default:
        return mode != 0;
    }
}

// ---- Blocks and texts --------------------------------------------------------------------------------------------

KxHzElementParams KxAxisPanel::ElementBlock(std::int64_t index) const
{
    const KxHzElement& element = *m_axis->GetHzElement(index);
    KxHzElementParams block;
    KxPoint start, end;
    block.startDirection = element.GetStart(&start, nullptr, &block.startCurvature);
    block.endDirection = element.GetEnd(&end, nullptr, &block.endCurvature);
    block.x = start.x;
    block.y = start.y;
    block.endX = end.x;
    block.endY = end.y;
    block.length = element.GetLength();
    return block;
}

KxAxisPanel::Texts KxAxisPanel::FormatBlock(const KxHzElementParams& block)
{
    using kxaxispanel::Fixed;
    Texts texts;
    texts[kStartX] = Fixed(block.x, 4);
    texts[kStartY] = Fixed(block.y, 4);
    texts[kStartDirection] = Fixed(block.startDirection, 5);
    texts[kStartRadius] = Fixed(kxaxispanel::RadiusOf(block.startCurvature), 4);
    texts[kLength] = Fixed(block.length, 4);
    texts[kEndX] = Fixed(block.endX, 4);
    texts[kEndY] = Fixed(block.endY, 4);
    texts[kEndDirection] = Fixed(block.endDirection, 5);
    texts[kEndRadius] = Fixed(kxaxispanel::RadiusOf(block.endCurvature), 4);
    return texts;
}

KxHzElementParams KxAxisPanel::ReadBlock(const Texts& texts, double station)
{
    using kxaxispanel::NumberOf;
    KxHzElementParams block;
    block.x = NumberOf(texts[kStartX]);
    block.y = NumberOf(texts[kStartY]);
    block.station = station;
    block.length = NumberOf(texts[kLength]);
    block.endX = NumberOf(texts[kEndX]);
    block.endY = NumberOf(texts[kEndY]);
    block.startDirection = NumberOf(texts[kStartDirection]);
    block.endDirection = NumberOf(texts[kEndDirection]);
    block.startCurvature = kxaxispanel::CurvatureOf(NumberOf(texts[kStartRadius]));
    block.endCurvature = kxaxispanel::CurvatureOf(NumberOf(texts[kEndRadius]));
    return block;
}

// Relies on m_type being set already, as it decides whether a clothoid parameter is shown. The
// field named by except keeps what the user typed, so the text does not change under the cursor;
// -1 writes all fields.
void KxAxisPanel::WriteTexts(const KxHzElementParams& block, int except)
{
    const Texts texts = FormatBlock(block);
    for (int field = 0; field < kFieldCount; ++field)
        if (field != except) m_texts[field] = texts[field];
    // The parameter is the root of length over change of curvature: 100 m from curvature 0 to 0.01
    // gives sqrt(100 / 0.01) = 100, shown as "A=100.0000". The limits below keep a vanishing
    // change out of the divisor.
    const double change = std::fabs(block.endCurvature - block.startCurvature);
    m_clothoidText = m_type > kArc && block.length > 1e-4 && change > 1e-7
                         ? QString::asprintf("A=%.4f", std::sqrt(block.length / change))
                         : QString();
}

// ---- Building the current element ---------------------------------------------------------------------------------

bool KxAxisPanel::BuildElement(const KxHzElementParams& given, KxHzElementParams& block, KxHzElement& element) const
{
    // The setters work on this copy and complete it with the values the flags do not give; Build
    // keeps it as m_block for the fields.
    block = given;
    const unsigned flags = Flags(m_type, m_mode);
    if (m_type == kStraight) return element.SetLine(block, flags) != 0;
    if (m_type == kArc) return element.SetArc(block, flags) != 0;
    return element.SetTransition(block, flags, m_type - 1) != 0;
}

// Works on a temporary element, so a failed build leaves the geometry in the alignment untouched.
// With force a failure still replaces m_block and renames the row, which then shows the new type's
// name beside the old geometry.
bool KxAxisPanel::Build(bool force, bool* changed)
{
    if (changed) *changed = false;
    if (m_current < 0 || m_current >= m_axis->GetHzElementCount()) return false;
    if (m_mode < 0) m_mode = 0;
    KxHzElement& current = *m_axis->GetHzElement(m_current);
    KxHzElementParams block;
    KxHzElement built(m_axis.get());
    bool ok = false;
    // The kind is compared too: after SelectType the texts can still equal the shown ones, yet the
    // element has to be built anew.
    if (m_shownValid && m_texts == m_shown && current.GetKind() - 1 == m_type) {
        // Nothing was typed since the element itself was shown: it stays as it is.
        block = ElementBlock(m_current);
        // ElementBlock does not fill in the station, so it is taken from the element here.
        block.station = current.GetStartStation();
        built.CopyFrom(current);
        ok = true;
    } else {
        ok = BuildElement(ReadBlock(m_texts, current.GetStartStation()), block, built);
    }
    // While the user is still typing, an unfinished input ends here with m_block and the row as
    // they were.
    if (!ok && !force) return false;
    m_block = block;
    bool rebuilt = false;
    QString row;
    if (ok &&
        !current.IsEqual(built, kxaxispanel::kSamePosition, kxaxispanel::kSameDirection, kxaxispanel::kSameTangent)) {
        // The index is read before the copy and set again after it, so the element keeps its own
        // place whatever CopyFrom brings along.
        const std::int64_t index = current.GetIndex();
        current.CopyFrom(built);
        current.SetIndex(index);
        m_axis->TouchHz();
        // From now on m_shown describes an older state. Without this, typing the old text back
        // would match m_shown, and the changed element would be kept instead of being rebuilt.
        m_shownValid = false;
        row = RowText(m_current);
        rebuilt = true;
        if (changed) *changed = true;
    }
    if (force) {
        row = RowText(m_current, TypeTexts().value(m_type));
        rebuilt = true;
    }
    // This is also where a blank row gets its text, which makes the element count as given for
    // CommitCurrent, Goto and DropUnfinished. A build equal to the proposal, without force, leaves
    // the row blank.
    if (rebuilt && m_current < static_cast<std::int64_t>(m_rows.size()) && row != m_rows[m_current]) {
        m_rows[m_current] = row;
        if (changed) *changed = true;
    }
    return ok;
}

bool KxAxisPanel::SetText(Field field, const QString& text)
{
    // The text is kept even when the build fails, so the user can go on typing from it; the other
    // fields then keep their last values.
    m_texts[field] = text;
    bool changed = false;
    const bool ok = Build(false, &changed);
    if (ok && changed) WriteTexts(m_block, field);
    return ok;
}

bool KxAxisPanel::SelectType(int type)
{
    if (type < 0 || type >= kTypeCount || type == m_type) return false;
    // Straights and arcs have mode lists of their own, so a mode number means something else once
    // one of them is left or entered. From a clothoid to a Bloss curve the mode stays.
    const bool refill = type <= kArc || m_type <= kArc;
    m_type = type;
    if (refill) {
        // Reset first, because SelectMode returns early when the wanted mode is already set.
        // m_type must be the new one by now, as SelectMode checks the range against its mode list.
        m_mode = -1;
        SelectMode(type == kStraight && m_isNew ? 1 : 0);
    }
    bool changed = false;
    const bool ok = Build(true, &changed);
    if (ok) WriteTexts(m_block, -1);
    return ok;
}

void KxAxisPanel::SelectMode(int mode)
{
    if (mode == m_mode || mode < 0 || mode >= ModeTexts(m_type).size()) return;
    m_mode = mode;
    // The preference for mode "A, E" is used up by the first mode set on a straight; straights
    // shown later start in mode 0.
    if (m_type == kStraight) m_isNew = false;
}

int KxAxisPanel::TakePoint(double x, double y, bool focusOnEnd)
{
    const bool givesEnd = GivesEndPoint(m_type, m_mode);
    bool end = givesEnd && focusOnEnd;
    // Past the first element the start point hangs on the end of the element before, so a picked
    // point can only be an end point. A straight in mode 0 gives none, and the point is refused.
    if (m_current > 0) {
        if (!givesEnd) return 0;
        end = true;
    }
    const Field fx = end ? kEndX : kStartX;
    m_texts[fx] = kxaxispanel::Fixed(x, 4);
    m_texts[end ? kEndY : kStartY] = kxaxispanel::Fixed(y, 4);
    bool changed = false;
    // The point counts as taken even when nothing can be built from it yet: the texts stay, and
    // the return value does not depend on the build.
    if (Build(false, &changed) && changed) WriteTexts(m_block, fx);
    return end ? 2 : 1;
}

// ---- Showing and leaving elements ----------------------------------------------------------------------------------

void KxAxisPanel::ShowCurrent()
{
    const KxHzElementParams block = ElementBlock(m_current);
    m_type = std::clamp(m_axis->GetHzElement(m_current)->GetKind() - 1, 0, kTypeCount - 1);
    m_mode = -1;
    SelectMode(m_type == kStraight && m_isNew ? 1 : 0);
    WriteTexts(block, -1);
    // This snapshot lets the Build below recognise the untouched texts and keep the exact element
    // instead of one computed from rounded values.
    m_shown = m_texts;
    m_shownValid = true;
    // Notes the end before any edit. Later keystrokes are measured against this state together,
    // not one by one.
    KeepEnd();
    bool changed = false;
    if (Build(true, &changed)) WriteTexts(m_block, -1);
}

void KxAxisPanel::KeepEnd()
{
    const KxHzElement& element = *m_axis->GetHzElement(m_current);
    m_savedDirection = element.GetEnd(&m_savedEnd);
    m_savedLength = element.GetLength();
}

// The length is compared on its own because it can change while end point and direction stay, and
// the stations behind would still shift.
bool KxAxisPanel::EndMoved(double position, double direction) const
{
    const KxHzElement& element = *m_axis->GetHzElement(m_current);
    KxPoint end;
    const double phi = element.GetEnd(&end);
    return std::hypot(end.x - m_savedEnd.x, end.y - m_savedEnd.y) >= position ||
           std::fabs(kxaxispanel::Normalise200(phi - m_savedDirection)) > direction ||
           std::fabs(element.GetLength() - m_savedLength) >= position;
}

// Carries the rest of the alignment along: the old end goes to the new one, turned by the change
// of direction, with the change of length passed for the stations. Noting the end again afterwards
// keeps a second call from moving the elements twice.
void KxAxisPanel::MoveFollowingToEnd()
{
    const KxHzElement& element = *m_axis->GetHzElement(m_current);
    KxPoint end;
    const double phi = element.GetEnd(&end);
    if (m_current + 1 < m_axis->GetHzElementCount())
        m_axis->Transform(m_savedEnd.x, m_savedEnd.y, end.x, end.y, kxaxispanel::Normalise200(phi - m_savedDirection),
                          element.GetLength() - m_savedLength, m_current + 1);
    KeepEnd();
}

bool KxAxisPanel::MoveFollowing()
{
    if (!EndMoved(kMovePosition, kMoveDirection)) return false;
    MoveFollowingToEnd();
    return true;
}

bool KxAxisPanel::AppendElement()
{
    const std::int64_t last = m_axis->GetHzElementCount() - 1;
    if (m_current != last) return false;
    const KxHzElement& element = *m_axis->GetHzElement(last);
    KxPoint end;
    double k = 0.0;
    const double phi = element.GetEnd(&end, nullptr, &k);
    const int kind = element.GetKind();
    // After a transition both curvatures stay k, which makes the proposal an arc continuing the
    // end curvature. Position, direction and station come from the element's end, so the proposal
    // joins it tangentially.
    double k1 = k, k2 = k;
    if (kind == 1) {
        k1 = 0.0;
        k2 = kxaxispanel::kProposalCurvature;
    } else if (kind == 2) {
        k2 = 0.0;
    }
    const double s = element.GetEndStation();
    return m_axis->AddHzElement(end.x, end.y, phi, s, s + kxaxispanel::kProposalLength, k1, k2, kHzLinear) != 0;
}

void KxAxisPanel::OfferFamily()
{
    std::set<int> families;
    for (std::int64_t i = 0; i < m_current; ++i) {
        const int family = kxaxispanel::FamilyOf(m_axis->GetHzElement(i)->GetKind());
        if (family >= 0) families.insert(family);
    }
    // The size is tested first, as an empty set has no first entry. Bloss curves alone lead to a
    // Bloss proposal; Bloss curves mixed with clothoids make two families, and the clothoid stays.
    if (families.size() != 1 || *families.begin() == 0) return;
    SelectType(kxaxispanel::kFamilyType[*families.begin()]);
}

bool KxAxisPanel::Next()
{
    if (!Build(false, nullptr)) return false;
    // Has to run while m_current still names the edited element, since the saved end belongs to
    // it.
    MoveFollowing();
    const bool appended = AppendElement();
    ++m_current;
    RefillRows();
    ShowCurrent();
    if (appended && m_axis->GetHzElement(m_current)->GetKind() == 3) OfferFamily();
    // Comes after ShowCurrent and OfferFamily, because both run a forced Build that would write
    // text into the row again.
    if (appended) BlankLastRow();
    return true;
}

bool KxAxisPanel::Goto(std::int64_t number, bool* beep)
{
    if (beep) *beep = false;
    if (m_type < 0) return false;
    // A failed build does not hold the user here: the element keeps its last valid geometry, and
    // the beep tells that the typed fields were not taken.
    if (!Build(false, nullptr) && beep) *beep = true;
    MoveFollowing();
    const std::int64_t count = m_axis->GetHzElementCount();
    // With 5 elements, number 9 becomes index 4 and beeps. When the corrected choice is the
    // current element, the build and the move above have still taken place.
    const std::int64_t chosen = std::clamp<std::int64_t>(number, 1, count) - 1;
    if (chosen != number - 1 && beep) *beep = true;
    if (chosen == m_current) return false;
    // The blank row must be looked at before RefillRows writes text over it. The chosen index
    // stays valid, because it differs from the deleted last one and so lies below it.
    if (m_current == count - 1 && count > 1 && !IsRowComplete(m_rows.at(m_current))) m_axis->DeleteHzElement(m_current);
    m_current = chosen;
    RefillRows();
    ShowCurrent();
    return true;
}

bool KxAxisPanel::CommitCurrent()
{
    if (m_current < m_axis->GetHzElementCount() - 1) {
        if (!Build(false, nullptr)) return false;
        MoveFollowing();
        return true;
    }
    // A blank last row means an untouched proposal: nothing is built and the commit succeeds.
    // Otherwise Next appends another blank proposal behind the element, which DropUnfinished can
    // take off again.
    if (m_rows.at(m_current) == BlankRow()) return true;
    return Next();
}

bool KxAxisPanel::DropUnfinished()
{
    const std::int64_t last = m_axis->GetHzElementCount() - 1;
    if (IsRowComplete(m_rows.at(last))) return true;
    if (last == 0) return false;
    m_axis->DeleteHzElement(last);
    m_axis->ReassignHz();
    m_rows.pop_back();
    // The element shown may be the one just dropped; its predecessor is shown then, and its
    // fields, mode and saved end are loaded afresh.
    if (m_current >= last) {
        m_current = last - 1;
        ShowCurrent();
    }
    return true;
}

// ---- Deleting ---------------------------------------------------------------------------------------------------

bool KxAxisPanel::DeleteElement(std::int64_t index)
{
    const std::int64_t count = m_axis->GetHzElementCount();
    if (count < 2 || index < 0 || index >= count) return false;
    // Read before the deletion, as the successors still start from this end and are moved from it
    // to the predecessor's end.
    KxPoint deletedEnd;
    const double deletedDirection = m_axis->GetHzElement(index)->GetEnd(&deletedEnd);
    m_axis->DeleteHzElement(index);
    m_axis->ReassignHz();
    if (index == 0) {
        m_startStationText = KxAxisTexts::FormatStation(m_axis->GetHzElement(std::int64_t{0})->GetStartStation(), 4, 1);
    } else if (index < count - 1) {
        // The index now names the former successor. If the deleted element ended at 100 gon and
        // the one before ends at 50, the rest turns by -50. No length change is passed, as
        // ReassignHz has already run.
        KxPoint end;
        const double direction = m_axis->GetHzElement(index - 1)->GetEnd(&end);
        m_axis->Transform(deletedEnd.x, deletedEnd.y, end.x, end.y,
                          kxaxispanel::Normalise200(direction - deletedDirection), 0.0, index);
    }
    // Shows the successor, or the new last element when the last one went: of 5 elements, deleting
    // index 4 shows index 3.
    m_current = std::min(index, count - 2);
    RefillRows();
    ShowCurrent();
    return true;
}

bool KxAxisPanel::DeleteFollowing(std::int64_t index)
{
    const std::int64_t count = m_axis->GetHzElementCount();
    if (index < 0 || index >= count - 1) return false;
    // Runs from the back so that the remaining indices do not shift during the loop.
    for (std::int64_t i = count - 1; i > index; --i)
        m_axis->DeleteHzElement(i);
    m_axis->ReassignHz();
    m_current = index;
    RefillRows();
    ShowCurrent();
    return true;
}

// ---- Rows and stations ------------------------------------------------------------------------------------------

QString KxAxisPanel::RowText(std::int64_t index, const QString& kindText) const
{
    const KxHzElement& element = *m_axis->GetHzElement(index);
    KxPoint start;
    const double direction = element.GetStart(&start);
    const QString kind = kindText.isEmpty() ? element.GetTypeText() : kindText;
    // The eight texts go in with one arg call, which replaces them in a single pass, so a percent
    // sign inside one of them is not taken for a place marker. Columns 2 and 3 must stay x and y,
    // because IsRowComplete looks there.
    return QStringLiteral("%1 %2|%3|%4|%5|%6|%7|%8|%9|")
        .arg(index + 1)
        .arg(kind, KxAxisTexts::FormatStation(element.GetStartStation(), 3, 0), kxaxispanel::Fixed(start.x, 4),
             kxaxispanel::Fixed(start.y, 4), m_directionText(direction),
             KxAxisTexts::FormatRadius(element.GetStartCurvature(), 4, 0, 0),
             KxAxisTexts::FormatRadius(element.GetEndCurvature(), 4, 0, 0), kxaxispanel::Fixed(element.GetLength(), 4));
}

bool KxAxisPanel::IsRowComplete(const QString& row)
{
    const QStringList columns = row.split(QLatin1Char('|'));
    return columns.size() > 3 && !columns[2].simplified().isEmpty() && !columns[3].simplified().isEmpty();
}

// Writes text for each element, so a blank row does not survive this; callers that need one blank
// it afterwards.
void KxAxisPanel::RefillRows()
{
    m_rows.clear();
    for (std::int64_t i = 0; i < m_axis->GetHzElementCount(); ++i)
        m_rows.push_back(RowText(i));
}

void KxAxisPanel::BlankLastRow()
{
    // Does nothing unless the current element is the last one, so a row in the middle of the list
    // is never blanked.
    if (static_cast<std::int64_t>(m_rows.size()) == m_current + 1) m_rows[m_current] = BlankRow();
}

// Adds lengths onto the typed start station instead of asking the elements for their stations, so
// a new start text counts at once. With start 100 and lengths 50 and 30, the second element runs
// from 150 to 180.
void KxAxisPanel::Stations(double* start, double* end) const
{
    double station = KxAxisTexts::ReadStation(m_startStationText);
    for (std::int64_t i = 0; i < m_current; ++i)
        station += m_axis->GetHzElement(i)->GetLength();
    if (start) *start = station;
    if (end) *end = station + m_axis->GetHzElement(m_current)->GetLength();
}
