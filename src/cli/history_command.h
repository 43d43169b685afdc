#pragma once

#include "history/turn_changes.h"
#include "history/turn_figures.h"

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
// The changes between two years as JSON, or as CSV with one row per change.
std::string TurnChangesJson(const std::string& historyPath, int fromYear, int toYear,
                            const std::vector<PlanetChange>& changes);
std::string TurnChangesCsv(const std::vector<PlanetChange>& changes);

} // namespace halvorn
