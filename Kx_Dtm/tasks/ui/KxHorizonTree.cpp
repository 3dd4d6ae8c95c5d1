// KxHorizonTree: the tree of the horizon choice with its type-ahead over the two-digit numbers.

#include "tasks/ui/KxHorizonTree.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "framework/ui/KxWinApp.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxClock.h"
#include "platform/KxDialog.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"
#include "profile_plans/KxHorizonUsage.h"

#include <QColor>
#include <QKeyEvent>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace kxhorizontree
{
/// The image pairs (image, selected image) of the items.
constexpr int kProjectImage = 0;
constexpr int kMixedImage = 2;
constexpr int kHorizonImage = 4;
constexpr int kEllingImage = 6;
/// The project index in the item data.
constexpr std::int64_t kProjectFactor = 1000;

// Two is the least width: 5 gives "05" and 12 gives "12". The type-ahead compares against this
// form.
QString Digits(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

/// The number of a number item (data - 1, modulo 1000).
int NumberOf(std::int64_t data)
{
    // Meant for number items only: 2006 gives 2005 % 1000 = 5, while the root's 2000 would give
    // 999.
    return static_cast<int>((data - 1) % kProjectFactor);
}

QString CodeOf(int mode, int number)
{
    return mode == KxHorizonUsage::kEllingPositions ? KxObjectTypes::GetEllingCode(number)
                                                    : KxObjectTypes::GetHorizonCode(number, 0);
}

// ---- The item images (picture cells of the strip; white is left out) -------------------------------------------

/// A point at the fractions (fx, fy) of the cell.
QPointF At(const QRect& cell, double fx, double fy)
{
    // Width and height less one put the fraction 1.0 on the cell's last pixel: in a cell 16 wide
    // starting at 16 it is 16 + 15 = 31, not 32, where the next picture begins.
    return QPointF(cell.left() + fx * (cell.width() - 1), cell.top() + fy * (cell.height() - 1));
}

/// Strong lines: one pixel in the smallest images, two in the larger ones.
double LineWidth(const QRect& cell)
{
    // Of the heights drawn in RegisterImages, 15 gets one pixel, 23 and 31 get two.
    return cell.height() < 20 ? 1.0 : 2.0;
}

/// The project: a database drum, filled blue, or yellow while chosen.
void DrawProject(QPainter& painter, const QRect& cell, bool selected)
{
    const QRectF body(At(cell, 0.15, 0.15), At(cell, 0.85, 0.85));
    const double lid = body.height() / 3.0;
    const QPen edge(QColor(0, 0, 128));
    const QColor side = selected ? QColor(255, 220, 90) : QColor(150, 180, 230);
    painter.setPen(edge);
    painter.setBrush(side);
    // The drum is built from back to front: the bottom ellipse, the side that covers its upper
    // half, the two side edges, and the lid last over the top of the side.
    painter.drawEllipse(QRectF(body.left(), body.bottom() - lid, body.width(), lid));
    // Without a pen the side gets no edge lines across the ellipses.
    painter.setPen(Qt::NoPen);
    painter.drawRect(QRectF(body.left(), body.top() + lid / 2.0, body.width(), body.height() - lid));
    painter.setPen(edge);
    painter.drawLine(QPointF(body.left(), body.top() + lid / 2.0), QPointF(body.left(), body.bottom() - lid / 2.0));
    painter.drawLine(QPointF(body.right(), body.top() + lid / 2.0), QPointF(body.right(), body.bottom() - lid / 2.0));
    painter.setBrush(selected ? QColor(255, 240, 170) : QColor(200, 215, 245));
    painter.drawEllipse(QRectF(body.left(), body.top(), body.width(), lid));
}

/// The frame of a chosen number: a light blue ground with a dark blue edge.
void DrawChosenGround(QPainter& painter, const QRect& cell)
{
    // Pen and brush stay changed on return, so the callers draw this ground first and then set
    // their own.
    painter.setPen(QColor(0, 64, 160));
    painter.setBrush(QColor(200, 225, 255));
    painter.drawRect(QRectF(At(cell, 0.0, 0.05), At(cell, 1.0, 0.95)));
}

/// Horizon 0, mixed: three layer lines of different colours.
void DrawMixed(QPainter& painter, const QRect& cell, bool selected)
{
    if (selected) DrawChosenGround(painter, cell);
    const QColor colours[] = {QColor(160, 82, 45), QColor(0, 140, 0), QColor(0, 0, 200)};
    for (int k = 0; k < 3; ++k) {
        // The lines start at 0.3, 0.5 and 0.7 and stray from there by at most 0.1 up and 0.05
        // down, so with a spacing of 0.2 they do not touch.
        const double y = 0.3 + 0.2 * k;
        painter.setPen(QPen(colours[k], LineWidth(cell)));
        painter.drawPolyline(QPolygonF({At(cell, 0.1, y), At(cell, 0.4, y - 0.1), At(cell, 0.65, y + 0.05),
                                        At(cell, 0.9, y - 0.05)}));
    }
}

/// A horizon: one soil layer between two lines.
void DrawHorizon(QPainter& painter, const QRect& cell, bool selected)
{
    if (selected) DrawChosenGround(painter, cell);
    // The first four points run along the upper line to the right, the last four back along the
    // lower line, which keeps the outline from crossing itself.
    const QPolygonF layer({At(cell, 0.1, 0.4), At(cell, 0.4, 0.3), At(cell, 0.65, 0.4), At(cell, 0.9, 0.32),
                           At(cell, 0.9, 0.62), At(cell, 0.65, 0.7), At(cell, 0.4, 0.6), At(cell, 0.1, 0.7)});
    painter.setPen(QPen(QColor(96, 48, 0), 1.0));
    painter.setBrush(selected ? QColor(230, 140, 40) : QColor(200, 150, 90));
    painter.drawPolygon(layer);
}

/// An Elling position: the cross section of an earth body with its position mark.
void DrawElling(QPainter& painter, const QRect& cell, bool selected)
{
    if (selected) DrawChosenGround(painter, cell);
    const QPolygonF body({At(cell, 0.1, 0.8), At(cell, 0.3, 0.35), At(cell, 0.7, 0.35), At(cell, 0.9, 0.8)});
    painter.setPen(QPen(QColor(64, 64, 64), 1.0));
    painter.setBrush(selected ? QColor(120, 200, 120) : QColor(170, 170, 170));
    painter.drawPolygon(body);
    painter.setPen(QPen(QColor(200, 0, 0), LineWidth(cell)));
    // Starts above the body's top (0.15 against 0.35), so the mark stands out over it.
    painter.drawLine(At(cell, 0.5, 0.15), At(cell, 0.5, 0.8));
}
} // namespace kxhorizontree

/// Hands the characters typed into the tree to its type-ahead before the tree's own search sees them.
class KxHorizonTree::KeyFilter : public QObject
{
public:
    // Keeps only a reference, so the tree object has to live as long as key events can reach its
    // widget.
    explicit KeyFilter(KxHorizonTree& tree) : m_tree(tree) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Arrow keys and Enter carry no single printable character and, like combinations with
        // Ctrl or Alt, go on to the tree widget.
        if (text.size() != 1 || !text.at(0).isPrint() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        // True swallows the key, false leaves it to the widget's own search.
        return m_tree.OnChar(text.at(0));
    }

private:
    KxHorizonTree& m_tree;
};

void KxHorizonTree::RegisterImages(kxw::ResourceRegistry& r, const QString& module)
{
    // The three sizes of the program's images: up to 120, up to 144 and above 144 dpi.
    r.Add(module, kxw::ResourceType::Bitmap, int(kImagesId), DrawImages(16, 15));
    // CreateInPlace starts from kImagesId and lets the application name the id and cell size in
    // use, which have to fit the sizes drawn here.
    r.Add(module, kxw::ResourceType::Bitmap, int(kImagesId) + 1, DrawImages(24, 23));
    r.Add(module, kxw::ResourceType::Bitmap, int(kImagesId) + 2, DrawImages(32, 31));
}

QImage KxHorizonTree::DrawImages(int width, int height)
{
    using namespace kxhorizontree;
    QImage strip(kImageCount * width, height, QImage::Format_RGB32);
    // White is the colour CreateInPlace names as transparent, so the unpainted ground vanishes in
    // the tree. Antialiasing stays off because blended edge pixels would no longer be pure white
    // and would show as a pale rim.
    strip.fill(Qt::white);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing, false);
    using Picture = void (*)(QPainter&, const QRect&, bool);
    // The order must follow the image constants: picture k / 2, chosen when k is odd. Image 5 is
    // the chosen horizon, kHorizonImage + 1. Four pictures allow a kImageCount of at most 8.
    const Picture pictures[] = {&DrawProject, &DrawMixed, &DrawHorizon, &DrawElling};
    for (int k = 0; k < kImageCount; ++k)
        pictures[k / 2](painter, QRect(k * width, 0, width, height), k % 2 == 1);
    return strip;
}

