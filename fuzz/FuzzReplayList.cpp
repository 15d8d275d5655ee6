// Replay lists of ignitions (read back as lists of ignition locations).
#include "FuzzInput.h"
#include "outputs/RealPoint.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<ashvale::CRealPoint> points;
    std::string error;
    ashvale::ReadReplayList(ashvale::fuzz::AsFile(data, size, ".csv"), points, &error);
    return 0;
}
