// Ashvale - desktop front end: the project tree
#include "gui/LeftView.h"

#include <algorithm>

#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QStyledItemDelegate>

#include "gui/FrameStrings.h"
#include "gui/GuiStrings.h"
#include "document/ASHVALEDoc.h"
#include "document/DictionaryCommands.h"
#include "document/ViewHints.h"
#include "landscape/LandscapeStrings.h"
#include "project/DictionaryStrings.h"

namespace ashvale::gui {

namespace {

// Builds the project tree from text lines made out of the document and turns clicks on it into
// signals for the main window. BuildTree makes the fixed nodes, keeps them in m_nodes and fills
// them; later OnNotification replaces just the lines a hint concerns, so node items stay valid
// between full rebuilds. A node item carries its number plus one under kNodeRole and a summary
// line carries nothing, which is how NodeOf tells them apart. A mouse press on a label goes to
// ActOn, which opens a menu, folds a node or emits a signal.
constexpr int kNodeRole = Qt::UserRole + 1;

// Indexed by the TreeNode value, so the order here must follow the enum: entry 2 is the text of
// TreeNode::Lookup.
constexpr int kNodeTexts[kTreeNodeCount] = {
    IDS_TREE_DICTIONARY, IDS_TREE_LANDSCAPE, IDS_TREE_LOOKUP,     IDS_TREE_MAPPED_INPUTS,
    IDS_TREE_PROPERTIES, IDS_TREE_MODULES,   IDS_TREE_IGNITIONS,  IDS_TREE_BURNING,
    IDS_TREE_FIRE_GROWTH, IDS_TREE_SIMULATION, IDS_TREE_OUTPUTS,
};

}  // namespace

namespace {

/// Draws each line of the tree on one line: the tabs and line breaks that some lines carry (the time
/// zone offset) are shown as single blanks; the item keeps its text as made.
class OneLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // Only the painted copy changes. ActOn and RemoveChildrenWithPrefix still compare the
        // item's full text.
        option->text = option->text.simplified();
    }
};

}  // namespace

CLeftView::CLeftView(CASHVALEDoc& doc, QWidget* parent) : QTreeWidget(parent), m_doc(doc) {
    setItemDelegate(new OneLineDelegate(this));
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Without tracking, itemEntered would come only while a mouse button is held.
    setMouseTracking(true);
    setIconSize(QSize(16, 16));
    // Long lines scroll sideways rather than being cut short.
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The single column is also the last one; stretched, it would follow the pane's width instead
    // of its contents.
    header()->setStretchLastSection(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Moving the mouse selects the item under it.
    connect(this, &QTreeWidget::itemEntered, this, [this](QTreeWidgetItem* item) { setCurrentItem(item); });
    BuildTree();
}

void CLeftView::BuildTree() {
    // Deletes the items, so the pointers in m_nodes are stale until make has set them again; lines
    // are added only after all nodes exist.
    clear();
    const QIcon folder = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon file = style()->standardIcon(QStyle::SP_FileIcon);
    auto make = [&](TreeNode node, QTreeWidgetItem* parent) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
        item->setText(0, FrameText(kNodeTexts[static_cast<int>(node)]));
        item->setData(0, kNodeRole, static_cast<int>(node) + 1);
        // Top-level nodes and the children of Modules are bold with a folder icon. The test reads
        // the Modules entry, so that node must be made before its children.
        const bool bold = parent == nullptr || parent == m_nodes[static_cast<size_t>(TreeNode::Modules)];
        QFont font = item->font(0);
        font.setBold(bold);
        item->setFont(0, font);
        item->setIcon(0, bold ? folder : file);
        m_nodes[static_cast<size_t>(node)] = item;
        return item;
    };
    make(TreeNode::Dictionary, nullptr);
    QTreeWidgetItem* landscape = make(TreeNode::Landscape, nullptr);
    make(TreeNode::Lookup, landscape);
    make(TreeNode::MappedInputs, landscape);
    make(TreeNode::Properties, landscape);
    QTreeWidgetItem* modules = make(TreeNode::Modules, nullptr);
    make(TreeNode::Ignitions, modules);
    make(TreeNode::BurningConditions, modules);
    make(TreeNode::FireGrowth, modules);
    make(TreeNode::Simulation, nullptr);
    make(TreeNode::Outputs, nullptr);
    SetChildren(TreeNode::Outputs, OutputsLines(m_doc));
    RebuildMappedInputs();
    SetChildren(TreeNode::Ignitions, IgnitionsLines(m_doc));
    SetChildren(TreeNode::BurningConditions, BurningConditionsLines(m_doc));
    SetChildren(TreeNode::Properties, PropertiesLines(m_doc));
    SetChildren(TreeNode::FireGrowth, FireGrowthLines(m_doc));
    SetChildren(TreeNode::Simulation, SimulationLines(m_doc));
    landscape->setExpanded(true);
    modules->setExpanded(true);
    NodeItem(TreeNode::Lookup)->setExpanded(false);
}

