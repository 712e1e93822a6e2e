#pragma once
// The driver's one reader of verb arguments. A verb names the options it knows; everything else
// is a positional argument, kept in order. An option is "--name VALUE" or "--name=VALUE", so a
// value may begin with a dash ("--pan -180"); a flag is "--name" alone; "--" ends the options,
// so that what follows is positional even when it begins with dashes. Any option may be given
// more than once: Get reads the last, All every one, and InOrder the values of several options
// in the order they were given (the steps of a script of actions).
//
// Everything wrong with the arguments throws UsageError with a message naming the argument.

#include "tests/driver/Verb.h"

#include <cstddef>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bvdriver {

enum class OptionKind { Value, Flag };

struct OptionSpec {
    const char* name;  // with its dashes: "--size"
    OptionKind kind = OptionKind::Value;
};

inline constexpr std::size_t kAnyCount = std::numeric_limits<std::size_t>::max();

class Options {
public:
    // Throws UsageError for an option not in `known`, an option without its value, a flag given
    // a value.
    Options(const Args& args, std::initializer_list<OptionSpec> known);

    // The positional arguments; throws UsageError unless there are at least `least` and at most
    // `most` of them.
    const std::vector<std::string>& Positionals(std::size_t least, std::size_t most) const;
    const std::vector<std::string>& Positionals(std::size_t exactly) const {
        return Positionals(exactly, exactly);
    }

    // True when the option or flag was given.
    bool Has(std::string_view name) const;
    // The last value given; nullopt when the option was not given.
    std::optional<std::string> Find(std::string_view name) const;
    // The last value given; throws UsageError ("--out is needed") when there is none.
    std::string Get(std::string_view name) const;
    // Every value given, in order.
    std::vector<std::string> All(std::string_view name) const;
    // Every option or flag of the names given, as (name, value) in the order of the command
    // line, interleaved as given; the value of a flag is "".
    std::vector<std::pair<std::string, std::string>> InOrder(
        std::initializer_list<std::string_view> names) const;

private:
    std::vector<std::pair<std::string, std::string>> m_given;  // name, value ("" for a flag)
    std::vector<std::string> m_positionals;
};

struct Size {
    int width = 0;
    int height = 0;
};

enum class SizeRule {
    Positive,  // both sides at least 1
    Any,       // any int: the code under test decides what zero or less means
};

// "WxH" (the x in either case), decimal ints without sign or space around them except a minus;
// throws UsageError for anything else or for a side the rule refuses.
Size ParseSize(std::string_view text, SizeRule rule);

// A whole decimal float as std::from_chars reads it (inf and nan included); a value outside the
// float range is refused.
float ParseFloat(std::string_view text);

// Exactly `count` comma-separated floats.
std::vector<float> ParseFloats(std::string_view text, std::size_t count);

// Exactly `count` comma-separated whole decimal ints.
std::vector<int> ParseInts(std::string_view text, std::size_t count);

// A whole decimal int within least..most.
int ParseInt(std::string_view text, int least, int most);

// The argument as an absolute Windows-form path, the form the program's code takes: made from
// the native path through platform/fs and resolved against the current folder. Refuses an empty
// argument.
std::string AbsolutePath(std::string_view argument);

}  // namespace bvdriver
