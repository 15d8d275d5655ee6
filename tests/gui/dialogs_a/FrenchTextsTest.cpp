// No English text of these module dialogs is left in their French windows.
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <set>

#include "gui/dialogs/AddIgnitionGridDialog.h"
#include "gui/dialogs/EscapedFireDialog.h"
#include "gui/dialogs/FirebreakDialog.h"
#include "gui/dialogs/IgnitionGridsDialog.h"
#include "gui/dialogs/IgnitionRulesDialog.h"
#include "gui/dialogs/IgnitionsDialog.h"
#include "gui/dialogs/LandscapePropertiesDialog.h"
#include "gui/dialogs/MappedInputsDialog.h"
#include "gui/dialogs/OutputsDialog.h"
#include "gui/dialogs/RandomStreamDialog.h"
#include "gui/dialogs/RuleEditorDialog.h"
#include "gui/dialogs/SimulationDialog.h"
#include "gui/dialogs/BehaviourOutputsDialog.h"
#include "gui/dialogs/StatisticSelectionDialog.h"
#include "gui/GuiTestSupport.h"

using namespace ashvale;
using namespace ashvale::gui;
using ashvale::test::DemoDocument;

namespace {

// The window's own texts: title, labels, buttons, group and column titles (not the project's data).
std::set<QString> OwnTexts(QWidget& window) {
    // A set is enough here: the caller asks only whether a text occurs, so repeated labels may
    // collapse into one entry.
    std::set<QString> texts{window.windowTitle()};
    // findChildren searches the whole widget tree, so texts inside nested groups and pages are
    // found as well.
    for (auto* w : window.findChildren<QLabel*>()) texts.insert(w->text());
    for (auto* w : window.findChildren<QAbstractButton*>()) texts.insert(w->text());
    for (auto* w : window.findChildren<QGroupBox*>()) texts.insert(w->title());
    // Only the header is read. The rows hold project data such as season or zone names, which are
    // not translated.
    for (auto* w : window.findChildren<QTreeWidget*>())
        for (int c = 0; c < w->columnCount(); ++c) texts.insert(w->headerItem()->text(c));
    // Widgets without text add an empty string in both languages. Left in, it would be reported as
    // untranslated.
    texts.erase(QString());
    return texts;
}

}  // namespace

// Builds each dialog twice, first in English and then in French, and compares the two sets of
// texts. A text found in both sets fails unless it is listed in `alike`: "OK" may stay the same,
// but any unlisted label that reads the same in both windows is reported.
TEST(ModuleDialogFrenchTexts, NoEnglishLeft) {
    DemoDocument demo;
    CASHVALEDoc& doc = demo.Doc();
    using Make = std::function<std::unique_ptr<QWidget>()>;
    // Factories are kept instead of finished dialogs, because a second window has to be built
    // after the language changes. They refer to `doc`, so the demo project must outlive the table.
    const std::pair<const char*, Make> dialogs[] = {
        {"simulation", [&] { return std::make_unique<SimulationDialog>(doc); }},
        {"random streams", [&] { return std::make_unique<RandomStreamDialog>(std::array<bool, 4>{}); }},
        {"mapped inputs", [&] { return std::make_unique<MappedInputsDialog>(doc); }},
        {"landscape properties", [&] { return std::make_unique<LandscapePropertiesDialog>(doc); }},
        {"firebreaks", [&] { return std::make_unique<FirebreakDialog>(doc); }},
        {"ignitions", [&] { return std::make_unique<IgnitionsDialog>(doc); }},
        {"ignition grids", [&] { return std::make_unique<IgnitionGridsDialog>(doc); }},
        {"add ignition grid", [&] { return std::make_unique<AddIgnitionGridDialog>(doc.m_seasons, doc.m_causes); }},
        {"restrictions", [&] { return std::make_unique<IgnitionRulesDialog>(doc); }},
        {"add restriction",
         [&] {
             // The choices are made inside the factory, so they are gathered anew for the French
             // window too.
             return std::make_unique<RuleEditorDialog>(
                 MakeRuleEditorChoices(doc.m_fuelLookup, doc.m_seasons, doc.m_causes, doc.m_fireZones));
         }},
        {"escaped fires", [&] { return std::make_unique<EscapedFireDialog>(doc); }},
        {"outputs", [&] { return std::make_unique<OutputsDialog>(doc); }},
        {"specialized outputs", [&] { return std::make_unique<BehaviourOutputsDialog>(doc.m_settings, "/r/bp"); }},
        {"statistic selection",
         [&] { return std::make_unique<StatisticSelectionDialog>(doc.m_settings.m_advFI, FbpVariable::FI, "/r/bpFI"); }},
    };
    // The same in both languages: words, units, numbers and the browse buttons' own texts.
    const std::set<QString> alike{"OK", "Simulation", "ha", "Zone", "Cause", "Minimum", "Maximum", "1.", "2.", "3.",
                                  "Latitude:"};
    for (const auto& [name, make] : dialogs) {
        SCOPED_TRACE(name);
        // The window is a temporary that is gone after this line; the set keeps its own copies of
        // the texts. This must come before the French scope begins, or both sets would be French
        // and nearly every text would fail.
        const std::set<QString> english = OwnTexts(*make());
        // The scope is local to the loop body, because the next dialog needs English again for its
        // first set.
        test::LanguageScope french(Language::French);
        // A failure is reported for each text on its own, so one run lists everything that is left
        // in a dialog.
        for (const QString& text : OwnTexts(*make()))
            EXPECT_TRUE(!english.count(text) || alike.count(text)) << "left in English: " << text.toStdString();
    }
}
