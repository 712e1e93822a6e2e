/*
 * Splits a verb's arguments into options and positionals and turns their text into numbers, sizes
 * and paths. The constructor does all the sorting and checks names against the verb's list; the
 * lookups then search the stored pairs, which keep command line order. Names are stored with their
 * leading dashes, so lookups must pass them that way. The parse functions share ReadWhole, which
 * accepts a text only if it is used up entirely. Bad input ends in a UsageError.
 */
#include "tests/driver/Options.h"

#include "platform/fs/Path.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace bvdriver {

namespace {

// Reads the whole text as a T; nullopt for anything else.
template <typename T>
std::optional<T> ReadWhole(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // For int, 12 passes, while 12x stops before the end and a number too large for the type sets
    // the error. Leading spaces and a plus sign are refused as well, since from_chars skips
    // neither.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Exactly `count` comma-separated whole Ts.
template <typename T>
std::vector<T> ReadList(std::string_view text, std::size_t count) {
    std::vector<T> values;
    std::string_view rest = text;
    while (true) {
        const std::size_t comma = rest.find(',');
        // Without a further comma substr takes the whole rest. An empty piece is no number, so
        // 1,,3 and 1,2, are both refused.
        const auto value = ReadWhole<T>(rest.substr(0, comma));
        if (!value) throw UsageError("bad number list " + Quoted(text));
        values.push_back(*value);
        // Must come before remove_prefix: npos + 1 wraps to 0, which would remove nothing and
        // repeat the last piece forever.
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    if (values.size() != count) {
        throw UsageError("bad number list " + Quoted(text) + ", not " + std::to_string(count) +
                         " numbers");
    }
    return values;
}

}  // namespace

Options::Options(const Args& args, std::initializer_list<OptionSpec> known) {
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A single dash does not make an option, so -5 is a positional. After a bare -- everything
        // is, even --name.
        if (optionsEnded || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
            m_positionals.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const auto spec = std::find_if(known.begin(), known.end(),
                                       [&](const OptionSpec& s) { return name == s.name; });
        if (spec == known.end()) throw UsageError("unknown option " + name);
        if (spec->kind == OptionKind::Flag) {
            if (equals != std::string::npos) throw UsageError(name + " takes no value");
            m_given.emplace_back(name, std::string());
        } else if (equals != std::string::npos) {
            // Splits at the first equals sign only: --a=b=c gives b=c, and --a= gives an empty
            // value.
            m_given.emplace_back(name, arg.substr(equals + 1));
        } else if (i + 1 < args.size()) {
            // Takes the next argument whatever it looks like, even one with dashes, and steps over
            // it.
            m_given.emplace_back(name, args[++i]);
        } else {
            throw UsageError("no value for " + name);
        }
    }
}

const std::vector<std::string>& Options::Positionals(std::size_t least, std::size_t most) const {
    const std::size_t count = m_positionals.size();
    if (count < least) {
        throw UsageError(least == most
                             ? "takes " + std::to_string(least) + " argument" +
                                   (least == 1 ? "" : "s") + ", not " + std::to_string(count)
                             : "needs at least " + std::to_string(least) + " argument" +
                                   (least == 1 ? "" : "s"));
    }
    // With more than most arguments, index most is the first surplus one.
    if (count > most) throw UsageError("unexpected argument " + Quoted(m_positionals[most]));
    return m_positionals;
}

bool Options::Has(std::string_view name) const {
    return std::any_of(m_given.begin(), m_given.end(),
                       [&](const auto& given) { return given.first == name; });
}

std::optional<std::string> Options::Find(std::string_view name) const {
    // Searches from the back, so the last of several equal options wins.
    for (auto it = m_given.rbegin(); it != m_given.rend(); ++it) {
        if (it->first == name) return it->second;
    }
    return std::nullopt;
}

std::string Options::Get(std::string_view name) const {
    std::optional<std::string> value = Find(name);
    if (!value) throw UsageError(std::string(name) + " is needed");
    return *value;
}

std::vector<std::string> Options::All(std::string_view name) const {
    std::vector<std::string> values;
    for (const auto& [given, value] : m_given) {
        if (given == name) values.push_back(value);
    }
    return values;
}

// Keeps the mixed order of different options, which separate calls to All would lose: --a 1 --b 2
// --a 3 comes back as those three pairs when both names are asked for.
std::vector<std::pair<std::string, std::string>> Options::InOrder(
    std::initializer_list<std::string_view> names) const {
    std::vector<std::pair<std::string, std::string>> values;
    for (const auto& given : m_given) {
        if (std::find(names.begin(), names.end(), given.first) != names.end())
            values.push_back(given);
    }
    return values;
}

Size ParseSize(std::string_view text, SizeRule rule) {
    // For 640x480 the x is at 3, giving 640 and 480. Without an x the height stays empty and the
    // size is refused.
    const std::size_t x = text.find_first_of("xX");
    const auto width = ReadWhole<int>(text.substr(0, x));
    const auto height =
        x == std::string_view::npos ? std::nullopt : ReadWhole<int>(text.substr(x + 1));
    if (!width || !height) throw UsageError("bad size " + Quoted(text) + ", not WxH");
    // Under any other rule zero and negative sides pass.
    if (rule == SizeRule::Positive && (*width < 1 || *height < 1))
        throw UsageError("bad size " + Quoted(text) + ", both sides must be at least 1");
    return {*width, *height};
}

float ParseFloat(std::string_view text) {
    const auto value = ReadWhole<float>(text);
    if (!value) throw UsageError("bad number " + Quoted(text));
    return *value;
}

std::vector<float> ParseFloats(std::string_view text, std::size_t count) {
    return ReadList<float>(text, count);
}

std::vector<int> ParseInts(std::string_view text, std::size_t count) {
    return ReadList<int>(text, count);
}

// Both bounds are allowed values.
int ParseInt(std::string_view text, int least, int most) {
    const auto value = ReadWhole<int>(text);
    if (!value || *value < least || *value > most) {
        throw UsageError("bad number " + Quoted(text) + ", not " + std::to_string(least) + ".." +
                         std::to_string(most));
    }
    return *value;
}

std::string AbsolutePath(std::string_view argument) {
    if (argument.empty()) throw UsageError("empty path");
    // The argument is converted from its native form first; a relative path then starts at the
    // current folder.
    return platform::fs::ResolveAgainst(platform::fs::CurrentFolder(),
                                        platform::fs::FromNative(std::string(argument)));
}

}  // namespace bvdriver
