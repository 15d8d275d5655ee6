// Nothing in English is left in a French window: every text the window and the application dialogs
// show differs from the English one, but for words both languages write alike.
#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTableWidget>

#include <functional>

#include "FrameFixture.h"
#include "gui/dialogs/AboutDialog.h"
#include "gui/dialogs/BatchJobDialog.h"
#include "gui/dialogs/DictionaryDialog.h"
#include "gui/dialogs/FuelLookupDialog.h"
#include "gui/dialogs/ImpExpDialog.h"
#include "gui/dialogs/ProcessControlDialog.h"
#include "gui/dialogs/ReplicationDialog.h"

namespace ashvale::test {
namespace {

// Walks a menu depth first, adding its title before its entries. The order follows the menu's
// structure and not its words, so both languages give matching positions.
void CollectMenu(const QMenu* menu, QStringList& texts) {
    texts << menu->title();
    for (const QAction* action : menu->actions()) {
        // An entry with a submenu contributes through that menu's title, so its own text is not
        // added a second time. Separators carry no text to translate.
        if (action->menu()) CollectMenu(action->menu(), texts);
        else if (!action->isSeparator()) texts << action->text();
    }
}

/// The texts a user reads in a widget: title, labels, buttons, list headers, menus, tree nodes.
QStringList TextsOf(const QWidget& widget) {
    // A list and not a set: repeats and order are kept because the test pairs the texts by index.
    QStringList texts{widget.windowTitle()};
    for (const QLabel* label : widget.findChildren<QLabel*>()) texts << label->text();
    for (const QAbstractButton* button : widget.findChildren<QAbstractButton*>()) texts << button->text();
    for (const QTableWidget* table : widget.findChildren<QTableWidget*>())
        for (int c = 0; c < table->columnCount(); ++c) texts << table->horizontalHeaderItem(c)->text();
    for (const QMenuBar* bar : widget.findChildren<QMenuBar*>())
        for (const QAction* action : bar->actions()) CollectMenu(action->menu(), texts);
    // The iterator visits nested items too, not just the top level. It takes a non-const tree,
    // hence the cast; the items are merely read.
    for (const QTreeWidget* tree : widget.findChildren<QTreeWidget*>())
        for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it) texts << (*it)->text(0);
    // Unnamed widgets give an empty text in both languages, which would otherwise compare as
    // untranslated.
    texts.removeAll(QString());
    return texts;
}

// Collects all texts once in English and once in French, in the same order, and compares them pair
// by pair.
TEST(FrenchWindowTexts, NoEnglishTextIsLeftInTheFrenchWindowAndDialogs) {
    RecordedMessages messages;
    // Texts that are the same in both languages.
    const QSet<QString> alike = {"Modules", "Simulation", "OK", "Ashvale", "Zone", "Causes", "Import", "Export",
                                 "Ashvale version 4.7.4, January 30, 2018", "e, d"};
    // Each maker builds its dialog anew for the language in force. "e" and "d" are placeholders
    // for the engine's texts and appear as "e, d", which is why `alike` lists that.
    const std::vector<std::function<std::unique_ptr<QWidget>(CASHVALEDoc&)>> makers = {
        [](CASHVALEDoc&) { return std::make_unique<gui::CAboutDlg>("e", "d"); },
        [](CASHVALEDoc&) { return std::make_unique<gui::CBatchJob>(); },
        [](CASHVALEDoc&) { return std::make_unique<gui::CReplicationDialog>(12, false); },
        [](CASHVALEDoc&) { return std::make_unique<gui::CDialogProcessControl>(1); },
        [](CASHVALEDoc&) { return std::make_unique<gui::CImpExpDialog>(); },
        [](CASHVALEDoc& doc) { return std::make_unique<gui::CDictionaryDialog>(doc); },
        [](CASHVALEDoc& doc) { return std::make_unique<gui::CFLookupDialog>(doc); },
    };
    auto collect = [&](Language language) {
        // Declared before the window so that the window is built in this language and is destroyed
        // before the scope ends.
        LanguageScope scope(language);
        Window w;
        QStringList texts = TextsOf(*w.frame);
        // The temporary dialog lives until its texts have been copied into the list.
        for (const auto& make : makers) texts << TextsOf(*make(w.doc));
        return texts;
    };
    const QStringList english = collect(Language::English);
    const QStringList french = collect(Language::French);
    // The loop reads french[i] for each English index, so lists of unequal length must stop the
    // test; one missing text would also shift the pairs after it.
    ASSERT_EQ(english.size(), french.size());
    for (qsizetype i = 0; i < english.size(); ++i) {
        // For example, "Zone" is skipped here, while a title such as "File" at the same index in
        // both lists would fail.
        if (alike.contains(english[i])) continue;
        EXPECT_NE(french[i], english[i]) << "left in English: " << english[i].toStdString();
    }
}

}  // namespace
}  // namespace ashvale::test
