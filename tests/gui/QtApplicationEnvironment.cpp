// One QApplication for every test of the desktop front end, on the offscreen platform unless the
// environment names another (xvfb-run sets DISPLAY and the tests may run on xcb).
#include <QApplication>
#include <gtest/gtest.h>

#include <clocale>
#include <memory>

namespace {

class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "ashvale-tests";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
        std::setlocale(LC_NUMERIC, "C");  // as the program does after making its QApplication
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};

const auto* const s_environment = ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace
