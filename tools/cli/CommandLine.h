#pragma once
// What every command line of the host and the tools shares: CLI11 with the checks its own
// conversions leave out. CLI11 reads integers with strtoll's base 0 ("010" is 8, "0x10" 16) and
// floating-point text as the C library does; the checks below take decimal text only, refuse
// fractions for integers and non-finite numbers for seconds, and normalise the text before
// CLI11 converts it.

#include "engine/text/NumberParse.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdint>
#include <string>

namespace Cli {

// A decimal integer from min to max ("+7", "-3"; no fraction, exponent, hex or spaces). The text
// is rewritten without its leading zeros, so CLI11's base-0 reading sees the same number: add it
// with ->transform(), since a ->check() works on a copy of the text.
inline CLI::Validator Integer(int64_t min, int64_t max) {
    const std::string range = "[" + std::to_string(min) + " - " + std::to_string(max) + "]";
    return CLI::Validator(
        [min, max, range](std::string& text) -> std::string {
            int64_t value = 0;
            bool digits = !text.empty();
            for (size_t i = (text[0] == '+' || text[0] == '-') ? 1 : 0; digits && i < text.size(); ++i)
                digits = text[i] >= '0' && text[i] <= '9';
            if (!digits || text == "+" || text == "-" || !Engine::Text::TryParseInt64(text, value))
                return "wants a whole number in " + range + ", got \"" + text + "\"";
            if (value < min || value > max) return "wants a number in " + range + ", got " + text;
            text = std::to_string(value);
            return {};
        },
        "INT in " + range);
}

// A finite number of zero or more, in the invariant culture ("2.5", "1e3").
inline CLI::Validator NonNegativeNumber() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            double value = 0;
            if (!Engine::Text::TryParseDouble(text, value) || !std::isfinite(value) || value < 0)
                return "wants a finite number of 0 or more, got \"" + text + "\"";
            return {};
        },
        "NUMBER >= 0");
}

// Runs app.parse and turns CLI11's outcome into an exit code: 0 to go on, -1 after --help
// (printed to stdout; the caller exits 0), 2 for a refused command line (message on stderr).
inline int Parse(CLI::App& app, int argc, char** argv) {
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        app.exit(e);
        return -1;
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return 2;
    }
    return 0;
}

}  // namespace Cli
