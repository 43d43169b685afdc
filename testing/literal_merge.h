#pragma once

#include "dumps/merge.h"
#include "generation/generate.h"

namespace halvorn {

// The merge the plain way: the row's trimmed name compared with every planet's trimmed name in
// turn, and the row applied to each planet that matches as MergeOwnRow and MergeOtherRow apply
// it. The reference the name index must reproduce; `ctx.names` is not read.
void MergeOwnRowLiteral(ReportRow& row, MergeContext& ctx);
void MergeOtherRowLiteral(ReportRow& row, MergeContext& ctx);

// ReadGameTables with every row merged by the literal scan: the map read and sized, then the
// own report and, in a game of per-player reports, every other chosen report in player order.
GenerationResult ReadGameTablesLiteral(const ProgramState& program, GeneratedUniverse& out);

} // namespace halvorn
