// A command line's options described once, as a table of flag, argument, help and action that both
// the parser and the help text read.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace runner {

template <class Options>
struct OptionRow {
    using Action = std::function<bool(const std::string& value, Options& out)>;

    OptionRow(std::string flag_, std::string argument_, std::string help_, std::string needs_, Action action_,
              std::string alias_ = {})
        : flag(std::move(flag_)), argument(std::move(argument_)), help(std::move(help_)),
          needs(std::move(needs_)), action(std::move(action_)), alias(std::move(alias_)) {}

    std::string flag;     // "--frames"
    std::string argument; // "N"; empty for a switch, which takes no value
    std::string help;     // its lines in the help text, '\n' between them
    std::string needs;    // what the value must be: a bad or missing one is "FLAG needs NEEDS"
    /// Applies the option, with its value ("" for a switch); false when the value is unusable.
    Action action;
    std::string alias; // another spelling ("-h"), not shown in the help
};

template <class Options>
using OptionTable = std::vector<OptionRow<Options>>;

/// The entry whose flag or alias is `arg`, or nullptr.
template <class Options>
const OptionRow<Options>* findOption(const OptionTable<Options>& table, const std::string& arg) {
    for (const OptionRow<Options>& row : table)
        if (row.flag == arg || (!row.alias.empty() && row.alias == arg)) return &row;
    return nullptr;
}

/// The same entry for options held in a member of a larger set: a table of one program reuses the
/// entries of another's.
template <class Outer, class Inner>
OptionRow<Outer> nestedOption(const OptionRow<Inner>& row, Inner Outer::*member) {
    return OptionRow<Outer>(
        row.flag, row.argument, row.help, row.needs,
        [action = row.action, member](const std::string& value, Outer& options) {
            return action(value, options.*member);
        },
        row.alias);
}

/// Applies `args[begin..]` to `out`; the message for the user when one is unknown or unusable
/// (`unknownSuffix` follows "unknown option \"X\""), empty when every one applied.
template <class Options>
std::string parseOptionList(const OptionTable<Options>& table, const std::vector<std::string>& args,
                            std::size_t begin, Options& out, const std::string& unknownSuffix = "") {
    for (std::size_t i = begin; i < args.size(); ++i) {
        const OptionRow<Options>* row = findOption(table, args[i]);
        if (!row) return "unknown option \"" + args[i] + "\"" + unknownSuffix;
        std::string value;
        if (!row->argument.empty()) {
            if (i + 1 >= args.size()) return row->flag + " needs " + row->needs;
            value = args[++i];
        }
        if (!row->action(value, out)) return row->flag + " needs " + row->needs;
    }
    return {};
}

/// The help text's lines of every option: `prefix`, flag and argument, then the help from column
/// `column`.
template <class Options>
std::string describeOptions(const OptionTable<Options>& table, const std::string& prefix = "",
                            std::size_t column = 21) {
    std::string text;
    for (const OptionRow<Options>& row : table) {
        std::string head = "  " + prefix + row.flag + (row.argument.empty() ? "" : " " + row.argument);
        head.append(head.size() < column ? column - head.size() : 1, ' ');
        std::size_t start = 0;
        for (bool first = true;; first = false) {
            const std::size_t end = row.help.find('\n', start);
            text += (first ? head : std::string(column, ' ')) + row.help.substr(start, end - start) + "\n";
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    return text;
}

/// "[--runs N] [--seed S] ...": every option in one line.
template <class Options>
std::string optionSynopsis(const OptionTable<Options>& table) {
    std::string text;
    for (const OptionRow<Options>& row : table)
        text +=
            (text.empty() ? "[" : " [") + row.flag + (row.argument.empty() ? "" : " " + row.argument) + "]";
    return text;
}

} // namespace runner
