/*
 * Turns the event document into sorted ranking columns and their values into text. A call first
 * reads the criteria switches and weights, then each crew's figures, and from then on the column
 * builders work on those figures alone. A function for one column reads the figures it needs,
 * while the two set functions read all of them once and share them among six columns. Nothing is
 * kept between calls, but the crews read refer into the document, which must stay alive and
 * unchanged until the columns are built.
 */
#include "ranking/ranking.h"

#include "db/json_read.h"
#include "db/team_order.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>
#include <string_view>
#include <system_error>

namespace {

// The values index CRITERION_KEYS, CRITERION_COLUMNS and the arrays of CriteriaReading and Crew,
// and number the bits of `wanted`. A new criterion needs its entry at the same place in each
// table, before CRITERION_COUNT.
enum Criterion { ACCURACY = 0, CAP, SPEED, REGULARITY, TRIAL, CRITERION_COUNT };

constexpr const char* CRITERION_KEYS[CRITERION_COUNT] = {"accuracy", "cap", "speed", "regularity",
                                                         "trial"};
// The column of each criterion, after FinalScore.
constexpr RankingColumnId CRITERION_COLUMNS[CRITERION_COUNT] = {
    RankingColumnId::Accuracy, RankingColumnId::CAP, RankingColumnId::Speed,
    RankingColumnId::Regularity, RankingColumnId::Trial};

// Ready regularity penalties that files produced elsewhere may carry, in the order honoured.
constexpr const char* DIRECT_PENALTY_KEYS[] = {"P_REG", "PReg", "PRegularity", "REG_PEN",
                                               "pen_reg"};

// A distance or speed far outside any real leg saturates the penalty instead of overflowing.
constexpr double PENALTY_LIMIT = 9.0e15;

// An overflow needs two operands of the same sign, so the sign of `b` alone tells which limit was
// passed: LLONG_MAX + 1 stays LLONG_MAX.
long long saturating_add(long long a, long long b) {
    long long sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? LLONG_MAX : LLONG_MIN;
    return sum;
}

// A META number field: absent, null, empty or unreadable counts as 0.
long long meta_number(const json& meta, const char* key) {
    return read_whole(member(meta, key)).value_or(0);
}

struct CriteriaReading {
    bool on[CRITERION_COUNT] = {};
    double weight[CRITERION_COUNT] = {1.0, 1.0, 1.0, 1.0, 1.0};
    double avg_kmh = 0.0;
    long long n = 9;
};

CriteriaReading read_criteria(const json& db) {
    CriteriaReading reading;
    const json& criteria = object_member(db, "criteria");
    for (int c = 0; c < CRITERION_COUNT; ++c) {
        const json& entry = object_member(criteria, CRITERION_KEYS[c]);
        reading.on[c] = read_enabled(member(entry, "enabled"));
        // A missing or unreadable weight counts as 1.0, but a stored 0 is kept and cancels the
        // criterion in FinalScore.
        reading.weight[c] = read_decimal(member(entry, "weight")).value_or(1.0);
    }
    reading.avg_kmh =
        read_decimal(member(object_member(criteria, "regularity"), "avg_kmh")).value_or(0.0);
    reading.n = read_whole(member(object_member(criteria, "trial"), "n")).value_or(9);
    return reading;
}

// Borrows from the document: `key`, `meta` and `trial` own nothing and must not outlive it. Only
// `team` is a copy, which the rows can carry away.
struct Crew {
    std::string_view key; // the member name under `teams`, as stored
    QString team;
    const json* meta;
    const json* trial;
    long long figures[CRITERION_COUNT] = {}; // those asked for when the crews were read
};

// Only REGULARITY and TRIAL depend on the event's criteria; the other figures come from the crew's
// `meta` alone. The on/off switches play no part here, so a disabled criterion still yields its
// true figure.
long long read_figure(const json& meta, const json& trial, Criterion criterion,
                      const CriteriaReading& criteria) {
    switch (criterion) {
    case ACCURACY:
        return saturating_add(
            saturating_add(meta_number(meta, "punti_T"), meta_number(meta, "P_skip")),
            meta_number(meta, "P_extra"));
    case CAP:
        return meta_number(meta, "P_CAP");
    case SPEED:
        return meta_number(meta, "PSpeed");
    case REGULARITY:
        return regularity_penalty(meta, criteria.avg_kmh);
    case TRIAL:
        return trial_points(trial, criteria.n);
    // Listed instead of a `default`, so that the compiler can warn when a new criterion is left
    // out of the switch.
    case CRITERION_COUNT:
        break;
    }
    return 0;
}

// One bit for each criterion: (1 << 5) - 1 = 31 sets bits 0 to 4.
constexpr unsigned ALL_FIGURES = (1u << CRITERION_COUNT) - 1;

// The crews in insertion order, each with the figures of the criteria in `wanted` (a bit per
// criterion) read once, however many columns use them.
std::vector<Crew> read_crews(const json& db, const CriteriaReading& criteria,
                             unsigned wanted = ALL_FIGURES) {
    std::vector<Crew> crews;
    const json& teams = object_member(db, "teams");
    crews.reserve(teams.size());
    for (auto it = teams.begin(); it != teams.end(); ++it) {
        // The reference is to the name held in the document's own object, so the view kept in Crew
        // stays valid after the iterator moves on.
        const std::string& key = it.key();
        Crew crew{key, qstr(key), &object_member(it.value(), "meta"),
                  &object_member(it.value(), "trial")};
        // Figures not in `wanted` stay 0, which looks the same as a real zero: a column must ask
        // for every figure it uses.
        for (int c = 0; c < CRITERION_COUNT; ++c)
            if (wanted & (1u << c))
                crew.figures[c] =
                    read_figure(*crew.meta, *crew.trial, static_cast<Criterion>(c), criteria);
        crews.push_back(std::move(crew));
    }
    return crews;
}

long long figure(const Crew& crew, Criterion criterion) {
    return crew.figures[criterion];
}

// Orders that put a score that is not a number (an overflowing weight) last, so that the
// sort always sees a strict weak order.
bool lower_first(const RankingRow& a, const RankingRow& b) {
    // With a plain `<`, NaN would tie with both 1 and 2 although 1 < 2, which is no strict weak
    // order and makes the sort undefined. A NaN can come from infinity minus infinity, when both
    // the penalties and the TRIAL product overflow.
    if (std::isnan(a.value))
        return false;
    return std::isnan(b.value) || a.value < b.value;
}

// Not the reverse of lower_first: NaN goes last in both.
bool higher_first(const RankingRow& a, const RankingRow& b) {
    if (std::isnan(a.value))
        return false;
    return std::isnan(b.value) || a.value > b.value;
}

RankingColumn actual_column(const std::vector<Crew>& crews, Criterion criterion) {
    RankingColumn column;
    column.reserve(crews.size());
    for (const Crew& crew : crews)
        column.push_back({crew.team, static_cast<double>(figure(crew, criterion))});
    // TRIAL points are earned, so the highest comes first; the other figures are penalties, lowest
    // first. Equal values keep the insertion order.
    std::stable_sort(column.begin(), column.end(), criterion == TRIAL ? higher_first : lower_first);
    return column;
}

RankingColumn zeros_in_insertion_order(const std::vector<Crew>& crews) {
    RankingColumn column;
    column.reserve(crews.size());
    for (const Crew& crew : crews)
        column.push_back({crew.team, 0.0});
    return column;
}

RankingColumn zeros_in_team_order(const std::vector<Crew>& crews) {
    // The order key of each crew is built once here instead of at each comparison. The pointers
    // stay valid because `crews` is not changed meanwhile.
    std::vector<std::pair<TeamOrderKey, const Crew*>> keyed;
    keyed.reserve(crews.size());
    for (const Crew& crew : crews)
        keyed.emplace_back(TeamOrderKey(crew.key), &crew);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    RankingColumn column;
    column.reserve(crews.size());
    for (const auto& entry : keyed)
        column.push_back({entry.second->team, 0.0});
    return column;
}

RankingColumn screen_column(const std::vector<Crew>& crews, Criterion criterion,
                            const CriteriaReading& criteria) {
    if (criteria.on[criterion])
        return actual_column(crews, criterion);
    if (criterion == REGULARITY || criterion == TRIAL)
        return zeros_in_team_order(crews);
    return zeros_in_insertion_order(crews);
}

// Asks for one figure only: for TRIAL the mask is 1 << 4 = 16, and no regularity penalty is worked
// out.
RankingColumn screen_column(const json& db, Criterion criterion) {
    const CriteriaReading criteria = read_criteria(db);
    return screen_column(read_crews(db, criteria, 1u << criterion), criterion, criteria);
}

RankingColumn final_column(const std::vector<Crew>& crews, const CriteriaReading& criteria) {
    // A disabled criterion weighs 0.0 whatever its stored weight, so its figures drop out of the
    // sum below.
    double w[CRITERION_COUNT];
    for (int c = 0; c < CRITERION_COUNT; ++c)
        w[c] = criteria.on[c] ? criteria.weight[c] : 0.0;
    RankingColumn column;
    column.reserve(crews.size());
    for (const Crew& crew : crews) {
        // Penalties add to the score and TRIAL points lower it: with all weights 1, figures 100,
        // 20, 10, 5 and 30 points give 100 + 20 + 10 + 5 - 30 = 105.
        const auto a = static_cast<double>(figure(crew, ACCURACY));
        const auto c = static_cast<double>(figure(crew, CAP));
        const auto s = static_cast<double>(figure(crew, SPEED));
        const auto r = static_cast<double>(figure(crew, REGULARITY));
        const auto t = static_cast<double>(figure(crew, TRIAL));
        // Left to right, each product rounded on its own (this file is built without
        // floating-point contraction).
        const double score =
            w[ACCURACY] * a + w[CAP] * c + w[SPEED] * s + w[REGULARITY] * r - w[TRIAL] * t;
        // Rounded before the sort, so scores equal to the cent are ties: 100.001 and 100.004 both
        // become 100.00 and keep the insertion order.
        column.push_back({crew.team, round_to_cents(score)});
    }
    std::stable_sort(column.begin(), column.end(), lower_first);
    return column;
}

// `text` is a number written by to_chars; a rounded zero loses its minus sign.
void drop_minus_of_zero(std::string& text) {
    // The search starts after the minus and looks for anything but zeros and the point: "-0.00"
    // becomes "0.00", while "-0.01" keeps its sign because of the 1.
    if (!text.empty() && text.front() == '-' &&
        text.find_first_not_of("0.", 1) == std::string::npos)
        text.erase(0, 1);
}

std::string fixed_text(double value, int decimals) {
    // Room for the longest double in fixed notation.
    char buffer[400];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // An empty text reports the failure; round_to_cents() then fails to read it back and returns
    // its value unrounded.
    if (ec != std::errc())
        return {};
    std::string text(buffer, end);
    drop_minus_of_zero(text);
    return text;
}

} // namespace

