// Ashvale - landscape
#include "landscape/LandscapeGrids.h"

#include "landscape/LandscapeStrings.h"
#include "landscape/ProjectionText.h"
#include "platform/Archive.h"
#include "platform/Reporter.h"

namespace ashvale {

// Holds a landscape's grids and file contents and moves them to and from the project archive. The
// fuel raster is the reference: an elevation raster is kept only when its geometry agrees, and the
// fuel raster's own projection text stands in when no projection file is set. SerializeBlock
// stores paths and numbers, and the contents only for transport; after an ordinary read the caller
// loads the fuel grid first, then the elevation grid and the contents.
CLandscapeGrids::CLandscapeGrids() = default;
CLandscapeGrids::~CLandscapeGrids() = default;

// The raster is read into a local and moved into m_pElevation only after both checks, so each
// early return leaves the landscape without one. A failed read returns ReadGrid's own code, before
// the fuel grid is looked at.
int CLandscapeGrids::LoadElevationGrid(const std::string& path, IReporter& reporter, std::string* readError)
{
    m_pElevation.reset();
    auto raster = std::make_unique<CElevationGrid>(path);
    reporter.SetStatusText(LandscapeText(IDS_LAND_LOADING_ELEVATION));
    const int result = raster->ReadGrid();
    reporter.SetStatusText({});
    if (result != CAsciiGrid::kReadOk) {
        if (readError)
            *readError = raster->ReadError();
        return result;
    }
    // Must precede the comparison, which dereferences the fuel raster.
    if (!m_fuelGrid.HasFuelGrid())
        return kElevNoFuelGrid;
    if (raster->GeometryDiffers(*m_fuelGrid.m_pRaster))
        return kElevGeometryDiffers;
    m_pElevation = std::move(raster);
    return kElevOk;
}

void CLandscapeGrids::Reset()
{
    m_pElevation.reset();
    m_fuelGrid.ClearFuelGrid();
    m_fuelGrid.m_aValues.clear();
    m_csProjectionPath.clear();
    m_csProjectionTitle.clear();
    m_aProjectionContents.clear();
    m_csElevationPath.clear();
    m_csElevationTitle.clear();
    for (CFirebreakSlot& slot : m_aFirebreaks)
        slot.Reset();
    m_dLatitude = 0.0;
    m_dLongitude = 0.0;
    m_dDefaultElevation = 0.0;
    m_bSendToEngine = 0;
}

int CLandscapeGrids::FirebreakCount() const
{
    int n = 0;
    for (const CFirebreakSlot& slot : m_aFirebreaks)
        if (slot.IsUsed())
            ++n;
    return n;
}

// The fallback tests the path, not the bytes: a projection file that is set but unreadable leaves
// the contents empty, and ProjectionText then turns to the raster's text itself.
void CLandscapeGrids::ReadProjectionContents()
{
    m_aProjectionContents = ReadFileBytes(m_csProjectionPath);
    // A fuel grid that carries its own reference system needs no projection file; its text is kept as
    // the contents so that transport files carry it too.
    if (m_csProjectionPath.empty() && m_fuelGrid.m_pRaster) {
        const std::string& own = m_fuelGrid.m_pRaster->m_projection;
        m_aProjectionContents.assign(own.begin(), own.end());
    }
}

// Reads the file itself because ReadProjectionContents has not yet filled m_aProjectionContents at
// this point; no member changes.
void CLandscapeGrids::StartProjectionText() const
{
    const auto contents = ReadFileBytes(m_csProjectionPath);
    if (!contents.empty())
        StartNormalisedProjection(std::string(contents.begin(), contents.end()));
}

std::string CLandscapeGrids::ProjectionText() const
{
    std::string text(m_aProjectionContents.begin(), m_aProjectionContents.end());
    if (text.empty() && m_fuelGrid.m_pRaster)
        text = m_fuelGrid.m_pRaster->m_projection;
    const std::string normalised = NormalisedProjection(text);
    return normalised.empty() ? text : normalised;
}

void CLandscapeGrids::ReadFirebreakContents(bool withProjection)
{
    for (CFirebreakSlot& slot : m_aFirebreaks)
        slot.ReadContents(withProjection);
}

// The two halves must list the same items in the same order, since nothing in the block names a
// field. When storing, `version` is written as the separator and decides whether the .prj bytes
// follow; the rest has one fixed layout.
void CLandscapeGrids::SerializeBlock(CArchive& ar, int version, bool transport)
{
    if (ar.IsStoring()) {
        ar.WriteString(m_fuelGrid.m_csPath);
        ar.WriteString(m_fuelGrid.m_csTitle);
        ar.WriteString(m_csProjectionPath);
        ar.WriteString(m_csElevationPath);
        ar.WriteString(m_csElevationTitle);
        for (const CFirebreakSlot& slot : m_aFirebreaks) {
            ar.WriteString(slot.m_csPath);
            ar.WriteFloat(slot.m_fWidth);
        }
        ar.WriteDouble(m_dLatitude);
        ar.WriteDouble(m_dLongitude);
        ar.WriteDouble(m_dDefaultElevation);
        if (!transport)
            return;
        ar.WriteInt32(version);
        // The reader takes a fuel grid unconditionally, so an empty one fills the place when none
        // is loaded.
        if (m_fuelGrid.m_pRaster)
            m_fuelGrid.m_pRaster->SerializeGrid(ar);
        else
            CFuelGrid_tag().SerializeGrid(ar);
        m_fuelGrid.SerializeValues(ar);
        ar.WriteByteArray(m_aProjectionContents);
        // Keyed on the path, not the raster, because the reader has only the path to tell whether
        // an elevation grid follows.
        if (!m_csElevationPath.empty()) {
            if (m_pElevation)
                m_pElevation->SerializeGrid(ar);
            else
                CElevationGrid().SerializeGrid(ar);
        }
        for (const CFirebreakSlot& slot : m_aFirebreaks) {
            ar.WriteFloat(slot.m_fWidth);
            ar.WriteByteArray(slot.m_aShp);
            ar.WriteByteArray(slot.m_aShx);
            ar.WriteByteArray(slot.m_aDbf);
            if (version >= 28)
                ar.WriteByteArray(slot.m_aPrj);
        }
        return;
    }

    m_fuelGrid.m_csPath = ar.ReadString();
    m_fuelGrid.m_csTitle = ar.ReadString();
    m_csProjectionPath = ar.ReadString();
    // Version 11 enters neither branch below, so clearing here keeps an earlier elevation path
    // from surviving the read.
    m_csElevationPath.clear();
    m_csElevationTitle.clear();
    if (version <= 10) {
        if (ar.ReadInt32() != 0) {
            for (int i = 0; i < 4; ++i)
                ar.ReadString();
            m_csElevationPath = ar.ReadString();
            m_csElevationTitle = ar.ReadString();
        }
    } else if (version >= 12) {
        m_csElevationPath = ar.ReadString();
        m_csElevationTitle = ar.ReadString();
        // Version 14, for example, reads one path and width, version 17 all five.
        const int slots = version >= 17 ? kFirebreakSlots : 1;
        for (int i = 0; i < slots; ++i) {
            m_aFirebreaks[static_cast<size_t>(i)].m_csPath = ar.ReadString();
            m_aFirebreaks[static_cast<size_t>(i)].m_fWidth = ar.ReadFloat();
        }
    }
    // Older archives leave these three members as they were.
    if (version >= 23) {
        m_dLatitude = ar.ReadDouble();
        m_dLongitude = ar.ReadDouble();
        m_dDefaultElevation = ar.ReadDouble();
    }
    if (!transport)
        return;
    ar.ReadInt32();  // separator
    m_fuelGrid.m_pRaster = std::make_unique<CFuelGrid_tag>(m_fuelGrid.m_csPath, nullptr);
    m_fuelGrid.m_pRaster->SerializeGrid(ar);
    m_fuelGrid.SerializeValues(ar);
    m_aProjectionContents = ar.ReadByteArray();
    m_pElevation.reset();
    if (!m_csElevationPath.empty()) {
        m_pElevation = std::make_unique<CElevationGrid>(m_csElevationPath);
        m_pElevation->SerializeGrid(ar);
    }
    for (CFirebreakSlot& slot : m_aFirebreaks) {
        slot.m_fWidth = ar.ReadFloat();
        slot.m_aShp = ar.ReadByteArray();
        slot.m_aShx = ar.ReadByteArray();
        slot.m_aDbf = ar.ReadByteArray();
        // Before version 28 no .prj bytes are stored, and reading them would shift everything
        // after.
        slot.m_aPrj = version >= 28 ? ar.ReadByteArray() : std::vector<uint8_t>{};
    }
}

}  // namespace ashvale