// Only stores the filter for the usage queries. CreateInPlace has to follow before Init can insert
// items, and SelectItem finds something only after Init.
KxHorizonTree::KxHorizonTree(const QString& axisName, int profileType, int mode, int newMode)
    : m_axisName(axisName), m_profileType(profileType), m_mode(mode), m_newMode(newMode)
{}

KxHorizonTree::~KxHorizonTree() = default;

void KxHorizonTree::ConnectWidget()
{
    kxw::TreeCtrl::ConnectWidget();
    auto* tree = static_cast<QTreeWidget*>(GetWidget());
    auto* filter = new KeyFilter(*this);
    // The widget becomes the owner and deletes the filter with itself.
    filter->setParent(tree);
    tree->installEventFilter(filter);
}

int KxHorizonTree::CreateInPlace(int controlId, kxw::Dialog* parent)
{
    using namespace kxw::ws;
    // A 0 tells the dialog to drop this object and go on without a tree.
    if (!parent || !parent->ReplaceControl(controlId, this, Child | Visible | VScroll | TabStop)) return 0;
    // Size and id of the smallest strip, used when there is no application object to ask.
    long width = 16, height = 15;
    unsigned id = kImagesId;
    if (KxWinApp* app = KxWinApp::Current()) {
        app->GetImageSize(&width, &height);
        id = app->GetImageID(id);
    }
    SetImageList(id, QSize(int(width), int(height)), QColor(Qt::white));
    return 1;
}