QString ranking_column_title(RankingColumnId column) {
    switch (column) {
    case RankingColumnId::FinalScore:
        return QStringLiteral("FinalScore");
    case RankingColumnId::Accuracy:
        return QStringLiteral("Accuracy");
    case RankingColumnId::CAP:
        return QStringLiteral("CAP");
    case RankingColumnId::Speed:
        return QStringLiteral("Speed");
    case RankingColumnId::Regularity:
        return QStringLiteral("Regularity");
    // Trial leaves the switch for the return below, so that every path returns a title.
    case RankingColumnId::Trial:
        break;
    }
    return QStringLiteral("Trial");
}

std::optional<RankingColumnId> ranking_column_titled(const QString& title) {
    // FinalScore and CAP have capitals after the first letter, so only their exact spelling finds
    // them: "finalscore" becomes "Finalscore" and matches nothing, while "aCCURACY" finds
    // Accuracy.
    const QString capitalised = title.left(1).toUpper() + title.mid(1).toLower();
    for (const RankingColumnId column : RANKING_COLUMN_IDS) {
        const QString own = ranking_column_title(column);
        if (title == own || capitalised == own)
            return column;
    }
    return std::nullopt;
}

// Numbers go through their decimal text, so one rule serves both forms. A number has no leading
// zeros: 93000 has five digits and gives none, where the text "093000" gives 34200. Unsigned is
// tested first because an unsigned value also answers is_number_integer().
std::optional<int> hhmmss_to_sec(const json& value) {
    std::string text;
    if (value.is_string())
        text = value.get_ref<const std::string&>();
    else if (value.is_number_unsigned())
        text = std::to_string(value.get<unsigned long long>());
    else if (value.is_number_integer())
        text = std::to_string(value.get<long long>());
    else
        return std::nullopt;
    const std::string_view digits = trimmed(text);
    if (digits.size() != 6 || !all_digits(digits))
        return std::nullopt;
    // Reads the two digits at `i`: "101530" gives 10 * 3600 + 15 * 60 + 30 = 36930. Parts out of
    // range are carried along, so "256199" gives 90000 + 3660 + 99 = 93759.
    const auto part = [&](int i) { return (digits[i] - '0') * 10 + (digits[i + 1] - '0'); };
    return part(0) * 3600 + part(2) * 60 + part(4);
}

