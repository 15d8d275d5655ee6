// Ashvale - wildfire burn-probability analysis
#include "app/CommandLine.h"
#include "simulation/MpiGroup.h"

#ifdef ASHVALE_WITH_GUI
#include "gui/DesktopApp.h"
#elif defined(ASHVALE_DESKTOP_BESIDE)
#include "app/DesktopBeside.h"
#endif

// Two executables share this entry point: the command-line program, which loads no Qt and starts the
// desktop front end's executable to open a window, and that executable (ASHVALE_WITH_GUI), which
// opens the window itself and runs every sub-command as the first does.
int main(int argc, char** argv) {
    // MPI, when the program was started by mpirun, lasts as long as the program.
    ashvale::CMpiSession mpi(argc, argv);
#ifdef ASHVALE_WITH_GUI
    return ashvale::app::RunCommandLine(argc, argv, ashvale::gui::RunDesktop);
#elif defined(ASHVALE_DESKTOP_BESIDE)
    return ashvale::app::RunCommandLine(argc, argv, ashvale::app::StartDesktopBeside);
#else
    return ashvale::app::RunCommandLine(argc, argv);
#endif
}
