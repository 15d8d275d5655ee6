// Ashvale - desktop front end: the project tree
#pragma once

#include <array>
#include <memory>

#include <QString>
#include <QTreeWidget>

#include "gui/ProjectTreeLines.h"

class QMenu;

namespace ashvale {
class CASHVALEDoc;
}

namespace ashvale::gui {

/// The nodes of the project tree, in tree order.
enum class TreeNode {
    Dictionary,
    Landscape,
    Lookup,
    MappedInputs,
    Properties,
    Modules,
    Ignitions,
    BurningConditions,
    FireGrowth,
    Simulation,
    Outputs,
};
constexpr int kTreeNodeCount = 11;

/// Commands of the context menus of the Dictionary and fuel lookup nodes.
enum class TreeCommand {
    EditDictionary,
    ImportDictionary,
    ExportDictionary,
    DeleteDictionary,
    EditLookup,
    ImportLookup,
    UseDefaultLookup,
};

/// The project tree: the eleven nodes with their summary lines, rebuilt piecewise by the document's
/// notifications. A left click on a label or a right click acts on the item: module nodes open their
/// dialog, map lines show their grid, the Dictionary and fuel lookup nodes offer their commands.
class CLeftView : public QTreeWidget {
    Q_OBJECT
public:
    explicit CLeftView(CASHVALEDoc& doc, QWidget* parent = nullptr);

    /// The view's part of a document notification.
    void OnNotification(int hint);
    /// The item of a node.
    QTreeWidgetItem* NodeItem(TreeNode node) const { return m_nodes[static_cast<size_t>(node)]; }
    /// The width the tree starts with: 250 pixels, more (up to 420) when its node texts need it.
    int PreferredWidth() const;
    /// What a click on the item does; `click` places a context menu (by the item when null).
    void ActOn(QTreeWidgetItem* item, const QPoint& click = {});
    /// The context menu of an item (null for items without one); the caller owns it.
    std::unique_ptr<QMenu> ContextMenuFor(QTreeWidgetItem* item);

signals:
    /// A node's dialog is asked for.
    void nodeActivated(ashvale::gui::TreeNode node);
    /// A context-menu command.
    void commandChosen(ashvale::gui::TreeCommand command);
    /// A line under "Mapped inputs" or "Outputs" that shows a map was clicked; `hint` is the
    /// notification to send (700, 750, 760 or 300).
    void mapLineActivated(int hint, const QString& text);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void BuildTree();
    void SetChildren(TreeNode node, const TreeLines& lines);
    void RemoveChildrenWithPrefix(TreeNode node, const QString& prefix);
    void AppendChildren(TreeNode node, const TreeLines& lines);
    void RebuildMappedInputs();
    TreeNode NodeOf(const QTreeWidgetItem* item, bool& isNode) const;

    CASHVALEDoc& m_doc;
    std::array<QTreeWidgetItem*, kTreeNodeCount> m_nodes{};
};

}  // namespace ashvale::gui
