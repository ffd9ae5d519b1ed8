#pragma once

#include "db/event_db.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>
#include <vector>

// One line of a ranking column: the crew's team number and its value.
struct RankingRow {
    QString team;
    double value = 0.0;
};
using RankingColumn = std::vector<RankingRow>;

// The six ranking columns. Code names a column by this; its title is only shown.
enum class RankingColumnId { FinalScore, Accuracy, CAP, Speed, Regularity, Trial };

// The six in the order of the RANKING tab, left to right.
inline constexpr std::array<RankingColumnId, 6> RANKING_COLUMN_IDS{
    RankingColumnId::FinalScore, RankingColumnId::Accuracy,   RankingColumnId::CAP,
    RankingColumnId::Speed,      RankingColumnId::Regularity, RankingColumnId::Trial};

// The column's title, the same in every language: "FinalScore", "Accuracy", "CAP", "Speed",
// "Regularity", "Trial". The results' JSON, the live page and the sheets carry it as it is.
QString ranking_column_title(RankingColumnId column);

// The column whose title is `title`, or whose title is `title` with its first letter in upper
// case and all others in lower case (so "trial" finds Trial, "cap" finds nothing); none for
// any other text.
std::optional<RankingColumnId> ranking_column_titled(const QString& title);

// Six columns, each with its column, in the order of the RANKING tab.
using RankingSet = std::vector<std::pair<RankingColumnId, RankingColumn>>;

// All columns below read the event document as it is and never change it. Every team record
// gives one row in every column; a value of a type the document does not foresee (a list
// where a number belongs, an object for `meta`) counts as absent. Sorts are stable on the
// insertion order of `teams`.

// Seconds of the day of a clock time of exactly six digits HHMMSS (text or whole number,
// surrounding blanks ignored, parts not range-checked); none for anything else.
std::optional<int> hhmmss_to_sec(const json& value);

// Regularity penalty of one crew in seconds: one point per second early, none for the first
// 59 seconds late, then one per second. A ready penalty under P_REG, PReg, PRegularity,
// REG_PEN or pen_reg wins. Zero when the times, the distance or the speed are unusable.
// `event_avg_kmh` 0 means the crew's own AVG is used.
long long regularity_penalty(const json& meta, double event_avg_kmh);

// Sum of the first `n` entries of a trial record's `points`.
long long trial_points(const json& trial, long long n);

// The on-screen columns. A disabled criterion shows zeros: Accuracy, CAP and Speed in
// insertion order, Regularity and Trial in numeric team order.
RankingColumn accuracy_column(const json& db);
RankingColumn cap_column(const json& db);
RankingColumn speed_column(const json& db);
RankingColumn regularity_column(const json& db);
RankingColumn trial_column(const json& db);
// The weighted score, disabled criteria weighing 0.0, rounded to cents; lowest first.
RankingColumn final_score_column(const json& db);

// The six on-screen columns in tab order.
RankingSet screen_ranking_columns(const json& db);

// The columns of the ranking sheet: FinalScore as on screen, the five single columns with
// every crew's own figures whatever the criteria switches.
RankingSet print_ranking_columns(const json& db);

// The multiple of 0.01 nearest to the exact value of `value`, ties to even, as a double.
double round_to_cents(double value);

// A FinalScore as shown: one decimal, correctly rounded from the double with ties to even,
// and a comma ("118,8", "1148,2", "-12,2").
QString final_score_text(double value);

// A value of the column as shown: FinalScore as above, any other as a whole number.
QString ranking_value_text(RankingColumnId column, double value);
