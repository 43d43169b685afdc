/*
 * Estimates the gravity, temperature and radiation range of each race from the planets it owns,
 * and checks edits to single bounds. The bounds live in the race table, which all steps share.
 * SetRangeStartValues has to run before EstimateRanges, because the estimate builds on whatever
 * the fields already hold. An edit takes its limits from RangeEditPromptFor, so the prompt and the
 * check follow the same rules.
 */
#include "analysis/hab_ranges.h"

#include <array>

namespace halvorn {

namespace {

double value(const RaceTable& races, int fieldNo, int race) {
    return races(fieldNo, race).Val();
}

void store(RaceTable& races, int fieldNo, int race, double v) {
    races(fieldNo, race) = Cell::dbl(v);
}

// Lowers the minimum and raises the maximum of one axis to take in v.
void takeIn(RaceTable& races, int race, int minField, int maxField, double v) {
    // The two tests are independent because the first planet must set both bounds: from the start
    // values 200 and -200, a temperature of 40 becomes minimum and maximum at once.
    if (v < value(races, minField, race))
        store(races, minField, race, v);
    if (v > value(races, maxField, race))
        store(races, maxField, race, v);
}

void takeInPlanet(RaceTable& races, int race, const PlanetRow& planet) {
    takeIn(races, race, field::MinGrav, field::MaxGrav, planet[col::Grav].Val());
    takeIn(races, race, field::MinTemp, field::MaxTemp, planet[col::Temp].Val());
    takeIn(races, race, field::MinRad, field::MaxRad, planet[col::Rad].Val());
    if (value(races, field::MinGrav, race) < GravLimitLow)
        store(races, field::MinGrav, race, GravLimitLow);
}

// A single planet on an axis gives no spread: the upper bounds are widened, never the lower.
void widenUpperBounds(RaceTable& races, int race) {
    double minGrav = value(races, field::MinGrav, race);
    // One planet at 1 g gives 1 to 1.75, a ratio of 0.57 that the next test leaves alone. That
    // test catches close but distinct bounds: 1 to 1.2 becomes 1 to 1.7. The cap comes last since
    // either step can pass 8, as 6 x 1.75 = 10.5 does.
    if (minGrav == value(races, field::MaxGrav, race))
        store(races, field::MaxGrav, race, minGrav * 1.75);
    if (minGrav / value(races, field::MaxGrav, race) > 0.75)
        store(races, field::MaxGrav, race, value(races, field::MaxGrav, race) + 0.5);
    if (value(races, field::MaxGrav, race) > GravLimitHigh)
        store(races, field::MaxGrav, race, GravLimitHigh);

    struct Axis {
        int minField, maxField;
        double widening, limit;
    };
    for (Axis axis : {Axis{field::MinTemp, field::MaxTemp, 80, TempLimitHigh},
                      Axis{field::MinRad, field::MaxRad, 20, RadLimitHigh}}) {
        // Only exactly equal bounds are widened here: 50 to 50 degrees becomes 50 to 130, but 50
        // to 51 stays.
        double low = value(races, axis.minField, race);
        if (low == value(races, axis.maxField, race))
            store(races, axis.maxField, race, low + axis.widening);
        if (value(races, axis.maxField, race) > axis.limit)
            store(races, axis.maxField, race, axis.limit);
    }
}

// Each side's limit is either the opposite bound, read from the race table, or a constant. A limit
// of 0 counts only when its field number is 0, as for the radiation minimum.
struct EditRow {
    const char* prompt;
    int lowerField; // 0: the fixed lower limit applies
    double lowerLimit;
    int upperField; // 0: the fixed upper limit applies
    double upperLimit;
};

// Rows for k = 8 to 13: a minimum may not pass its maximum, nor a maximum its minimum.
constexpr std::array<EditRow, 6> editRows{{
    {"Enter New Minimum Gravity Value for ", 0, GravLimitLow, field::MaxGrav, 0},
    {"Enter New Maximum Gravity Value for ", field::MinGrav, 0, 0, GravLimitHigh},
    {"Enter New Minimum Temperature Value for ", 0, TempLimitLow, field::MaxTemp, 0},
    {"Enter New Maximum Temperature Value for ", field::MinTemp, 0, 0, TempLimitHigh},
    {"Enter New Minimum Radiation Value for ", 0, RadLimitLow, field::MaxRad, 0},
    {"Enter New Maximum Radiation Value for ", field::MinRad, 0, 0, RadLimitHigh},
}};

bool isRangeField(int k) {
    return k >= field::MinGrav && k <= field::MaxRad;
}
bool isRace(int race) {
    return race >= 1 && race <= MaxRaces;
}

} // namespace

void SetRangeStartValues(RaceTable& races, int race) {
    store(races, field::MinGrav, race, GravLimitHigh);
    store(races, field::MaxGrav, race, GravLimitLow);
    store(races, field::MinTemp, race, TempLimitHigh);
    store(races, field::MaxTemp, race, TempLimitLow);
    store(races, field::MinRad, race, RadLimitHigh);
    store(races, field::MaxRad, race, RadLimitLow);
}

// Widening waits until every planet is taken in, or a race's first planet would pass for its only
// one. A repeat run without new start values can widen gravity again: 4 to 4.5 becomes 4 to 5,
// then 4 to 5.5.
void EstimateRanges(const PlanetTable& planets, int32_t PlanetCount, RaceTable& races,
                    int32_t RaceCount) {
    for (int32_t i = 1; i <= PlanetCount; ++i) {
        const PlanetRow& planet = planets[i - 1];
        if (!planet[col::Owner].isSet())
            continue;
        const Cell& ownerCell = planet[col::Owner];
        // The text needs a named string because owner only views its characters and is read
        // throughout the race loop.
        std::string ownerForm = ownerCell.isText() ? std::string() : ownerCell.textForm();
        std::string_view owner = ownerCell.isText() ? ownerCell.textValue() : ownerForm;
        for (int32_t r = 1; r <= RaceCount; ++r)
            if (races(field::RaceName, r).equals(owner))
                takeInPlanet(races, r, planet);
    }
    for (int32_t r = 1; r <= RaceCount; ++r)
        widenUpperBounds(races, r);
}

std::optional<RangeEditPrompt> RangeEditPromptFor(const RaceTable& races, int race, int k) {
    if (!isRangeField(k) || !isRace(race))
        return std::nullopt;
    // Relies on the six range fields being numbered consecutively in the order of editRows.
    const EditRow& row = editRows[k - field::MinGrav];
    RangeEditPrompt edit;
    edit.prompt = row.prompt + races(field::RaceName, race).textForm();
    edit.lower = row.lowerField ? value(races, row.lowerField, race) : row.lowerLimit;
    edit.upper = row.upperField ? value(races, row.upperField, race) : row.upperLimit;
    edit.defaultText = races(k, race).textForm();
    return edit;
}

RangeEditResult ApplyRangeEdit(RaceTable& races, int race, int k, std::string_view answer) {
    RangeEditResult result;
    std::optional<RangeEditPrompt> edit = RangeEditPromptFor(races, race, k);
    if (!edit || answer.empty())
        return result;
    // Rounding comes before the limit check so that the value tested is the value stored: 100.004
    // as maximum radiation becomes 100 and is accepted.
    result.value = RoundHalfEvenTo(Val(answer), 2);
    if (result.value < edit->lower || result.value > edit->upper) {
        result.refused = true;
        result.message = RangeEditRefusal;
        return result;
    }
    store(races, k, race, result.value);
    result.changed = true;
    result.label = CStr(result.value);
    return result;
}

} // namespace halvorn
