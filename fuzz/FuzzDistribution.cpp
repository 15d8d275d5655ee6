// Distribution tables (number of fires and the other percent tables share the reader).
#include "FuzzInput.h"
#include "ignitions/FireNumTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ashvale::CFireNumTable table;
    table.ImportFile(ashvale::fuzz::AsFile(data, size, ".csv"));
    return 0;
}
