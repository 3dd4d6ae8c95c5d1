// KxHorizonTree: the tree of the horizon choice with its type-ahead over the two-digit numbers.

#include "tasks/ui/KxHorizonTree.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxClock.h"
#include "platform/KxDialog.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxTrace.h"
#include "profile_plans/KxHorizonUsage.h"

#include <QColor>
#include <QKeyEvent>
#include <QSize>
#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace kxhorizontree
{
/// The side of one image of the bitmap (pixels).
constexpr int kImageSide = 16;
/// The image pairs (image, selected image) of the items.
constexpr int kProjectImage = 0;
constexpr int kMixedImage = 2;
constexpr int kHorizonImage = 4;
constexpr int kEllingImage = 6;
/// The project index in the item data.
constexpr std::int64_t kProjectFactor = 1000;

QString Digits(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

/// The number of a number item (data - 1, modulo 1000).
int NumberOf(std::int64_t data)
{
    return static_cast<int>((data - 1) % kProjectFactor);
}

QString CodeOf(int mode, int number)
{
    return mode == KxHorizonUsage::kEllingPositions ? KxObjectTypes::GetEllingCode(number)
                                                    : KxObjectTypes::GetHorizonCode(number, 0);
}
} // namespace kxhorizontree

/// Hands the characters typed into the tree to its type-ahead before the tree's own search sees them.
class KxHorizonTree::KeyFilter : public QObject
{
public:
    explicit KeyFilter(KxHorizonTree& tree) : m_tree(tree) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (text.size() != 1 || !text.at(0).isPrint() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        return m_tree.OnChar(text.at(0));
    }

private:
    KxHorizonTree& m_tree;
};

KxHorizonTree::KxHorizonTree(const QString& axisName, int profileType, int mode, int newMode)
    : m_axisName(axisName), m_profileType(profileType), m_mode(mode), m_newMode(newMode)
{}

KxHorizonTree::~KxHorizonTree() = default;

void KxHorizonTree::ConnectWidget()
{
    kxw::TreeCtrl::ConnectWidget();
    auto* tree = static_cast<QTreeWidget*>(GetWidget());
    auto* filter = new KeyFilter(*this);
    filter->setParent(tree);
    tree->installEventFilter(filter);
}

int KxHorizonTree::CreateInPlace(int controlId, kxw::Dialog* parent)
{
    using namespace kxw::ws;
    if (!parent || !parent->ReplaceControl(controlId, this, Child | Visible | VScroll | TabStop)) return 0;
    SetImageList(kImagesId, QSize(kxhorizontree::kImageSide, kxhorizontree::kImageSide), QColor(Qt::white));
    return 1;
}

QString KxHorizonTree::ItemText(int mode, int number)
{
    if (mode == KxHorizonUsage::kHorizons && number == 0) return KxObjectTypes::GetHorizonCode(0, 1);
    QString text = kxhorizontree::Digits(number);
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    const KxObjectType* type = types ? types->GetObjectType(kxhorizontree::CodeOf(mode, number), 0, 1) : nullptr;
    if (type) text += QStringLiteral(" - ") + type->GetDescription();
    return text;
}

void KxHorizonTree::Init()
{
    KxHorizonUsage all;
    KxHorizonUsage::GetHorizonUsage(m_axisName, m_profileType, m_mode, all, -1, nullptr, nullptr);
    const std::vector<KxProject*> projects = KxProject::GetOpenProjects();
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
        if (!own.Uses(n, index) && all.IsUsed(n) && !mixed) continue;
        const int image = m_mode == KxHorizonUsage::kEllingPositions ? kEllingImage
                          : mixed                                    ? kMixedImage
                                                                     : kHorizonImage;
        const QString label = ItemText(m_mode, n);
        InsertItem(label, id + n + 1, root, image, image + 1);
        kxw::Trace(QStringLiteral("HorizonTree.Init: hHori=%d, HorID=%d, Label=%s"), n, id + n + 1, label);
    }
}

void KxHorizonTree::SelectItem(std::int64_t data)
{
    Item found = nullptr;
    for (int r = 0; r < GetRootCount() && !found; ++r) {
        Item root = GetRoot(r);
        for (int c = 0; c < root->childCount() && !found; ++c)
            if (GetItemData(root->child(c)) == data) found = root->child(c);
    }
    for (int r = 0; r < GetRootCount() && !found; ++r)
        if (GetItemData(GetRoot(r)) / kxhorizontree::kProjectFactor == data / kxhorizontree::kProjectFactor)
            found = GetRoot(r);
    if (!found) return;
    kxw::TreeCtrl::SelectItem(found);
    Expand(found);
}

std::int64_t KxHorizonTree::GetSelectedData() const
{
    Item selected = GetSelectedItem();
    return selected ? GetItemData(selected) : -1;
}

bool KxHorizonTree::OnChar(QChar character)
{
    if (GetCount() > kMaxTypeAheadItems) return false;
    const std::int64_t now = kxw::Clock::Current().Milliseconds();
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
    }
    return true;
}

KxHorizonTree::Item KxHorizonTree::FindTyped() const
{
    Item selected = GetSelectedItem();
    if (!selected) return nullptr;
    Item first = RootOf(selected);
    QTreeWidget* tree = first->treeWidget();
    for (int r = tree->indexOfTopLevelItem(first); r < GetRootCount(); ++r) {
        Item root = GetRoot(r);
        kxw::Trace(QStringLiteral("HorizonTree.OnChar: Root ID=%d"), GetItemData(root));
        int c = 0;
        if (root == first) c = selected == first ? root->childCount() : root->indexOfChild(selected);
        for (; c < root->childCount(); ++c) {
            const std::int64_t data = GetItemData(root->child(c));
            const QString digits = kxhorizontree::Digits(kxhorizontree::NumberOf(data));
            kxw::Trace(QStringLiteral("HorizonTree.OnChar: Child ID=%d"), data);
            kxw::Trace(QStringLiteral("HorizonTree.OnChar: Child ID=%s, HZ=%s"), digits, m_typed);
            if (digits.left(m_typed.size()).compare(m_typed, Qt::CaseInsensitive) == 0) return root->child(c);
        }
    }
    return nullptr;
}
