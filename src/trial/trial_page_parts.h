#pragma once

// What the TRIAL page's files share.

namespace trial_parts {

// The style of the small titles over the rows and over the counter.
inline constexpr const char* COLUMN_HEADER = "color:#ddd; font: 10pt 'Arial';";

} // namespace trial_parts
