// Ashvale - outputs
#include "outputs/PerimeterShapeFile.h"

#include "landscape/ShapeFile.h"
#include "outputs/FireRecord.h"
#include "outputs/QgisStyle.h"
#include "platform/Reporter.h"

namespace ashvale {

namespace {

// Silent stand-in when the run shows no messages.
class CSilentReporter : public CBatchReporter {};

// Lets CRunOutputs store perimeters in a CShapeFile. A feature is made either by BeginFeature, one
// AddRing per ring and EndFeature, or in one call of WriteShape with a text that PrepareShape made
// earlier. The class takes no lock: CRunOutputs holds its perimeter mutex around the calls that
// write.
class CShapeFileSink : public IPerimeterSink {
public:
    CShapeFileSink(const std::vector<int32_t>& fuelValues, const CFuelLookup& lookup, IReporter* reporter)
        : m_fuelValues(fuelValues), m_lookup(lookup), m_pReporter(reporter)
    {
    }
    bool Open(const std::string& path, const std::string& projection)
    {
        return m_file.Open(path, m_fuelValues, m_lookup, projection);
    }

    bool BeginFeature(const FireRecord& r) override
    {
        return m_file.BeginFeature(Attributes(r), m_fuelValues, m_lookup);
    }
    // CShapeFile takes the coordinates as two arrays, so the pairs are split: (1,2), (3,4) becomes
    // x = 1, 3 and y = 2, 4. The ring is not closed here; ReadPerimeter has already repeated the
    // first point where it should be.
    bool AddRing(const Ring& ring) override
    {
        std::vector<double> x, y;
        x.reserve(ring.size());
        y.reserve(ring.size());
        for (const auto& [px, py] : ring) {
            x.push_back(px);
            y.push_back(py);
        }
        return m_file.AddRing(static_cast<int>(ring.size()), x.data(), y.data());
    }
    bool EndFeature() override
    {
        // WriteFeature takes the reporter by reference, so a null pointer needs an object in its
        // place.
        if (m_pReporter)
            return m_file.WriteFeature(*m_pReporter);
        CSilentReporter silent;
        return m_file.WriteFeature(silent);
    }
    // Called without the perimeter mutex, possibly while another thread stores a feature, so it
    // must not depend on the feature under way.
    std::string PrepareShape(const std::vector<Ring>& rings) const override { return m_file.PreparedShape(rings); }
    bool WriteShape(const FireRecord& r, const std::string& shape) override
    {
        if (!m_file.BeginFeature(Attributes(r), m_fuelValues, m_lookup))
            return false;
        if (m_pReporter)
            return m_file.WriteFeature(*m_pReporter, shape);
        CSilentReporter silent;
        return m_file.WriteFeature(silent, shape);
    }
    void Flush() override { m_file.Flush(); }
    void Close() override { m_file.Close(); }

private:
    static PerimeterAttributes Attributes(const FireRecord& r)
    {
        PerimeterAttributes a;
        a.number = r.m_nNumber;
        a.iteration = r.m_nIteration;
        a.mapX = r.m_dMapX;
        a.mapY = r.m_dMapY;
        a.cause = r.m_nCause;
        a.season = r.m_nSeason;
        a.fireZone = r.m_nFireZone;
        a.weatherZone = r.m_nWeatherZone;
        a.spreadDays = r.m_nSpreadDays;
        a.hours.assign(r.m_aHours.begin(), r.m_aHours.end());
        a.ignitionFuel = r.m_nIgnitionFuel;
        a.area = r.m_dArea;
        a.areaByFuel = r.m_aAreaByFuel;
        return a;
    }

    CShapeFile m_file;
    // Held by reference and read again for each feature, not only on opening.
    const std::vector<int32_t>& m_fuelValues;
    const CFuelLookup& m_lookup;
    IReporter* m_pReporter;
};

}  // namespace

std::unique_ptr<IPerimeterSink> OpenPerimeterShapeFile(const std::string& path, const std::vector<int32_t>& fuelValues,
                                                       const CFuelLookup& lookup, IReporter* reporter,
                                                       const std::string& projection)
{
    auto sink = std::make_unique<CShapeFileSink>(fuelValues, lookup, reporter);
    // The style is written only after this succeeds, so a failed open leaves no new style behind;
    // CRunOutputs::OpenPerimeters reports the null.
    if (!sink->Open(path, projection))
        return nullptr;
    // the style QGIS opens the layer with; the layer does not depend on it
    WriteQgisStyle(path, PerimeterQgisStyle());
    return sink;
}

}  // namespace ashvale
