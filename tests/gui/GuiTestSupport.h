// Ashvale - desktop front end tests: the demo project opened in a document, and pictures of windows
#pragma once

#include <QApplication>
#include <QString>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <caldrix/Engine.h>
#include <gtest/gtest.h>

#include "app/DemoProject.h"
#include "document/ASHVALEDoc.h"
#include "engine/CaldrixComponent.h"
#include "platform/Reporter.h"
#include "platform/StringTable.h"
#include "support/TestFiles.h"

namespace ashvale::test {

/// The demo project (a small landscape so that it opens quickly) written into a temporary folder and
/// opened in a document with the real engine, as the window opens it.
class DemoDocument {
public:
    explicit DemoDocument(int columns = 120, int rows = 100, int iterations = 50) {
        SetEngineFactory([]() -> std::unique_ptr<caldrix::IEngine> { return caldrix::CreateEngine(); });
        app::DemoOptions options;
        options.size.columns = columns;
        options.size.rows = rows;
        options.iterations = iterations;
        std::string error;
        EXPECT_TRUE(app::WriteDemoProject(m_folder.Path("demo"), options, m_projectPath, error)) << error;
        m_doc = std::make_unique<CASHVALEDoc>(m_reporter);
        EXPECT_TRUE(m_doc->OnOpenDocument(m_projectPath));
    }
    CASHVALEDoc& Doc() { return *m_doc; }
    CRecordingReporter& Reporter() { return m_reporter; }
    const std::string& ProjectPath() const { return m_projectPath; }
    /// The folder holding the demo's inputs (fuels.asc, elevation.asc, fire_weather.csv, ...).
    std::string InputFolder() const { return m_folder.Path("demo"); }

private:
    TempFolder m_folder;
    std::string m_projectPath;
    CRecordingReporter m_reporter;
    std::unique_ptr<CASHVALEDoc> m_doc;
};

/// The language of the string table for the life of the object (tests that switch to French put the
/// table back when they end).
class LanguageScope {
public:
    explicit LanguageScope(Language language) : m_previous(CStringTable::Instance().CurrentLanguage()) {
        CStringTable::Instance().SetLanguage(language);
    }
    ~LanguageScope() { CStringTable::Instance().SetLanguage(m_previous); }

private:
    Language m_previous;
};

/// Writes a picture of `widget` as DIR/NAME_en.png or DIR/NAME_fr.png (the string table's language)
/// when ASHVALE_SCREENSHOTS names a folder DIR; does nothing otherwise. The widget is shown and laid
/// out first so that the picture is what a user sees.
inline void SaveScreenshot(QWidget& widget, const std::string& name) {
    const char* dir = std::getenv("ASHVALE_SCREENSHOTS");
    if (!dir || !*dir) return;
    std::filesystem::create_directories(dir);
    widget.show();
    widget.activateWindow();
    widget.adjustSize();
    QApplication::processEvents();
    const char* suffix = CStringTable::Instance().CurrentLanguage() == Language::French ? "_fr" : "_en";
    const std::string path = std::string(dir) + "/" + name + suffix + ".png";
    EXPECT_TRUE(widget.grab().save(QString::fromStdString(path))) << path;
}

}  // namespace ashvale::test
