#pragma once

#include "db/event_db.h"
#include "db/trial_setup.h"

#include <QList>
#include <QString>
#include <QStringList>

// One criterion as its card shows it.
struct CriterionChoice {
    bool enabled = false;
    double weight = 1.0;
};

// What the five cards and the obstacle count show.
struct CriteriaChoices {
    CriterionChoice accuracy;
    CriterionChoice cap;
    CriterionChoice speed;
    bool regularity_enabled = false;
    double avg_kmh = 24.5;
    CriterionChoice trial;
    int n = 1;
};

// The criteria dictionary: `accuracy`, `cap`, `speed`, `regularity`, `trial` in this order,
// each `enabled` (boolean) then `weight` (double); regularity adds `avg_kmh` (double) and
// always weighs 1.0, trial adds `n` (integer).
json criteria_dictionary(const CriteriaChoices& choices);

// The name obstacle `index` (0-based) takes from its field's text: trimmed, the default name
// when blank, at most 12 characters.
QString obstacle_name_from_field(int index, const QString& text);

// A number as C's "%g" writes it (six significant digits, trailing zeros dropped), always
// with "." whatever the locale; zero is "0".
QString general_number(double value);

// The line of the obstacles' names in the summary begins with this ("  Nomi: ", in the
// language of the interface); the criteria sheet wraps that line after it.
QString criteria_names_prefix();

// The plain-text summary confirmed before the criteria are locked and printed on the criteria
// sheet. Lines joined by "\n", none after the last. Members missing from `criteria` read as
// disabled, weight 1, speed 0; the TRIAL block lists the first `setup.n` names.
QString criteria_summary_text(const QString& title, const QString& date, const json& criteria,
                              const TrialSetup& setup);
