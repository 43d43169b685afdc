#pragma once

#include "history/turn_changes.h"
#include "history/turn_figures.h"
#include "history/turn_fleets.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace halvorn {

// halvorn-cli history record|show|changes: keeps a game's turns in its history file and prints
// the figures per year and race, or what changed between two years.
int RunHistoryCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The figures of every turn and race as JSON, or as CSV with one row per year and race.
std::string TurnFiguresJson(const std::string& historyPath, const std::vector<TurnSummary>& turns);
std::string TurnFiguresCsv(const std::vector<TurnSummary>& turns);
// The changes between two years as JSON (the fleets that appeared or vanished as "fleets", null
// when they were not compared), or as CSV with one row per change, the fleets'
// after the planets' (no number; before or after, where the fleet was or is).
std::string TurnChangesJson(const std::string& historyPath, int fromYear, int toYear,
                            const std::vector<PlanetChange>& changes,
                            const FleetComparison& fleets);
std::string TurnChangesCsv(const std::vector<PlanetChange>& changes, const FleetComparison& fleets);

} // namespace halvorn