QString KxHorizonTree::ItemText(int mode, int number)
{
    // Horizon 0 is labelled by its name instead of digits, yet the type-ahead still finds it under
    // "00".
    if (mode == KxHorizonUsage::kHorizons && number == 0) return KxObjectTypes::GetHorizonCode(0, 1);
    QString text = kxhorizontree::Digits(number);
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    const KxObjectType* type = types ? types->GetObjectType(kxhorizontree::CodeOf(mode, number), 0, 1) : nullptr;
    // A known type gives a label such as "05 - Clay"; an unknown one leaves "05" alone.
    if (type) text += QStringLiteral(" - ") + type->GetDescription();
    return text;
}

void KxHorizonTree::Init()
{
    KxHorizonUsage all;
    // Gathered once over all projects; AddProject compares each project's own usage with it.
    KxHorizonUsage::GetHorizonUsage(m_axisName, m_profileType, m_mode, all, -1, nullptr, nullptr);
    const std::vector<KxProject*> projects = KxProject::GetOpenProjects();
    // The index is the position in the full list of open projects, also when some are skipped,
    // because the dialog looks the project up by it. Items already present are not removed here.
    for (int i = 0; i < static_cast<int>(projects.size()); ++i) {
        const KxProject* project = projects[static_cast<std::size_t>(i)];
        if (project && (m_newMode || KxHorizonUsage::HasProfiles(*project)))
            AddProject(i, project->GetNameAlias(), all);
    }
}

void KxHorizonTree::AddProject(int index, const QString& name, const KxHorizonUsage& all)
{
    using namespace kxhorizontree;
    const std::int64_t id = index * kProjectFactor;
    Item root = InsertItem(name, id, nullptr, kProjectImage, kProjectImage + 1);
    kxw::Trace(QStringLiteral("HorizonTree.Init: Doc=%s, ID=%d"), name, id);
    KxHorizonUsage own;
    KxHorizonUsage::GetHorizonUsage(m_axisName, m_profileType, m_mode, own, index, nullptr, nullptr);
    int lowest = 0;
    const int highest = KxHorizonUsage::GetMaxHorizonNumber(m_mode, &lowest);
    for (int n = lowest; n <= highest; ++n) {
        const bool mixed = m_mode == KxHorizonUsage::kHorizons && n == 0;
        // Leaves out a number that other projects use and this one does not. If only project 0
        // uses 5, it appears there and is missing under project 1; if no project uses it, it
        // appears under both. Horizon 0 is offered everywhere.
        if (!own.Uses(n, index) && all.IsUsed(n) && !mixed) continue;
        const int image = m_mode == KxHorizonUsage::kEllingPositions ? kEllingImage
                          : mixed                                    ? kMixedImage
                                                                     : kHorizonImage;
        const QString label = ItemText(m_mode, n);
        // Below the root 1000, number 5 gets 1006; the dialog decodes this value again.
        InsertItem(label, id + n + 1, root, image, image + 1);
        kxw::Trace(QStringLiteral("HorizonTree.Init: hHori=%d, HorID=%d, Label=%s"), n, id + n + 1, label);
    }
}

