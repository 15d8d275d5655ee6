// Dictionary files.
#include "FuzzInput.h"
#include "platform/Archive.h"
#include "project/Cause.h"
#include "project/DictionaryFile.h"
#include "project/Season.h"
#include "project/ZoneLookup.h"

// Imports the input as a .dic file into season, cause and zone tables built anew for each run. A
// CArchiveException is an accepted rejection; other exceptions escape to the fuzzer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ashvale::CSeason seasons;
    ashvale::CCause causes;
    ashvale::CZoneLookup fireZones, weatherZones;
    try {
        ashvale::ImportDictionaryFile(ashvale::fuzz::AsFile(data, size, ".dic"),
                                      {seasons, causes, fireZones, weatherZones});
    } catch (const ashvale::CArchiveException&) {
    }
    return 0;
}
