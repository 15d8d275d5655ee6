// Ashvale - caldrix fire-growth engine
#include "caldrix/WeatherStream.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string_view>

#include "caldrix/Fwi.h"
#include "caldrix/IEngine.h"

namespace caldrix {

namespace {

// The words are stored in lower case because Parse lowers each file word before comparing. The
// order matters beyond the header check: value i of an hourly line is named in error messages by
// entry i + 2, after the keyword and the hour.
constexpr std::array<std::string_view, 13> kHourlyHeader{"hourly", "hour", "temp", "rh",  "wd",   "ws",  "precip",
                                                          "ffmc",   "dmc",  "dc",   "bui", "hisi", "hfwi"};
// Entry 0 is the keyword, so value i of a daily line is named by entry i + 1, whether or not the
// line starts with a date.
constexpr std::array<std::string_view, 8> kDailyHeader{"daily",  "min_temp", "max_temp", "rh",
                                                        "precip", "min_ws",   "max_ws",   "wd"};

// Being [[noreturn]], this lets callers go on after a failed check without an else: Parse
// dereferences its date right after the line that calls Fail for a missing one.
[[noreturn]] void Fail(const std::string& source, std::size_t line, const std::string& what) {
    throw Error(E_INVALIDARG_CODE, source + ": line " + std::to_string(line) + ": " + what);
}

/// The whitespace-separated words of a line (views into it).
void Tokens(std::string_view line, std::vector<std::string_view>& tokens) {
    // The caller's vector is reused from line to line, so the views of the previous line are gone
    // after this call.
    tokens.clear();
    // Counting '\r' as a space lets files with CRLF line ends parse like those with plain
    // newlines, since lines are cut at '\n' only.
    auto space = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\v' || ch == '\f' || ch == '\r'; };
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && space(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !space(line[i])) ++i;
        // Trailing blanks leave start equal to i; without this test they would add an empty word,
        // and a blank line would not come out as zero tokens.
        if (i > start) tokens.push_back(line.substr(start, i - start));
    }
}

std::string Lower(std::string_view view) {
    std::string text(view);
    for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

// Succeeds only if the whole token is one finite number: "12x" fails because parsing stops before
// the end, and "nan" or "inf", which from_chars accepts, fail the isfinite test. A leading '+' is
// stepped over because from_chars does not take one.
bool ParseNumber(std::string_view token, double& value) {
    const char* begin = token.data();
    const char* end = begin + token.size();
    if (begin != end && *begin == '+') ++begin;
    auto [stop, error] = std::from_chars(begin, end, value);
    return error == std::errc() && stop == end && std::isfinite(value);
}

/// An optionally signed decimal integer at the start of `text`; `text` then starts after it.
bool TakeInteger(std::string_view& text, int& value) {
    // The sign is handled here, not by from_chars, which would refuse a '+'. The digits are parsed
    // from behind it and negated afterwards for a '-'.
    std::size_t sign = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    const char* begin = text.data() + sign;
    auto [stop, error] = std::from_chars(begin, text.data() + text.size(), value);
    if (error != std::errc() || stop == begin) return false;
    if (sign && text[0] == '-') value = -value;
    // The count runs from the start of the text, so the sign goes too: "07/03/2024" gives 7 and
    // leaves "/03/2024". The text is untouched when parsing fails.
    text.remove_prefix(static_cast<std::size_t>(stop - text.data()));
    return true;
}

/// "DD/MM/YYYY" (one- or two-digit day and month).
std::optional<CivilTime> ParseDate(std::string_view token) {
    int day = 0, month = 0, year = 0;
    auto slash = [&token] {
        if (token.empty() || token[0] != '/') return false;
        token.remove_prefix(1);
        return true;
    };
    // Each step consumes its part of the token, so the left-to-right short circuit is what walks
    // through day, slash, month, slash and year. The last test refuses anything left over, as in
    // "01/05/2024x".
    if (!TakeInteger(token, day) || !slash() || !TakeInteger(token, month) || !slash() || !TakeInteger(token, year) ||
        !token.empty()) {
        return std::nullopt;
    }
    if (year < 1 || month < 1 || month > 12 || day < 1) return std::nullopt;
    // The round trip through a day number catches days the month does not have: 31/04 would come
    // back as 1 May, which differs from the input and is refused. The same test admits 29/02 in
    // leap years only.
    const CivilTime date = CivilFromDays(DaysFromCivil(year, month, day));
    if (date.year != year || date.month != month || date.day != day) return std::nullopt;
    return date;
}

// Uses the stream's default six significant digits, so a limit of 1e6 appears in messages as
// 1e+06.
std::string Number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

void CheckRange(const std::string& source, std::size_t line, const char* name, double value, double low,
                double high) {
    // Both limits are allowed values; a wind direction may be written as 0 or as 360.
    if (value < low || value > high) {
        Fail(source, line, std::string(name) + " " + Number(value) + " is outside [" + Number(low) + ", " +
                               Number(high) + "]");
    }
}

/// True when `next` is the first day after a 29 February that the file skips.
bool SkipsLeapDay(std::int64_t previousDay, std::int64_t nextDay) {
    // Takes day numbers, not dates. 28 February and 1 March 2024 are two apart with 29 February
    // between them, so the result is true; 27 February and 1 March 2023 are also two apart, but
    // the day between is the 28th, so it is false.
    if (nextDay != previousDay + 2) return false;
    const CivilTime skipped = CivilFromDays(previousDay + 1);
    return skipped.month == 2 && skipped.day == 29;
}

}  // namespace

// Reads the whole file in binary mode, leaving line ends to Parse and Tokens, and passes the path
// on as the source name that error messages start with.
WeatherStream WeatherStream::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error(E_INVALIDARG_CODE, "cannot open the weather stream file " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

// Makes one pass: the first line with words on it fixes the kind of stream, and each later one is
// checked and appended to m_hourLines or m_dayLines. The first error throws, so a caller never
// receives a half-read stream. Missing leap days are filled in along the way, so the stored lines
// are consecutive, which EndTime and PrepareDaily rely on when they count from the first line.
WeatherStream WeatherStream::Parse(const std::string& text, const std::string& sourceName) {
    WeatherStream stream;
    stream.m_source = sourceName;
    std::size_t number = 0;
    bool headerSeen = false;
    std::vector<std::string_view> tokens;
    const std::string_view all(text);
    for (std::size_t at = 0; at < all.size();) {
        // Without a final newline find returns npos, which min cuts to the text's size. For "a\nb"
        // the first line ends at 1 and the second at 3; the next start is then 4, which ends the
        // loop.
        const std::size_t end = std::min(all.find('\n', at), all.size());
        const std::string_view line = all.substr(at, end - at);
        at = end + 1;
        // Blank lines are counted before they are skipped, so the number in a message matches the
        // line in the file.
        ++number;
        Tokens(line, tokens);
        if (tokens.empty()) continue;
        if (!headerSeen) {
            headerSeen = true;
            const std::string kind = Lower(tokens.front());
            auto matches = [&](const auto& header) {
                // The size must be compared first, as the loop below indexes tokens by the
                // header's length.
                if (tokens.size() != header.size()) return false;
                for (std::size_t i = 0; i < header.size(); ++i) {
                    if (Lower(tokens[i]) != header[i]) return false;
                }
                return true;
            };
            if (kind == "hourly" && matches(kHourlyHeader)) {
                stream.m_daily = false;
            } else if (kind == "daily" && matches(kDailyHeader)) {
                stream.m_daily = true;
            } else {
                Fail(sourceName, number,
                     "not a weather stream header (expected \"hourly  hour  temp  rh  wd  ws  precip  ffmc  dmc  dc  "
                     "BUI  HISI  HFWI\" or \"daily min_temp max_temp rh precip min_ws max_ws wd\")");
            }
            continue;
        }
        if (!stream.m_daily) {
            if (tokens.size() != 13) {
                Fail(sourceName, number, "expected a date, an hour and 11 values, found " +
                                             std::to_string(tokens.size()) + " fields");
            }
            auto date = ParseDate(tokens[0]);
            if (!date) Fail(sourceName, number, "\"" + std::string(tokens[0]) + "\" is not a DD/MM/YYYY date");
            double hour = 0.0;
            // The hour is read as a floating-point number, so "5.0" is accepted and "5.5" is
            // refused by the floor test. The cast to int further down is exact because of these
            // checks.
            if (!ParseNumber(tokens[1], hour) || hour != std::floor(hour) || hour < 0 || hour > 23) {
                Fail(sourceName, number, "\"" + std::string(tokens[1]) + "\" is not an hour 0-23");
            }
            std::array<double, 11> v{};
            for (std::size_t i = 0; i < v.size(); ++i) {
                if (!ParseNumber(tokens[i + 2], v[i])) {
                    Fail(sourceName, number, "\"" + std::string(tokens[i + 2]) + "\" (" + std::string(kHourlyHeader[i + 2]) +
                                                 ") is not a number");
                }
            }
            HourLine h{};
            h.time = *date;
            // ParseDate supplies just the date; the hour has to be in place before
            // SecondsSinceEpoch is used to compare this line with the one before.
            h.time.hour = static_cast<int>(hour);
            h.temperature = v[0];
            h.relativeHumidity = v[1];
            h.windDirection = v[2];
            h.windSpeed = v[3];
            h.precipitation = v[4];
            h.ffmc = v[5];
            h.dmc = v[6];
            h.dc = v[7];
            h.bui = v[8];
            h.isi = v[9];
            h.fwi = v[10];
            CheckRange(sourceName, number, "rh", h.relativeHumidity, 0.0, 100.0);
            CheckRange(sourceName, number, "wd", h.windDirection, 0.0, 360.0);
            CheckRange(sourceName, number, "ws", h.windSpeed, 0.0, 300.0);
            CheckRange(sourceName, number, "precip", h.precipitation, 0.0, 1000.0);
            CheckRange(sourceName, number, "ffmc", h.ffmc, 0.0, 101.0);
            CheckRange(sourceName, number, "dmc", h.dmc, 0.0, 1e6);
            CheckRange(sourceName, number, "dc", h.dc, 0.0, 1e6);
            CheckRange(sourceName, number, "BUI", h.bui, 0.0, 1e6);
            CheckRange(sourceName, number, "HISI", h.isi, 0.0, 1e6);
            CheckRange(sourceName, number, "HFWI", h.fwi, 0.0, 1e6);
            if (!stream.m_hourLines.empty()) {
                // Both times become whole hours since the epoch, so one comparison covers steps
                // within a day and across days, months and years.
                const std::int64_t previous = SecondsSinceEpoch(stream.m_hourLines.back().time) / 3600;
                const std::int64_t current = SecondsSinceEpoch(h.time) / 3600;
                // Consecutive lines differ by exactly 1. The one accepted jump is 25, from 28
                // February 23:00 to 1 March 00:00 in a leap year, which leaves out the 24 hours of
                // the 29th. Other jumps, repeats and backward steps are errors.
                if (current != previous + 1) {
                    // A file dated without leap years skips 29 February: repeat 28 February's hours.
                    const bool leapSkip = current == previous + 25 && h.time.hour == 0 &&
                                          SkipsLeapDay(previous / 24, current / 24);
                    if (!leapSkip) {
                        Fail(sourceName, number,
                             current <= previous ? "hour " + FormatIsoTime(h.time) + " is out of order"
                                                 : "gap in the hours before " + FormatIsoTime(h.time));
                    }
                    // The count is taken before the loop appends, so the source index keeps
                    // pointing at the original lines and not at the copies.
                    const std::size_t count = stream.m_hourLines.size();
                    for (int k = 0; k < 24; ++k) {
                        // The previous line is 23:00 on 28 February, so the last 24 lines are that
                        // day's hours 0 to 23 and k picks the same clock hour. If the file began
                        // during that day there are fewer than 24, and its last hour is repeated
                        // instead.
                        const std::size_t source = count >= 24 ? count - 24 + static_cast<std::size_t>(k) : count - 1;
                        HourLine copy = stream.m_hourLines[source];
                        // The copies take hours previous + 1 to previous + 24, 29 February 00:00
                        // to 23:00, so the line just read follows on at previous + 25.
                        copy.time = CivilFromSeconds((previous + 1 + k) * 3600);
                        stream.m_hourLines.push_back(copy);
                    }
                }
            }
            stream.m_hourLines.push_back(h);
        } else {
            // Index of the first value: 1 after a date, 0 in a line of seven fields without one.
            std::size_t first = 0;
            DayLine d{};
            if (tokens.size() == 8) {
                auto date = ParseDate(tokens[0]);
                if (!date) Fail(sourceName, number, "\"" + std::string(tokens[0]) + "\" is not a DD/MM/YYYY date");
                d.date = date;
                first = 1;
            } else if (tokens.size() != 7) {
                Fail(sourceName, number, "expected an optional date and 7 values, found " +
                                             std::to_string(tokens.size()) + " fields");
            }
            std::array<double, 7> v{};
            for (std::size_t i = 0; i < v.size(); ++i) {
                if (!ParseNumber(tokens[first + i], v[i])) {
                    Fail(sourceName, number, "\"" + std::string(tokens[first + i]) + "\" (" + std::string(kDailyHeader[i + 1]) +
                                                 ") is not a number");
                }
            }
            d.minTemperature = v[0];
            d.maxTemperature = v[1];
            d.relativeHumidity = v[2];
            d.precipitation = v[3];
            d.minWindSpeed = v[4];
            d.maxWindSpeed = v[5];
            d.windDirection = v[6];
            CheckRange(sourceName, number, "rh", d.relativeHumidity, 0.0, 100.0);
            CheckRange(sourceName, number, "precip", d.precipitation, 0.0, 1000.0);
            CheckRange(sourceName, number, "min_ws", d.minWindSpeed, 0.0, 300.0);
            CheckRange(sourceName, number, "max_ws", d.maxWindSpeed, 0.0, 300.0);
            CheckRange(sourceName, number, "wd", d.windDirection, 0.0, 360.0);
            if (!stream.m_dayLines.empty()) {
                const DayLine& last = stream.m_dayLines.back();
                // Comparing with the line before is enough to make all lines agree, so later code
                // can look at the first line's date alone to know whether the stream is dated.
                if (d.date.has_value() != last.date.has_value()) {
                    Fail(sourceName, number, "either every line or none carries a date");
                }
                if (d.date) {
                    const std::int64_t previous = DaysFromCivil(last.date->year, last.date->month, last.date->day);
                    const std::int64_t current = DaysFromCivil(d.date->year, d.date->month, d.date->day);
                    if (current != previous + 1) {
                        // For 28 February followed by 1 March in a leap year, the line of the 28th
                        // is stored again under the 29th. Any other step than one day is an error,
                        // because PrepareDaily takes line i to be i days after the first.
                        if (!SkipsLeapDay(previous, current)) {
                            Fail(sourceName, number,
                                 current <= previous ? "day " + std::string(tokens[0]) + " is out of order"
                                                     : "gap in the days before " + std::string(tokens[0]));
                        }
                        // The copy has to be made before push_back, which may move the vector's
                        // storage and leave the reference last dangling.
                        DayLine copy = last;
                        copy.date = CivilFromDays(previous + 1);
                        stream.m_dayLines.push_back(copy);
                    }
                }
            }
            stream.m_dayLines.push_back(d);
        }
    }
    if (!headerSeen) throw Error(E_INVALIDARG_CODE, sourceName + ": the weather stream is empty");
    // A stream needs at least one line: front() just below, and count - 1 in EndTime, depend on
    // it.
    if (stream.m_daily ? stream.m_dayLines.empty() : stream.m_hourLines.empty()) {
        throw Error(E_INVALIDARG_CODE, sourceName + ": the weather stream has a header but no weather");
    }
    // A daily stream without dates leaves m_firstHour empty here; PrepareDaily sets it from the
    // scenario's start date.
    if (!stream.m_daily) {
        stream.m_firstHour = stream.m_hourLines.front().time;
    } else if (stream.m_dayLines.front().date) {
        stream.m_firstHour = *stream.m_dayLines.front().date;
    }
    return stream;
}

// Checks the value, stores it and marks the prepared hours as out of date. A refused value or
// unknown id throws before anything is assigned, so the stream keeps its earlier settings.
void WeatherStream::SetAttribute(int id, double value) {
    // The finite test applies whatever ok says, so require(true, ...) means that any finite number
    // will do.
    auto require = [&](bool ok, const char* what) {
        if (!ok || !std::isfinite(value)) {
            throw Error(E_INVALIDARG_CODE, "weather stream attribute " + std::to_string(id) + ": " + Number(value) +
                                               " is not " + what);
        }
    };
    switch (id) {
    case kTemperatureAlpha: require(true, "a number"); m_temperatureCurve.alpha = value; break;
    case kTemperatureBeta: require(true, "a number"); m_temperatureCurve.beta = value; break;
    case kTemperatureGamma: require(true, "a number"); m_temperatureCurve.gamma = value; break;
    case kWindAlpha: require(true, "a number"); m_windCurve.alpha = value; break;
    case kWindBeta: require(true, "a number"); m_windCurve.beta = value; break;
    case kWindGamma: require(true, "a number"); m_windCurve.gamma = value; break;
    case kStartFfmc: require(value >= 0.0 && value <= 101.0, "an FFMC 0-101"); m_startFfmc = value; break;
    case kStartDc: require(value >= 0.0, "a DC >= 0"); m_startDc = value; break;
    case kStartDmc: require(value >= 0.0, "a DMC >= 0"); m_startDmc = value; break;
    case kStartHourlyFfmcHour:
        // Comparing with the floor admits whole hours only: 13 passes, 13.5 does not. PrepareDaily
        // later casts this value to int.
        require(value >= 0.0 && value <= 23.0 && value == std::floor(value), "an hour 0-23");
        m_startHourlyFfmcHour = value;
        break;
    case kStartHourlyFfmc: require(value >= 0.0 && value <= 101.0, "an FFMC 0-101"); m_startHourlyFfmc = value; break;
    case kVanWagnerHourlyFfmc: require(true, "a flag"); m_vanWagner = value != 0.0; break;
    case kLawsonHourlyFfmc: require(true, "a flag"); m_lawson = value != 0.0; break;
    case kNoHourlyAdjustment: require(true, "a flag"); m_noAdjustment = value != 0.0; break;
    default:
        throw Error(E_INVALIDARG_CODE, "unknown weather stream attribute " + std::to_string(id));
    }
    // m_hours still holds results worked out with the earlier settings until Prepare runs again.
    m_prepared = false;
}

// Start codes that were not set are reported as the startup defaults. For FFMC that is what a
// daily stream starts from; an hourly stream that recomputes FFMC starts from its first line's
// value instead. Flags read back as 1 or 0, whatever non-zero number set them.
double WeatherStream::Attribute(int id) const {
    switch (id) {
    case kTemperatureAlpha: return m_temperatureCurve.alpha;
    case kTemperatureBeta: return m_temperatureCurve.beta;
    case kTemperatureGamma: return m_temperatureCurve.gamma;
    case kWindAlpha: return m_windCurve.alpha;
    case kWindBeta: return m_windCurve.beta;
    case kWindGamma: return m_windCurve.gamma;
    case kStartFfmc: return m_startFfmc.value_or(kStartupCodes.ffmc);
    case kStartDc: return m_startDc.value_or(kStartupCodes.dc);
    case kStartDmc: return m_startDmc.value_or(kStartupCodes.dmc);
    case kStartHourlyFfmcHour: return m_startHourlyFfmcHour;
    case kStartHourlyFfmc: return m_startHourlyFfmc;
    case kVanWagnerHourlyFfmc: return m_vanWagner ? 1.0 : 0.0;
    case kLawsonHourlyFfmc: return m_lawson ? 1.0 : 0.0;
    case kNoHourlyAdjustment: return m_noAdjustment ? 1.0 : 0.0;
    default: throw Error(E_INVALIDARG_CODE, "unknown weather stream attribute " + std::to_string(id));
    }
}

// Lawson's diurnal FFMC (Lawson, Armitage and Hoskins 1996, "Diurnal variation in the Fine Fuel
// Moisture Code: tables and computer source code", FRDA Report 245) interpolates hourly FFMC from
// the tables of that report. Those tables are not available to this engine and are not
// approximated: attribute 10542 selects Van Wagner's hourly equation, as 10540 does.
std::string WeatherStream::HourlyFfmcMethod() const {
    // The order sets the precedence: the no-adjustment flag beats both method flags. With no flag
    // set, a daily stream still needs computed hourly values, while an hourly stream keeps those
    // of its file. PrepareHourly and PrepareDaily test the same flags and must stay in step with
    // this.
    if (m_noAdjustment) return "none";
    if (m_vanWagner || m_lawson) return "Van Wagner";
    return m_daily ? "Van Wagner" : "none";
}

// A daily stream without dates has no first hour until Prepare has run with a start date;
// StartTime and EndTime throw through here until then.
CivilTime WeatherStream::FirstHour() const {
    if (!m_firstHour) {
        throw Error(E_FAIL_CODE, m_source + ": the stream's lines carry no date; its times are known once a "
                                            "scenario start date is given");
    }
    return *m_firstHour;
}

std::string WeatherStream::StartTime() const {
    return FormatIsoTime(FirstHour());
}

std::string WeatherStream::EndTime() const {
    const std::size_t count = m_daily ? m_dayLines.size() * 24 : m_hourLines.size();
    // Counts from the first hour to the start of the last, then moves to its final second. Two
    // daily lines from 1 May give 48 hours: adding 47 reaches 2 May 23:00, and the result is
    // 23:59:59 that day.
    CivilTime last = CivilFromSeconds(SecondsSinceEpoch(FirstHour()) + static_cast<std::int64_t>(count - 1) * 3600);
    last.minute = 59;
    last.second = 59;
    return FormatIsoTime(last);
}

// Rebuilds m_hours from the parsed lines and the current attributes. The context matters to daily
// streams only. If the work throws, m_prepared is not set.
void WeatherStream::Prepare(const StreamContext& context) {
    if (m_daily) {
        PrepareDaily(context);
    } else {
        PrepareHourly();
    }
    m_prepared = true;
}

void WeatherStream::PrepareHourly() {
    m_hours.clear();
    m_hours.reserve(m_hourLines.size());
    const bool recompute = !m_noAdjustment && (m_vanWagner || m_lawson);
    // Seeds the chain of hourly FFMC. Without a start value the first line's own FFMC stands in as
    // the value of the hour before it, and the first line's weather is then applied to it.
    double previous = m_startFfmc.value_or(m_hourLines.front().ffmc);
    for (const HourLine& line : m_hourLines) {
        HourlyWeather h;
        h.temperature = line.temperature;
        h.relativeHumidity = line.relativeHumidity;
        h.windSpeed = line.windSpeed;
        h.windDirection = line.windDirection;
        h.precipitation = line.precipitation;
        h.dmc = line.dmc;
        h.dc = line.dc;
        h.bui = line.bui;
        // ISI depends on FFMC and FWI on ISI, so the three are recomputed together and in this
        // order; DMC, DC and BUI stay as in the file. Each hour's FFMC feeds the next, so the
        // lines must be taken in time order.
        if (recompute) {
            h.ffmc = HourlyFfmc(previous, {line.temperature, line.relativeHumidity, line.windSpeed, line.precipitation});
            h.isi = InitialSpreadIndex(h.ffmc, h.windSpeed);
            h.fwi = FireWeatherIndex(h.isi, h.bui);
            previous = h.ffmc;
        } else {
            h.ffmc = line.ffmc;
            h.isi = line.isi;
            h.fwi = line.fwi;
        }
        m_hours.push_back(h);
    }
}

// Turns each min/max line into 24 hours. A first pass finds the sun times and curve inputs of all
// days; a second draws the hourly curves, advances the daily codes and derives the hourly FFMC,
// ISI and FWI.
void WeatherStream::PrepareDaily(const StreamContext& context) {
    // Dates: the lines' own, or consecutive days from the scenario's start date.
    std::int64_t firstDay;
    // The lines' own dates win over a start date in the context.
    if (m_dayLines.front().date) {
        const CivilTime& d = *m_dayLines.front().date;
        firstDay = DaysFromCivil(d.year, d.month, d.day);
    } else if (context.startDate) {
        firstDay = DaysFromCivil(context.startDate->year, context.startDate->month, context.startDate->day);
    } else {
        throw Error(E_INVALIDARG_CODE, m_source + ": the lines of this min/max stream carry no date and no start "
                                                  "date was given");
    }
    // For a stream without dates this is what makes StartTime and EndTime usable.
    m_firstHour = CivilFromDays(firstDay);

    // The sun moves 15 degrees of longitude an hour, so without a given offset the nearest whole
    // hour is used: -113.5 / 15 is -7.57, which gives -8.
    const double utcOffset = context.utcOffsetHours.value_or(std::round(context.longitude / 15.0));
    const std::size_t dayCount = m_dayLines.size();
    std::vector<DiurnalDay> temperature(dayCount), wind(dayCount);
    // This has to finish before the hourly loop, because a day's evening falls towards the next
    // day's minimum.
    for (std::size_t i = 0; i < dayCount; ++i) {
        const CivilTime date = CivilFromDays(firstDay + static_cast<std::int64_t>(i));
        const SunTimes sun = ComputeSunTimes(date.year, DayOfYear(date.year, date.month, date.day), context.latitude,
                                             context.longitude, utcOffset);
        temperature[i] = {m_dayLines[i].minTemperature, m_dayLines[i].maxTemperature, sun};
        wind[i] = {m_dayLines[i].minWindSpeed, m_dayLines[i].maxWindSpeed, sun};
    }

    const bool hourlyFfmc = !m_noAdjustment;
    // These are the codes of the day before the first line; the loop below replaces them day by
    // day.
    FwiCodes codes{m_startFfmc.value_or(kStartupCodes.ffmc), m_startDmc.value_or(kStartupCodes.dmc),
                   m_startDc.value_or(kStartupCodes.dc)};
    double previousHourly = m_startHourlyFfmc;
    const int startHour = static_cast<int>(m_startHourlyFfmcHour);

    m_hours.clear();
    m_hours.reserve(dayCount * 24);
    for (std::size_t i = 0; i < dayCount; ++i) {
        const DayLine& line = m_dayLines[i];
        // The first day stands in for its own yesterday and the last for its own tomorrow, so a
        // stream of one line uses index 0 for all three.
        const std::size_t before = i == 0 ? 0 : i - 1;
        const std::size_t after = i + 1 < dayCount ? i + 1 : i;
        const auto temps = DiurnalHours(temperature[before], temperature[i], temperature[after], m_temperatureCurve);
        const auto winds = DiurnalHours(wind[before], wind[i], wind[after], m_windCurve);
        // The day's humidity is the afternoon humidity at its maximum temperature; it is held as a
        // dew point through the day.
        const double dewPoint = DewPoint(line.maxTemperature, line.relativeHumidity);

        // Daily codes from the modelled noon (12:00 LST) weather and the day's rain.
        NoonWeather noon;
        noon.temperature = temps[12];
        noon.relativeHumidity = RelativeHumidityFromDewPoint(temps[12], dewPoint);
        // The rising sine goes below the daily minimum once t is more than twice the span past the
        // minimum's hour. With a minimum of 0, a maximum of 20 and a span of 6 hours, 13 hours
        // gives about -5.2, so the speed is held at 0 or above.
        noon.windSpeed = std::max(winds[12], 0.0);
        noon.precipitation = line.precipitation;
        noon.month = CivilFromDays(firstDay + static_cast<std::int64_t>(i)).month;
        noon.latitude = context.latitude;
        // Works from the codes of the day before, and its result is carried to the next day, so
        // the days must run in order. The day's DMC, DC and BUI serve all 24 hours, those before
        // noon included.
        const FwiDay day = ComputeFwiDay(codes, noon);
        codes = {day.ffmc, day.dmc, day.dc};

        for (int hour = 0; hour < 24; ++hour) {
            HourlyWeather h;
            h.temperature = temps[static_cast<std::size_t>(hour)];
            // With a fixed dew point humidity falls as the air warms. A maximum of 25 °C at 40 %
            // gives a dew point near 10.5 °C; an hour at 15 °C then has about 74 %, and an hour
            // colder than the dew point is capped at 100 %.
            h.relativeHumidity = RelativeHumidityFromDewPoint(h.temperature, dewPoint);
            h.windSpeed = std::max(winds[static_cast<std::size_t>(hour)], 0.0);
            h.windDirection = line.windDirection;
            // The day's rain is spread evenly over the hours, so a total of 12 gives 0.5 in each,
            // while the noon calculation above takes the whole total.
            h.precipitation = line.precipitation / 24.0;
            h.dmc = day.dmc;
            h.dc = day.dc;
            h.bui = day.bui;
            // Without hourly adjustment the day's FFMC is used for all its hours. Otherwise, with
            // a start hour of 6, hours 0 to 6 of the first day hold the starting value and hour 7
            // is the first one computed.
            if (!hourlyFfmc) {
                h.ffmc = day.ffmc;
            } else if (i == 0 && hour <= startHour) {
                h.ffmc = m_startHourlyFfmc;  // the starting value, held until its hour
            } else {
                h.ffmc = HourlyFfmc(previousHourly, {h.temperature, h.relativeHumidity, h.windSpeed, h.precipitation});
            }
            // Lives outside the day loop, so hour 23 of one day feeds hour 0 of the next.
            previousHourly = h.ffmc;
            h.isi = InitialSpreadIndex(h.ffmc, h.windSpeed);
            h.fwi = FireWeatherIndex(h.isi, h.bui);
            m_hours.push_back(h);
        }
    }
}

}  // namespace caldrix
