// Ashvale - wildfire burn-probability analysis
#include <cstdio>
#include <string>

#include "app/CommandLine.h"
#include "simulation/MpiGroup.h"

int main(int argc, char** argv) {
    // MPI, when the program was started by mpirun, lasts as long as the program.
    ashvale::CMpiSession mpi(argc, argv);
    return ashvale::app::RunCommandLine(argc, argv);
}
