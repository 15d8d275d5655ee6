// Ashvale - landscape
#pragma once

#include <memory>

#include <cpl_error.h>
#include <gdal.h>

namespace ashvale {

/// Owns a GDAL dataset handle and closes it.
struct GdalDatasetCloser {
    void operator()(void* dataset) const
    {
        if (dataset)
            GDALClose(static_cast<GDALDatasetH>(dataset));
    }
};
using GdalDatasetPtr = std::unique_ptr<void, GdalDatasetCloser>;

/// Keeps GDAL from printing its own error texts while it lives (this thread only); the program turns
/// failures into its own messages. CPLGetLastErrorMsg() still holds the last reason.
class CGdalQuietErrors {
public:
    CGdalQuietErrors() { CPLPushErrorHandler(CPLQuietErrorHandler); }
    ~CGdalQuietErrors() { CPLPopErrorHandler(); }
    CGdalQuietErrors(const CGdalQuietErrors&) = delete;
    CGdalQuietErrors& operator=(const CGdalQuietErrors&) = delete;
};

}  // namespace ashvale