long long regularity_penalty(const json& meta, double event_avg_kmh) {
    // The first key with a readable number decides, even when it is 0 or negative; an unreadable
    // one passes the turn to the next key.
    for (const char* key : DIRECT_PENALTY_KEYS) {
        if (const auto penalty = read_whole(member(meta, key)))
            return *penalty;
    }

    const json* departure_value = member(meta, "ora_P");
    const json* arrival_value = member(meta, "ora_A");
    const auto departure = departure_value ? hhmmss_to_sec(*departure_value) : std::nullopt;
    const auto arrival = arrival_value ? hhmmss_to_sec(*arrival_value) : std::nullopt;
    // `km_TQ` and `AVG` are divided by 10, so a stored 250 means 25.0; `event_avg_kmh` is used as
    // given.
    const double km = read_decimal(member(meta, "km_TQ")).value_or(0.0) / 10.0;
    double avg_kmh = event_avg_kmh;
    if (avg_kmh == 0.0)
        avg_kmh = read_decimal(member(meta, "AVG")).value_or(0.0) / 10.0;
    // Written as !(x > 0.0) so that NaN is refused along with zero and negative values; the
    // division below needs a positive speed.
    if (!departure || !arrival || !(km > 0.0) || !(avg_kmh > 0.0))
        return 0;

    // From 23:50:00 (85800) to 00:10:00 (600) the difference is -85200, and a day added makes it
    // 1200 s. Equal times stay 0 and are not taken for a full day.
    int actual = *arrival - *departure;
    if (actual < 0)
        actual += 86400; // the leg passed midnight
    // Rounded half to even, so 629.5 s and 630.5 s both give 630.
    const double expected = std::nearbyint(3600.0 * km / avg_kmh);
    // For 25 km at 120 km/h 750 s are expected. 740 s is 10 early and costs 10; 809 s is 59 late
    // and costs 0; 810 s costs 1 and 820 s costs 11.
    const double delta = actual - expected;
    double penalty = delta < 0 ? -delta : std::max(delta - 59.0, 0.0);
    // The negated test also catches NaN and infinity, whose conversion to long long would be
    // undefined. The limit lies below 2^53, so the penalty is still exact when a column turns it
    // back into a double.
    if (!(penalty < PENALTY_LIMIT))
        penalty = PENALTY_LIMIT;
    return static_cast<long long>(penalty);
}

