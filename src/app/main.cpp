// Ashvale - wildfire burn-probability analysis
#include "app/CommandLine.h"

#ifdef ASHVALE_WITH_GUI
#include "app/gui/DesktopApp.h"
#endif

int main(int argc, char** argv) {
#ifdef ASHVALE_WITH_GUI
    return ashvale::app::RunCommandLine(argc, argv, ashvale::gui::RunDesktop);
#else
    return ashvale::app::RunCommandLine(argc, argv);
#endif
}
