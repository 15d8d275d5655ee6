// FBP fuel lookup tables.
#include "FuzzInput.h"
#include "landscape/FuelLookup.h"

// Imports the input as a .csv table into a lookup built anew for each run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ashvale::CFuelLookup lookup;
    lookup.ImportLut(ashvale::fuzz::AsFile(data, size, ".csv"));
    return 0;
}