long long trial_points(const json& trial, long long n) {
    const json* points = member(trial, "points");
    if (!points || !points->is_array() || n <= 0)
        return 0;
    long long sum = 0;
    long long taken = 0;
    for (const json& entry : *points) {
        // Compares before counting, so the loop stops on reaching entry n + 1. An unreadable entry
        // adds 0 but uses up its place: with `n` 2, [10, null, 30] gives 10. A shorter list is
        // summed whole.
        if (taken++ == n)
            break;
        sum = saturating_add(sum, read_whole(entry).value_or(0));
    }
    return sum;
}

// This and the four functions after it read the criteria and all the crews anew at each call; for
// several columns at once screen_ranking_columns() reads them a single time.
RankingColumn accuracy_column(const json& db) {
    return screen_column(db, ACCURACY);
}

RankingColumn cap_column(const json& db) {
    return screen_column(db, CAP);
}

RankingColumn speed_column(const json& db) {
    return screen_column(db, SPEED);
}

RankingColumn regularity_column(const json& db) {
    return screen_column(db, REGULARITY);
}

RankingColumn trial_column(const json& db) {
    return screen_column(db, TRIAL);
}

RankingColumn final_score_column(const json& db) {
    const CriteriaReading criteria = read_criteria(db);
    return final_column(read_crews(db, criteria), criteria);
}

