// Ashvale - landscape: projection texts in every form GDAL reads
#include "landscape/ProjectionText.h"

#include <future>
#include <mutex>
#include <string>
#include <tuple>
#include <utility>

#include <gdal.h>
#include <ogr_spatialref.h>

#include "landscape/AsciiGrid.h"
#include "landscape/GdalHandles.h"
#include "platform/OwnThread.h"

namespace ashvale {

namespace {

// Turns projection texts into GDAL reference systems and answers questions about them: a
// normalised text, an authority code, a name, whether two agree, where a point lies. Texts go
// through Read first, so blank or unreadable input ends in an empty, false or "none" answer. The
// slow answers pass through LastAsked slots, static and shared by the whole process, each of which
// remembers a single question. The two Start functions fill the same slots as their plain
// counterparts, so a later call with equal arguments picks up work already begun. ProjectionName
// builds on ProjectionCode, which builds on IdentifiedProjection.
std::string Trimmed(const std::string& text)
{
    const char* blanks = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    // Last minus first plus one is the length: in " ab " the letters sit at 1 and 2, so two
    // characters from 1 are kept.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string Exported(const OGRSpatialReference& srs, const char* format)
{
    const char* options[] = {format, "MULTILINE=NO", nullptr};
    char* wkt = nullptr;
    const OGRErr err = srs.exportToWkt(&wkt, options);
    // Copied before CPLFree releases GDAL's buffer. A failed export becomes an empty string, which
    // callers use as the cue to try another format.
    std::string result = err == OGRERR_NONE && wkt ? wkt : "";
    CPLFree(wkt);
    return result;
}

bool Read(const std::string& text, OGRSpatialReference& srs)
{
    const std::string trimmed = Trimmed(text);
    if (trimmed.empty())
        return false;
    CGdalQuietErrors quiet;
    const char* options[] = {"ALLOW_NETWORK_ACCESS=NO", "ALLOW_FILE_ACCESS=NO", nullptr};
    return srs.SetFromUserInput(trimmed.c_str(), options) == OGRERR_NONE && !srs.IsEmpty();
}

std::string NormalisedProjectionOf(const std::string& text)
{
    OGRSpatialReference srs;
    if (!Read(text, srs))
        return {};
    CGdalQuietErrors quiet;
    std::string wkt = Exported(srs, "FORMAT=WKT1_ESRI");
    if (wkt.empty())
        wkt = Exported(srs, "FORMAT=WKT2_2019");
    return wkt;
}

std::string SearchedProjection(const std::string& text)
{
    OGRSpatialReference srs;
    if (!Read(text, srs))
        return {};
    CGdalQuietErrors quiet;
    int count = 0;
    int* confidence = nullptr;
    // Matches come sorted by falling confidence, so testing the first one is enough.
    OGRSpatialReferenceH* matches = srs.FindMatches(nullptr, &count, &confidence);
    std::string wkt;
    // only a match the database is sure of (100: same definition, names aside)
    if (count > 0 && confidence[0] >= 90)
        wkt = Exported(*OGRSpatialReference::FromHandle(matches[0]), "FORMAT=WKT2_2019");
    // The array owns the matched systems, so the export above has to come before this.
    OSRFreeSRSArray(matches);
    CPLFree(confidence);
    // Without an accepted match the system is still given back, as it was read; only an unreadable
    // text gives an empty answer.
    return wkt.empty() ? Exported(srs, "FORMAT=WKT2_2019") : wkt;
}

/// The answer to the question asked last, worked out or being worked out: every run asks again for
/// the landscape's projection and where the landscape lies, the projection database is slow to ask
/// (milliseconds; the first question of a process ten or more, as it opens the database), and an
/// answer never changes. A question started beside is worked out on a thread of its own, for a caller
/// that asks it soon and has other work meanwhile; one asked while it is being worked out waits for it.
template <typename Question, typename Answer>
class LastAsked {
public:
    template <typename Work>
    std::shared_future<Answer> For(const Question& question, Work work, bool beside)
    {
        std::shared_future<Answer> replaced;  // waits for its thread, if it has one, once the lock is left
        std::lock_guard guard(m_lock);
        // valid() is tested first because the initial m_question is an empty text, which would
        // otherwise match a caller asking about an empty text before any answer exists.
        if (m_answer.valid() && m_question == question)
            return m_answer;
        // The question is captured by value: the job may run after the caller's arguments are
        // gone.
        auto job = [question, work] { return work(question); };
        // A deferred job runs inside the first get(), on that caller's thread and after the lock
        // is left, so a slow question holds up only those waiting for its answer.
        replaced = std::exchange(m_answer, (beside ? StartOnOwnThread(job) : std::async(std::launch::deferred, job)).share());
        m_question = question;
        return m_answer;
    }

private:
    std::mutex m_lock;
    Question m_question{};
    std::shared_future<Answer> m_answer;
};

LastAsked<std::string, std::string>& TheLastProjection()
{
    static LastAsked<std::string, std::string> last;
    return last;
}

}  // namespace

std::string NormalisedProjection(const std::string& text)
{
    return TheLastProjection().For(text, NormalisedProjectionOf, false).get();
}

void StartNormalisedProjection(const std::string& text)
{
    // The returned future is dropped at once; the slot keeps its own copy, so this does not wait
    // for the new job.
    TheLastProjection().For(text, NormalisedProjectionOf, true);
}

bool SameProjection(const std::string& a, const std::string& b)
{
    OGRSpatialReference first, second;
    if (!Read(a, first) || !Read(b, second))
        return false;
    CGdalQuietErrors quiet;
    // With these criteria two geographic systems that differ just in latitude/longitude order
    // count as the same.
    const char* options[] = {"IGNORE_DATA_AXIS_TO_SRS_AXIS_MAPPING=YES", "CRITERION=EQUIVALENT_EXCEPT_AXIS_ORDER_GEOGCRS",
                             nullptr};
    return first.IsSame(&second, options) != 0;
}

std::string ProjectionName(const std::string& text)
{
    OGRSpatialReference srs;
    if (!Read(text, srs))
        return "none";
    CGdalQuietErrors quiet;
    std::string name = srs.GetName() ? srs.GetName() : "unnamed";
    const std::string code = ProjectionCode(text);
    return code.empty() ? name : name + " (" + code + ")";
}

namespace {

struct GeographicAnswer {
    bool ok = false;
    double latitude = 0.0, longitude = 0.0;
};

GeographicAnswer GeographicPointOf(const std::string& text, double x, double y)
{
    GeographicAnswer answer;
    OGRSpatialReference srs;
    if (!Read(text, srs))
        return answer;
    CGdalQuietErrors quiet;
    OGRSpatialReference* geographic = srs.CloneGeogCS();
    if (!geographic)
        return answer;
    // Fixes x as longitude or easting and y as latitude or northing on both sides; otherwise an
    // authority's own axis order, latitude first in EPSG:4326, could swap the results.
    geographic->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    srs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    OGRCoordinateTransformation* transform = OGRCreateCoordinateTransformation(&srs, geographic);
    // Transform overwrites x and y in place; they are this function's own copies.
    answer.ok = transform && transform->Transform(1, &x, &y);
    if (answer.ok) {
        answer.longitude = x;
        answer.latitude = y;
    }
    OGRCoordinateTransformation::DestroyCT(transform);
    OGRSpatialReference::DestroySpatialReference(geographic);
    return answer;
}

using PointQuestion = std::tuple<std::string, double, double>;

// A stored point is reused only when the text and both coordinates compare exactly equal; the
// slightest move is a new question.
LastAsked<PointQuestion, GeographicAnswer>& TheLastPoint()
{
    static LastAsked<PointQuestion, GeographicAnswer> last;
    return last;
}

GeographicAnswer GeographicPointFor(const PointQuestion& q)
{
    return GeographicPointOf(std::get<0>(q), std::get<1>(q), std::get<2>(q));
}

}  // namespace

bool GeographicPoint(const std::string& text, double x, double y, double& latitude, double& longitude)
{
    const GeographicAnswer answer = TheLastPoint().For({text, x, y}, GeographicPointFor, false).get();
    // On failure the caller's latitude and longitude keep the values they had.
    if (answer.ok) {
        latitude = answer.latitude;
        longitude = answer.longitude;
    }
    return answer.ok;
}

void StartGeographicPoint(const std::string& text, double x, double y)
{
    TheLastPoint().For({text, x, y}, GeographicPointFor, true);
}

std::string RasterProjection(const std::string& path)
{
    EnsureGdalRegistered();
    CGdalQuietErrors quiet;
    GdalDatasetPtr dataset(GDALOpenEx(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY, nullptr, nullptr, nullptr));
    if (!dataset)
        return {};
    // The pointer belongs to the dataset, so the text is copied into the result before the handle
    // closes it.
    const char* wkt = GDALGetProjectionRef(dataset.get());
    return wkt ? wkt : "";
}

std::string ProjectionCode(const std::string& text)
{
    const std::string identified = IdentifiedProjection(text);
    OGRSpatialReference known;
    if (identified.empty() || !Read(identified, known))
        return {};
    CGdalQuietErrors quiet;
    // With a null key these read the authority of the whole system, not of a part such as its
    // datum.
    const char* authority = known.GetAuthorityName(nullptr);
    const char* code = known.GetAuthorityCode(nullptr);
    return authority && code ? std::string(authority) + ":" + code : std::string();
}

std::string IdentifiedProjection(const std::string& text)
{
    // A slot apart from TheLastProjection: both are keyed by the text alone, and sharing one would
    // hand out the wrong form of answer.
    static LastAsked<std::string, std::string> last;
    return last.For(text, SearchedProjection, false).get();
}

}  // namespace ashvale
