// Ashvale - application shell: the project's text form (JSON) of the outputs
#include "app/projecttext/ProjectTextBuilder.h"

#include "landscape/ShapeFile.h"
#include "outputs/IntensityClasses.h"
#include "outputs/OutputSettings.h"
#include "platform/Paths.h"

namespace ashvale::project_text {

namespace {

// Writes the output settings (maps, statistics, perimeters, extra reports and the per-variable
// statistic files) as JSON and reads them back. Reading mostly takes the current setting as the
// fallback for a missing key, so a partial project changes just what it names. The output and
// statistic dialogs' checks are run on scratch objects, and the settings themselves are assigned
// from the values read. Both directions pair the list from Collections() with kVariables by index.
Json StatisticJson(int32_t on, const std::string& path) { return {{"on", on != 0}, {"path", path}}; }

Json CollectionJson(const CAdvFileCollection& c) {
    Json percentiles = Json::array();
    // The three arrays run in parallel, so index i is the same percentile in each. Its position in
    // the JSON array is what ties an entry to its slot when read back.
    const int32_t flags[3] = {c.m_bPercentile1, c.m_bPercentile2, c.m_bPercentile3};
    const std::string* paths[3] = {&c.m_csPercentile1File, &c.m_csPercentile2File, &c.m_csPercentile3File};
    const int32_t percents[3] = {c.m_nPercentile1, c.m_nPercentile2, c.m_nPercentile3};
    for (int i = 0; i < 3; ++i)
        percentiles.push_back({{"on", flags[i] != 0}, {"path", *paths[i]}, {"percent", percents[i]}});
    return {{"average", StatisticJson(c.m_bAverage, c.m_csAverageFile)},
            {"minimum", StatisticJson(c.m_bMinimum, c.m_csMinimumFile)},
            {"maximum", StatisticJson(c.m_bMaximum, c.m_csMaximumFile)},
            {"median", StatisticJson(c.m_bMedian, c.m_csMedianFile)},
            {"raw", StatisticJson(c.m_bRaw, c.m_csRawFile)},
            {"percentiles", percentiles}};
}

}  // namespace

Json OutputsJson(const CASHVALEDoc& doc) {
    const CModelSetting& s = doc.m_settings;
    Json outputs;
    outputs["bp_map"] = s.m_csBPMapFile;
    outputs["bp_map_title"] = s.m_csBPMapTitle;
    outputs["bp_map_as_count"] = s.m_bBPMapAsCount != 0;
    outputs["statistics"] = s.m_csStatisticsFile;
    outputs["statistics_title"] = s.m_csStatisticsTitle;
    outputs["burn_iterations"] = s.m_csBurnIterationFile;
    outputs["perimeters"] = s.m_csPerimeterFile;
    outputs["replay_list"] = s.m_csReplayListFile;
    // beyond the specified outputs: named only when on
    if (s.m_bRunReport) outputs["run_report"] = true;
    if (s.m_bFireBehaviourTable) outputs["fire_behaviour_table"] = true;
    // Omitted when off, like the switches around it. The reader treats the missing object as no
    // change to the settings.
    if (s.m_nIntensityClasses != CIntensityClasses::kOff)
        outputs["intensity_classes"] = {{"form", s.m_nIntensityClasses == CIntensityClasses::kAsciiGrids ? "ascii" : "geotiff"},
                                        {"limits", s.m_adIntensityLimits}};
    if (!s.m_csBPPrecisionFile.empty()) outputs["bp_precision"] = s.m_csBPPrecisionFile;
    if (s.m_bTidyTables) outputs["tidy_tables"] = true;
    if (s.m_bRunLogForAnyMapExtension) outputs["run_log_for_any_map_extension"] = true;
    const auto collections = s.Collections();
    // The key comes from the position alone, so the order of kVariables must agree with that of
    // Collections(). If one were reordered, files would be written under another variable's name.
    for (size_t v = 0; v < collections.size(); ++v) outputs[kVariables[v]] = CollectionJson(*collections[v]);
    return outputs;
}

void Builder::Outputs(Reader r) {
    CModelSetting& s = m_doc.m_settings;
    const std::string bp = r.String("bp_map", s.m_csBPMapFile);
    const std::string statistics = r.String("statistics", s.m_csStatisticsFile);
    const bool asCount = r.Bool("bp_map_as_count", s.m_bBPMapAsCount != 0);
    // With neither file named there is nothing to check, and both names can stay empty. Otherwise
    // the dialog's acceptance runs on a fresh object with native paths, while the settings below
    // keep the paths as written.
    if (!bp.empty() || !statistics.empty()) {
        CModelSetting copy;
        Check(AcceptOutputDialog(NativePath(bp), NativePath(statistics), asCount, copy), m_reporter);
    }
    s.m_csBPMapFile = bp;
    s.m_csStatisticsFile = statistics;
    s.m_bBPMapAsCount = asCount ? 1 : 0;
    // The fallback is derived from the file just read and not from the title held so far, so
    // naming a new map without a title does not leave the old title behind.
    s.m_csBPMapTitle = r.String("bp_map_title", FileTitleOf(bp));
    s.m_csStatisticsTitle = r.String("statistics_title", FileTitleOf(statistics));
    s.m_csBurnIterationFile = r.String("burn_iterations", s.m_csBurnIterationFile);
    s.m_csPerimeterFile = r.String("perimeters", s.m_csPerimeterFile);
    // The file name decides the format: a name for which no driver is found is refused. An empty
    // name means no perimeter output and is not tested.
    if (!s.m_csPerimeterFile.empty() && CShapeFile::DriverFor(s.m_csPerimeterFile).empty())
        r.Refuse(FormatMessage(ProjectTextText(IDS_PT_PERIMETER_FORMAT), {r.PathOf("perimeters"), s.m_csPerimeterFile}));
    s.m_csReplayListFile = r.String("replay_list", s.m_csReplayListFile);
    s.m_bRunReport = r.Bool("run_report", s.m_bRunReport != 0) ? 1 : 0;
    s.m_bFireBehaviourTable = r.Bool("fire_behaviour_table", s.m_bFireBehaviourTable != 0) ? 1 : 0;
    if (r.Has("intensity_classes")) {
        // head-fire-intensity class probabilities: "geotiff" (one file, a band per class) or
        // "ascii" (a grid per class), with the classes' limits in kW/m
        Reader ic = r.Object("intensity_classes");
        const std::string form = ic.String("form", "geotiff");
        if (form != "geotiff" && form != "ascii")
            ic.Refuse(ic.PathOf("form") + ": \"" + form + "\" is neither \"geotiff\" nor \"ascii\"");
        // Two words are left after the test above, so whatever is not "ascii" is "geotiff", which
        // is also the form assumed when the key is missing.
        s.m_nIntensityClasses = form == "ascii" ? CIntensityClasses::kAsciiGrids : CIntensityClasses::kGeoTiff;
        std::vector<double> limits;
        // Missing limits bring in the defaults. An array that is present but empty does not: it
        // goes to the check below as an empty list.
        if (ic.Has("limits")) {
            for (const Json& v : ic.Array("limits")) {
                if (!v.is_number()) ic.Refuse(ic.PathOf("limits") + ": every limit is a number of kW/m");
                limits.push_back(v.get<double>());
            }
        } else {
            limits = DefaultIntensityClassLimits();
        }
        // The check answers with a reason, and an empty reason means the limits are accepted. They
        // are stored only after this.
        if (const std::string why = CheckIntensityClassLimits(limits); !why.empty())
            ic.Refuse(ic.PathOf("limits") + ": " + why);
        s.m_adIntensityLimits = limits;
        ic.Done();
    }
    s.m_csBPPrecisionFile = r.String("bp_precision", s.m_csBPPrecisionFile);
    s.m_bTidyTables = r.Bool("tidy_tables", s.m_bTidyTables);
    s.m_bRunLogForAnyMapExtension = r.Bool("run_log_for_any_map_extension", s.m_bRunLogForAnyMapExtension);
    const auto collections = s.Collections();
    for (size_t v = 0; v < collections.size(); ++v) {
        CAdvFileCollection& c = *collections[v];
        Reader cr = r.Object(kVariables[v]);
        // Reads one on/path pair straight into the collection through the references. A missing
        // key keeps the value already there.
        auto statistic = [&](const char* key, int32_t& on, std::string& path) {
            Reader st = cr.Object(key);
            on = st.Bool("on", on != 0) ? 1 : 0;
            path = st.String("path", path);
            st.Done();
        };
        statistic("average", c.m_bAverage, c.m_csAverageFile);
        statistic("minimum", c.m_bMinimum, c.m_csMinimumFile);
        statistic("maximum", c.m_bMaximum, c.m_csMaximumFile);
        statistic("median", c.m_bMedian, c.m_csMedianFile);
        statistic("raw", c.m_bRaw, c.m_csRawFile);
        // Pointers this time, unlike the copies in CollectionJson, because the loop below writes
        // back into the collection's separate members.
        int32_t* flags[3] = {&c.m_bPercentile1, &c.m_bPercentile2, &c.m_bPercentile3};
        std::string* paths[3] = {&c.m_csPercentile1File, &c.m_csPercentile2File, &c.m_csPercentile3File};
        int32_t* percents[3] = {&c.m_nPercentile1, &c.m_nPercentile2, &c.m_nPercentile3};
        if (cr.Has("percentiles")) {
            const Json& list = cr.Array("percentiles");
            // Tested first because the entries index arrays of three. Fewer are allowed, and the
            // slots beyond the list keep their values.
            if (list.size() > 3)
                cr.Refuse(FormatMessage(ProjectTextText(IDS_PT_ARRAY_SIZE), {cr.PathOf("percentiles"), int64_t{3}}));
            // An entry that is present sets all three fields, with no fallback to the old ones:
            // {"percent": 90} alone gives 90 but switches the output off and empties its path.
            cr.Each("percentiles", [&](Reader& p, size_t i) {
                *flags[i] = p.Bool("on", false) ? 1 : 0;
                *paths[i] = p.String("path");
                *percents[i] = p.Int("percent", 0);
            });
        }
        cr.Done();
        // The statistic selection dialog's checks (the percentile values).
        AdvFileState state;
        // This order differs from the reading order above: raw comes last, after the percentiles.
        // The flags and files must list the statistics in the same sequence, since the loop copies
        // both by the same index.
        const int32_t on[kStatisticCount] = {c.m_bAverage,     c.m_bMinimum,     c.m_bMaximum,     c.m_bMedian,
                                             c.m_bPercentile1, c.m_bPercentile2, c.m_bPercentile3, c.m_bRaw};
        const std::string* files[kStatisticCount] = {&c.m_csAverageFile,     &c.m_csMinimumFile,
                                                     &c.m_csMaximumFile,     &c.m_csMedianFile,
                                                     &c.m_csPercentile1File, &c.m_csPercentile2File,
                                                     &c.m_csPercentile3File, &c.m_csRawFile};
        for (int k = 0; k < kStatisticCount; ++k) {
            state.ticked[static_cast<size_t>(k)] = on[k] != 0;
            state.files[static_cast<size_t>(k)] = *files[k];
        }
        // All three percentages are passed as text, including those whose output is off, and the
        // dialog's acceptance decides what to make of them.
        for (int k = 0; k < 3; ++k) state.percentileTexts[static_cast<size_t>(k)] = StringPrintf("%d", *percents[k]);
        // Takes the accepted result and is dropped; the collection already holds the values read.
        CAdvFileCollection scratch;
        Check(AcceptAdvFileDialog(state, scratch), m_reporter);
    }
    r.Done();
}

}  // namespace ashvale::project_text