void KxHorizonTree::SelectItem(std::int64_t data)
{
    Item found = nullptr;
    // An exact match among the numbers goes first, in all projects, before a root is considered.
    for (int r = 0; r < GetRootCount() && !found; ++r) {
        Item root = GetRoot(r);
        for (int c = 0; c < root->childCount() && !found; ++c)
            if (GetItemData(root->child(c)) == data) found = root->child(c);
    }
    // When the number is not listed, the project's root stands in: 2006 falls back to the root
    // 2000, as both give 2 when divided by 1000. A root's own code arrives here too, since no
    // number carries it.
    for (int r = 0; r < GetRootCount() && !found; ++r)
        if (GetItemData(GetRoot(r)) / kxhorizontree::kProjectFactor == data / kxhorizontree::kProjectFactor)
            found = GetRoot(r);
    // With neither found, the present selection stays.
    if (!found) return;
    kxw::TreeCtrl::SelectItem(found);
    Expand(found);
}

std::int64_t KxHorizonTree::GetSelectedData() const
{
    Item selected = GetSelectedItem();
    // The -1 can be no item's code, and the dialog takes it as no number.
    return selected ? GetItemData(selected) : -1;
}

bool KxHorizonTree::OnChar(QChar character)
{
    // In a larger tree the key is handed back to the widget's own search.
    if (GetCount() > kMaxTypeAheadItems) return false;
    const std::int64_t now = kxw::Clock::Current().Milliseconds();
    // The time counts from the last key, not the first, so each key extends the entry: "1" and "2"
    // in quick succession give "12", after a longer pause just "2". A character without a match
    // also stays in the entry until then.
    if (m_hasKey && now - m_lastKey <= kTypeAheadMs)
        m_typed += character;
    else
        m_typed = character;
    m_lastKey = now;
    m_hasKey = true;
    if (Item found = FindTyped()) {
        const std::int64_t data = GetItemData(found);
        SelectItem(data);
        kxw::Trace(QStringLiteral("HorizonTree.OnChar: SetHorizon ID=%02d"), kxhorizontree::NumberOf(data));
        // The owner hears of the typed choice also as a command of the tree, beside the selection notice.
        NotifyParent(kSelChanged);
    }
    // Swallowed even without a match, or the widget's own search would move the selection by the
    // label.
    return true;
}

KxHorizonTree::Item KxHorizonTree::FindTyped() const
{
    // The search needs a selected item as its starting point; without one nothing is found.
    Item selected = GetSelectedItem();
    if (!selected) return nullptr;
    Item first = RootOf(selected);
    QTreeWidget* tree = first->treeWidget();
    // Runs from the selected item's project downwards and does not wrap round to earlier projects.
    for (int r = tree->indexOfTopLevelItem(first); r < GetRootCount(); ++r) {
        Item root = GetRoot(r);
        kxw::Trace(QStringLiteral("HorizonTree.OnChar: Root ID=%d"), GetItemData(root));
        int c = 0;
        // A selected number is itself the first candidate. This lets a second digit refine the
        // first: "1" stops at 10, and "12" then goes on from 10 to 12.
        if (root == first) c = selected == first ? root->childCount() : root->indexOfChild(selected);
        for (; c < root->childCount(); ++c) {
            const std::int64_t data = GetItemData(root->child(c));
            const QString digits = kxhorizontree::Digits(kxhorizontree::NumberOf(data));
            kxw::Trace(QStringLiteral("HorizonTree.OnChar: Child ID=%d"), data);
            kxw::Trace(QStringLiteral("HorizonTree.OnChar: Child ID=%s, HZ=%s"), digits, m_typed);
            // Compares the start of the two digits: "1" fits "10" but not "01". Three typed
            // characters fit no two-digit number.
            if (digits.left(m_typed.size()).compare(m_typed, Qt::CaseInsensitive) == 0) return root->child(c);
        }
    }
    return nullptr;
}
