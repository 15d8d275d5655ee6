// Ashvale - wildfire burn-probability analysis
#include <cstdio>
#include <string>

#include "app/CommandLine.h"

int main(int argc, char** argv) {
    return ashvale::app::RunCommandLine(argc, argv);
}