void CLeftView::AppendChildren(TreeNode node, const TreeLines& lines) {
    QTreeWidgetItem* parent = NodeItem(node);
    for (const TreeLine& line : lines) {
        // Lines wider than the pane show whole on hover.
        auto* child = new QTreeWidgetItem(parent, QStringList{FromCore(line.text)});
        child->setToolTip(0, FromCore(line.text).simplified());
        for (const std::string& text : line.children)
            (new QTreeWidgetItem(child, QStringList{FromCore(text)}))->setToolTip(0, FromCore(text).simplified());
        child->setExpanded(true);
    }
    if (node == TreeNode::MappedInputs || node == TreeNode::Outputs) parent->setExpanded(true);
}

void CLeftView::SetChildren(TreeNode node, const TreeLines& lines) {
    // takeChildren hands the items over to the caller, so they must be deleted here; their own
    // child lines go with them.
    qDeleteAll(NodeItem(node)->takeChildren());
    AppendChildren(node, lines);
}

void CLeftView::RemoveChildrenWithPrefix(TreeNode node, const QString& prefix) {
    QTreeWidgetItem* parent = NodeItem(node);
    // Runs from the last child down, because taking child 3 moves child 4 to its place and an
    // upward loop would skip it.
    for (int i = parent->childCount() - 1; i >= 0; --i)
        if (parent->child(i)->text(0).startsWith(prefix)) delete parent->takeChild(i);
}

void CLeftView::RebuildMappedInputs() {
    // These lines come first because ActOn takes child 0 of the node for the fuel grid line.
    SetChildren(TreeNode::MappedInputs, MappedInputsLines(m_doc));
    AppendChildren(TreeNode::MappedInputs, ZoneLines(m_doc));
    AppendChildren(TreeNode::MappedInputs, FirebreakLines(m_doc));
}

void CLeftView::OnNotification(int hint) {
    switch (hint) {
        case kHintRebuild:
            BuildTree();
            break;
        case kHintLandscape:
            RebuildMappedInputs();
            SetChildren(TreeNode::Properties, PropertiesLines(m_doc));
            break;
        case kHintProperties: SetChildren(TreeNode::Properties, PropertiesLines(m_doc)); break;
        case kHintZoneGrids:
            // Zone lines can start with either of two prefixes, so both are removed. The new ones
            // go to the end, behind any firebreak lines, so the order under the node is not fixed
            // and ActOn goes by prefix.
            RemoveChildrenWithPrefix(TreeNode::MappedInputs, FromCore(ZonePrefix(true)));
            RemoveChildrenWithPrefix(TreeNode::MappedInputs, FromCore(ZonePrefix(false)));
            AppendChildren(TreeNode::MappedInputs, ZoneLines(m_doc));
            break;
        case kHintFirebreaks:
            RemoveChildrenWithPrefix(TreeNode::MappedInputs, FromCore(FirebreakPrefix()));
            AppendChildren(TreeNode::MappedInputs, FirebreakLines(m_doc));
            break;
        case kHintOutputs: SetChildren(TreeNode::Outputs, OutputsLines(m_doc)); break;
        case kHintIgnitions: SetChildren(TreeNode::Ignitions, IgnitionsLines(m_doc)); break;
        case kHintBurningConditions: SetChildren(TreeNode::BurningConditions, BurningConditionsLines(m_doc)); break;
        case kHintFireGrowth: SetChildren(TreeNode::FireGrowth, FireGrowthLines(m_doc)); break;
        case kHintSimulation: SetChildren(TreeNode::Simulation, SimulationLines(m_doc)); break;
        default: break;
    }
    viewport()->update();
}

int CLeftView::PreferredWidth() const {
    // The frame's two sides and 8 spare pixels are added: with a frame of 1, contents of 300 give
    // 310, and contents of 200 give 210, raised to 250.
    const int needed = sizeHintForColumn(0) + 2 * frameWidth() + 8;
    return std::clamp(needed, 250, 420);
}