namespace {

// FinalScore, then the five single columns, each made by `single`.
template <class SingleColumn> RankingSet ranking_set(const json& db, SingleColumn single) {
    const CriteriaReading criteria = read_criteria(db);
    const std::vector<Crew> crews = read_crews(db, criteria);
    RankingSet set;
    set.reserve(CRITERION_COUNT + 1);
    // FinalScore goes first and the rest follow in Criterion order, which together is the order of
    // RANKING_COLUMN_IDS; reordering the enumeration would reorder the set.
    set.emplace_back(RankingColumnId::FinalScore, final_column(crews, criteria));
    for (int c = 0; c < CRITERION_COUNT; ++c)
        set.emplace_back(CRITERION_COLUMNS[c], single(crews, static_cast<Criterion>(c), criteria));
    return set;
}

} // namespace

RankingSet screen_ranking_columns(const json& db) {
    return ranking_set(
        db, [](const std::vector<Crew>& crews, Criterion c, const CriteriaReading& criteria) {
            return screen_column(crews, c, criteria);
        });
}

// Leaves the switches out of the single columns only. FinalScore still gives a disabled criterion
// no weight, so a sheet can list figures that do not count in its score.
RankingSet print_ranking_columns(const json& db) {
    return ranking_set(db, [](const std::vector<Crew>& crews, Criterion c, const CriteriaReading&) {
        return actual_column(crews, c);
    });
}

double round_to_cents(double value) {
    // Infinity and NaN have no cents; they pass unchanged and are left to lower_first to place.
    if (!std::isfinite(value))
        return value;
    // to_chars rounds the exact binary value, ties to even; reading the text back gives the
    // double nearest to that multiple of 0.01.
    const std::string text = fixed_text(value, 2);
    double rounded = 0.0;
    // Like to_chars, from_chars ignores the locale, so the point is read as the decimal separator
    // on every station.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), rounded);
    if (ec != std::errc() || end != text.data() + text.size())
        return value;
    return rounded;
}

QString final_score_text(double value) {
    // 118.75 and 1148.25 are exact ties and go to the even digit: "118,8" and "1148,2". A score of
    // -0.04 shows as "0,0", without a minus.
    QString text = QString::fromStdString(fixed_text(value, 1));
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

QString ranking_value_text(RankingColumnId column, double value) {
    if (column == RankingColumnId::FinalScore)
        return final_score_text(value);
    // No decimals means no point in the text, so there is no comma to put in.
    return QString::fromStdString(fixed_text(value, 0));
}
