// Ashvale - application shell: the project's text form (JSON), read section by section. Each
// section (ProjectText<Section>.cpp) writes its part of the text and reads it back through the checks
// of the dialogs that edit it.
#pragma once

#include <memory>
#include <string>

#include "app/projecttext/ProjectTextReader.h"
#include "document/ASHVALEDoc.h"

namespace ashvale::project_text {

Json DictionaryJson(const CASHVALEDoc& doc);
Json LandscapeJson(const CASHVALEDoc& doc);
/// The lookup table's text (written by LandscapeJson only when it is not the default table).
Json FuelLookupJson(const CFuelLookup& lookup);
Json IgnitionsJson(const CASHVALEDoc& doc);
Json BurningConditionsJson(const CASHVALEDoc& doc);
Json FireGrowthJson(const CASHVALEDoc& doc);
Json SimulationJson(const CASHVALEDoc& doc);
Json OutputsJson(const CASHVALEDoc& doc);

/// Fills a new project from its text form, one section after the other.
class Builder {
public:
    Builder(CASHVALEDoc& doc, CollectingReporter& reporter) : m_doc(doc), m_reporter(reporter) {}

    void Build(Reader& root);

private:
    const CAsciiGrid* FuelRaster() const { return m_doc.m_landscape.m_fuelGrid.m_pRaster.get(); }

    void NeedFuelGrid(const Reader& r, const std::string& key) const {
        if (!FuelRaster()) r.Fail(IDS_PT_NEEDS_FUEL_GRID, r.PathOf(key));
    }

    int IndexOfSeason(int32_t code) const {
        for (int i = 0; i < m_doc.m_seasons.Count(); ++i)
            if (m_doc.m_seasons.CodeAt(i) == code) return i;
        return -1;
    }
    int IndexOfCause(int32_t code) const {
        const auto& entries = m_doc.m_causes.Entries();
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].code == code) return static_cast<int>(i);
        return -1;
    }

    void Dictionary(Reader r);
    void FuelLookup(Reader r);
    static void Triple(Reader& r, const std::string& key, int (&out)[3]);
    void Landscape(Reader r);
    void LoadZoneGrids(const Reader& r);
    void TimeZone(Reader& r);
    void Ignitions(Reader r);
    /// The Ignitions module's OK on copies: the constant, the location choice, the list of locations.
    void IgnitionModule();
    void BurningConditions(Reader r);
    void WindSet(Reader& r, const std::string& key, std::unique_ptr<CSpatialWindWD>& set, const char* filter);
    void FireGrowth(Reader r);
    void Simulation(Reader r);
    void Outputs(Reader r);

    CASHVALEDoc& m_doc;
    CollectingReporter& m_reporter;
};

}  // namespace ashvale::project_text
