// The project tree: each module node opens the dialog that edits it; Cancel leaves the project as it
// was, OK marks it modified.
#include <QDialog>

#include <string>
#include <vector>

#include "gui/dialogs_b/ModalDriver.h"
#include "gui/frame/FrameFixture.h"
#include "gui/integration/FillAndAccept.h"

namespace ashvale::test {
namespace {

using gui::TreeNode;

TEST(ModuleDialogs, EachModuleNodeOpensItsOwnDialog) {
    MessageLog messages;
    DemoDocument demo;
    Window w;
    ASSERT_TRUE(w.frame->OpenDocument(QString::fromStdString(demo.ProjectPath())));
    // Cleared once, before the loop, and not again inside it, so the single check at the end
    // covers the Cancel of all seven dialogs.
    w.doc.SetModifiedFlag(false);
    const std::vector<std::pair<TreeNode, std::string>> cases = {
        {TreeNode::MappedInputs, "ashvale::gui::MappedInputsDialog"},
        {TreeNode::Properties, "ashvale::gui::LandscapePropertiesDialog"},
        {TreeNode::Ignitions, "ashvale::gui::IgnitionsDialog"},
        {TreeNode::BurningConditions, "ashvale::gui::BurningConditionsDialog"},
        {TreeNode::FireGrowth, "ashvale::gui::FireGrowthDialog"},
        {TreeNode::Simulation, "ashvale::gui::SimulationDialog"},
        {TreeNode::Outputs, "ashvale::gui::OutputsDialog"},
    };
    for (const auto& [node, className] : cases) {
        std::string opened;
        // Must be set up before ActOn, which does not return until the modal dialog closes. If no
        // dialog appears, the name stays empty and the comparison fails; otherwise reject closes
        // the dialog as Cancel does.
        WhenModal([&opened](QWidget* window) {
            if (window) opened = window->metaObject()->className();
            if (auto* dialog = qobject_cast<QDialog*>(window)) dialog->reject();
        });
        w.Tree().ActOn(w.Node(node));
        EXPECT_EQ(opened, className) << static_cast<int>(node);
    }
    EXPECT_FALSE(w.doc.IsModified());
    EXPECT_TRUE(messages.Texts().empty()) << messages.Last();
}

TEST(ModuleDialogs, OkOnAModuleDialogMarksTheProjectModified) {
    MessageLog messages;
    DemoDocument demo;
    Window w;
    ASSERT_TRUE(w.frame->OpenDocument(QString::fromStdString(demo.ProjectPath())));
    // Mapped inputs are not in this list because their OK opens the landscape properties as a
    // second dialog, while the helper answers just one.
    for (TreeNode node : {TreeNode::Properties, TreeNode::Ignitions, TreeNode::BurningConditions,
                          TreeNode::FireGrowth, TreeNode::Simulation, TreeNode::Outputs}) {
        // Reset for each node, so that an earlier OK cannot pass for this one.
        w.doc.SetModifiedFlag(false);
        // QDialog matches whichever dialog opens, and the empty fill accepts the project's values
        // unchanged: OK alone has to mark the project.
        FillAndAccept<QDialog>([](QDialog&) {});
        w.Tree().ActOn(w.Node(node));
        EXPECT_TRUE(w.doc.IsModified()) << static_cast<int>(node);
    }
    EXPECT_TRUE(messages.Texts().empty()) << messages.Last();
}

}  // namespace
}  // namespace ashvale::test
