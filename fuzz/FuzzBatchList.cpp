// Batch lists and batch job files.
#include "app/BatchRun.h"
#include "FuzzInput.h"
#include "platform/Archive.h"

// Feeds one input, saved once as a .txt file, first to the list reader and then to the job reader,
// whose CArchiveException is an accepted outcome.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = ashvale::fuzz::AsFile(data, size, ".txt");
    std::vector<std::string> entries;
    ashvale::app::ReadBatchList(path, entries);
    try {
        ashvale::app::ReadBatchJob(path);
    } catch (const ashvale::CArchiveException&) {
    }
    return 0;
}
