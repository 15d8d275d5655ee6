// Ashvale - application shell: the project's text form (JSON) of the simulation settings
#include "app/projecttext/ProjectTextBuilder.h"

#include "platform/Paths.h"
#include "simulation/SimulationDialog.h"

namespace ashvale::project_text {

// Writes the simulation settings of a project as one JSON object, and reads such an object back
// into the document. SimulationJson and Builder::Simulation have to agree on keys and words, since
// the reader refuses a key it did not ask for. While reading, each missing key keeps the
// document's present value, so a partial object changes just what it names. The values go straight
// into m_settings and are checked together afterwards, because several rules compare one with
// another.
Json SimulationJson(const CASHVALEDoc& doc) {
    const CModelSetting& s = doc.m_settings;
    // An interval below 1 is written as -1, the one "off" value that Builder::Simulation accepts
    // when the key is given.
    Json j = {{"run_mode", WordOf(kRunModes, s.m_nRunMode)},
            {"iterations", s.m_nIterations},
            {"minimum_fire_size_ha", s.m_dMinFireSize},
            {"auto_save_interval", s.m_nAutoSaveInterval >= 1 ? s.m_nAutoSaveInterval : -1},
            {"ignition_list_file", s.IgnitionListFile()},
            {"random_choice", WordOf(kRandomChoices, s.m_nRandomChoice)},
            {"same_streams",
             {{"fire_number", s.m_bSameFireNumber},
              {"location", s.m_bSameLocation},
              {"weather", s.m_bSameWeather},
              {"spread_days", s.m_bSameSpreadDays}}},
            {"seeds",
             {{"fire_number", s.m_nSeedFireNumber},
              {"location", s.m_nSeedLocation},
              {"weather", s.m_nSeedWeather},
              {"spread_days", s.m_nSeedSpreadDays},
              {"spare", s.m_nSeedSpare}}},
            {"replication", {{"flag", s.m_bReplicateFlag}, {"replicates", s.m_nReplicates}}}};
    // Left out when the target is off, so a missing key and an inactive target look the same in
    // the text.
    if (s.m_dUntilPrecision > 0.0) j["until_precision_pp"] = s.m_dUntilPrecision;
    return j;
}

void Builder::Simulation(Reader r) {
    CModelSetting& s = m_doc.m_settings;
    s.m_nRunMode = r.Word("run_mode", kRunModes, s.m_nRunMode);
    s.m_nIterations = r.Int("iterations", s.m_nIterations);
    s.m_dMinFireSize = r.Double("minimum_fire_size_ha", s.m_dMinFireSize);
    if (r.Has("until_precision_pp")) {
        s.m_dUntilPrecision = r.Double("until_precision_pp", 0.0);
        // 0 switches the target off
        if (s.m_dUntilPrecision != 0.0)
            if (const std::string message = CSimulationDialog::CheckUntilPrecision(s.m_dUntilPrecision); !message.empty())
                r.Refuse(r.PathOf("until_precision_pp") + ": " + message);
    }
    // Remembered because the lower limit applies to a value in the text only: a 0 already held by
    // the document must not make an unrelated edit fail.
    const bool autoSaveGiven = r.Has("auto_save_interval");
    s.m_nAutoSaveInterval = r.Int("auto_save_interval", s.m_nAutoSaveInterval);
    s.IgnitionListFile() = r.String("ignition_list_file", s.IgnitionListFile());
    s.m_nRandomChoice = r.Word("random_choice", kRandomChoices, s.m_nRandomChoice);
    Reader same = r.Object("same_streams");
    s.m_bSameFireNumber = same.Bool("fire_number", s.m_bSameFireNumber);
    s.m_bSameLocation = same.Bool("location", s.m_bSameLocation);
    s.m_bSameWeather = same.Bool("weather", s.m_bSameWeather);
    s.m_bSameSpreadDays = same.Bool("spread_days", s.m_bSameSpreadDays);
    // Every nested Reader keeps its own set of keys asked for, so each needs its own Done to catch
    // unknown keys inside it.
    same.Done();
    Reader seeds = r.Object("seeds");
    s.m_nSeedFireNumber = seeds.Int("fire_number", s.m_nSeedFireNumber);
    s.m_nSeedLocation = seeds.Int("location", s.m_nSeedLocation);
    s.m_nSeedWeather = seeds.Int("weather", s.m_nSeedWeather);
    s.m_nSeedSpreadDays = seeds.Int("spread_days", s.m_nSeedSpreadDays);
    s.m_nSeedSpare = seeds.Int("spare", s.m_nSeedSpare);
    seeds.Done();
    // The choice decides the four flags, as the Simulation dialog's OK does.
    s.ApplyRandomChoice();
    Reader replication = r.Object("replication");
    s.m_bReplicateFlag = replication.Bool("flag", s.m_bReplicateFlag);
    s.m_nReplicates = replication.Int("replicates", s.m_nReplicates);
    replication.Done();

    // The Simulation dialog's checks. A minimum fire size of 0 is a new project's (no minimum).
    if (s.m_dMinFireSize < 0.0)
        r.Refuse(FormatMessage(ProjectTextText(IDS_PT_MIN_FIRE_SIZE_NEGATIVE), {r.PathOf("minimum_fire_size_ha")}));
    if (FuelRaster() && s.m_dMinFireSize > 0.0) {
        const double cell = FuelRaster()->m_cellsize;
        // Square metres to hectares: a 100 m cell gives 1.00 ha. A 25 m cell gives 0.0625,
        // compared as 0.06, so an entered 0.06 passes.
        const double smallest = cell * cell / 10000.0;
        // Compared as the dialog shows both, with two decimals.
        if (std::stod(StringPrintf("%.2lf", s.m_dMinFireSize)) < std::stod(StringPrintf("%.2lf", smallest)))
            r.Refuse(r.PathOf("minimum_fire_size_ha") + ": " +
                     StringPrintf(ProjectTextText(IDS_PT_MIN_FIRE_SIZE).c_str(), smallest));
    }
    if (s.m_nIterations <= 0) r.Refuse(r.PathOf("iterations") + ": " + ProjectTextText(IDS_PT_ITERATIONS_POSITIVE));
    // Auto-save is off at -1; an interval of 0 would save after no iteration.
    if (autoSaveGiven && (s.m_nAutoSaveInterval == 0 || s.m_nAutoSaveInterval < -1))
        r.Refuse(r.PathOf("auto_save_interval") + ": " + ProjectTextText(IDS_PT_AUTOSAVE_TOO_SMALL));
    // Checked even when the interval was not in the text, since lowering the iterations alone can
    // break it: interval 50 with iterations cut to 20 is refused.
    if (s.m_nAutoSaveInterval > s.m_nIterations)
        r.Refuse(r.PathOf("auto_save_interval") + ": " + ProjectTextText(IDS_PT_AUTOSAVE_TOO_LARGE));
    // Has to come last: any key not looked up by now counts as unknown.
    r.Done();
}

}  // namespace ashvale::project_text
