// Every test of the desktop front end starts with settings of its own (recent files, throttle): a
// fresh folder named by XDG_CONFIG_HOME, where the program's settings file lives, and the same folder
// for QSettings, which reads XDG_CONFIG_HOME only once per process. So a test never sees the recent
// files of a test that ran before it in the same process.
#include <QSettings>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class SettingsFolder : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        char pattern[] = "/tmp/ashvale-gui-settings-XXXXXX";
        const char* folder = mkdtemp(pattern);
        if (!folder) return;
        m_folder = folder;
        setenv("XDG_CONFIG_HOME", folder, 1);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(m_folder));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(m_folder));
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        if (m_folder.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
        m_folder.clear();
    }

private:
    std::string m_folder;
};

const bool s_settingsFolder = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new SettingsFolder);
    return true;
}();

}  // namespace