TreeNode CLeftView::NodeOf(const QTreeWidgetItem* item, bool& isNode) const {
    // toInt gives 0 for an item without the role, so 0 means a line. Lookup has value 2, is stored
    // as 3 and comes back as 2.
    const int id = item->data(0, kNodeRole).toInt();
    isNode = id > 0;
    if (isNode) return static_cast<TreeNode>(id - 1);
    const QTreeWidgetItem* parent = item->parent();
    while (parent && parent->data(0, kNodeRole).toInt() == 0) parent = parent->parent();
    bool unused = false;
    // The ancestor found is a node, so the recursion ends after one step. Without one the answer
    // is Dictionary with isNode false, so the node alone does not prove a click on Dictionary.
    return parent ? NodeOf(parent, unused) : TreeNode::Dictionary;
}

std::unique_ptr<QMenu> CLeftView::ContextMenuFor(QTreeWidgetItem* item) {
    bool isNode = false;
    const TreeNode node = NodeOf(item, isNode);
    if (!isNode || (node != TreeNode::Dictionary && node != TreeNode::Lookup)) return nullptr;
    auto menu = std::make_unique<QMenu>(this);
    auto add = [&](const std::string& text, TreeCommand command, bool enabled = true) {
        QAction* action = menu->addAction(FromCore(text));
        action->setEnabled(enabled);
        // command is captured by value because the action fires after add has returned.
        connect(action, &QAction::triggered, this, [this, command] { emit commandChosen(command); });
    };
    if (node == TreeNode::Dictionary) {
        add(DictionaryText(IDS_DICT_MENU_EDIT), TreeCommand::EditDictionary);
        add(DictionaryText(IDS_DICT_MENU_IMPORT), TreeCommand::ImportDictionary);
        add(DictionaryText(IDS_DICT_MENU_EXPORT), TreeCommand::ExportDictionary);
        add(DictionaryText(IDS_DICT_MENU_DELETE), TreeCommand::DeleteDictionary, CanDeleteDictionary(m_doc));
    } else {
        add(LandscapeText(IDS_LUT_MENU_EDIT), TreeCommand::EditLookup);
        add(LandscapeText(IDS_LUT_MENU_IMPORT), TreeCommand::ImportLookup);
        add(LandscapeText(IDS_LUT_MENU_USE_DEFAULT), TreeCommand::UseDefaultLookup);
    }
    return menu;
}

void CLeftView::ActOn(QTreeWidgetItem* item, const QPoint& click) {
    if (!item) return;
    bool isNode = false;
    const TreeNode node = NodeOf(item, isNode);
    if (isNode) {
        switch (node) {
            case TreeNode::Landscape:
            case TreeNode::Modules: item->setExpanded(!item->isExpanded()); return;
            case TreeNode::Dictionary:
            case TreeNode::Lookup: {
                std::unique_ptr<QMenu> menu = ContextMenuFor(item);
                // 5 pixels right of the click, 5 pixels above the item's top.
                const QRect r = visualItemRect(item);
                // A null point means no mouse position, so the item's left edge serves. A click at
                // x 30 on an item whose top is 40 opens the menu at (35, 35) in the viewport.
                const int x = click.isNull() ? r.left() : click.x();
                menu->exec(viewport()->mapToGlobal(QPoint(x + 5, r.top() - 5)));
                return;
            }
            default: emit nodeActivated(node); return;
        }
    }
    const QString text = item->text(0);
    // Only direct children of the node stand for a grid; the detail lines below them do nothing.
    // Child 0 is the fuel grid by position, the others are told by prefix, and what matches none
    // is taken for a zone grid.
    if (node == TreeNode::MappedInputs && item->parent() == NodeItem(TreeNode::MappedInputs)) {
        if (NodeItem(TreeNode::MappedInputs)->indexOfChild(item) == 0)
            emit mapLineActivated(kHintShowFuelGrid, text);
        else if (text.startsWith(FromCore(ElevationPrefix())))
            emit mapLineActivated(kHintShowElevation, text);
        else if (text.startsWith(FromCore(FirebreakPrefix())) || text.startsWith(FromCore(ProjectionPrefix())))
            return;
        else
            emit mapLineActivated(kHintShowZoneGrid, text);
    } else if (node == TreeNode::Outputs && text.startsWith(FromCore(BPMapPrefix()))) {
        emit mapLineActivated(kHintRunFinished, text);
    }
}

void CLeftView::mousePressEvent(QMouseEvent* event) {
    QTreeWidgetItem* item = itemAt(event->pos());
    // visualItemRect leaves out the indentation, so a press on the expand arrow folds the item in
    // the base class without acting on it.
    const bool onLabel = item && visualItemRect(item).contains(event->pos()) &&
                         event->pos().x() >= visualItemRect(item).left();
    QTreeWidget::mousePressEvent(event);
    if (!item || !onLabel) return;
    // Comes last because the action may rebuild the tree and delete item.
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) ActOn(item, event->pos());
}

}  // namespace ashvale::gui
