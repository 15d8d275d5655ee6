// What the window does around a module dialog: the guard before it, and after its OK the modified
// flag, the notifications and the status texts of its tree node (dialogs stand in for the modules').
#include <QApplication>
#include <QDialog>
#include <QTimer>

#include "FrameFixture.h"
#include "gui/ASHVALEView.h"
#include "gui/NodeDialogs.h"
#include "gui/PictureView.h"
#include "gui/dialogs/MappedInputsDialog.h"
#include "widgets/FileNameField.h"

namespace ashvale::test {
namespace {

using gui::TreeNode;

/// Module dialogs that answer OK (or Cancel) as soon as they open, recording which nodes asked.
struct AnsweringDialogs {
    std::vector<TreeNode> opened;
    bool accept = true;
    gui::ModuleDialogScope scope{[this](TreeNode node, CASHVALEDoc&, QWidget* parent) {
        opened.push_back(node);
        auto dialog = std::make_unique<QDialog>(parent);
        QDialog* d = dialog.get();
        QTimer::singleShot(0, d, [d, this] { accept ? d->accept() : d->reject(); });
        return dialog;
    }};
};

TEST(NodeDialogs, AfterOkEachNodeMarksAndRefreshesWhatItsDialogChanged) {
    RecordedMessages messages;
    DemoDocument demo;
    Window w;
    ASSERT_TRUE(w.frame->OpenDocument(QString::fromStdString(demo.ProjectPath())));
    struct Case {
        TreeNode node;
        bool modified;
        std::vector<TreeNode> opened;
    };
    const std::vector<Case> cases = {
        // The landscape properties dialog follows the mapped inputs dialog (the landscape goes to
        // the engine again, which sets the corner's latitude: this case comes first).
        {TreeNode::MappedInputs, true, {TreeNode::MappedInputs, TreeNode::Properties}},
        {TreeNode::Ignitions, true, {TreeNode::Ignitions}},
        {TreeNode::Properties, true, {TreeNode::Properties}},
        {TreeNode::FireGrowth, true, {TreeNode::FireGrowth}},
        {TreeNode::Outputs, true, {TreeNode::Outputs}},
        {TreeNode::Simulation, true, {TreeNode::Simulation}},
    };
    for (const Case& c : cases) {
        AnsweringDialogs dialogs;
        w.doc.SetModifiedFlag(false);
        // The dialog's change shows once the node's notification has rebuilt its lines.
        w.doc.m_settings.m_nIterations = 321;
        w.doc.m_landscape.m_dLatitude = 49.5;
        w.doc.m_selections.m_bIgnitionsByDistribution = 0;
        w.doc.m_selections.m_nIgnitionsConstant = 7;
        EXPECT_TRUE(gui::OpenNodeDialog(c.node, w.doc, w.frame.get()));
        EXPECT_EQ(dialogs.opened, c.opened) << static_cast<int>(c.node);
        EXPECT_EQ(w.doc.IsModified(), c.modified) << static_cast<int>(c.node);
    }
    EXPECT_TRUE(ChildTexts(w.Node(TreeNode::Simulation)).contains("Length of run = 321 iterations"));
    EXPECT_TRUE(ChildTexts(w.Node(TreeNode::Ignitions)).contains("Number of ignitions = 7 per iteration"));
    EXPECT_TRUE(ChildTexts(w.Node(TreeNode::Properties)).first().startsWith("Latitude 49.50000;"));
    EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();
}

TEST(NodeDialogs, MappedInputsOkReloadsTheLandscapeWithItsStatusTexts) {
    RecordedMessages messages;
    DemoDocument demo;
    Window w;
    ASSERT_TRUE(w.frame->OpenDocument(QString::fromStdString(demo.ProjectPath())));
    QStringList status;
    QObject::connect(&w.reporter, &gui::CGuiReporter::statusTextChanged, [&status](const QString& t) { status << t; });
    AnsweringDialogs dialogs;
    ASSERT_TRUE(gui::OpenNodeDialog(TreeNode::MappedInputs, w.doc, w.frame.get()));
    const qsizetype zones = status.indexOf("Loading zone grids ...");
    const qsizetype engine = status.indexOf("Loading grids into Caldrix...");
    ASSERT_GE(zones, 0) << status.join("|").toStdString();
    EXPECT_GT(engine, zones);
    EXPECT_NE(w.doc.Engine(), nullptr);
    EXPECT_NE(w.doc.m_pFireZoneGrid, nullptr);
    EXPECT_EQ(w.frame->View().Picture().ShownGrid(), w.doc.m_landscape.m_fuelGrid.m_pRaster.get());
}

TEST(NodeDialogs, CancelChangesNothing) {
    RecordedMessages messages;
    DemoDocument demo;
    Window w;
    ASSERT_TRUE(w.frame->OpenDocument(QString::fromStdString(demo.ProjectPath())));
    AnsweringDialogs dialogs;
    dialogs.accept = false;
    for (TreeNode node : {TreeNode::Ignitions, TreeNode::MappedInputs, TreeNode::Properties}) {
        EXPECT_FALSE(gui::OpenNodeDialog(node, w.doc, w.frame.get()));
        EXPECT_FALSE(w.doc.IsModified());
    }
    EXPECT_EQ(dialogs.opened.size(), 3u) << "no landscape properties after a cancelled mapped inputs dialog";
}

TEST(NodeDialogs, AFailedImportThenCancelShowsWhatTheProjectHolds) {
    RecordedMessages messages;
    DemoDocument demo;
    Window w;
    ASSERT_TRUE(w.frame->OpenDocument(QString::fromStdString(demo.ProjectPath())));
    ASSERT_NE(w.frame->View().Picture().ShownGrid(), nullptr);
    std::vector<int> shown;
    // The real dialog: a fuel grid that cannot be read is refused, then the user cancels.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<gui::MappedInputsDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->FuelField()->SetFileName("/nonexistent/fuels.asc");
        dialog->accept();
        EXPECT_TRUE(dialog->isVisible());
        dialog->reject();
    });
    EXPECT_FALSE(gui::OpenNodeDialog(TreeNode::MappedInputs, w.doc, w.frame.get()));
    ASSERT_FALSE(messages.Texts().empty());
    // The import dropped the grids it was replacing: the project is marked changed, the map shows no
    // grid and the window says so.
    EXPECT_FALSE(w.doc.m_landscape.HasFuelGrid());
    EXPECT_TRUE(w.doc.IsModified());
    EXPECT_EQ(w.frame->View().Picture().ShownGrid(), nullptr);
    EXPECT_TRUE(w.frame->windowTitle().startsWith("demo.asv*"));
}

}  // namespace
}  // namespace ashvale::test
