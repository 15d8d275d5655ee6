// Ashvale - desktop front end tests: one demo project for a whole suite of dialog tests
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "gui/GuiTestSupport.h"

namespace ashvale::test {

/// Opens the demo project once per suite (it loads a landscape into the engine); each test puts back
/// what it changed in its TearDown.
class SharedDemoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Demo() = std::make_unique<DemoDocument>(); }
    static void TearDownTestSuite() { Demo().reset(); }
    static CASHVALEDoc& Doc() { return Demo()->Doc(); }

private:
    static std::unique_ptr<DemoDocument>& Demo() {
        static std::unique_ptr<DemoDocument> demo;
        return demo;
    }
};

}  // namespace ashvale::test
