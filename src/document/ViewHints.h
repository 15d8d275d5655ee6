// Ashvale - project document: the notifications the document sends its views
#pragma once

namespace ashvale {

/// The hint codes of IDocumentViews::OnDocumentNotification: what changed, so that each view rebuilds
/// only its affected part.
enum ViewHint : int {
    kHintRebuild = 0,           ///< a new or opened project: everything
    kHintRunFinished = 300,     ///< the run's BP map
    kHintLandscape = 500,       ///< mapped inputs and properties
    kHintProperties = 505,
    kHintZoneGrids = 550,
    kHintFirebreaks = 555,
    kHintOutputs = 560,
    kHintIgnitions = 565,
    kHintBurningConditions = 570,
    kHintFireGrowth = 575,
    kHintSimulation = 580,
    kHintShowFuelGrid = 700,
    kHintDictionary = 701,
    kHintLookup = 705,
    kHintShowElevation = 750,
    kHintShowZoneGrid = 760,
};

}  // namespace ashvale
