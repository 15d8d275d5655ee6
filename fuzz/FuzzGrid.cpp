// Grids read as the landscape reads them.
#include "FuzzInput.h"
#include "landscape/AsciiGrid.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ashvale::CAsciiGrid grid;
    grid.ReadGrid(ashvale::fuzz::AsFile(data, size, ".asc"));
    return 0;
}
