// Ashvale - desktop front end tests: no English left in the French windows of these dialogs
#include <functional>
#include <memory>
#include <set>

#include <QAbstractButton>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "gui/dialogs/BurnHoursDialog.h"
#include "gui/dialogs/BurnHoursListDialog.h"
#include "gui/dialogs/BurningConditionsDialog.h"
#include "gui/dialogs/DiurnalWeatherDialog.h"
#include "gui/dialogs/FireGrowthDialog.h"
#include "gui/dialogs/GrassParametersDialog.h"
#include "gui/dialogs/GreenupEditorDialog.h"
#include "gui/dialogs/GreenupRulesDialog.h"
#include "gui/dialogs/SpatialWindDialog.h"
#include "gui/dialogs/FireWeatherOptionsDialog.h"
#include "gui/dialogs/SpreadEventsDialog.h"
#include "gui/dialogs/SpreadZoneDialog.h"
#include "gui/dialogs/WindGridEditDialog.h"
#include "gui/DialogReporter.h"
#include "conditions/GreenupRules.h"
#include "gui/dialogs_b/SharedDemoTest.h"
#include "widgets/DistributionEditor.h"
#include "widgets/DistributionEntryDialog.h"

namespace ashvale::test {
namespace {

// The texts a user reads as the window's own: its title, labels, buttons, group titles and column
// titles (not the project's data in lists and fields).
std::set<QString> WindowTexts(QWidget& window) {
    // A set drops repeats and order, so two windows are later compared by which texts occur in
    // them and not by position.
    std::set<QString> texts{window.windowTitle()};
    for (auto* w : window.findChildren<QLabel*>()) texts.insert(w->text());
    for (auto* w : window.findChildren<QAbstractButton*>()) texts.insert(w->text());
    for (auto* w : window.findChildren<QGroupBox*>()) texts.insert(w->title());
    for (auto* w : window.findChildren<QTreeWidget*>())
        for (int c = 0; c < w->columnCount(); ++c) texts.insert(w->headerItem()->text(c));
    // horizontalHeaderItem() returns null for a column whose title was not set, so a table in
    // these dialogs needs a title on every column before it is read here.
    for (auto* w : window.findChildren<QTableWidget*>())
        for (int c = 0; c < w->columnCount(); ++c) texts.insert(w->horizontalHeaderItem(c)->text());
    // Widgets without a text or title yield the empty string in both languages. Left in, it would
    // count as English found in the French window.
    texts.erase(QString());
    return texts;
}

// The derived class gives these tests a suite name of their own, while the demo project still
// comes from the base class, loaded once before the first test of the suite.
class FrenchTexts : public SharedDemoTest {};

// Builds each dialog twice, first in English and then in French, and fails on a French text that
// also occurs in the English window unless `shared` lists it. The dialogs are constructed and
// read, not executed, so no event loop is needed.
TEST_F(FrenchTexts, every_dialog_has_its_own_french_texts) {
    // The locals from here to `wind` are the data the dialogs are built on. The factories capture
    // them by reference, so they must stay declared ahead of the table and outlive the loop.
    CASHVALEDoc& doc = Doc();
    gui::CDialogReporter reporter(nullptr);
    // front() needs a non-empty list, so the demo project must have at least one spread day, and
    // likewise one burn-hours entry below. Both are copies, which keeps the shared project out of
    // the dialogs' reach.
    CSpreadDayInfo days = doc.m_aSpreadDays.front();
    std::vector<CSpreadDayInfo> zones(2);
    CBurnHoursInfo hours = doc.m_pFireGrowth->m_aBurnHours.front();
    std::vector<CBurnHoursInfo> seasons = doc.m_pFireGrowth->m_aBurnHours;
    std::vector<_tag_seasonvalue_Struct> curing = doc.m_pFireGrowth->m_aCuring;
    double load = 3.5;
    CGreenupRules rules(&doc.m_seasons, &doc.m_fireZones);
    CSelectListInfo selections;
    CSpatialWindWD wind;
    using Factory = std::function<std::unique_ptr<QDialog>()>;
    // Factories stand here instead of finished dialogs because each window is needed once per
    // language, and its texts are read straight after it is built.
    const std::pair<const char*, Factory> dialogs[] = {
        {"burning conditions", [&] { return std::make_unique<gui::BurningConditionsDialog>(doc); }},
        {"spread days by zone", [&] { return std::make_unique<gui::SpreadZoneDialog>(zones, doc.m_fireZones, ""); }},
        {"spread days of a zone", [&] { return std::make_unique<gui::SpreadEventsDialog>(days, "", ""); }},
        {"specialized weather", [&] { return std::make_unique<gui::FireWeatherOptionsDialog>(doc); }},
        {"diurnal weather", [&] { return std::make_unique<gui::DiurnalWeatherDialog>(selections); }},
        {"wind grids", [&] { return std::make_unique<gui::SpatialWindDialog>(wind, ""); }},
        {"wind grid entry", [&] { return std::make_unique<gui::WindGridEditDialog>("", "", ""); }},
        {"fire growth", [&] { return std::make_unique<gui::FireGrowthDialog>(doc); }},
        {"hours by season", [&] { return std::make_unique<gui::BurnHoursListDialog>(seasons, doc.m_seasons, ""); }},
        {"hours of a season", [&] { return std::make_unique<gui::BurnHoursDialog>(hours, "", ""); }},
        {"grass parameters", [&] { return std::make_unique<gui::GrassParametersDialog>(curing, load, doc.m_seasons); }},
        {"green-up rules", [&] { return std::make_unique<gui::GreenupRulesDialog>(rules, doc.m_seasons, doc.m_fireZones); }},
        {"green-up rule", [&] { return std::make_unique<gui::GreenupEditorDialog>(doc.m_seasons, doc.m_fireZones); }},
        {"distribution editor",
         [&] { return std::make_unique<widgets::DistributionEditor>(days, widgets::DistributionEditorTexts{}, reporter); }},
        {"distribution entry", [&] { return std::make_unique<widgets::DistributionEntryDialog>("", "", "", reporter); }},
    };
    // the same in both languages: names, units and symbols
    const std::set<QString> shared{"OK", "Total :", "Van Wagner", "Lawson", "Alpha", "Gamma", "Distribution", "t/ha", "Zone"};
    // For example, "Zone" occurs in both sets but is listed in `shared`, so it passes; a "Cancel"
    // found in both would fail and be printed.
    for (const auto& [name, make] : dialogs) {
        SCOPED_TRACE(name);
        // The English window must be read before the language scope below begins. The temporary
        // dialog lives until the end of this statement, and the returned set holds its own
        // strings, so nothing refers to the dialog afterwards.
        const std::set<QString> english = WindowTexts(*make());
        // Lasts until the end of this pass, so the next dialog's first window is built in the
        // earlier language again.
        LanguageScope french(Language::French);
        for (const QString& text : WindowTexts(*make()))
            EXPECT_TRUE(!english.count(text) || shared.count(text)) << "English left: " << text.toStdString();
    }
}

}  // namespace
}  // namespace ashvale::test
