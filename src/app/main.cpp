// Ashvale - wildfire burn-probability analysis
#include "app/CommandLine.h"
#include "simulation/MpiGroup.h"

#ifdef ASHVALE_WITH_GUI
#include "gui/DesktopApp.h"
#endif

int main(int argc, char** argv) {
    // MPI, when the program was started by mpirun, lasts as long as the program.
    ashvale::CMpiSession mpi(argc, argv);
#ifdef ASHVALE_WITH_GUI
    return ashvale::app::RunCommandLine(argc, argv, ashvale::gui::RunDesktop);
#else
    return ashvale::app::RunCommandLine(argc, argv);
#endif
}
